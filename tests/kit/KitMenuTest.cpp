// Menus from menu texts and resources: items by id, sub-menus, events routed
// to the nearest handler, and pop-ups answered through the modal runner.
#include "kit/KitMenu.h"

#include "kit/KitApplication.h"
#include "kit/KitModalRunner.h"
#include "kit/KitTopWindow.h"

#include "support/KitPrinters.h"
#include "support/TestFolder.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelyard {
namespace {

// Reads a menu text from the test data folder set by the build.
std::string menuFixture(const std::string& name)
{
    return readTextFile(std::string(MODELYARD_TEST_DATA) + "/menus/" + name);
}

// Records the events a menu sends, as the main window's handlers do.
struct MenuRouter {
    struct Event {
        std::string kind;
        KitMenu* menu;
        std::uint16_t item;
    };
    std::vector<Event> events;
    std::vector<std::uint16_t> commands;

    // Reads the current item while the event is running, since the menu may have another one
    // later. The 1 returned marks the event as handled and comes back to the caller of selectItem.
    long record(const char* kind, KitMenu* menu)
    {
        events.push_back({kind, menu, menu->currentItemId()});
        return 1;
    }
    // Chosen items are also kept apart from the other events, so a test can compare the commands
    // alone.
    long onSelect(KitMenu* menu)
    {
        commands.push_back(menu->currentItemId());
        return record("select", menu);
    }
    long onHighlight(KitMenu* menu) { return record("highlight", menu); }
    long onActivate(KitMenu* menu) { return record("activate", menu); }
    long onDeactivate(KitMenu* menu) { return record("deactivate", menu); }

