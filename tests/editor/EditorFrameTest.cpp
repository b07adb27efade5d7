// Editor frames with their placement in the profile, editor windows with the
// window list they join, and the entry points the application opens them by.
#include "editor/EditorFrame.h"
#include "editor/EditorManager.h"
#include "editor/EditorView.h"
#include "editor/TextStore.h"
#include "kit/KitApplication.h"
#include "kit/KitCommonDialog.h"
#include "kit/KitModalRunner.h"
#include "kit/KitImageDevice.h"
#include "kit/KitProfile.h"
#include "support/ScriptedUser.h"
#include "support/TestFolder.h"
#include "ui/MessageBox.h"
#include "ui/WindowBase.h"
#include "ui/WindowReach.h"

#include "EditorViewFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// The program's window list, as the main window keeps it.
class OwnerWindow : public KitTopWindow, public WindowOwner {
public:
    OwnerWindow() : KitTopWindow(nullptr, std::uint32_t(0)) {}
    void registerWindow(WindowBase* window) override { windows.push_back(window); }
    // std::erase drops each entry equal to the pointer and keeps the order of the rest; a window
    // that never registered leaves the list as it is.
    void unregisterWindow(WindowBase* window) override { std::erase(windows, window); }
    void windowActivated(WindowBase*) override {}
    void windowDeactivated(WindowBase*) override {}
    void windowTitleChanged(WindowBase*) override {}
    // Plain pointers in order of registration, not owned. The tests compare the whole vector, so
    // the order in which windows join counts as much as their number.
    std::vector<WindowBase*> windows;
};

// Receives the manager's last-closed call. The delegate is bound to the address of a log, so the
// count has to be read from that same object.
struct LastClosedLog {
    long onLastClosed(void*)
    {
        ++calls;
        return 0;
    }
    int calls = 0;
};

// The suffix is joined on without a separator, so the caller brings the dot where the key has one:
// ".Width" and ".Height", but plain "X" and "Y".
std::string keyOf(const char* suffix)
{
    return std::string(EditorFrame::placementName) + suffix;
}

// The size a frame is expected to take when no usable size is stored. The halves are whole numbers
// rounded down, so a screen 1025 wide gives 512.
Size16 halfScreen()
{
    Size16 screen = KitApplication::instance()->screenSize();
    return Size16(std::int16_t(screen.getWidth() / 2), std::int16_t(screen.getHeight() / 2));
}

class EditorFrameTest : public testing::Test {
protected:
    // Builds a new profile object on the same file with every call. A second call therefore sees
    // what an earlier profile wrote to the file, not what that object still held in memory; the
    // restart test rests on this.
    std::unique_ptr<KitProfile> openProfile()
    {
        return std::make_unique<KitProfile>(KitFileEntry(KitString(folder.file("editor.ini").c_str())));
    }
    // Selects the section first because readKey takes a bare key name. The profile stays in that
    // section afterwards. The tests take an empty result as a key that is not stored.
    static KitString read(KitProfile& profile, const char* suffix)
    {
        profile.selectSection(KitString("WindowSizes"));
        return profile.readKey(KitString(keyOf(suffix).c_str()));
    }
    static void write(KitProfile& profile, const char* suffix, int value)
    {
        profile.selectSection(KitString("WindowSizes"));
        profile.writeKey(KitString(keyOf(suffix).c_str()), KitString::fromNumber(value));
    }

    TestFolder folder;
};

