// Opening a model file brings back the windows its layout file keeps, each through
// the maker of its kind.
#include "app/Application.h"
#include "model/DocumentBase.h"
#include "document/DocumentFile.h"
#include "document/ProjectDocument.h"
#include "document/ProjectDocumentWindow.h"
#include "document/WindowLayout.h"
#include "foundation/StringCatalog.h"
#include "kit/KitFileEntry.h"
#include "kit/KitProfile.h"
#include "kit/KitTopWindow.h"
#include "support/OpenDocuments.h"
#include "support/ScriptedUser.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// A window kind of the test: a frame and one key of its own.
class TestWindow : public ProjectDocumentWindow {
public:
    explicit TestWindow(std::int32_t kind) : kind_(kind), frame_(nullptr, std::uint32_t(0)) {}
    // The kind is saved with each window and selects the maker on opening: in these tests 0 comes
    // back as a graph view and 1 as an entity view.
    std::int32_t layoutKind() const override { return kind_; }
    const KitTopWindow& frame() const override { return frame_; }
    KitTopWindow& frame() { return frame_; }
    void refresh(int) override {}
    // makeWindow() reads this key back, so a note that survives shows that each window got its own
    // section.
    void writeLayout(WindowLayoutWriter& writer) const override { writer.writeText("Note", note); }

    KitString note;

private:
    std::int32_t kind_;
    KitTopWindow frame_;
};

// One record for each call of a maker, in call order. The window pointer is only borrowed, because
// makeWindow() hands the window to the document, so the records are cleared once that document is
// closed.
struct Made {
    LayoutWindowKind kind;
    TestWindow* window;
    bool fromSection;
};
std::vector<Made> made;

// A maker is not told which kind it was called for, so the kind is a template argument and each
// kind registers its own instance. A null reader means that the window is opened without a stored
// section, and the note then stays empty.
template <LayoutWindowKind kind>
KitTopWindow* makeWindow(ProjectDocument& document, WindowLayoutReader* reader)
{
    auto* window = new TestWindow(kind == LayoutWindowKind::entityView ? 1 : 0);
    if (reader)
        window->note = reader->readText("Note");
    switch (kind) {
    case LayoutWindowKind::graphView:
    case LayoutWindowKind::entityView: document.addWindow(window); break;
    case LayoutWindowKind::modelExplorer: document.addModelExplorer(window); break;
    case LayoutWindowKind::modelBrowser: document.setModelBrowser(std::unique_ptr<ProjectDocumentWindow>(window)); break;
    }
    made.push_back({kind, window, reader != nullptr});
    return &window->frame();
}

class LayoutRestoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        made.clear();
        // Registering returns the maker that was there before. All four are kept, because the
        // registry outlives the test and TearDown must put them back.
        previous[0] = registerLayoutWindowMaker(LayoutWindowKind::graphView, &makeWindow<LayoutWindowKind::graphView>);
        previous[1] = registerLayoutWindowMaker(LayoutWindowKind::entityView, &makeWindow<LayoutWindowKind::entityView>);
        previous[2] =
            registerLayoutWindowMaker(LayoutWindowKind::modelExplorer, &makeWindow<LayoutWindowKind::modelExplorer>);
        previous[3] =
            registerLayoutWindowMaker(LayoutWindowKind::modelBrowser, &makeWindow<LayoutWindowKind::modelBrowser>);
        original = std::filesystem::current_path();
    }
    void TearDown() override
    {
        Application& application = Application::instance();
        discardOpenDocuments();
        // The order has to match the indices SetUp used for previous, or a kind would get back the
        // maker of another.
        const LayoutWindowKind kinds[] = {LayoutWindowKind::graphView, LayoutWindowKind::entityView,
                                          LayoutWindowKind::modelExplorer, LayoutWindowKind::modelBrowser};
        for (int i = 0; i < 4; ++i)
            registerLayoutWindowMaker(kinds[i], previous[i]);
        setRemembersWindowLayout(true);
        application.recentFiles().clear();
        std::filesystem::current_path(original);
    }
    // A saved model file whose layout file keeps the windows the function adds.
    std::string saveWithWindows(void (*addWindows)(ProjectDocument&))
    {
        // The model is saved first and the windows are added afterwards, so they reach the disk
        // only through saveWindowLayout(). The document is local and gone on return, and what a
        // test finds after opening the path was therefore made from the files.
        std::string path = folder.file("orders.mod");
        ProjectDocument document;
        EXPECT_TRUE(saveProjectFile(document, nullptr, path.c_str()));
        addWindows(document);
        saveWindowLayout(document, path.c_str());
        document.setModified(false);
        made.clear();
        return path;
    }

    TestFolder folder;
    LayoutWindowMaker previous[4] = {};
    std::filesystem::path original;
};

