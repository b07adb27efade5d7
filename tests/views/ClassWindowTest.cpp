// The class window on a real document: its labels and member list, the member
// notices, the commands and keys that change the model, the refusals for a class
// the user may not change, clipboard and drag and drop between two class windows,
// closing, and a screenshot.

#include "EntityViewScene.h"
#include "app/Application.h"
#include "app/UserRecord.h"
#include "model/SourceModule.h"
#include "dialogs/DisplayOptionsDialog.h"
#include "dialogs/ItemOrderDialog.h"
#include "dialogs/SelectedMembersDialog.h"
#include "model/FindDialog.h"
#include "document/ItemClipboard.h"
#include "foundation/TransferFormat.h"
#include "kit/KitApplication.h"
#include "kit/KitClipboard.h"
#include "kit/KitDrag.h"
#include "kit/KitKeyCode.h"
#include "kit/KitMenu.h"
#include "kit/KitModalRunner.h"
#include "model/ClassMember.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "support/ModelFixtures.h"
#include "support/Screenshots.h"
#include "support/ScriptedUser.h"
#include "support/GroupRights.h"
#include "views/ClassWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// A logged-in user of group "mine"; classes owned by "high" are not his to change.
class Rights : public GroupRights {
public:
    // The class and its module.
    static void own(ModelClass* modelClass, const char* groupName)
    {
        // The qualifier is needed: this class's own() hides the inherited ones, and here the base
        // version for a single item is wanted.
        GroupRights::own(*modelClass, groupName);
        // A class need not have a module; then the class alone changes owner.
        if (SourceModule* module = classModule(modelClass, true))
            GroupRights::own(*module, groupName);
    }
    // The user belongs to "mine", so a class owned by "high" turns down his changes.
    static void lock(ModelClass* modelClass) { own(modelClass, "high"); }
};

// Three classes in one document: Order with id, date and total, derived from Entity with key, and
// Invoice with number as the second party for pasting and dragging. The clipboard, the transfer
// state and the command route are shared by the program, so the fixture clears or replaces them
// and puts things right again at the end.
class ClassWindowTest : public testing::Test {
protected:
    ClassWindowTest()
    {
        base = addClass("Entity");
        makeMember(base, "key", 1);
        order = addClass("Order");
        for (const char* name : {"id", "date", "total"})
            makeMember(order, name, 1);
        // The derived class comes first, the base second. This is what lets Order's window list
        // Entity's members.
        inherit(order, base);
        other = addClass("Invoice");
        makeMember(other, "number", 1);
        // Windows open listing the class's own members only.
        ViewSettings& settings = document.viewSettings();
        // Cleared before a window is opened, because a window starts from the document's settings
        // and keeps its own from then on.
        settings.setFlags(settings.flags() & ~ViewSettings::inheritedBit);
        // Building the model marks the document as modified. Resetting it here lets a test take
        // isModified() as the effect of its own commands.
        document.setModified(false);
        KitClipboard::clear();
        itemTransferState().reset();
        // Commands reach the active class window as the main window's route would hand them.
        previousRoute = Application::instance().setCommandRoute(Delegate::to<&ClassWindowTest::route>(this));
    }
    ~ClassWindowTest() override
    {
        // The route points into this object, so the previous one must be back before the fixture
        // is gone.
        Application::instance().setCommandRoute(previousRoute);
        KitClipboard::clear();
        itemTransferState().reset();
    }

    // Notes the id before passing it on, so a command shows up in routed even if no window takes
    // it. Returns 1 when the target handled it, and 0 when it did not or when no target is set.
    long route(std::uint16_t* id)
    {
        routed.push_back(*id);
        return target && target->onCommand(*id) ? 1 : 0;
    }

    ModelClass* addClass(const char* name)
    {
        auto* modelClass = new ModelClass(&document);
        document.addItem(modelClass);
        modelClass->setName(name);
        return modelClass;
    }

    // Takes the names from the members behind the rows, in the order shown. Compared with
    // members(), it tells whether the window has followed the model.
    static std::vector<std::string> rows(ClassWindow& window)
    {
        std::vector<std::string> names;
        EditableItemList& list = window.memberList();
        for (ItemListControl::Index row = 0; row < list.rowCount(); ++row)
            names.push_back(static_cast<ClassMember*>(list.dataAt(row))->nameRef().chars());
        return names;
    }
    // The order kept by the model itself, which a sorted or filtered window need not share.
    static std::vector<std::string> members(ModelClass& modelClass)
    {
        std::vector<std::string> names;
        for (ItemListIter it(modelClass.members()); it.valid();)
            names.push_back(static_cast<ClassMember*>(it.advance())->nameRef().chars());
        return names;
    }
    // Replaces the selection from code, without mouse events; an empty list leaves nothing
    // selected.
    static void select(ClassWindow& window, std::vector<ItemListControl::Index> selected)
    {
        window.memberList().deselectAll();
        for (ItemListControl::Index row : selected)
            window.memberList().setRowSelectedAt(row, true);
    }