// Size and position are each taken as a pair: a width without a height, or an X without a Y,
// counts as nothing stored. The size does not depend on the position, so a stored size is used
// even when the position is incomplete.
TEST_F(EditorFrameTest, AFrameTakesWhatThePlacementHoldsAndHalfTheScreenOtherwise)
{
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, int>> keys;
        bool storedSize;
        bool storedPosition;
    };
    // Each case adds one key to the case before it, so a failure points to the key that should
    // have changed the outcome.
    const Case cases[] = {
        {"no keys", {}, false, false},
        {"width without height", {{".Width", 500}}, false, false},
        {"size without position", {{".Width", 500}, {".Height", 300}}, true, false},
        {"X without Y", {{".Width", 500}, {".Height", 300}, {"X", 40}}, true, false},
        {"everything", {{".Width", 500}, {".Height", 300}, {"X", 40}, {"Y", 60}}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share the fixture's folder, so the file left by the previous case has to go
        // before the next profile opens. On the first pass there is no file, which remove accepts.
        std::filesystem::remove(folder.file("editor.ini"));
        auto profile = openProfile();
        for (const auto& [suffix, value] : c.keys)
            write(*profile, suffix, value);
        // The manager and the frame are made after the keys are written, so that the frame finds
        // them when it takes its placement.
        EditorManager manager(profile.get());
        EditorFrame* frame = EditorFrame::untitled(nullptr, manager, 0);
        // Has to stop the test, since the next lines use the view.
        ASSERT_FALSE(frame->viewFailed());
        EXPECT_EQ(frame->view()->family(), 1);
        EXPECT_EQ(frame->size(), c.storedSize ? Size16(500, 300) : halfScreen());
        // Without a complete stored position the place is left open here, so it is not compared
        // with anything.
        if (c.storedPosition) {
            EXPECT_EQ(frame->position(), Point16(40, 60));
        }
        // Applying the placement writes nothing back.
        EXPECT_EQ(read(*profile, ".Width").isEmpty(), c.keys.empty());
        // Y is read rather than X because the case "X without Y" writes X itself. There X is
        // present although no position counts as stored, while Y must still be missing.
        EXPECT_EQ(read(*profile, "Y").isEmpty(), !c.storedPosition);
        EXPECT_TRUE(frame->close());
    }
}

// The stored numbers all fit in 16 bits but describe a frame far larger than the desktop and far
// outside it. The size is cut to the desktop and the position pulled back until part of the frame
// can be reached.
TEST_F(EditorFrameTest, ADamagedPlacementGivesAFrameWithinReachOfTheDesktop)
{
    const Rect16 desktop = KitApplication::instance()->desktopArea();
    // With an empty desktop the limits below would say nothing about the frame.
    ASSERT_FALSE(desktop.isEmpty());
    auto profile = openProfile();
    for (const auto& [suffix, value] : {std::pair(".Width", 32767), std::pair(".Height", 32767), std::pair("X", 30000),
                                        std::pair("Y", -30000)})
        write(*profile, suffix, value);
    EditorManager manager(profile.get());
    EditorFrame* frame = EditorFrame::untitled(nullptr, manager, 0);
    EXPECT_EQ(frame->size(), Size16(desktop.getWidth(), desktop.getHeight()));
    const Point16 at = frame->position();
    // X was stored as 30000. The left edge may lie at most windowHold short of the desktop's right
    // edge, so a strip of at least that width stays on the desktop.
    EXPECT_LE(at.getX(), desktop.getLeft() + desktop.getWidth() - windowHold);
    // Y was stored as -30000, so here the bottom edge matters: it has to reach at least windowHold
    // below the desktop's top.
    EXPECT_GE(at.getY() + frame->size().getHeight(), desktop.getTop() + windowHold);
    EXPECT_TRUE(frame->close());

    // A size of zero is none: the frame takes half the screen.
    write(*profile, ".Width", 0);
    EditorManager again(profile.get());
    frame = EditorFrame::untitled(nullptr, again, 0);
    // Just the width was set to zero and a height is still stored, yet both come from the screen:
    // one bad number rejects the pair.
    EXPECT_EQ(frame->size(), halfScreen());
    EXPECT_TRUE(frame->close());
}

