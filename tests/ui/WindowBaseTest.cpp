// The program's windows: registration with their owner, and their sizes in the
// profile, which neither restoring nor a minimised window writes.
#include "ui/WindowBase.h"

#include "MainWindowScope.h"
#include "support/KitPrinters.h"
#include "kit/KitApplication.h"
#include "kit/KitProfile.h"
#include "support/TestFolder.h"
#include "ui/WindowReach.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace modelyard {
namespace {

// An owner that notes what it is told.
class RecordingOwner : public KitTopWindow, public WindowOwner {
public:
    // One object is both the parent window and the owner that gets the reports, so a test can
    // check the two relations against the same address.
    RecordingOwner() : KitTopWindow(nullptr, std::uint32_t(0)) {}
    void registerWindow(WindowBase* w) override { note("register", w); }
    void unregisterWindow(WindowBase* w) override { note("unregister", w); }
    void windowActivated(WindowBase* w) override { note("activated", w); }
    void windowDeactivated(WindowBase* w) override { note("deactivated", w); }
    // The title is copied into the note at the time of the call, so it shows what the owner could
    // read at that moment.
    void windowTitleChanged(WindowBase* w) override { note("title " + std::string(w->title().view()), w); }

    // The two lists grow together: the window at an index is the one that the note at the same
    // index is about.
    std::vector<std::string> notes;
    std::vector<WindowBase*> windows;

private:
    void note(const std::string& what, WindowBase* w)
    {
        notes.push_back(what);
        windows.push_back(w);
    }
};

class ClassesWindow : public WindowBase {
public:
    ClassesWindow(WindowOwner* owner, KitProfile* profile) : WindowBase(owner, profile, std::uint32_t(0))
    {
        // The window's own size, expected wherever no stored size is applied.
        setSize(Size16(250, 150));
    }
    // This name forms the keys, so the width is stored as Classes.Width.
    KitString profileName() const override { return "Classes"; }
    // Counts the calls whether or not a size was applied.
    void placementLoaded() override { ++placements; }
    int placements = 0;
};

class WindowBaseTest : public testing::Test {
protected:
    KitString key(const char* suffix) { return kitConcat("Classes", suffix); }
    // The profile reads and writes in the section selected last, so it is selected again before
    // each access.
    KitString stored(const char* suffix)
    {
        profile.selectSection("WindowSizes");
        return profile.readKey(key(suffix));
    }
    // A null leaves the key out altogether, which is a different case from a key with an empty
    // value.
    void store(const char* width, const char* height)
    {
        profile.selectSection("WindowSizes");
        if (width)
            profile.writeKey(key(".Width"), width);
        if (height)
            profile.writeKey(key(".Height"), height);
    }
    // Handles the waiting events, so that the effects of a resize or of minimising have arrived
    // before the profile is read.
    void settle() { KitApplication::instance()->processPendingEvents(); }