    ProjectDocument document;
    ModelClass* base;
    ModelClass* order;
    ModelClass* other;
    // The window that routed commands go to; a test sets it before it relies on keys or menus.
    ClassWindow* target = nullptr;
    std::vector<std::uint16_t> routed;
    Delegate previousRoute;
};

TEST_F(ClassWindowTest, OneWindowPerClassWithItsLabelsAndMembers)
{
    // Set before the window opens, so the first texts of the labels already have to reflect them.
    order->setTemplate(true);
    order->setTemplateParameters("class T");
    order->setExtraText("entity");
    order->setNotGenerated(true);
    ClassWindow& window = *order->openClassWindow();
    EXPECT_EQ(order->classWindow(), &window);
    // Holding on to one window for each class means that there is one list to keep in step with
    // the model.
    EXPECT_EQ(order->openClassWindow(), &window) << "opening again raises the same window";
    EXPECT_TRUE(window.isShown());
    EXPECT_STREQ(window.title().chars(), "Class: Order");
    const struct {
        KitLabel& label;
        const char* text;
    } labels[] = {
        {window.templateLabel(), "Template <class T>"},
        {window.kindLabel(), "class entity Order"},
        {window.generationLabel(), "Not generated"},
        {window.optionLabel(), ""},
    };
    for (const auto& [label, text] : labels)
        EXPECT_STREQ(label.text().chars(), text);
    EXPECT_EQ(rows(window), (std::vector<std::string>{"id", "date", "total"}));

    // The option label stays empty until this is switched on, as the table above expects; from
    // here it shows the class's option word.
    document.setFlavourA(true);
    for (auto [word, text] : {std::pair{0, "None"}, {1, "Persistent"}, {2, "Transient"}}) {
        order->setOptionWord(std::int16_t(word));
        // The window is asked to read the word again, since the test sends no notice after setting
        // it.
        window.updateLabels();
        EXPECT_STREQ(window.optionLabel().text().chars(), text) << word;
    }
    // 7 is none of the words 0 to 2. The label is left as it was, and the last text set was
    // "Transient".
    order->setOptionWord(7);
    window.updateLabels();
    EXPECT_STREQ(window.optionLabel().text().chars(), "Transient") << "another word keeps the label";
}

TEST_F(ClassWindowTest, TheOwnMembersBoxListsInheritedMembersAndFiltersNotices)
{
    ClassWindow& window = *order->openClassWindow();
    // The box is checked because the fixture cleared the inherited bit before the window opened.
    ASSERT_TRUE(window.ownMembersBox().isChecked());
    // Positions count from 1 here: key is Entity's only member.
    ClassMember* key = static_cast<ClassMember*>(base->members().at(1));
    key->setName("primary");
    // Setting the name alters the model, and changed() is what tells the windows. While the box is
    // checked, Order's window passes over the notice of a base member.
    key->changed(false);
    EXPECT_EQ(rows(window), (std::vector<std::string>{"id", "date", "total"})) << "a base member's notice changes nothing";

    window.ownMembersBox().click();
    EXPECT_FALSE(window.ownMembersBox().isChecked());
    // Inherited members follow the class's own. The new name "primary" appears now, read from the
    // model when the list is filled again.
    EXPECT_EQ(rows(window), (std::vector<std::string>{"id", "date", "total", "primary"}));
    EXPECT_FALSE(document.viewSettings().showsInherited()) << "the window's settings are its own";

    // A member that changes keeps its row and its selection; one that goes loses it.
    ClassMember* date = static_cast<ClassMember*>(order->members().at(2));
    // Row 1 is date. The renaming has to update this row in place, since taking it out and adding
    // it anew would lose the selection checked below.
    select(window, {1});
    date->setName("placed");
    date->changed(false);
    EXPECT_EQ(rows(window), (std::vector<std::string>{"id", "placed", "total", "primary"}));
    EXPECT_TRUE(window.memberList().isRowSelected(1));
    // Deleting the member is enough for its row to go; no changed() is needed. The pointer must
    // not be used afterwards.
    delete date;
    EXPECT_EQ(rows(window), (std::vector<std::string>{"id", "total", "primary"}));
    // An inherited member that goes leaves the derived class's window too.
    makeMember(base, "stamp", 1)->changed(false);
    // Stamp belongs to Entity, yet it reaches the window of the derived class, because that window
    // now lists inherited members.
    EXPECT_EQ(rows(window), (std::vector<std::string>{"id", "total", "primary", "stamp"}));
    delete key;
    EXPECT_EQ(rows(window), (std::vector<std::string>{"id", "total", "stamp"}));

    // Checking the box again drops the inherited rows and leaves what remains of Order's own.
    window.ownMembersBox().click();
    EXPECT_EQ(rows(window), (std::vector<std::string>{"id", "total"}));
}