// The first block plays one run of the program and the rest plays the next run. They share nothing
// but the file.
TEST_F(EditorFrameTest, MovesAndResizesAreStoredExceptWhileMinimisedAndSurviveARestart)
{
    {
        auto profile = openProfile();
        EditorManager manager(profile.get());
        // Not shown: the offscreen screen adds no window frame to the position.
        EditorFrame* frame = EditorFrame::untitled(nullptr, manager, 0);
        frame->setPosSize(Point16(30, 50), Size16(420, 260));
        // The handlers are called directly, so the test does not depend on the window sending move
        // and resize events for setPosSize.
        frame->onMove();
        frame->onResize();
        EXPECT_EQ(read(*profile, ".Width"), KitString("420"));
        EXPECT_EQ(read(*profile, ".Height"), KitString("260"));
        EXPECT_EQ(read(*profile, "X"), KitString("30"));
        EXPECT_EQ(read(*profile, "Y"), KitString("50"));
        frame->minimise();
        // Both coordinates differ from the stored 30 and 50, so a write made while minimised would
        // show as X being 300.
        frame->setPosition(Point16(300, 310));
        frame->onMove();
        EXPECT_EQ(read(*profile, "X"), KitString("30"));
        frame->restore();
        EXPECT_TRUE(frame->close());
        // The profile has to be released to the file before the second run opens it. If that
        // fails, the checks below would test nothing, hence the assertion.
        ASSERT_TRUE(profile->release());
    }
    // The program again: a new profile read from the file, a new manager.
    auto profile = openProfile();
    EditorManager manager(profile.get());
    EditorFrame* frame = EditorFrame::untitled(nullptr, manager, 0);
    EXPECT_EQ(frame->size(), Size16(420, 260));
    EXPECT_EQ(frame->position(), Point16(30, 50));
    EXPECT_TRUE(frame->close());
}

TEST_F(EditorFrameTest, TheApplicationsEntryPointsOpenEditorWindowsThatJoinTheWindowList)
{
    std::string path = folder.file("main.cpp");
    writeTextFile(path, "int main() { return 0; }\n");
    auto profile = openProfile();
    EditorManager manager(profile.get());
    LastClosedLog log;
    // Set before a window opens, so the count covers every close in this test.
    manager.setLastClosedHandler(Delegate::to<&LastClosedLog::onLastClosed>(&log));
    OwnerWindow main;

    EditorWindow* opened = manager.openTextFile(path.c_str(), &main);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isShown());
    // A view in an EditorWindow reports family 2, one in an EditorFrame family 1, as the first
    // test checks.
    EXPECT_EQ(opened->view()->family(), 2);
    // The view works on the child window inside the editor window, not on the outer window that
    // joins the list.
    EXPECT_EQ(opened->view()->window(), &opened->child());
    EXPECT_EQ(opened->fileName(), KitString(path.c_str()));
    EXPECT_EQ(opened->title(), KitString(path.c_str()));
    EXPECT_EQ(opened->view()->text(), "int main() { return 0; }\n");
    EditorWindow* fresh = manager.newTextFile(&main);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->fileName().isEmpty());
    // The number starts at 1 although another editor is already open: a window opened on a file
    // does not use up an untitled number.
    EXPECT_EQ(fresh->title(), KitString("Untitled1"));
    EXPECT_EQ(main.windows, (std::vector<WindowBase*>{opened, fresh}));
    // What the layout file keeps of a window.
    fresh->setSize(Size16(300, 200));
    Point16 at = fresh->position();
    // The right and bottom edges of the rectangle are inclusive. A window 300 wide and 200 high at
    // (x, y) therefore ends at x + 299 and y + 199.
    EXPECT_EQ(fresh->placement(), Rect16(at.getX(), at.getY(), std::int16_t(at.getX() + 299), std::int16_t(at.getY() + 199)));
    // The child window fills the window.
    fresh->onResize();
    EXPECT_EQ(fresh->child().size(), fresh->outputSize());

    // Open without a name asks; cancelled, nothing opens.
    {
        ScriptedUser user;
        // An empty path stands for the user cancelling the file dialog. The list must still hold
        // two windows afterwards, so a cancelled open leaves no half-made window in it.
        user.choosePath("");
        EXPECT_EQ(manager.openTextFile(nullptr, &main), nullptr);
        EXPECT_EQ(main.windows.size(), 2u);
    }
    EXPECT_TRUE(opened->close());
    // One editor is still open, so the handler must stay silent; the next close is the one that
    // sets it off.
    EXPECT_EQ(log.calls, 0);
    EXPECT_TRUE(fresh->close());
    EXPECT_EQ(log.calls, 1);
    EXPECT_TRUE(main.windows.empty());
}

