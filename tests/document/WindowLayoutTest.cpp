/*
 * Checks how the window layout of a document is stored in a profile file beside the model and read
 * back. Texts are escaped so that they fit on one line; windows go into sections that start with
 * the current user's name, while the default texts are shared between users. The fixture supplies
 * a document with a name and a folder; the tests save it and then look at the raw keys or restore
 * into a second document. The last test writes geometry by hand instead and checks only the
 * reader. The current user and the remember switch outlive a document, so the fixture puts them
 * back.
 */
#include "document/WindowLayout.h"

#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/UserRecord.h"
#include "document/ProjectDocument.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitProfile.h"
#include "kit/KitTopWindow.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace modelyard {
namespace {

TEST(ProfileTextEscapes, EveryTextComesBackUnchangedFromOneLine)
{
    // In C:\new a backslash stands before an n. If escaping did not double it, expanding would
    // turn the two characters into a line feed.
    const char* const texts[] = {
        "",
        "plain",
        "C:\\new\\table",           // a backslash before the letters of the escapes
        "line one\nline two",
        "\ttabbed\r\n",
        "ends in a backslash\\",
        "\\\\n is not a line feed",
        "\\n\\t\\r\\\\",
        "mixed\\\n\t\\t\r\\",
    };
    for (const char* text : texts) {
        DynString escaped = escapeProfileText(text);
        for (const char* c = escaped.chars(); *c; ++c)
            EXPECT_TRUE(*c != '\n' && *c != '\t' && *c != '\r') << text;
        EXPECT_STREQ(expandProfileText(escaped.chars()).chars(), text);
    }
    EXPECT_STREQ(escapeProfileText("a\\b\nc").chars(), "a\\\\b\\nc");
}

TEST(ProfileTextEscapes, AnUnknownEscapeIsKeptAsItStands)
{
    // Neither % nor q is an escape letter, so the backslash in front of it stays. A text that
    // holds such a pair unescaped loses nothing when it is expanded.
    EXPECT_STREQ(expandProfileText("50\\% and \\q").chars(), "50\\% and \\q");
}

// A window kind as the later views will be: a frame and one key of its own.
class TestWindow : public ProjectDocumentWindow {
public:
    explicit TestWindow(std::int32_t kind) : kind_(kind), frame_(nullptr, 0) {}
    std::int32_t layoutKind() const override { return kind_; }
    const KitTopWindow& frame() const override { return frame_; }
    void refresh(int mode) override { refreshes.push_back(mode); }
    // Plays the part of the keys a window kind adds to the common ones; the test of stored windows
    // looks for Own = 7.
    void writeLayout(WindowLayoutWriter& writer) const override { writer.writeNumber("Own", 7); }

    KitTopWindow& window() { return frame_; }
    std::vector<int> refreshes;

private:
    std::int32_t kind_;
    KitTopWindow frame_;
};

class WindowLayoutTest : public ::testing::Test {
protected:
    // modelPath is made from folder, so folder must stay declared before it. The name and the
    // folder set here keep the document from counting as new, and a new one is not stored.
    WindowLayoutTest() : modelPath(folder.file("orders.mod"))
    {
        document.fileName().assignChars("orders.mod");
        document.documentFolder().assignChars(folder.path().c_str());
    }
    ~WindowLayoutTest() override
    {
        // The application is given the address of a user record that lives inside a test, and the
        // remember switch would otherwise stay off for the tests that follow.
        Application::instance().resetCurrentUser();
        setRemembersWindowLayout(true);
    }

    std::string layoutPath() const { return folder.file("orders.layout"); }
    KitString read(const std::string& section, const char* key)
    {
        // The profile is opened anew for each read, so later saves are seen. The default text
        // missing tells an absent key from an empty one.
        KitProfile profile(KitFileEntry(KitString(layoutPath().c_str())));
        profile.selectSection(KitString(section.c_str()));
        return profile.readKey(KitString(key), KitString("missing"));
    }
    std::string user() const { return currentUserName().chars(); }