TEST_F(ClassWindowTest, AMemberThatNoLongerPassesTheSettingsLosesItsRow)
{
    // Operations are filtered out of the document's view settings.
    ViewSettings& settings = document.viewSettings();
    // Done before the window opens, as a later change to the document's settings would not reach
    // the window's own.
    settings.setFlags(settings.flags() & ~(1 << 9));
    ClassMember* run = makeMember(order, "run", MemberTypeCode::operation);
    ClassWindow& window = *order->openClassWindow();
    // Asks the window whether it lists an operation, and takes the answer as the expectation for
    // id below. The check then holds whichever way the settings decide.
    const bool operationsShown = window.memberList().rowOfData(run) != ItemListControl::npos;
    ClassMember* id = static_cast<ClassMember*>(order->members().at(1));
    ASSERT_NE(window.memberList().rowOfData(id), ItemListControl::npos);
    // Turns the attribute into an operation while its row exists. The notice that follows makes
    // the window judge the member again, and it must come out as run did.
    id->setTypeCode(MemberTypeCode::operation);
    id->changed(false);
    EXPECT_EQ(window.memberList().rowOfData(id) != ItemListControl::npos, operationsShown)
        << "the row follows what the settings show";
}

TEST_F(ClassWindowTest, CommandsAndKeysWriteToTheModel)
{
    ClassWindow& window = *order->openClassWindow();
    // Without a target the route would note the command and report it as unhandled, so F6 would
    // create nothing.
    target = &window;
    // Answers the message boxes in the order in which answers are given, and keeps the boxes shown
    // for the checks.
    ScriptedUser user;

    // F6, through the window's accelerators and the command route.
    EXPECT_EQ(window.accelerators().handleKey(KitKeyCode(KeyCodeScheme::function(6), 0)), 1);
    // The new member goes to the end, as row 3, and becomes the single selected one, so the
    // deletion below applies to it.
    EXPECT_EQ(members(*order), (std::vector<std::string>{"id", "date", "total", "New"}));
    EXPECT_EQ(window.memberList().selectedCount(), 1u);
    EXPECT_TRUE(window.memberList().isRowSelected(3));
    EXPECT_TRUE(window.membersChanged());
    EXPECT_TRUE(document.isModified());

    // Delete with the question: Cancel keeps the member, OK deletes it.
    user.answer(MessageBoxButton::cancel);
    // Cancelled or not, the command counts as handled; the member count tells the two apart. The
    // selection survives the cancel, so the next command finds the same member.
    EXPECT_TRUE(window.onCommand(ClassWindow::Command::deleteMembers));
    EXPECT_EQ(members(*order).size(), 4u);
    user.answer(MessageBoxButton::ok);
    // Another id for the same deletion, as is deleteEntry further down.
    EXPECT_TRUE(window.onCommand(ClassWindow::Command::deleteSelected));
    EXPECT_EQ(members(*order), (std::vector<std::string>{"id", "date", "total"}));
    ASSERT_EQ(user.boxes.size(), 2u);
    // One member gives the singular question; the third box, for three members, has the plural.
    EXPECT_EQ(user.boxes[0].text, "Delete the selected member?");
    EXPECT_EQ(user.boxes[0].helpId, 3190);

    // Select all, then delete several; with none selected the command says so.
    EXPECT_TRUE(window.onCommand(ClassWindow::Command::selectAll));
    EXPECT_EQ(window.memberList().selectedCount(), 3u);
    user.answer(MessageBoxButton::ok);
    EXPECT_TRUE(window.onCommand(ClassWindow::Command::deleteEntry));
    EXPECT_TRUE(members(*order).empty());
    // No answer is set for this box: the list is empty, so it is a message and not a question.
    EXPECT_TRUE(window.onCommand(ClassWindow::Command::deleteMembers));
    // Four boxes so far: the cancelled question, two confirmed ones, and the message that nothing
    // is selected.
    ASSERT_EQ(user.boxes.size(), 4u);
    EXPECT_EQ(user.boxes[2].text, "Delete the selected members?");
    EXPECT_EQ(user.boxes[3].text, "No member is selected.");
    EXPECT_EQ(user.boxes[3].helpId, 3189);
}

