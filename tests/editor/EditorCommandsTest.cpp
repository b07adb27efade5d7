// The editor's command ids, the ids it hands to the application, the state
// of its menu items, and its pop-up menu with the placeholder submenu.
#include "editor/EditorFrame.h"
#include "editor/EditorManager.h"
#include "editor/EditorView.h"
#include "kit/KitApplication.h"
#include "kit/KitClipboard.h"
#include "kit/KitCommonDialog.h"
#include "kit/KitImageDevice.h"
#include "kit/KitMenu.h"
#include "kit/KitModalRunner.h"
#include "support/ScriptedUser.h"

#include "EditorViewFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Sends the text one character at a time through onKey, so it passes the same way as typing and is
// open to undo, macro recording and a pending key prefix. The key code is zero; the character
// alone says what was typed.
void type(EditorView& view, const char* text)
{
    for (const char* c = text; *c; ++c)
        view.onKey(KeyInput(*c, KitKeyCode(0, 0)));
}

// Keywords of two placeholder types, each command inserting "$" and its word.
class Keywords : public PlaceholderMenuSource {
public:
    // Knows type 5 and gives null for others. The counter goes up before that check, so a request
    // that gets no menu counts too.
    std::unique_ptr<KitPopupMenu> menuFor(std::int32_t type) override
    {
        ++menus;
        if (type != 5)
            return nullptr;
        auto menu = std::make_unique<KitPopupMenu>();
        menu->appendItem(3961, KitString("ClassName"));
        menu->appendItem(3962, KitString("Author"));
        return menu;
    }
    KitString textFor(std::uint16_t id) override
    {
        // Ids other than the two in the menu give "$?", which lets a test see that an id reached
        // this source without being one of its keywords.
        return KitString(id == 3961 ? "$ClassName" : id == 3962 ? "$Author" : "$?");
    }
    int menus = 0;
};

// The application's user events, as the editor posts them.
struct PostedLog {
    long onEvent(KitUserEvent* event)
    {
        // The event's data pointer carries the command id itself and not an address, so it is
        // turned back into a number and never followed.
        posted.emplace_back(event->code, static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(event->data)));
        return 0;
    }
    std::vector<std::pair<std::uint16_t, std::uint16_t>> posted;
};

struct WordLog {
    long onWord(KitString* word)
    {
        // The characters are copied into a string of the log's own, so the entry does not depend
        // on the word after the call.
        words.emplace_back(word->view());
        return 0;
    }
    std::vector<std::string> words;
};

class EditorCommandsTest : public testing::Test {
protected:
    // The frame is made in the body, when all members are ready, since it needs the manager and
    // the manager was given the keywords.
    EditorCommandsTest() { frame = EditorFrame::untitled(nullptr, manager, 0); }
    ~EditorCommandsTest() override
    {
        // A modified editor would ask before closing, and no scripted user is present here to
        // answer.
        frame->view()->markClean();
        frame->close();
    }
    // Looks the view up through frame at each call, so it follows when a test puts another frame
    // in its place.
    EditorView& view() { return *frame->view(); }

    Keywords keywords;
    WordLog words;
    // Declared after keywords, so it is destroyed first and its pointer to them stays good for its
    // whole life.
    EditorManager manager{nullptr, &keywords};
    EditorFrame* frame = nullptr;
};

TEST_F(EditorCommandsTest, IdsRunTheirActionsAndUnknownIdsAreNotHandled)
{
    type(view(), "abc");
    // Not handled, nothing changes.
    for (std::uint32_t id : {3803u, 3804u, 3907u, 3911u, 3919u, 3930u, 3939u, 3700u, 4200u}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(view().onCommand(id), 0);
        EXPECT_EQ(view().text(), "abc");
    }
    // Only the low 16 bits count.
    EXPECT_EQ(view().onCommand(0x50000u + 3936), 1);
    EXPECT_TRUE(view().isSelectionShown());
    // These steps build on each other: 3936 has selected the whole text, 3925 removes the
    // selection, and 3921 undoes that and brings "abc" back.
    EXPECT_EQ(view().onCommand(3925), 1);
    EXPECT_EQ(view().text(), "");
    EXPECT_EQ(view().onCommand(3921), 1);
    EXPECT_EQ(view().text(), "abc");
    EXPECT_EQ(view().onCommand(3960), 1);
    EXPECT_EQ(view().onCommand(3807), 1);  // no number at the cursor: a beep
    // The command toggles, so the test compares with the state before it and does not assume how
    // colouring starts out.
    bool colouring = view().isColouringOn();
    EXPECT_EQ(view().onCommand(3940), 1);
    EXPECT_NE(view().isColouringOn(), colouring);
}