    // The delegates hold this router's address, so it has to outlive the events of the menu.
    void bind(KitMenu& menu)
    {
        menu.setSelectHandler(Delegate::to<&MenuRouter::onSelect>(this));
        menu.setHighlightHandler(Delegate::to<&MenuRouter::onHighlight>(this));
        menu.setActivateHandler(Delegate::to<&MenuRouter::onActivate>(this));
        menu.setDeactivateHandler(Delegate::to<&MenuRouter::onDeactivate>(this));
    }
};

TEST(KitMenuTest, MenuBarFromTextDrivesCommandsToTheHandlerOfTheBar)
{
    KitMenuBar bar;
    std::vector<std::string> problems;
    ASSERT_TRUE(bar.readText(menuFixture("378.txt"), &problems));
    EXPECT_TRUE(problems.empty());
    MenuRouter router;
    // Handlers are set on the bar alone; the sub-menus have none, so their events must climb
    // through the parent menus to reach these.
    bar.setSelectHandler(Delegate::to<&MenuRouter::onSelect>(&router));
    bar.setHighlightHandler(Delegate::to<&MenuRouter::onHighlight>(&router));

    ASSERT_EQ(bar.itemCount(), 2);
    KitPopupMenu* file = bar.popupMenu(356);
    // The bar is asked for 358 although it lies one level deeper, inside the menu of 356: looking
    // up an id goes through the sub-menus.
    KitPopupMenu* recent = bar.popupMenu(358);
    ASSERT_TRUE(file && recent);
    EXPECT_EQ(recent->parentMenu(), file);
    EXPECT_EQ(file->parentMenu(), &bar);
    EXPECT_EQ(file->itemCount(), 4);
    EXPECT_EQ(file->itemKind(1), KitMenuItemKind::separator);

    // A choice that reached a handler gives its 1. A disabled item, an item that opens a pop-up
    // and an unknown id give 0 and send nothing, so two commands are recorded.
    EXPECT_EQ(bar.selectItem(8501), 1);
    EXPECT_EQ(bar.selectItem(361), 1);
    EXPECT_EQ(bar.selectItem(8), 0) << "disabled";
    EXPECT_EQ(bar.selectItem(356), 0) << "an item with a pop-up is opened, not chosen";
    EXPECT_EQ(bar.selectItem(4711), 0);
    EXPECT_EQ(router.commands, (std::vector<std::uint16_t>{8501, 361}));
    EXPECT_EQ(router.events[0].menu, recent) << "the handler learns the menu the item is in";

    bar.highlightItem(46);
    ASSERT_EQ(router.events.size(), 3u);
    EXPECT_EQ(router.events[2].kind, "highlight");
    EXPECT_EQ(router.events[2].item, 46);
    EXPECT_EQ(bar.helpText(46), KitString("Creates a new model"));
    EXPECT_EQ(bar.itemText(361), KitString("E~xit"));
    EXPECT_TRUE(bar.isItemChecked(9));
    EXPECT_FALSE(bar.isItemEnabled(8));

    // The application-wide menu bar is the program's to name.
    KitApplication& application = *KitApplication::instance();
    KitMenuBar* previous = application.setMenuBar(&bar);
    EXPECT_EQ(application.menuBar(), &bar);
    // Setting a bar returns the one before it. The earlier bar is set back here because this one
    // ends with the test.
    EXPECT_EQ(application.setMenuBar(previous), &bar);

    // A sub-menu with a handler of its own keeps its events.
    MenuRouter own;
    // The nearest handler wins: the event stops at the sub-menu's own handler, and the bar's
    // router stays at two commands.
    recent->setSelectHandler(Delegate::to<&MenuRouter::onSelect>(&own));
    bar.selectItem(8501);
    EXPECT_EQ(own.commands.size(), 1u);
    EXPECT_EQ(router.commands.size(), 2u);
}

TEST(KitMenuTest, ItemsAreInsertedRemovedAndChangedById)
{
    KitMenuBar bar;
    ASSERT_TRUE(bar.readText(menuFixture("378.txt")));
    KitPopupMenu* file = bar.popupMenu(356);

    // The call goes to the bar, but the new item lands behind 46 in the menu that holds 46. With
    // an unknown anchor there is no such menu, so the item goes to the end of the bar, behind its
    // two items.
    bar.insertItemAfter(46, 47, KitString("~Open"));
    EXPECT_EQ(file->itemPosition(47), 1);
    bar.insertItemAfter(4711, 48, KitString("Missing anchor"));
    EXPECT_EQ(bar.itemPosition(48), 2) << "at the end of the menu asked";

    bar.enableItem(8);
    bar.checkItem(9, false);
    bar.setItemText(361, KitString("~Quit"));
    bar.setHelpText(361, KitString("Ends"));
    EXPECT_TRUE(bar.isItemEnabled(8));
    EXPECT_FALSE(bar.isItemChecked(9));
    EXPECT_EQ(file->itemText(361), KitString("~Quit"));
    EXPECT_EQ(bar.helpText(361), KitString("Ends"));

    // The recent-files sub-menu: its item and the separator before it go.
    std::uint16_t at = file->itemPosition(358);
    // The position was taken before the item goes. Afterwards the separator is still one place
    // before it, at the position minus 1.
    bar.removeItem(358);
    file->removeAt(static_cast<std::uint16_t>(at - 1));
    EXPECT_FALSE(bar.holdsItem(8501)) << "the pop-up read with the bar went with its item";
    // Four items and the added 47 make five; less the sub-menu's item and its separator three are
    // left, with 361 last.
    EXPECT_EQ(file->itemCount(), 3);
    EXPECT_EQ(file->itemId(2), 361);

    file->appendSeparator();
    // The item comes from a resource and brings its help text along. It follows the separator at
    // position 3, so it is at 4. An unknown resource fails.
    EXPECT_TRUE(file->appendResourceItem(ResId(9005)));
    EXPECT_EQ(file->itemId(4), 9005);
    EXPECT_FALSE(bar.helpText(9005).isEmpty());
    EXPECT_FALSE(file->appendResourceItem(ResId(4711)));

    // The number is how many items stay, counted from the top, so item 46 is left.
    file->truncate(1);
    EXPECT_EQ(file->itemCount(), 1);
    EXPECT_EQ(file->itemId(0), 46);
    bar.removeItem(357);
    EXPECT_EQ(bar.itemCount(), 2);
}

TEST(KitMenuTest, AttachedPopupIsNotOwnedAndCanBeDetached)
{
    KitMenuBar bar;
    bar.appendItem(356, KitString("~File"));
    {
        // The pop-up lives on the stack and ends before the bar, which is what the check after
        // this block is about.
        KitPopupMenu popup;
        popup.appendItem(46, KitString("~New"));
        bar.setPopupMenu(356, &popup);
        EXPECT_EQ(bar.popupMenu(356), &popup);
        EXPECT_TRUE(bar.holdsItem(46));
        bar.setPopupMenu(356, nullptr);
        EXPECT_FALSE(bar.holdsItem(46));
        // Attached once more, so that the pop-up is still in use when it is destroyed and has to
        // take itself out of the bar's item.
        bar.setPopupMenu(356, &popup);
    }
    EXPECT_EQ(bar.popupMenu(356), nullptr) << "a deleted pop-up leaves its item";
    KitPopupMenu kept;
    kept.appendItem(1, KitString("x"));
    bar.setPopupMenu(356, &kept);
    bar.removeItem(356);
    EXPECT_EQ(kept.itemCount(), 1) << "removing the item leaves the pop-up it did not own";
    EXPECT_EQ(kept.parentMenu(), nullptr);
}

TEST(KitMenuTest, PopupRunAnsweredByTheRunnerSelectsTheItemBetweenActivateAndDeactivate)
{
    KitTopWindow window(nullptr, std::uint32_t(0));
    KitPopupMenu popup;
    popup.appendItem(8925, KitString("~Add"));
    popup.appendItem(8926, KitString("~Remove"));
    popup.enableItem(8926, false);
    MenuRouter router;
    router.bind(popup);
    // Stands in for the user: while the pop-up runs, the runner gets it as a modal and returns the
    // id of the item to choose.
    KitScopedModalRunner runner([&](KitModal& modal) {
        EXPECT_EQ(modal.modalKind(), KitModalKind::popupMenu);
        EXPECT_TRUE(static_cast<KitPopupMenu&>(modal).isRunning());
        return std::uint16_t(8925);
    });

    // The runner's answer is also the result of execute, and the select event comes between
    // activate and deactivate.
    EXPECT_EQ(popup.execute(&window, Point16(10, 10)), 8925);
    ASSERT_EQ(router.events.size(), 3u);
    EXPECT_EQ(router.events[0].kind, "activate");
    EXPECT_EQ(router.events[1].kind, "select");
    EXPECT_EQ(router.events[1].item, 8925);
    EXPECT_EQ(router.events[2].kind, "deactivate");
    EXPECT_FALSE(popup.isRunning());
}

TEST(KitMenuTest, PopupMayBeDeletedByTheHandlerOfItsChoice)
{
    struct Deleter {
        KitPopupMenu* popup;
        long onSelect(KitMenu*)
        {
            delete popup;
            return 1;
        }
    };
    // Made with new because the select handler deletes it while execute is still running. After
    // calling the handler, execute must not touch the pop-up again, and its result has to be held
    // outside the object.
    auto* popup = new KitPopupMenu;
    popup->appendItem(1, KitString("~Close"));
    Deleter deleter{popup};
    popup->setSelectHandler(Delegate::to<&Deleter::onSelect>(&deleter));
    KitScopedModalRunner runner([](KitModal&) { return std::uint16_t(1); });
    EXPECT_EQ(popup->execute(nullptr, Point16(0, 0)), 1);
}

TEST(KitMenuTest, BadLinesAreNamedAndLeftOut)
{
    KitPopupMenu menu;
    std::vector<std::string> problems;
    EXPECT_FALSE(menu.readText("item 1 \"One\"\nitem 0 \"Zero\"\nitem 2 One\nend\npopup 3 \"Three\"\nitem 4 \"Four\" bold\n"
                               "item 5 \"Five\" \"help\" disabled\n",
                               &problems));
    ASSERT_EQ(problems.size(), 5u);
    EXPECT_EQ(problems[0].substr(0, 7), "line 2:");
    EXPECT_EQ(problems[1].substr(0, 7), "line 3:");
    EXPECT_EQ(problems[2], "line 4: end without its popup");
    EXPECT_EQ(problems[3].substr(0, 7), "line 6:");
    EXPECT_EQ(problems[4], "a popup without its end");
    // Items 1 and 3 are in the menu itself. Item 5 went into the pop-up still open, where it is
    // alone because item 4 was left out.
    EXPECT_EQ(menu.itemCount(), 2);
    EXPECT_FALSE(menu.isItemEnabled(5));
    EXPECT_EQ(menu.popupMenu(3)->itemCount(), 1);
}

TEST(KitMenuTest, EveryCompiledInMenuReads)
{
    QStringList names = QDir(QStringLiteral(":/menus")).entryList(QDir::Files);
    // With no names the loop would check nothing and the test would pass, so an empty folder
    // counts as a failure.
    EXPECT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        QFile file(QStringLiteral(":/menus/") + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        KitPopupMenu menu;
        std::vector<std::string> problems;
        EXPECT_TRUE(menu.readText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), &problems))
            << name.toStdString() << ": " << (problems.empty() ? "" : problems[0]);
        EXPECT_GT(menu.itemCount(), 0) << name.toStdString();
    }
}

}  // namespace
}  // namespace modelyard