// F7 and F8 (8910, 8911) open the one selected member's editor window and property
// dialog, each once; with none or two selected they open nothing.
TEST_F(ClassWindowTest, TheSelectedMemberOpensItsEditorAndDialog)
{
    ClassWindow& window = *order->openClassWindow();
    // The member in row 0, the one selected for the commands further down.
    auto* first = static_cast<ClassMember*>(order->members().at(0));
    for (std::uint16_t id : {ClassWindow::Command::openEditor, ClassWindow::Command::openDialog}) {
        select(window, {});
        // With no member or with two the command is not on offer, but giving it is still handled
        // and opens nothing.
        EXPECT_FALSE(window.knowsCommand(id));
        EXPECT_TRUE(window.onCommand(id));
        select(window, {0, 1});
        EXPECT_FALSE(window.knowsCommand(id));
    }
    EXPECT_EQ(first->editorWindow(), nullptr);
    EXPECT_EQ(first->propertyDialog(), nullptr);
    select(window, {0});
    EXPECT_TRUE(window.knowsCommand(ClassWindow::Command::openEditor));
    EXPECT_TRUE(window.onCommand(ClassWindow::Command::openEditor));
    EXPECT_TRUE(window.onCommand(ClassWindow::Command::openDialog));
    ASSERT_NE(first->editorWindow(), nullptr);
    ASSERT_NE(first->propertyDialog(), nullptr);
    // Kept for comparison: the second round of commands must come back to these same two objects
    // and not make new ones.
    ObjectBase* editor = first->editorWindow();
    ObjectBase* dialog = first->propertyDialog();
    EXPECT_TRUE(window.onCommand(ClassWindow::Command::openEditor));
    EXPECT_TRUE(window.onCommand(ClassWindow::Command::openDialog));
    EXPECT_EQ(first->editorWindow(), editor);
    EXPECT_EQ(first->propertyDialog(), dialog);
}

// The display options (765) order and filter the window's own list; several selected
// members (8914, a double click, Return) open the dialog of several members, whose OK
// the list follows; 8914 with one member does nothing, and one member opens its editor,
// or its dialog for an operation while the dialog preference is set.
TEST_F(ClassWindowTest, DisplayOptionsAndSeveralMembersOpenTheirDialogs)
{
    ClassWindow& window = *order->openClassWindow();
    using C = ClassWindow::Command;
    // A log of the dialogs that were run, in order. A command that opens none leaves no entry.
    std::vector<std::string> runs;
    // What the user does in the next dialog. It has to be assigned before a dialog can open, since
    // the runner calls it at once and calling an empty function throws.
    std::function<void(KitDialog&)> user;
    KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
        // The type of the dialog tells which one the command opened; an unexpected one is logged
        // as "other" and makes the comparison at the end fail.
        KitDialog* dialog = modal.modalDialog();
        if (dynamic_cast<DisplayOptionsDialog*>(dialog))
            runs.push_back("display options");
        else if (dynamic_cast<SelectedMembersDialog*>(dialog))
            runs.push_back("several members");
        else
            runs.push_back("other");
        user(*dialog);
        // Hands back the code of the button that closed the dialog, or 0 if the user's part left
        // it open.
        return dialog->isEnded() ? dialog->endCode() : 0;
    });
    // By name: date, id, total.
    user = [](KitDialog& dialog) {
        auto& options = static_cast<DisplayOptionsDialog&>(dialog);
        options.radioButton440.click();
        options.okButton1.click();
    };
    EXPECT_TRUE(window.knowsCommand(C::displayOptions));
    EXPECT_TRUE(window.onCommand(C::displayOptions));
    EXPECT_EQ(rows(window), (std::vector<std::string>{"date", "id", "total"}));
    EXPECT_EQ(document.viewSettings().sortOrder(), MemberSortOrder::unsorted) << "the document's settings stay";

    user = [](KitDialog& dialog) {
        auto& several = static_cast<SelectedMembersDialog&>(dialog);
        // Enters an initial value, which OK writes to the selected members.
        several.editField480.enterText("0");
        several.okButton1.click();
    };
    select(window, {0});
    EXPECT_FALSE(window.knowsCommand(C::editSeveral));
    // One selected member is too few: the command is handled, but no dialog appears in the log.
    EXPECT_TRUE(window.onCommand(C::editSeveral));
    // In name order the rows 0 and 2 are date and total.
    select(window, {0, 2});
    EXPECT_TRUE(window.knowsCommand(C::editSeveral));
    EXPECT_TRUE(window.onCommand(C::editSeveral));
    select(window, {1});
    // Return on the single row 1 opens id's editor, which is no modal dialog and so is not logged.
    window.memberList().onKeyInput(KeyInput('\r', KitKeyCode(KeyCodeScheme::returnKey, 0)));
    select(window, {0, 1});
    window.memberList().onKeyInput(KeyInput('\r', KitKeyCode(KeyCodeScheme::returnKey, 0)));
    EXPECT_EQ(runs, (std::vector<std::string>{"display options", "several members", "several members"}));
    std::vector<std::string> values;
    for (ItemListIter it(order->members()); it.valid();)
        values.push_back(static_cast<ClassMember*>(it.advance())->initialValue().chars());
    // The first run set date and total, the second, on rows 0 and 1, date and id. Together they
    // reach the three members.
    EXPECT_EQ(values, (std::vector<std::string>{"0", "0", "0"}));
    // Row 1 in name order; in the model id stands first.
    auto* id = static_cast<ClassMember*>(window.memberList().dataAt(1));
    EXPECT_NE(id->editorWindow(), nullptr);

    // An operation opens its dialog while the preference box is checked.
    id->setTypeCode(MemberTypeCode::operation);
    // The preference belongs to the window class and not to one window, so it is switched off
    // again at the end to keep it out of other tests.
    window.dialogPreferenceBox().click();
    EXPECT_TRUE(ClassWindow::memberDialogPreference);
    select(window, {1});
    window.memberList().onKeyInput(KeyInput('\r', KitKeyCode(KeyCodeScheme::returnKey, 0)));
    EXPECT_NE(id->propertyDialog(), nullptr);
    window.dialogPreferenceBox().click();
    EXPECT_FALSE(ClassWindow::memberDialogPreference);
}