TEST_F(EditorCommandsTest, PlaceholderIdsInsertTheirTextAtTheCursorOrOverTheSelection)
{
    type(view(), "by ");
    EXPECT_EQ(view().onCommand(3961), 1);
    EXPECT_EQ(view().text(), "by $ClassName");
    // Selects columns 0 to 2 of the first line, the word "by". The insertion replaces it and
    // leaves the space: "by $ClassName" becomes "$Author $ClassName".
    view().selectRange(TextPosition(0, 0), TextPosition(2, 0));
    EXPECT_EQ(view().onCommand(3962), 1);
    EXPECT_EQ(view().text(), "$Author $ClassName");
    // The cursor stands behind the text just inserted, at column 7, so "$?" lands between
    // "$Author" and the space.
    EXPECT_EQ(view().onCommand(4199), 1);
    EXPECT_EQ(view().text(), "$Author$? $ClassName");
}

TEST_F(EditorCommandsTest, ACommandCancelsAPendingKeyPrefix)
{
    // Ctrl+K arrives with its control character, 0x0b. It types nothing and makes the view wait
    // for a second key.
    view().onKey(KeyInput('\x0b', KitKeyCode(KeyCodeScheme::letter('k'), KeyCodeScheme::ctrl)));
    ASSERT_TRUE(view().isKeyPrefixPending());
    // Even an id that is not handled ends the wait, so the prefix must be dropped before the id is
    // looked at or whatever comes of it.
    EXPECT_EQ(view().onCommand(3930), 0);
    EXPECT_FALSE(view().isKeyPrefixPending());
    // The next digit is typed, not taken as a mark.
    type(view(), "1");
    EXPECT_EQ(view().text(), "1");
}

TEST_F(EditorCommandsTest, ApplicationCommandsArePostedToRunLater)
{
    KitApplication& application = *KitApplication::instance();
    PostedLog log;
    // The handler belongs to the application, which outlives this test. The previous one is kept
    // so that it can be put back before log goes out of scope.
    Delegate previous = application.setUserEventHandler(Delegate::to<&PostedLog::onEvent>(&log));
    // Each pair is the id given to the view and the id expected at the application. The first four
    // pass unchanged; the arrangements are translated, so 3905 arrives as 372.
    const std::pair<std::uint32_t, std::uint16_t> cases[] = {
        {361, 361}, {654, 654}, {8502, 8502}, {8866, 8866},
        // The window arrangements run the application's own commands.
        {3905, 372}, {3906, 376}, {3908, 373}, {3937, 374}, {3938, 375},
    };
    for (const auto& [id, posted] : cases)
        EXPECT_EQ(view().onCommand(id), 1) << id;
    // The commands are queued, not run inside onCommand, so the log fills up here. The test's
    // handler has to stay installed until this returns.
    application.processPendingEvents();
    application.setUserEventHandler(previous);
    std::vector<std::pair<std::uint16_t, std::uint16_t>> expected;
    for (const auto& [id, posted] : cases)
        expected.emplace_back(3, posted);
    EXPECT_EQ(log.posted, expected);
}

TEST_F(EditorCommandsTest, NewEditorsAreOfTheViewsFamilyAndAFailedOneGoesAgain)
{
    EXPECT_EQ(manager.viewCount(), 1);
    EXPECT_EQ(view().onCommand(3903), 1);
    ASSERT_EQ(manager.viewCount(), 2);
    // The fixed texts name no file: the open dialog asks, and is cancelled.
    ScriptedUser user;
    // The answer must be waiting before the command, because the open dialog runs inside it.
    user.choosePath("");
    EXPECT_EQ(view().onCommand(3902), 1);
    EXPECT_EQ(user.fileDialogs.size(), 1u);
    // Still two: the editor begun for the file does not stay behind when no file is chosen.
    EXPECT_EQ(manager.viewCount(), 2);
    // The new one is a frame too: closing every editor closes it.
    EXPECT_EQ(manager.untitledNumber(), 2);
    // The fixture's view is marked clean so that closing all editors meets no question.
    view().markClean();
    EXPECT_TRUE(manager.closeAllUntilRefused());
    // The loop above closed the fixture's frame as well, so frame no longer points to a living
    // one. The destructor uses it, hence the new one.
    frame = EditorFrame::untitled(nullptr, manager, 0);
}