TEST_F(LayoutRestoreTest, EveryStoredWindowComesBackInPlace)
{
    std::string path = saveWithWindows([](ProjectDocument& document) {
        // The two graph windows stand around an entity window, so a restore that sorted by kind or
        // used one kind for all would fail the comparison below.
        const struct {
            std::int32_t kind;
            Point16 position;
            Size16 size;
            const char* note;
        } windows[] = {{0, Point16(10, 20), Size16(300, 200), "first graph"},
                       {1, Point16(40, 50), Size16(400, 300), "entities"},
                       {0, Point16(5, 6), Size16(200, 100), "second graph"}};
        for (const auto& stored : windows) {
            auto* window = new TestWindow(stored.kind);
            window->frame().setPosSize(stored.position, stored.size);
            window->note = KitString(stored.note);
            document.addWindow(window);
        }
        // Kept with its normal rectangle, and maximised again.
        static_cast<TestWindow*>(document.windows().at(3))->frame().maximise();
        auto* explorer = new TestWindow(0);
        explorer->frame().setPosSize(Point16(1, 2), Size16(150, 300));
        document.addModelExplorer(explorer);
        auto* browser = new TestWindow(0);
        browser->frame().setPosSize(Point16(600, 10), Size16(200, 400));
        browser->frame().show();
        document.setModelBrowser(std::unique_ptr<ProjectDocumentWindow>(browser));
    });
    ScriptedUser user;
    ASSERT_TRUE(Application::instance().openDocumentFile(KitString(path.c_str())));
    // Three windows, one explorer and one browser make five, and the makers run in that order. The
    // assertion also keeps the loop inside the expected table.
    ASSERT_EQ(made.size(), 5u);
    const struct {
        LayoutWindowKind kind;
        const char* note;
        Point16 position;
        Size16 size;
    } expected[] = {
        {LayoutWindowKind::graphView, "first graph", Point16(10, 20), Size16(300, 200)},
        {LayoutWindowKind::entityView, "entities", Point16(40, 50), Size16(400, 300)},
        {LayoutWindowKind::graphView, "second graph", Point16(5, 6), Size16(200, 100)},
        {LayoutWindowKind::modelExplorer, "", Point16(1, 2), Size16(150, 300)},
        {LayoutWindowKind::modelBrowser, "", Point16(600, 10), Size16(200, 400)},
    };
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i].kind, expected[i].kind) << i;
        EXPECT_TRUE(made[i].fromSection) << i;
        EXPECT_STREQ(made[i].window->note.chars(), expected[i].note) << i;
        // The maximised window has to give its normal rectangle too: 200 by 100 at (5, 6), not the
        // size it fills at the moment.
        Rect16 place = made[i].window->frame().normalRect();
        EXPECT_EQ(place.topLeft(), expected[i].position) << i;
        EXPECT_EQ(place.getSize(), expected[i].size) << i;
        // Index 2 in made is the window fetched with at(3) before saving, because windows() is
        // counted from 1 there and the vector from 0.
        EXPECT_EQ(made[i].window->frame().isMaximised(), i == 2) << i;
    }
    ProjectDocument* document = Application::instance().documents().at(0);
    // The records only show that the makers ran. These counts show that the document holds each
    // window in the list meant for its kind.
    EXPECT_EQ(document->windows().count(), 3);
    EXPECT_EQ(document->modelExplorers().size(), 1u);
    EXPECT_NE(document->modelBrowser(), nullptr);
}