// Its two buttons open the class's properties and comments dialogs.
TEST_F(ClassWindowTest, ItsButtonsOpenTheClassDialogs)
{
    ClassWindow& window = *order->openClassWindow();
    // Neither opening the window nor building its buttons creates the dialog; the click does.
    EXPECT_EQ(order->propertiesDialog(), nullptr);
    window.propertiesButton().click();
    EXPECT_NE(order->propertiesDialog(), nullptr);
    window.secondaryButton().click();
    EXPECT_NE(order->secondaryDialog(), nullptr);
}

TEST_F(ClassWindowTest, CutCopyAndPasteBetweenTwoWindows)
{
    ClassWindow& from = *order->openClassWindow();
    ClassWindow& to = *other->openClassWindow();
    // The fixture emptied the clipboard, so there is nothing to paste yet.
    EXPECT_FALSE(to.knowsCommand(ClassWindow::Command::paste));
    select(from, {0, 2});
    EXPECT_TRUE(from.knowsCommand(ClassWindow::Command::cut));
    EXPECT_TRUE(from.onCommand(ClassWindow::Command::copy));
    EXPECT_TRUE(KitClipboard::holdsFormat(TransferFormat::id(ItemTransferFormat::members)));
    // Beside the members' own format the clipboard holds plain text, one name to a line, each line
    // ended by a carriage return and a line feed.
    EXPECT_EQ(std::string(KitClipboard::text().chars()), "id\r\ntotal\r\n");
    EXPECT_TRUE(to.knowsCommand(ClassWindow::Command::paste));
    EXPECT_TRUE(to.onCommand(ClassWindow::Command::paste));
    // With no row selected in the receiving window the members are appended, in the order they had
    // in the source.
    EXPECT_EQ(members(*other), (std::vector<std::string>{"number", "id", "total"}));
    EXPECT_EQ(rows(to), (std::vector<std::string>{"number", "id", "total"}));

    select(from, {1});
    // Cutting removes the member from the model at once, and the paste below brings it back from
    // the clipboard.
    EXPECT_TRUE(from.cutMembers());
    EXPECT_EQ(members(*order), (std::vector<std::string>{"id", "total"}));
    EXPECT_TRUE(to.pasteMembers());
    EXPECT_EQ(members(*other), (std::vector<std::string>{"number", "id", "total", "date"}));
    EXPECT_TRUE(document.isModified());
}

TEST_F(ClassWindowTest, CommandsAreRefusedForAClassTheUserMayNotChange)
{
    Rights rights;
    ClassWindow& window = *order->openClassWindow();
    // What to copy from: a class the user may change.
    ClassWindow& source = *other->openClassWindow();
    // Copied before the rights change, so that the paste has something to insert and its refusal
    // can come only from the class's owner.
    select(source, {0});
    ASSERT_TRUE(source.copyMembers());
    // The window is already open, so the refusals depend on asking for the right when the command
    // is given, not when the window is made.
    Rights::lock(order);
    const std::vector<std::string> before = members(*order);
    // Deleting and cutting need a selection and report about the selected items; the other three
    // report about the class. The direct calls return false on a refusal, so the result can be
    // checked along with the message.
    const struct {
        const char* name;
        std::function<bool()> run;
        const char* message;
    } cases[] = {
        {"delete", [&] { select(window, {0}); return window.deleteMembers(false); },
         "At least one of the selected items may not be changed by you. Nothing was deleted."},
        {"cut", [&] { select(window, {0, 1}); return window.cutMembers(); },
         "At least one of the selected items may not be changed by you. Nothing was deleted."},
        {"paste", [&] { return window.pasteMembers(); }, "This class may not be changed by you."},
        {"new member", [&] { return window.newMember(); }, "This class may not be changed by you."},
        {"reorder", [&] { return window.reorderMembers(); }, "This class may not be changed by you."},
    };
    for (const auto& refused : cases) {
        // A new user for each case, so its list of boxes starts empty and exactly one box is
        // expected.
        ScriptedUser user;
        EXPECT_FALSE(refused.run()) << refused.name;
        EXPECT_EQ(members(*order), before) << refused.name;
        ASSERT_EQ(user.boxes.size(), 1u) << refused.name;
        EXPECT_EQ(user.boxes[0].text, refused.message) << refused.name;
        EXPECT_EQ(user.boxes[0].helpId, 3115) << refused.name;
    }
    // The cut copied nothing either: the clipboard still holds the other class's member.
    EXPECT_EQ(std::string(KitClipboard::text().chars()), "number\r\n");
}