TEST_F(EditorCommandsTest, TheFontAndPrinterDialogsRunOverTheManagersSettings)
{
    // A copy, since the command changes the manager's font and the lambda compares with the size
    // before that.
    KitFont before = manager.font();
    std::vector<KitModalKind> kinds;
    KitScopedModalRunner user([&](KitModal& modal) -> std::uint16_t {
        kinds.push_back(modal.modalKind());
        if (modal.modalKind() == KitModalKind::fontDialog) {
            // The kind has just been checked, so the downcast is valid.
            auto& dialog = static_cast<KitFontDialog&>(modal);
            // The dialog sees the size in tenths.
            EXPECT_EQ(dialog.font().size().getHeight(), before.size().getHeight() * 10);
            EXPECT_EQ(dialog.helpId(), 51);
            KitFont chosen = dialog.font();
            // Chosen in tenths like the size shown: 170 comes back to the manager as a height of
            // 17.
            chosen.setSize(Size16(0, 170));
            dialog.chooseFont(chosen);
            return 1;
        }
        // The other dialogs are left with 0, as if cancelled; the test cares that they were run,
        // and in which order.
        return 0;
    });
    EXPECT_EQ(view().onCommand(3941), 1);
    EXPECT_EQ(manager.font().size().getHeight(), 17);
    EXPECT_EQ(view().onCommand(3814), 1);
    EXPECT_EQ(view().onCommand(3943), 1);
    EXPECT_EQ(kinds, (std::vector<KitModalKind>{KitModalKind::fontDialog, KitModalKind::printerDialog,
                                                KitModalKind::dialog}));
}

TEST_F(EditorCommandsTest, TheMenuShowsWhatEachStateAllows)
{
    KitPopupMenu* menu = manager.sharedPopupMenu();
    ASSERT_NE(menu, nullptr);
    // The clipboard is shared outside the fixture, so text left by another test could enable an
    // item in the fresh state.
    KitClipboard::clear();
    struct Case {
        const char* state;
        std::map<std::uint16_t, bool> enabled;
    };
    // Always enabled whatever the state.
    const std::vector<std::uint16_t> always = {3903, 3929, 3910, 3928, 3936, 3931, 3932, 3934, 3940};
    // Updates the shared menu from the view, then checks the items that are always enabled and
    // those named by the case. An id missing from a case is not checked, so the later cases list
    // just what matters to them.
    auto check = [&](const Case& c) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(view().updateMenu(menu), 1);
        for (std::uint16_t id : always)
            EXPECT_TRUE(menu->isItemEnabled(id)) << id;
        for (const auto& [id, on] : c.enabled)
            EXPECT_EQ(menu->isItemEnabled(id), on) << id;
    };
    check({"fresh", {{3920, true}, {3921, false}, {3922, false}, {3923, false}, {3924, false}, {3925, false},
                     {3927, false}, {3926, false}, {3933, false}, {3942, false}, {3935, false}, {3800, true},
                     {3801, false}, {3802, false}, {3805, false}, {3806, true}}});
    EXPECT_TRUE(menu->isItemChecked(3940));

    // Starts a macro recording before the typing, so the keys have something to be recorded in.
    // While it runs, 3800 is disabled and 3801, which ends it, is enabled.
    view().onCommand(3800);
    type(view(), "(x)");
    // The cursor goes to the start and the selection covers column 0 to 1, the opening bracket of
    // "(x)".
    view().dispatchAction(actionTextStart, 0);
    view().selectRange(TextPosition(0, 0), TextPosition(1, 0));
    KitClipboard::putText(KitString("clip"));
    view().searchState().setPattern(KitString("x"));
    frame->setWordLookupHandler(Delegate::to<&WordLog::onWord>(&words));
    check({"recording, selection, clipboard, search, lookup, bracket",
           {{3921, true}, {3922, false}, {3923, true}, {3924, true}, {3925, true}, {3927, true}, {3926, true},
            {3933, true}, {3942, true}, {3935, true}, {3800, false}, {3801, true}, {3802, false}, {3805, false},
            {3806, false}}});

    // Ending the recording leaves a macro to play, the undo leaves something to redo, and the
    // toggle takes the check mark off 3940. The next check expects all three.
    view().onCommand(3801);
    view().onCommand(3921);
    view().onCommand(3940);
    check({"a macro, a redo", {{3922, true}, {3800, true}, {3801, false}, {3802, true}, {3805, true}, {3806, true}}});
    EXPECT_FALSE(menu->isItemChecked(3940));
    // The word at the cursor goes to the lookup.
    view().goToPosition(false, TextPosition(2, 0));
    EXPECT_EQ(view().onCommand(3942), 1);
    EXPECT_EQ(words.words, std::vector<std::string>{"x"});
    view().setPlaybackGuard(true);
    // The three items were enabled in the check before, so it is the guard that turns them off.
    check({"playback guard", {{3802, false}, {3805, false}, {3806, false}}});
    view().setPlaybackGuard(false);

    // An editor opened on a given text, under a title, updates the same shared menu but has 3920
    // disabled, which the untitled one had enabled.
    EditorFrame* given = EditorFrame::withText(nullptr, manager, "text", KitString("given"), 0);
    EXPECT_EQ(given->view()->updateMenu(menu), 1);
    EXPECT_FALSE(menu->isItemEnabled(3920));
    EXPECT_TRUE(given->close());
    KitClipboard::clear();
}