    TestFolder folder;
    std::string modelPath;
    ProjectDocument document;
};

TEST_F(WindowLayoutTest, DefaultTextsAndSettingsComeBack)
{
    // Holds the characters that need escaping, among them a backslash right before a carriage
    // return, where a wrong pairing would show.
    document.setNewModuleText("// module\n\t\\generated\\\r\n");
    document.setNewClassTextA("class A");
    document.setNewClassTextB("B\\n");
    document.setNewMemberTextA("int");
    document.setNewMemberTextB("second\ttext");
    document.setFifthDefaultText("fifth");
    document.viewSettings().setNotation(2);
    document.viewSettings().setFlags(17);
    document.viewSettings().setScope(3);
    document.setEdgeSquareOption(0);
    document.setGenOptionA(0);
    document.setBackupOnSave(false);
    document.setBackupCount(5);
    document.setOption753(0);
    document.setAutosaveOn(false);
    document.setAutosaveAsking(false);
    document.setAutosaveMinutes(25);
    document.setAutosaveRetryMinutes(7);
    document.setModuleWindowSetting(4);
    document.viewFont(2).setName("DejaVu Serif");
    document.viewFont(2).setSize(Size16(0, 17));
    document.setViewFontValue(3, 42);
    saveWindowLayout(document, modelPath.c_str());

    // Restoring into a second document makes sure that a value does not match merely because the
    // first one still holds it.
    ProjectDocument restored;
    restoreViewSettings(restored, modelPath.c_str());
    EXPECT_TRUE(restored.newModuleText().equals(document.newModuleText()));
    EXPECT_STREQ(restored.newClassTextA().chars(), "class A");
    EXPECT_STREQ(restored.newClassTextB().chars(), "B\\n");
    EXPECT_STREQ(restored.newMemberTextA().chars(), "int");
    EXPECT_STREQ(restored.newMemberTextB().chars(), "second\ttext");
    EXPECT_STREQ(restored.fifthDefaultText().chars(), "fifth");
    EXPECT_EQ(restored.viewSettings().notation(), 2);
    EXPECT_EQ(restored.viewSettings().flags(), 17);
    EXPECT_EQ(restored.viewSettings().scope(), 3);
    EXPECT_EQ(restored.edgeSquareOption(), 0);
    EXPECT_EQ(restored.genOptionA(), 0);
    EXPECT_FALSE(restored.isBackupOnSave());
    EXPECT_EQ(restored.backupCount(), 5);
    EXPECT_EQ(restored.option753(), 0);
    EXPECT_FALSE(restored.isAutosaveOn());
    EXPECT_FALSE(restored.isAutosaveAsking());
    EXPECT_EQ(restored.autosaveMinutes(), 25);
    EXPECT_EQ(restored.autosaveRetryMinutes(), 7);
    EXPECT_EQ(restored.moduleWindowSetting(), 4);
    EXPECT_EQ(restored.viewFont(2), document.viewFont(2));
    EXPECT_EQ(restored.viewFontValue(3), 42);
    // The stored text is one line of the profile file.
    EXPECT_EQ(read(StringCatalog::text(11066).chars(), "New Module Text"), KitString("// module\\n\\t\\\\generated\\\\\\r\\n"));
}

TEST_F(WindowLayoutTest, NothingIsStoredForANewDocumentOrWhileLayoutsAreNotRemembered)
{
    // This one has been given neither name nor folder, so it counts as new although the model path
    // passed in is the usual one.
    ProjectDocument fresh;
    saveWindowLayout(fresh, modelPath.c_str());
    EXPECT_FALSE(KitFileEntry(KitString(layoutPath().c_str())).exists());

    setRemembersWindowLayout(false);
    saveWindowLayout(document, modelPath.c_str());
    EXPECT_FALSE(KitFileEntry(KitString(layoutPath().c_str())).exists());
}

TEST_F(WindowLayoutTest, AMissingLayoutKeepsTheDocumentsValuesAndAMissingBackupCountIs999)
{
    // The backup count does not keep the 3, because without a stored value it becomes 999. The
    // other two values are left as they are.
    document.setBackupCount(3);
    document.setNewClassTextA("kept");
    document.viewSettings().setNotation(0);
    restoreViewSettings(document, modelPath.c_str());
    EXPECT_EQ(document.backupCount(), 999);
    EXPECT_STREQ(document.newClassTextA().chars(), "kept");
    EXPECT_EQ(document.viewSettings().notation(), 0);
}

TEST_F(WindowLayoutTest, EachUserKeepsHisOwnSettingsWhileTheDefaultTextsAreShared)
{
    UserRecord ann;
    ann.name.assignChars("ann");
    UserRecord bob;
    bob.name.assignChars("bob");
    // Two users save in turn to one layout file. Bob's save must leave Ann's backup count in
    // place, yet it replaces the shared text, so Ann gets "from bob" back.
    Application::instance().setCurrentUser(&ann);
    document.setBackupCount(11);
    document.setNewClassTextA("from ann");
    saveWindowLayout(document, modelPath.c_str());
    Application::instance().setCurrentUser(&bob);
    document.setBackupCount(22);
    document.setNewClassTextA("from bob");
    saveWindowLayout(document, modelPath.c_str());

    Application::instance().setCurrentUser(&ann);
    ProjectDocument forAnn;
    restoreViewSettings(forAnn, modelPath.c_str());
    EXPECT_EQ(forAnn.backupCount(), 11);
    EXPECT_STREQ(forAnn.newClassTextA().chars(), "from bob");
    Application::instance().setCurrentUser(&bob);
    ProjectDocument forBob;
    restoreViewSettings(forBob, modelPath.c_str());
    EXPECT_EQ(forBob.backupCount(), 22);
    Application::instance().resetCurrentUser();
}

TEST_F(WindowLayoutTest, WindowsAreStoredWithTheirNormalPlaceAndTheirOwnKeys)
{
    auto* graph = new TestWindow(0);
    // The place is set before the window is maximised, and it is this normal place that is
    // expected below: a width of 300 together with the Maximized flag.
    graph->window().setPosSize(Point16(30, 40), Size16(300, 200));
    graph->window().show();
    graph->window().maximise();
    document.addWindow(graph);
    auto* entities = new TestWindow(1);
    entities->window().setPosSize(Point16(5, 6), Size16(100, 90));
    document.addWindow(entities);
    // The explorer of slot 0 closed: its slot stays empty and is passed over.
    auto* closed = new TestWindow(0);
    document.addModelExplorer(closed);
    document.addModelExplorer(new TestWindow(0));
    // Detached first and deleted afterwards, so that the document is not left with a pointer to a
    // deleted window.
    document.detachWindow(closed);
    delete closed;
    saveWindowLayout(document, modelPath.c_str());

    EXPECT_EQ(read(user() + "Layout", "Count"), KitString("2"));
    EXPECT_EQ(read(user() + "Window0", "Kind"), KitString("0"));
    EXPECT_EQ(read(user() + "Window0", "X"), KitString("30"));
    EXPECT_EQ(read(user() + "Window0", "Width"), KitString("300"));
    EXPECT_EQ(read(user() + "Window0", "Maximized"), KitString("1"));
    EXPECT_EQ(read(user() + "Window0", "Own"), KitString("7"));
    EXPECT_EQ(read(user() + "Window1", "Kind"), KitString("1"));
    EXPECT_EQ(read(user() + "Window1", "Height"), KitString("90"));
    // Explorers counts the slots and not the open windows: slot 0 is empty and has no section, and
    // the explorer in slot 1 keeps its number. Count above covers the two ordinary windows.
    EXPECT_EQ(read(user() + "Layout", "Explorers"), KitString("2"));
    EXPECT_EQ(read(user() + "Explorer0", "X"), KitString("missing"));
    EXPECT_EQ(read(user() + "Explorer1", "Minimized"), KitString("0"));
    EXPECT_EQ(read(user() + "Layout", "Browser"), KitString("0"));
    EXPECT_EQ(read(user() + "Layout", "BrowserWidth"), KitString("0"));

    // One window later: the count says 1 and the stale section is no longer read.
    document.detachWindow(entities);
    delete entities;
    saveWindowLayout(document, modelPath.c_str());
    EXPECT_EQ(read(user() + "Layout", "Count"), KitString("1"));
    // The section of the removed window is still in the file, so a reader must stop at Count or it
    // would bring that window back.
    EXPECT_EQ(read(user() + "Window1", "Kind"), KitString("1"));
}

// A stored place or size that no user could reach again comes back within reach of
// the desktop; whatever a window could take on the desktop reads as it was stored.
TEST_F(WindowLayoutTest, AStoredPlaceOrSizeOutOfReachIsBroughtBackOntoTheDesktop)
{
    const Rect16 desktop = KitApplication::instance()->desktopArea();
    ASSERT_FALSE(desktop.isEmpty());
    const int left = desktop.getLeft();
    const int top = desktop.getTop();
    const int right = left + desktop.getWidth();
    const int bottom = top + desktop.getHeight();
    // Coordinates are stored without a sign: -250 goes into the file as 65286, and the reader has
    // to turn it back.
    auto u16 = [](int value) { return static_cast<std::uint16_t>(value); };
    // At least 24 units must stay within reach on each axis. On a desktop from 0 to 1024, x =
    // 30000 becomes 1000, and -30000 with a width of 300 becomes -276, which leaves 24 showing.
    // Sizes are held between 24 and the desktop's own. Sizes of 0, or above 32767 as in 65535 by
    // 40000, come back as 0 by 0.
    const struct Case {
        const char* what;
        std::uint16_t x, y, width, height;
        Point16 position;
        Size16 size;
    } cases[] = {
        {"as stored", u16(left + 10), u16(top + 20), 300, 200, Point16(left + 10, top + 20), Size16(300, 200)},
        // Partly off the left and the top, or the right and the bottom: a user can
        // drag it so, and takes hold of what still shows.
        {"partly off the top left", u16(left - 250), u16(top - 150), 300, 200, Point16(left - 250, top - 150),
         Size16(300, 200)},
        {"partly off the bottom right", u16(right - 30), u16(bottom - 30), 300, 200, Point16(right - 30, bottom - 30),
         Size16(300, 200)},
        {"far right and below", 30000, 30000, 300, 200, Point16(right - 24, bottom - 24), Size16(300, 200)},
        {"far left and above", u16(-30000), u16(-30000), 300, 200, Point16(left - 300 + 24, top - 200 + 24),
         Size16(300, 200)},
        {"larger than the desktop", u16(left), u16(top), 32767, 32767, Point16(left, top), desktop.getSize()},
        {"a sliver", u16(left + 5), u16(top + 5), 1, 2, Point16(left + 5, top + 5), Size16(24, 24)},
        // No size: the window keeps its own, and its place is kept within reach.
        {"no size", u16(left + 5), u16(top + 7), 0, 0, Point16(left + 5, top + 7), Size16(0, 0)},
        {"a size beyond 16 bits", u16(left + 5), u16(top + 7), 65535, 40000, Point16(left + 5, top + 7),
         Size16(0, 0)},
        {"no size far away", 32767, 32767, 0, 0, Point16(right - 24, bottom - 24), Size16(0, 0)},
    };
    MainWindow* main = Application::instance().mainWindow();
    const int bar = main ? main->toolBarHeight() : 0;
    const std::string path = folder.file("geometry.ini");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KitProfile profile(KitFileEntry(KitString(path.c_str())));
        WindowLayoutWriter writer(profile, DynString::fromChars("user"));
        writer.selectUserSection("Window", 0, true);
        // The writer's form: y less the tool bar, which the reader adds again.
        writer.writeNumber("X", c.x);
        writer.writeNumber("Y", u16(c.y - bar));
        writer.writeNumber("Width", c.width);
        writer.writeNumber("Height", c.height);
        writer.writeFlag("Maximized", true);
        // The reader works on the profile the writer has just filled and must select the same
        // user, name and number to find the section.
        WindowLayoutReader reader(profile, DynString::fromChars("user"));
        reader.selectUserSection("Window", 0);
        const WindowGeometry geometry = reader.readGeometry();
        EXPECT_EQ(geometry.position, c.position);
        EXPECT_EQ(geometry.size, c.size);
        // The flags are kept whatever the place.
        EXPECT_TRUE(geometry.maximised);
        // Minimized was never written, and an absent flag reads as off.
        EXPECT_FALSE(geometry.minimised);
    }
}

}  // namespace
}  // namespace modelyard