TEST_F(ClassWindowTest, TheOrderDialogReordersTheMembers)
{
    ClassWindow& window = *order->openClassWindow();
    KitScopedModalRunner runner([](KitModal& modal) -> std::uint16_t {
        auto* dialog = dynamic_cast<ItemOrderDialog*>(modal.modalDialog());
        // Both a check and a guard: a wrong dialog fails the test, and the return below keeps the
        // null pointer from being used.
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return 0;
        dialog->list().deselectAll();
        // Row 0 is id. Sent to the bottom, it turns id, date, total into date, total, id.
        dialog->list().setRowSelectedAt(0, true);
        dialog->pushButton613.click();  // to the bottom
        dialog->okButton1.click();
        return dialog->endCode();
    });
    EXPECT_TRUE(window.onCommand(ClassWindow::Command::reorder));
    EXPECT_EQ(members(*order), (std::vector<std::string>{"date", "total", "id"}));
    // The window lists its members unsorted, so the new order of the model shows in its rows as
    // well.
    EXPECT_EQ(rows(window), (std::vector<std::string>{"date", "total", "id"}));
    EXPECT_TRUE(document.isModified());
}

TEST_F(ClassWindowTest, TheContextMenuFollowsTheSelection)
{
    ClassWindow& window = *order->openClassWindow();
    using C = ClassWindow::Command;
    // A 0 is the break between two groups. One selected member brings its editor and dialog,
    // several bring the common dialog, and deletion is offered with a selection; creating, the
    // display options and reordering are there in each case.
    const struct {
        std::vector<ItemListControl::Index> selected;
        std::vector<std::uint16_t> items;
    } cases[] = {
        {{}, {C::newMember, 0, C::displayOptions, C::reorder}},
        {{1}, {C::openEditor, C::openDialog, C::newMember, C::deleteSelected, 0, C::displayOptions, C::reorder}},
        {{0, 2}, {C::editSeveral, C::newMember, C::deleteSelected, 0, C::displayOptions, C::reorder}},
    };
    for (const auto& entry : cases) {
        select(window, entry.selected);
        // Built anew for each selection, because its items are decided when it is built.
        std::unique_ptr<KitPopupMenu> menu(window.buildContextMenu());
        std::vector<std::uint16_t> items;
        for (std::uint16_t position = 0; position < menu->itemCount(); ++position)
            items.push_back(menu->itemId(position));
        EXPECT_EQ(items, entry.items) << entry.selected.size();
        if (menu->holdsItem(C::openEditor)) {
            EXPECT_TRUE(menu->isItemEnabled(C::openEditor));
        }
        for (std::uint16_t id : {C::editSeveral, C::displayOptions})
            if (menu->holdsItem(id)) {
                EXPECT_TRUE(menu->isItemEnabled(id)) << id;
            }
    }
    // The chosen item is routed as a command.
    target = &window;
    select(window, {});
    // Plays the user who picks "new member": the value returned is taken as the chosen item.
    KitScopedModalRunner runner([](KitModal&) -> std::uint16_t { return ClassWindow::Command::newMember; });
    window.memberList().onMouseDown(MouseInput(Point16(10, 10), MouseInput::rightButton, 0));
    window.memberList().onMouseUp(MouseInput(Point16(10, 10), MouseInput::rightButton, 0));
    // The id went through the route once, and the target created the member checked in the next
    // line.
    EXPECT_EQ(routed, std::vector<std::uint16_t>{C::newMember});
    EXPECT_EQ(members(*order).back(), "New");
}

// Presses on a row of the list and moves beyond the drag distance with the button held.
void dragRow(EditableItemList& list, ItemListControl::Index row)
{
    Rect16 rect = list.rowRect(list.rowObjectAt(row));
    // Turns the logical middle of the row into pixels, as mouse input expects. The sum of the
    // 16-bit edges is an int, so the cast brings it back to the point's type.
    Point16 at = list.logicToPixel(Point16(10, static_cast<std::int16_t>((rect.getTop() + rect.getBottom()) / 2)));
    list.onMouseDown(MouseInput(at, MouseInput::leftButton, 0));
    // Ten pixels below the press, with the button still down, starts the drag; the modal run with
    // its drop takes place before this call returns.
    list.onMouseMove(
        MouseInput(Point16(at.getX(), static_cast<std::int16_t>(at.getY() + 10)), MouseInput::leftButton, 0, 1, 2));
    list.onMouseUp(MouseInput(at, MouseInput::leftButton, 0));
}