TEST_F(LayoutRestoreTest, WithoutStoredWindowsOrWithTheSwitchOffOneClassGraphViewOpens)
{
    // In the second pass the stored windows are two of kind 1. If they were read after all, two
    // entity views would appear instead of one graph view.
    for (bool remembers : {true, false}) {
        // A layout of no window; with the switch off, two stored windows are not read.
        std::string path = remembers ? saveWithWindows([](ProjectDocument&) {})
                                     : saveWithWindows([](ProjectDocument& document) {
                                           document.addWindow(new TestWindow(1));
                                           document.addWindow(new TestWindow(1));
                                       });
        // The switch is changed only after the layout is saved, so the second pass writes its two
        // windows while the switch is still on.
        setRemembersWindowLayout(remembers);
        ScriptedUser user;
        ASSERT_TRUE(Application::instance().openDocumentFile(KitString(path.c_str()))) << remembers;
        ASSERT_EQ(made.size(), 1u) << remembers;
        EXPECT_EQ(made[0].kind, LayoutWindowKind::graphView) << remembers;
        // The default view is made with a null reader, which tells it from a graph view restored
        // from a section.
        EXPECT_FALSE(made[0].fromSection) << remembers;
        Application::instance().documents().back()->close(false);
        made.clear();
    }
}

// A damaged layout file whose counts name far more windows than it holds sections
// for opens the windows it holds, at once, and no others.
TEST_F(LayoutRestoreTest, CountsBeyondTheStoredSectionsOpenOnlyTheStoredWindows)
{
    // windowSections and explorerSlots are the section numbers really written, whatever the counts
    // claim. Explorers may have gaps, so slots 3 and 1000000 both open, while window sections 0
    // and 2 give only window 0.
    const struct Case {
        const char* what;
        const char* windowCount;
        std::vector<int> windowSections;
        std::vector<int> explorerSlots;
        std::vector<LayoutWindowKind> expected;
    } cases[] = {
        {"huge counts", "2000000000", {0}, {3, 1000000},
         {LayoutWindowKind::graphView, LayoutWindowKind::modelExplorer, LayoutWindowKind::modelExplorer}},
        // Windows are numbered without gaps: the first one missing ends them.
        {"a window missing", "3", {0, 2}, {}, {LayoutWindowKind::graphView}},
        {"only a count", "5", {}, {}, {LayoutWindowKind::graphView}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No section of the case before stays.
        std::filesystem::remove(folder.file("orders.layout"));
        std::string path = saveWithWindows([](ProjectDocument&) {});
        {
            // The profile and its writer live in this inner block, so the changed layout file is
            // written out and let go before the document is opened from it.
            KitProfile profile(KitFileEntry(layoutFilePath(path.c_str()).toKitString()));
            WindowLayoutWriter writer(profile, currentUserName());
            writer.selectUserSection(StringCatalog::text(11174).chars());
            writer.writeText(StringCatalog::text(11077).chars(), KitString(c.windowCount));
            // Two billion still fits a signed 32-bit number, so it is read as a valid count.
            // Trying every number up to it would take far too long, so the sections present have
            // to set the limit.
            writer.writeText("ClassWindows", KitString("2000000000"));
            writer.writeText("Explorers", KitString("2000000000"));
            writer.writeText("Editors", KitString("2000000000"));
            for (int index : c.windowSections) {
                writer.selectUserSection("Window", index, true);
                writer.writeNumber("Kind", 0);
                writer.writeText("Note", KitString(std::to_string(index).c_str()));
            }
            for (int slot : c.explorerSlots) {
                writer.selectUserSection("Explorer", slot, true);
                // Any key will do to make the section exist. The remainder keeps the position
                // small: slot 3 gives 3 and slot 1000000 gives 0.
                writer.writeNumber("X", slot % 100);
            }
            ASSERT_TRUE(profile.release());
        }
        ScriptedUser user;
        ASSERT_TRUE(Application::instance().openDocumentFile(KitString(path.c_str())));
        // The comparison below indexes the expected kinds by the size of made, so unequal sizes
        // have to stop the test here.
        ASSERT_EQ(made.size(), c.expected.size());
        for (std::size_t i = 0; i < made.size(); ++i)
            EXPECT_EQ(made[i].kind, c.expected[i]) << i;
        // The stored window comes from its section; with none stored the default view opens.
        EXPECT_EQ(made[0].fromSection, !c.windowSections.empty());
        Application::instance().documents().back()->close(false);
        made.clear();
    }
}

}  // namespace
}  // namespace modelyard