TEST_F(EditorCommandsTest, ThePopupMenuOffersThePlaceholderSubmenuOnlyWhileItIsOpen)
{
    frame->setPlaceholderMenu(5);
    type(view(), "x");
    KitPopupMenu* menu = manager.sharedPopupMenu();
    ASSERT_NE(menu, nullptr);
    bool sawSubmenu = false;
    // Kept outside the block because the submenu is there only while the menu is open; the
    // pictures are taken then and put together at the end.
    KitBitmap shownMenu;
    KitBitmap shownSubmenu;
    {
        KitScopedModalRunner choose([&](KitModal& modal) -> std::uint16_t {
            EXPECT_EQ(modal.modalKind(), KitModalKind::popupMenu);
            KitPopupMenu* submenu = menu->popupMenu(EditorHost::placeholderItem);
            sawSubmenu = submenu != nullptr && submenu->holdsItem(3961);
            if (submenu) {
                menu->activate();
                shownMenu = menu->screenshot();
                shownSubmenu = submenu->screenshot();
            }
            // The user picks a keyword of the submenu.
            return 3962;
        });
        // A right click in the text opens the menu.
        MouseInput right(Point16(40, 40), MouseInput::rightButton, 0);
        frame->onMouseDown(right);
    }
    EXPECT_TRUE(sawSubmenu);
    EXPECT_EQ(view().text(), "x$Author");
    // The menu is shared by the manager's editors, so the submenu has to be taken out again once
    // it closes, or another editor would show it.
    EXPECT_FALSE(menu->holdsItem(EditorHost::placeholderItem));
    // The source is asked once for an opening, and the expectation comes before the second click,
    // which asks for type 7.
    EXPECT_EQ(keywords.menus, 1);

    // Without a keyword menu of the type the menu opens as it is.
    frame->setPlaceholderMenu(7);
    {
        KitScopedModalRunner choose([&](KitModal&) -> std::uint16_t {
            EXPECT_FALSE(menu->holdsItem(EditorHost::placeholderItem));
            return 0;
        });
        frame->onMouseDown(MouseInput(Point16(40, 40), MouseInput::rightButton, 0));
    }

    // The menu with its submenu beside the item, as a picture.
    ASSERT_FALSE(shownMenu.isNull());
    ASSERT_FALSE(shownSubmenu.isNull());
    Size16 a = shownMenu.size();
    Size16 b = shownSubmenu.size();
    // As wide as both menus together and as high as the taller one. The sums are computed as int,
    // so they are cast back to the 16 bits of a size.
    KitImageDevice picture(Size16(std::int16_t(a.getWidth() + b.getWidth()), std::max(a.getHeight(), b.getHeight())));
    picture.setBrush(KitBrush(KitColour(KitColour::white)));
    // The menus differ in height, so the part beside the shorter one needs a background of its
    // own.
    picture.drawRect(Rect16(0, 0, std::int16_t(a.getWidth() + b.getWidth()), std::max(a.getHeight(), b.getHeight())));
    picture.drawBitmap(Point16(0, 0), shownMenu);
    // The submenu opens level with its item, the menu's last.
    picture.drawBitmap(Point16(a.getWidth(), std::int16_t(std::max(0, a.getHeight() - b.getHeight()))), shownSubmenu);
    std::filesystem::path file = screenshotFolder() / "editor-popup-menu.png";
    // Makes the folder if it is missing, and does no harm if it is there, so the write does not
    // depend on an earlier run.
    std::filesystem::create_directories(screenshotFolder());
    ASSERT_TRUE(picture.writePng(KitFileEntry(KitString(file.string().c_str()))));
}

}  // namespace
}  // namespace modelyard