    TestFolder folder;
    // Built from a path in the folder, so the folder has to be declared first.
    KitProfile profile{KitFileEntry(folder.file("modelyard.ini").c_str())};
    RecordingOwner owner;
};

TEST_F(WindowBaseTest, OwnerIsToldOfTheWindowsLife)
{
    // Made with new because close deletes the window; on the stack it would be destroyed twice.
    auto* window = new ClassesWindow(&owner, &profile);
    EXPECT_EQ(window->parent(), &owner);
    window->setTitle("Orders");
    window->onActivate();  // not shown: not reported
    window->show();
    window->onActivate();
    window->onDeactivate();
    EXPECT_TRUE(window->close());  // and deletes it
    std::vector<std::string> expected = {"register", "title Orders", "activated", "deactivated", "unregister"};
    EXPECT_EQ(owner.notes, expected);
    // The window no longer exists here, so its address is compared but never followed.
    for (WindowBase* told : owner.windows)
        EXPECT_EQ(told, window);
}

TEST_F(WindowBaseTest, CloseDeletesTheWindowEvenWhenItRefuses)
{
    struct Refusing : ClassesWindow {
        using ClassesWindow::ClassesWindow;
        bool onCloseRequest() override { return false; }
    };
    auto* window = new Refusing(&owner, &profile);
    // The result passes on the refusal, but the window is deleted all the same, as the unregister
    // note shows.
    EXPECT_FALSE(window->close());
    ASSERT_EQ(owner.notes.size(), 2u);
    EXPECT_EQ(owner.notes[1], "unregister");
}

TEST_F(WindowBaseTest, MainWindowOwnsTheWindowsMadeWithAProfileOnly)
{
    MainWindowScope main;
    struct Plain : WindowBase {
        explicit Plain(KitProfile* p) : WindowBase(p) {}
        KitString profileName() const override { return "Plain"; }
    };
    {
        // Only a profile is given, so the main window has to step in as both owner and parent.
        Plain window(&profile);
        EXPECT_EQ(window.owner(), &main.window);
        EXPECT_EQ(window.parent(), &main.window);
        EXPECT_EQ(window.style(), 260u);
        ASSERT_EQ(main.window.windows().size(), 1u);
        EXPECT_EQ(main.window.windows()[0], &window);
    }
    // The end of the block destroyed the window without a call to close, and that alone must take
    // it off the main window's list.
    EXPECT_TRUE(main.window.windows().empty());
}

TEST_F(WindowBaseTest, StoredSizeIsAppliedOnlyWhenBothKeysHoldAValue)
{
    struct Case {
        const char* width;
        const char* height;
        Size16 expected;
    };
    const Case cases[] = {
        {"320", "240", Size16(320, 240)},
        {"320", nullptr, Size16(250, 150)},
        {nullptr, "240", Size16(250, 150)},
        {"320", "", Size16(250, 150)},
        // A damaged file: no size at all leaves the window's own.
        {"0", "240", Size16(250, 150)},
        {"-320", "240", Size16(250, 150)},
        {"wide", "240", Size16(250, 150)},
    };
    for (const Case& c : cases) {
        // Without this a key from the case before would remain: the case with only a width would
        // find the height 240 and be applied.
        profile.deleteSection("WindowSizes");
        store(c.width, c.height);
        ClassesWindow window(&owner, &profile);
        window.loadPlacement();
        EXPECT_EQ(window.size(), c.expected) << (c.width ? c.width : "-") << " " << (c.height ? c.height : "-");
        // The window is told that loading is over even when no usable size was found.
        EXPECT_EQ(window.placements, 1);
    }

    // A size beyond the desktop shrinks to it, one too small to take hold of grows.
    const Rect16 desktop = KitApplication::instance()->desktopArea();
    // The expected size below is taken from the desktop, so an empty area would make the
    // comparison worthless.
    ASSERT_FALSE(desktop.isEmpty());
    // Each dimension is corrected by itself: 32767 by 32767 becomes the desktop's size, while 1 by
    // 300 grows to windowHold in width and keeps its height of 300.
    for (const auto& [width, height, expected] :
         {std::tuple("32767", "32767", Size16(desktop.getWidth(), desktop.getHeight())),
          std::tuple("1", "300", Size16(windowHold, 300))}) {
        profile.deleteSection("WindowSizes");
        store(width, height);
        ClassesWindow window(&owner, &profile);
        window.loadPlacement();
        EXPECT_EQ(window.size(), expected) << width << " " << height;
    }
}

TEST_F(WindowBaseTest, SizesAreSavedFromLoadPlacementOnButNotWhileRestoringOrMinimised)
{
    ClassesWindow window(&owner, &profile);
    window.show();
    settle();
    window.setSize(Size16(300, 200));
    settle();
    EXPECT_TRUE(stored(".Width").isEmpty());  // saving is off until loadPlacement

    // Restoring under another name applies that size and writes nothing back.
    profile.selectSection("WindowSizes");
    profile.writeKey("Old.Width", "410");
    profile.writeKey("Old.Height", "310");
    KitString old("Old");
    // Reads Old.Width and Old.Height instead of the window's own keys. Saving is on from here, yet
    // the resize caused by the restore must not appear under Classes.
    window.loadPlacement(&old);
    settle();
    EXPECT_EQ(window.size(), Size16(410, 310));
    EXPECT_TRUE(stored(".Width").isEmpty());

    // The first resize after loading, and so the first to be stored, under the window's own name
    // and not under Old.
    window.setSize(Size16(420, 320));
    settle();
    EXPECT_EQ(stored(".Width"), KitString("420"));
    EXPECT_EQ(stored(".Height"), KitString("320"));

    window.minimise();
    settle();
    // Even a direct call stores nothing while the window is minimised, so the 420 from before
    // survives.
    window.saveSize();
    EXPECT_EQ(stored(".Width"), KitString("420"));
    window.restore();
    // Shows that saving works again once the window is restored.
    window.setSize(Size16(430, 330));
    settle();
    EXPECT_EQ(stored(".Width"), KitString("430"));
    EXPECT_EQ(stored(".Height"), KitString("330"));
}

TEST_F(WindowBaseTest, RememberedSizeComesBack)
{
    ClassesWindow window(&owner, &profile);
    // Keeps the 250 by 150 from the constructor in the window itself; loadPlacement is never
    // called here, so no stored size plays a part.
    window.rememberSize();
    window.setSize(Size16(500, 400));
    window.applyRememberedSize();
    EXPECT_EQ(window.size(), Size16(250, 150));
}

}  // namespace
}  // namespace modelyard