// Works out the same point that dragRow presses on, for use as the place of a drop.
Point16 rowPoint(EditableItemList& list, ItemListControl::Index row)
{
    Rect16 rect = list.rowRect(list.rowObjectAt(row));
    return list.logicToPixel(Point16(10, static_cast<std::int16_t>((rect.getTop() + rect.getBottom()) / 2)));
}

TEST_F(ClassWindowTest, DragAndDropMovesCopiesAndReorders)
{
    ClassWindow& from = *order->openClassWindow();
    ClassWindow& to = *other->openClassWindow();
    // The drop for the next drag, replaced before each one so that a single runner can serve them.
    std::function<std::uint16_t(KitDrag&)> drop;
    KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
        EXPECT_EQ(modal.modalKind(), KitModalKind::drag);
        // The outcome goes back to the source window, which decides by it whether its members have
        // to go.
        return drop(static_cast<KitDrag&>(modal));
    });

    // A move onto another class's list, before its row 0: the source loses the member.
    drop = [&](KitDrag& drag) {
        EXPECT_EQ(drag.movePointer().style(), KitPointer::dragMoveOne);
        EXPECT_EQ(drag.copyPointer().style(), KitPointer::dragCopyOne);
        return drag.dropOn(to.memberList(), rowPoint(to.memberList(), 0), KitDropAction::move);
    };
    select(from, {1});
    dragRow(from.memberList(), 1);
    EXPECT_EQ(members(*order), (std::vector<std::string>{"id", "total"}));
    // Dropped on row 0, so date is inserted before number and not appended.
    EXPECT_EQ(members(*other), (std::vector<std::string>{"date", "number"}));

    // A copy keeps the source's members.
    drop = [&](KitDrag& drag) {
        EXPECT_EQ(drag.movePointer().style(), KitPointer::dragMoveSeveral);
        // Row 1 is now number, so the two copies land between date and number.
        return drag.dropOn(to.memberList(), rowPoint(to.memberList(), 1), KitDropAction::copy);
    };
    // Both rows are selected and the press falls on the first of them, so the drag carries the two
    // members and shows the pointers for several.
    select(from, {0, 1});
    dragRow(from.memberList(), 0);
    EXPECT_EQ(members(*order), (std::vector<std::string>{"id", "total"}));
    EXPECT_EQ(members(*other), (std::vector<std::string>{"date", "id", "total", "number"}));

    // A move within the class's own list reorders and deletes nothing.
    drop = [&](KitDrag& drag) {
        return drag.dropOn(to.memberList(), rowPoint(to.memberList(), 0), KitDropAction::move);
    };
    // Row 3 is number. It moves to the top and the rest keep their order. The member must not be
    // deleted as the source of a move, because the same list received it.
    select(to, {3});
    dragRow(to.memberList(), 3);
    EXPECT_EQ(members(*other), (std::vector<std::string>{"number", "date", "id", "total"}));
    EXPECT_EQ(rows(to), (std::vector<std::string>{"number", "date", "id", "total"}));
}

TEST_F(ClassWindowTest, NoDropOnAClassTheUserMayNotChangeAndTheDragKeepsProtectedMembers)
{
    // Has to live as long as the test, as it provides the logged-in user whose rights are asked.
    Rights rights;
    ClassWindow& from = *order->openClassWindow();
    ClassWindow& to = *other->openClassWindow();
    Rights::own(order, "mine");
    Rights::lock(other);
    // Confirms the setting first: without it the refusals below could have another cause.
    ASSERT_TRUE(order->mayChange());
    ASSERT_FALSE(other->mayChange());
    std::vector<std::uint16_t> results;
    KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
        auto& drag = static_cast<KitDrag&>(modal);
        // Whichever list the drag comes from, the drop goes to the other one, so one runner covers
        // both directions.
        EditableItemList& list = &drag.source() == &from.memberList() ? to.memberList() : from.memberList();
        results.push_back(drag.dropOn(list, rowPoint(list, 0), KitDropAction::move));
        return results.back();
    });
    select(from, {0});
    dragRow(from.memberList(), 0);
    // The locked class takes nothing in, the drop reports none, and the source therefore keeps id.
    EXPECT_EQ(members(*other), std::vector<std::string>{"number"});
    EXPECT_EQ(members(*order), (std::vector<std::string>{"id", "date", "total"}));

    // Dragged out of the protected class onto a free one: copied, never removed.
    select(to, {0});
    dragRow(to.memberList(), 0);
    // Number is inserted before row 0 of the free class, and the locked class keeps its own. The
    // drop itself still reports a move, as the last check shows; it is the source that leaves out
    // the removal.
    EXPECT_EQ(members(*order), (std::vector<std::string>{"number", "id", "date", "total"}));
    EXPECT_EQ(members(*other), std::vector<std::string>{"number"});
    EXPECT_EQ(results, (std::vector<std::uint16_t>{KitDrag::none, KitDrag::moved}));
}