TEST_F(EditorFrameTest, AFileThatIsThereButCannotBeLoadedOpensNoWindow)
{
    std::string text = folder.file("text.cpp");
    writeTextFile(text, "int a;\n");
    std::string sub = folder.file("sub");
    std::filesystem::create_directory(sub);
    std::string huge = folder.file("huge.txt");
    writeTextFile(huge, "");
    // Grows the empty file to one byte over the limit without the test writing that many bytes
    // itself.
    std::filesystem::resize_file(huge, TextStore::maxFileBytes + 1);
    auto profile = openProfile();
    EditorManager manager(profile.get());
    OwnerWindow main;

    // Three names that exist but give no text: a folder, a device and a file over the size limit.
    for (const std::string& refused : {sub, std::string("/dev/null"), huge}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(manager.openTextFile(refused.c_str(), &main), nullptr);
        // A refused file must not leave a window registered with its owner.
        EXPECT_TRUE(main.windows.empty());
    }
    // A name not there yet is a new file of that name.
    std::string fresh = folder.file("fresh.cpp");
    EditorWindow* created = manager.openTextFile(fresh.c_str(), &main);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->fileName(), KitString(fresh.c_str()));
    EXPECT_EQ(created->view()->text(), "");

    // Reloading into an open view, as the output window does with its log, keeps
    // the text when the file cannot be loaded.
    EditorWindow* opened = manager.openTextFile(text.c_str(), &main);
    ASSERT_NE(opened, nullptr);
    EXPECT_FALSE(opened->view()->loadFile(sub.c_str()));
    EXPECT_FALSE(opened->view()->loadFile(huge.c_str()));
    EXPECT_EQ(opened->view()->text(), "int a;\n");
    EXPECT_EQ(main.windows, (std::vector<WindowBase*>{created, opened}));
    EXPECT_TRUE(opened->close());
    EXPECT_TRUE(created->close());
}

TEST_F(EditorFrameTest, ClosingAllAsksEachModifiedEditorAndStopsAtARefusal)
{
    EditorManager manager(nullptr);
    EXPECT_TRUE(manager.closeAllUntilRefused());
    EditorFrame* first = EditorFrame::untitled(nullptr, manager, 0);
    EditorFrame* second = EditorFrame::untitled(nullptr, manager, 0);
    EditorFrame* third = EditorFrame::untitled(nullptr, manager, 0);
    (void)first;
    (void)third;
    // A typed character modifies the second editor; the other two stay unmodified and so raise no
    // question.
    second->view()->onKey(KeyInput('a', KitKeyCode(0, 0)));
    ScriptedUser user;
    // One answer is enough: the first editor closes without asking, and the walk ends at the
    // second before it reaches the third.
    user.answer(MessageBoxButton::cancel);
    EXPECT_FALSE(manager.closeAllUntilRefused());
    // The first closed; the one that refused and the one after it stay.
    EXPECT_EQ(manager.viewCount(), 2);
    EXPECT_EQ(user.boxes.size(), 1u);
    // Forced: the refusal closes it anyway.
    user.answer(MessageBoxButton::cancel);
    // The question is still asked and still answered with cancel, but here the answer does not
    // stop the close. The box count therefore rises from one to two.
    EXPECT_TRUE(manager.closeAllForced());
    EXPECT_EQ(manager.viewCount(), 0);
    EXPECT_EQ(user.boxes.size(), 2u);
}