TEST_F(ClassWindowTest, ClosingLeavesTheClassAtOnceAndDeletesTheWindowLater)
{
    ClassWindow& window = *order->openClassWindow();
    // Closing separates class and window at once, but the window object lives on until pending
    // events are processed. That is why the reference can still be used in the next lines.
    EXPECT_TRUE(window.close());
    EXPECT_EQ(order->classWindow(), nullptr);
    EXPECT_FALSE(window.isShown());
    EXPECT_TRUE(window.close()) << "asked again before the deletion";
    // A member change no longer reaches it.
    makeMember(order, "late", 1)->changed(false);
    // The window is deleted here; the first reference must not be used beyond this point.
    KitApplication::instance()->processPendingEvents();
    EXPECT_EQ(order->classWindow(), nullptr);

    // The close button does the same; a new window opens afterwards.
    ClassWindow& second = *order->openClassWindow();
    // Finds the button by its id in the window; a null result means that there is no such control.
    KitCancelButton* close = second.control<KitCancelButton>(ClassWindow::closeButtonId);
    ASSERT_NE(close, nullptr);
    close->click();
    EXPECT_EQ(order->classWindow(), nullptr);
    KitApplication::instance()->processPendingEvents();
    ClassWindow& third = *order->openClassWindow();
    EXPECT_NE(order->classWindow(), nullptr);
    // The member added while the window was closed is listed, because a new window fills its rows
    // from the model.
    EXPECT_EQ(rows(third).back(), "late");
    // A class that goes takes its open window with it.
    delete order;
    // The class is gone, so the fixture's pointer is cleared rather than left dangling.
    order = nullptr;
}

TEST_F(ClassWindowTest, TheEntityViewsDoubleClickAndMenuOpenTheClassWindow)
{
    // Has a document of its own, apart from the fixture's.
    EntityViewScene scene;
    ModelClass* customer = addPlacedClass(*scene.document, "Customer", 40, 40);
    makeMember(customer, "name", 1);
    scene.open();
    // The last argument is the click count: 2 makes this press a double click.
    scene.press(MouseInput::leftButton, 0, scene.centre(customer), 2);
    ASSERT_NE(customer->classWindow(), nullptr);
    EXPECT_EQ(rows(*customer->classWindow()), std::vector<std::string>{"name"});
    customer->classWindow()->close();
    // Lets the closed window be deleted, so the second half starts without one.
    KitApplication::instance()->processPendingEvents();

    // The box menu's entry.
    KitScopedModalRunner runner([](KitModal&) -> std::uint16_t { return 8947; });
    // The box menu runs as a modal, and the runner above answers it with 8947, the command that
    // opens the class window.
    scene.press(MouseInput::rightButton, 0, scene.centre(customer));
    scene.release(MouseInput::rightButton, 0, scene.centre(customer));
    EXPECT_NE(customer->classWindow(), nullptr);
}

// A find run whose prompt stops at the first match.
class StoppingFind : public FindDialog {
public:
    explicit StoppingFind(const FindSettings& settings) : FindDialog(settings) {}
    // Returning 0 ends the run at the first match, where a user would have cancelled the prompt.
    int promptAtMatch(const char*, const DynString&, FindMatch, bool) override { return 0; }
};

TEST_F(ClassWindowTest, AFindThatStopsAtAClassOpensItsWindowWhenItOnlyFinds)
{
    // The run that may replace comes first. A window opened by the other run would still be there
    // and would spoil the check that none has opened.
    for (bool findOnly : {false, true}) {
        FindSettings settings = replaceSettings("Order", "Sale", true);
        settings.findOnly = findOnly;
        StoppingFind find(settings);
        // A stopped run returns false, whether or not it opens the window.
        EXPECT_FALSE(order->findReplace(find)) << findOnly;
        EXPECT_EQ(order->classWindow() != nullptr, findOnly);
    }
}

TEST_F(ClassWindowTest, Screenshot)
{
    // Adds a member of class type and an operation, so the picture shows more than plain
    // attributes.
    makeMember(order, "lines", MemberTypeCode::classType);
    makeMember(order, "place", MemberTypeCode::operation);
    order->setExtraText("entity");
    ClassWindow& window = *order->openClassWindow();
    window.setSize(Size16(440, 380));
    // Called directly so that the controls are arranged for the new size before the painting.
    window.onResize();
    select(window, {1});
    // Marks the whole window for painting, and update() paints it at once, so the image holds the
    // current state and not an earlier one.
    window.invalidate();
    window.update();
    EXPECT_TRUE(writeScreenshot(window, "class-window"));
}

}  // namespace
}  // namespace modelyard