// Macro files are passed between users: one whose first step closes the window
// ends with the window, and its other steps touch nothing of the view that went.
TEST_F(EditorFrameTest, AMacroThatClosesItsFrameEndsWithIt)
{
    struct Case {
        const char* what;
        std::string before;  // steps ahead of the close
        MessageBoxResult answer;  // to the close question of a modified text
        bool closes;
    };
    // The length is given because the second byte is zero; without it the string would end after
    // the first byte.
    const std::string typeX("\x53\x00x", 3);
    // The 'a' stands in a literal of its own because it is a hex digit: written together, the zero
    // and the 'a' would be read as one escape. The 'x' above is no hex digit and needs no such
    // split.
    const Case cases[] = {
        {"a clean text closes at once", "", resultCancel, true},
        {"a modified text whose question is answered No", std::string("\x53\x00" "a", 3), resultNo, true},
        {"a close that is cancelled goes on typing", std::string("\x53\x00" "a", 3), resultCancel, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = folder.file("close.mac");
        // A step takes three bytes. With a step ahead of the close the file has 3 + 3 + 150 = 156
        // bytes, or 52 steps; without one it has 51.
        std::string bytes = c.before + std::string("\x57\x00\x00", 3);
        for (int i = 0; i < 50; ++i)
            bytes += typeX;
        writeTextFile(path, bytes);
        int questions = 0;
        // Serves both dialogs the macro can lead to. The file dialog is given the macro's path,
        // and whatever else appears counts as a question and gets the answer of the case.
        KitScopedModalRunner dialogs([&](KitModal& modal) -> std::uint16_t {
            if (modal.modalKind() == KitModalKind::fileDialog) {
                static_cast<KitFileDialog&>(modal).choosePath(KitFileEntry(KitString(path.c_str())));
                return 1;
            }
            ++questions;
            return c.answer;
        });
        EditorManager manager(nullptr);
        EditorFrame* frame = EditorFrame::withText(nullptr, manager, "kept", KitString("notes"), 0);
        // This pointer is valid after playback only if the close was cancelled, so the view is not
        // used below in the other two cases.
        EditorView* view = frame->view();
        view->dispatchAction(actionLoadMacro, 0);
        // Makes sure the whole macro was loaded; playing a shorter one could pass without reaching
        // the steps after the close.
        ASSERT_EQ(view->macroSteps().size(), bytes.size() / 3);
        view->dispatchAction(actionPlayMacro, 0);
        EXPECT_EQ(questions, c.before.empty() ? 0 : 1);
        EXPECT_EQ(manager.viewCount(), c.closes ? 0 : 1);
        if (!c.closes) {
            // The step ahead of the close typed 'a', and the fifty steps after it typed an 'x'
            // each, all in front of the text that was there.
            EXPECT_EQ(view->text(), "a" + std::string(50, 'x') + "kept");
            EXPECT_FALSE(view->isPlaying());
            // The text is modified and the runner is still in place, so closing would ask again
            // and be cancelled again. Deleting the frame ends it before the manager goes out of
            // scope.
            delete frame;
        }
    }
}

TEST_F(EditorFrameTest, ScreenshotOfAFrameAndAWindow)
{
    std::string path = folder.file("shapes.cpp");
    writeTextFile(path,
                  "// Shapes and their areas.\n#include <cmath>\n\nstruct Circle {\n    double radius;\n"
                  "    double area() const { return 3.14159 * radius * radius; }\n};\n");
    EditorManager manager(nullptr);
    OwnerWindow main;
    EditorFrame* frame = new EditorFrame(nullptr, manager, path.c_str(), KitString(path.c_str()), "", 0);
    frame->setSize(Size16(420, 240));
    frame->show();
    frame->onResize();
    EditorWindow* window = EditorWindow::withText(&main, manager, "A note beside the source.\n\tIndented.\n",
                                                  KitString("Notes"), 0);
    window->setSize(Size16(420, 240));
    window->show();
    window->onResize();
    KitBitmap left = frame->screenshot();
    KitBitmap right = window->screenshot();
    ASSERT_FALSE(left.isNull());
    ASSERT_FALSE(right.isNull());
    Size16 a = left.size();
    Size16 b = right.size();
    // The two shots stand side by side with a gap of 8 pixels, so widths of 420 and 420 give a
    // picture 848 wide. The height is that of the taller shot.
    KitImageDevice picture(Size16(std::int16_t(a.getWidth() + b.getWidth() + 8), std::max(a.getHeight(), b.getHeight())));
    picture.setBrush(KitBrush(KitColour(KitColour::grey)));
    // The grey is drawn first so that it shows in the gap and below the shorter shot.
    picture.drawRect(Rect16(0, 0, std::int16_t(a.getWidth() + b.getWidth() + 8), std::max(a.getHeight(), b.getHeight())));
    picture.drawBitmap(Point16(0, 0), left);
    picture.drawBitmap(Point16(std::int16_t(a.getWidth() + 8), 0), right);
    std::filesystem::create_directories(screenshotFolder());
    std::filesystem::path file = screenshotFolder() / "editor-frame-and-window.png";
    ASSERT_TRUE(picture.writePng(KitFileEntry(KitString(file.string().c_str()))));
    EXPECT_TRUE(frame->close());
    EXPECT_TRUE(window->close());
}

}  // namespace
}  // namespace modelyard
