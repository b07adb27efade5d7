// The data type editor and the data type list window, driven as a user would: the
// literal list, the form switch, the checks and the rename on OK, member-owned data
// types, read-only data types; the list's new, edit, delete, cut, copy and paste,
// between two documents too, and its drags.

#include "commands/DocumentCommands.h"
#include "dialogs/DataTypeEditor.h"
#include "dialogs/DataTypeListWindow.h"
#include "dialogs/ItemOrderDialog.h"
#include "dialogs/MemberEditorWindow.h"
#include "document/ItemClipboard.h"
#include "document/ProjectDocument.h"
#include "editor/EditorControl.h"
#include "foundation/ItemList.h"
#include "foundation/StringCatalog.h"
#include "foundation/TransferFormat.h"
#include "kit/KitApplication.h"
#include "kit/KitClipboard.h"
#include "kit/KitDrag.h"
#include "kit/KitModalRunner.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/MemberTypeCode.h"
#include "model/MemberWindows.h"
#include "model/ModelClass.h"
#include "model/SourceModule.h"
#include "support/GroupRights.h"
#include "support/Screenshots.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace modelyard {
namespace {

struct Box {
    std::string text;
    std::int32_t helpId;
};

// Answers the message boxes with the scripted buttons (OK when none is left), the item
// order dialog with its step and a drag with its drop; anything else fails the test.
class User {
public:
    User()
        : runner_([this](KitModal& modal) -> std::uint16_t {
              if (modal.modalKind() == KitModalKind::drag) {
                  if (!drop) {
                      ADD_FAILURE() << "an unexpected drag";
                      return KitDrag::none;
                  }
                  return drop(static_cast<KitDrag&>(modal));
              }
              KitDialog* dialog = modal.modalDialog();
              if (auto* box = dynamic_cast<MessageBox*>(dialog)) {
                  boxes.push_back({box->textControl().text().chars(), box->helpId()});
                  const MessageBoxButton button = answers.empty() ? MessageBoxButton::ok : answers.front();
                  if (!answers.empty())
                      answers.pop_front();
                  if (!box->button(button)) {
                      ADD_FAILURE() << "the box has no such button: " << boxes.back().text;
                      return 0;
                  }
                  box->button(button)->click();
                  return box->endCode();
              }
              if (auto* order = dynamic_cast<ItemOrderDialog*>(dialog); order && orderStep)
                  return orderStep(*order);
              ADD_FAILURE() << "an unexpected modal run";
              return 0;
          })
    {
    }

    std::vector<Box> boxes;
    std::deque<MessageBoxButton> answers;
    std::function<std::uint16_t(KitDrag&)> drop;
    std::function<std::uint16_t(ItemOrderDialog&)> orderStep;

private:
    KitScopedModalRunner runner_;
};

Box box(std::uint32_t textId, std::int32_t helpId)
{
    return {StringCatalog::text(textId).chars(), helpId};
}

bool operator==(const Box& a, const Box& b)
{
    return a.text == b.text && a.helpId == b.helpId;
}

void PrintTo(const Box& b, std::ostream* out)
{
    *out << '"' << b.text << "\" " << b.helpId;
}

// Deletes what closed windows left for later.
void settle()
{
    KitApplication::instance()->processPendingEvents();
}

struct Scene {
    Scene() : document(std::make_unique<ProjectDocument>()) {}
    ~Scene()
    {
        document.reset();
        settle();
    }

    DataTypeItem* add(const char* name, std::vector<const char*> literals = {})
    {
        return addTo(*document, name, literals);
    }

    static DataTypeItem* addTo(ProjectDocument& document, const char* name, std::vector<const char*> literals = {})
    {
        auto* dataType = new DataTypeItem(&document, document.ensureDefaultModule());
        dataType->setName(name);
        if (!literals.empty()) {
            dataType->setForm(DataTypeForm::enumeration);
            for (const char* literal : literals)
                dataType->appendLiteral(literal);
        } else {
            dataType->setDefinition("int");
        }
        document.dataTypes().append(dataType);
        return dataType;
    }

    GroupRights rights;
    // Answers every box, so that none waits for a real user.
    User user;
    std::unique_ptr<ProjectDocument> document;
};

DataTypeEditor& openEditor(DataTypeItem& dataType)
{
    dataType.openEditor(nullptr);
    auto* editor = dynamic_cast<DataTypeEditor*>(dataType.editor());
    EXPECT_NE(editor, nullptr);
    return *editor;
}

std::vector<std::string> entries(const KitComboBox& combo)
{
    std::vector<std::string> texts;
    for (std::uint16_t entry = 0; entry < combo.entryCount(); ++entry)
        texts.emplace_back(combo.entryText(entry).chars());
    return texts;
}

std::vector<std::string> literalsOf(DataTypeItem& dataType)
{
    std::vector<std::string> texts;
    for (ItemListIter it(dataType.literals()); it.valid();)
        texts.emplace_back(static_cast<DataTypeLiteral*>(it.advance())->textOfEntry().chars());
    return texts;
}

std::vector<std::string> dataTypeNames(ProjectDocument& document)
{
    std::vector<std::string> names;
    for (ItemListIter it(document.dataTypes()); it.valid();)
        names.emplace_back(static_cast<DataTypeItem*>(it.advance())->nameRef().chars());
    return names;
}

std::vector<std::string> rowTexts(DataTypeListWindow& window)
{
    std::vector<std::string> texts;
    for (ItemListControl::Index row = 0; row < window.list().rowCount(); ++row)
        texts.emplace_back(window.list().textAt(row).chars());
    return texts;
}

void typeInto(EditorControl& field, const char* text)
{
    field.setText(text);
    field.setModified(true);
}

using Names = std::vector<std::string>;

// Typing a literal and OK adds it and keeps the editor open; a literal that is there
// adds nothing; clearing the text of the literal being edited removes it; a second OK
// closes and writes the list.
TEST(DataTypeEditor, TheLiteralListFollowsTheTypedText)
{
    Scene scene;
    DataTypeItem* colour = scene.add("Colour", {"Red", "Green"});
    DataTypeEditor& editor = openEditor(*colour);
    EXPECT_FALSE(editor.okButton1.isEnabled());
    EXPECT_TRUE(editor.radioButton634.isChecked());
    EXPECT_FALSE(editor.editorField510.isShown());
    EXPECT_EQ(editor.fixedText106.text(), StringCatalog::kitText(DataTypeEditor::literalsLabelText));
    struct Step {
        const char* what;
        std::function<void()> act;
        Names entries;
        bool open;
    } steps[] = {
        {"a new literal typed, then OK", [&] {
             editor.comboBox509.enterText("Blue");
             EXPECT_TRUE(editor.literalPending());
             editor.okButton1.click();
         }, {"Red", "Green", "Blue"}, true},
        {"a literal that is there, then OK", [&] {
             editor.comboBox509.enterText("Red");
             EXPECT_EQ(editor.editedLiteral(), 0);
             editor.okButton1.click();
         }, {"Red", "Green", "Blue"}, true},
        {"an entry chosen and its text cleared", [&] {
             editor.comboBox509.chooseEntry(1);
             EXPECT_EQ(editor.editedLiteral(), 1);
             EXPECT_FALSE(editor.literalPending());
             editor.comboBox509.enterText("");
         }, {"Red", "Blue"}, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(entries(editor.comboBox509), step.entries);
        EXPECT_EQ(colour->editor() != nullptr, step.open);
        EXPECT_EQ(literalsOf(*colour), (Names{"Red", "Green"})) << "nothing is written before the last OK";
    }
    EXPECT_TRUE(editor.okButton1.isEnabled());
    editor.okButton1.click();
    EXPECT_EQ(colour->editor(), nullptr);
    EXPECT_EQ(literalsOf(*colour), (Names{"Red", "Blue"}));
    EXPECT_EQ(colour->form(), DataTypeForm::enumeration);
    settle();
}

// Switching to alias and back before OK shows the stored literals, not the edited ones;
// an enumeration made an alias keeps the alias text on OK.
TEST(DataTypeEditor, SwitchingTheFormShowsWhatIsStored)
{
    Scene scene;
    DataTypeItem* colour = scene.add("Colour", {"Red", "Green"});
    DataTypeEditor& editor = openEditor(*colour);
    editor.comboBox509.enterText("Blue");
    editor.okButton1.click();
    editor.radioButton635.click();
    EXPECT_FALSE(editor.comboBox509.isShown());
    EXPECT_FALSE(editor.pushButton614.isShown());
    EXPECT_TRUE(editor.editorField510.isShown());
    EXPECT_EQ(editor.fixedText106.text(), StringCatalog::kitText(DataTypeEditor::aliasLabelText));
    editor.radioButton634.click();
    EXPECT_TRUE(editor.comboBox509.isShown());
    EXPECT_EQ(entries(editor.comboBox509), (Names{"Red", "Green"}));

    editor.radioButton635.click();
    typeInto(editor.editorField510, "unsigned char");
    editor.okButton1.click();
    EXPECT_EQ(colour->editor(), nullptr);
    EXPECT_EQ(colour->form(), DataTypeForm::alias);
    EXPECT_STREQ(colour->definition().chars(), "unsigned char");
    settle();

    // An alias shown again opens on its text.
    DataTypeEditor& again = openEditor(*colour);
    EXPECT_TRUE(again.radioButton635.isChecked());
    EXPECT_EQ(again.editorField510.getText(), KitString("unsigned char"));
    again.cancelButton2.click();
    settle();
}

// The literals in the order the item order dialog gives them.
TEST(DataTypeEditor, TheLiteralsAreOrderedInTheItemOrderDialog)
{
    Scene scene;
    DataTypeItem* colour = scene.add("Colour", {"Red", "Green", "Blue"});
    DataTypeEditor& editor = openEditor(*colour);
    User& user = scene.user;
    for (bool ok : {false, true}) {
        user.orderStep = [ok](ItemOrderDialog& dialog) {
            for (ItemListControl::Index row = 0; row < dialog.list().rowCount(); ++row)
                dialog.list().setRowSelectedAt(row, true);
            dialog.pushButton614.click();
            (ok ? static_cast<KitButton&>(dialog.okButton1) : dialog.cancelButton2).click();
            return dialog.endCode();
        };
        editor.pushButton614.click();
        const Names expected = ok ? Names{"Blue", "Green", "Red"} : Names{"Red", "Green", "Blue"};
        EXPECT_EQ(entries(editor.comboBox509), expected);
    }
    editor.okButton1.click();
    EXPECT_EQ(literalsOf(*colour), (Names{"Blue", "Green", "Red"}));
    settle();
}

// Each refused OK shows its box, keeps the editor open and writes nothing.
TEST(DataTypeEditor, OkRefusesAnEmptyOrTakenNameAndALockedModule)
{
    struct Case {
        const char* what;
        std::function<void(Scene&, DataTypeEditor&)> edit;
        Box shown;
    } cases[] = {
        {"no name", [](Scene&, DataTypeEditor& e) { e.editField508.enterText(""); },
         box(DataTypeEditor::noNameText, DataTypeEditor::noNameHelp)},
        {"the name of another data type", [](Scene&, DataTypeEditor& e) { e.editField508.enterText("Shape"); },
         box(DataTypeEditor::nameTakenText, DataTypeEditor::nameTakenHelp)},
        {"a module the user may not change",
         [](Scene& s, DataTypeEditor& e) {
             auto* locked = SourceModule::cloneFrom(*s.document->ensureDefaultModule(), "locked.h");
             GroupRights::own(*locked, "high");
             e.listBox7901.clear();
             s.document->fillModuleChoices(e.listBox7901, false, 7);
             e.listBox7901.control().chooseEntry(e.listBox7901.indexOfData(locked));
             e.editField508.enterText("Hue");
         },
         box(DataTypeEditor::moduleLockedText, DataTypeEditor::moduleLockedHelp)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        scene.add("Shape");
        DataTypeItem* colour = scene.add("Colour", {"Red"});
        DataTypeEditor& editor = openEditor(*colour);
        c.edit(scene, editor);
        User& user = scene.user;
        editor.okButton1.click();
        EXPECT_EQ(user.boxes, std::vector<Box>{c.shown});
        EXPECT_EQ(colour->editor(), &editor);
        EXPECT_STREQ(colour->nameRef().chars(), "Colour");
        EXPECT_EQ(colour->moduleUnit().module(), scene.document->ensureDefaultModule());
        editor.cancelButton2.click();
    }
}

// A rename reaches the document's texts unless the old name is the new data type's
// default or the user says No to the question the confirmation option asks.
TEST(DataTypeEditor, ARenameIsCarriedThroughTheDocument)
{
    const std::string newName = StringCatalog::text(1132).chars();
    struct Case {
        std::string oldName;
        bool confirm;
        std::vector<MessageBoxButton> answers;
        bool asked;
        bool everywhere;
    } cases[] = {
        {"Colour", false, {}, false, true},
        {"Colour", true, {MessageBoxButton::yes}, true, true},
        {"Colour", true, {MessageBoxButton::no}, true, false},
        {newName, true, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oldName + (c.confirm ? " asked" : ""));
        Scene scene;
        scene.document->setOption753(c.confirm ? 1 : 0);
        auto* shape = new ModelClass(scene.document.get());
        scene.document->addItem(shape);
        shape->setName("Shape");
        shape->setModule(scene.document->ensureDefaultModule());
        auto* member = new ClassMember(shape);
        member->setName("fill");
        member->setComment(("Filled with " + c.oldName).c_str());
        DataTypeItem* dataType = scene.add(c.oldName.c_str());
        DataTypeEditor& editor = openEditor(*dataType);
        User& user = scene.user;
        user.answers.assign(c.answers.begin(), c.answers.end());
        editor.editField508.enterText("Hue");
        editor.okButton1.click();
        EXPECT_EQ(user.boxes.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(user.boxes[0], box(DataTypeEditor::renameQuestionText, DataTypeEditor::renameQuestionHelp));
        }
        EXPECT_STREQ(dataType->nameRef().chars(), "Hue");
        EXPECT_EQ(std::string(member->comment().chars()), c.everywhere ? "Filled with Hue" : "Filled with " + c.oldName);
        settle();
    }
}

// A member's own data type opens from the member's property dialog, shows no name or
// module to change and has no module after OK.
TEST(DataTypeEditor, AMemberOwnedDataTypeKeepsNoModule)
{
    Scene scene;
    auto* shape = new ModelClass(scene.document.get());
    scene.document->addItem(shape);
    shape->setName("Shape");
    shape->setModule(scene.document->ensureDefaultModule());
    auto* member = new ClassMember(shape);
    member->setName("Kind");
    member->setTypeCode(MemberTypeCode::dataType);
    DataTypeItem* own = member->typeItem();
    ASSERT_NE(own, nullptr);
    own->setModule(scene.document->ensureDefaultModule());
    openMemberDialog(*member, nullptr);
    auto* editor = dynamic_cast<DataTypeEditor*>(own->editor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(member->propertyDialog(), editor);
    EXPECT_FALSE(editor->editField508.isEnabled());
    EXPECT_FALSE(editor->checkBox593.isEnabled());
    EXPECT_FALSE(editor->listBox7901.control().isEnabled());
    typeInto(editor->editorField481, "The kind of shape.");
    editor->okButton1.click();
    EXPECT_EQ(own->editor(), nullptr);
    EXPECT_EQ(member->propertyDialog(), nullptr);
    EXPECT_EQ(own->moduleUnit().module(), nullptr);
    EXPECT_STREQ(own->comment().chars(), "The kind of shape.");
    settle();
}

// A data type the user may not change is only shown: every input and the default
// comment are disabled, OK stays disabled, and OK forced on closes without writing.
TEST(DataTypeEditor, ADataTypeTheUserMayNotChangeIsOnlyShown)
{
    Scene scene;
    DataTypeItem* colour = scene.add("Colour", {"Red"});
    colour->setComment("Kept.");
    GroupRights::own(*colour, "high");
    const std::int32_t stamped = colour->modified();
    DataTypeEditor& editor = openEditor(*colour);
    for (KitWindow* control : std::initializer_list<KitWindow*>{
             &editor.editField508, &editor.checkBox593, &editor.comboBox509, &editor.radioButton634,
             &editor.radioButton635, &editor.pushButton614, &editor.pushButton507, &editor.okButton1})
        EXPECT_FALSE(control->isEnabled());
    EXPECT_FALSE(editor.listBox7901.control().isEnabled());
    editor.pushButton507.click();
    EXPECT_EQ(editor.editorField481.getText(), KitString("Kept."));
    editor.okButton1.enable();
    editor.okButton1.click();
    EXPECT_EQ(colour->editor(), nullptr);
    EXPECT_STREQ(colour->comment().chars(), "Kept.");
    EXPECT_EQ(literalsOf(*colour), (Names{"Red"}));
    EXPECT_EQ(colour->modified(), stamped);
    EXPECT_FALSE(editor.apply());
    settle();
}

// The name field holds no more than the name buffer; the default comment button puts
// in the document's text; one editor per data type, which goes with it.
TEST(DataTypeEditor, TheNameFieldsCapacityTheDefaultCommentAndOneEditor)
{
    Scene scene;
    scene.document->setFifthDefaultText("A data type.");
    DataTypeItem* colour = scene.add("Colour");
    DataTypeEditor& editor = openEditor(*colour);
    editor.editField508.enterText(std::string(300, 'n').c_str());
    EXPECT_EQ(editor.editField508.text().length(), DataTypeEditor::nameCapacity);
    editor.pushButton507.click();
    EXPECT_EQ(editor.editorField481.getText(), KitString("A data type."));
    editor.hide();
    EXPECT_EQ(&openEditor(*colour), &editor);
    EXPECT_TRUE(editor.isShown());
    const int open = AppDialog::openDialogs().count();
    delete colour;
    EXPECT_EQ(AppDialog::openDialogs().count(), open - 1);
    settle();
}

DataTypeListWindow& openList(ProjectDocument& document)
{
    return *showDataTypeListWindow(nullptr, document);
}

Point16 rowPoint(EditableItemList& list, ItemListControl::Index row)
{
    const Rect16 rect = list.rowRect(list.rowObjectAt(row));
    return list.logicToPixel(Point16(10, static_cast<std::int16_t>((rect.getTop() + rect.getBottom()) / 2)));
}

// The selection modes of a plain click and of a click with Ctrl held.
constexpr std::uint16_t plainClick = 0;
constexpr std::uint16_t toggleClick = 6;

void clickRow(DataTypeListWindow& window, ItemListControl::Index row, std::uint16_t mode)
{
    const Point16 at = rowPoint(window.list(), row);
    window.list().onMouseDown(MouseInput(at, MouseInput::leftButton, 0, 1, mode));
    window.list().onMouseUp(MouseInput(at, MouseInput::leftButton, 0, 1, mode));
}

// The rows selected by the user's clicks: the first plainly, the others with Ctrl; no
// rows, by clicking the first twice so.
void select(DataTypeListWindow& window, std::vector<ItemListControl::Index> rows)
{
    if (rows.empty()) {
        clickRow(window, 0, plainClick);
        clickRow(window, 0, toggleClick);
        return;
    }
    clickRow(window, rows[0], plainClick);
    for (std::size_t n = 1; n < rows.size(); ++n)
        clickRow(window, rows[n], toggleClick);
}

// Presses on the first selected row and moves past the drag distance with the button held.
void dragSelected(DataTypeListWindow& window)
{
    EditableItemList& list = window.list();
    const Point16 at = rowPoint(list, list.selectedRow(0));
    list.onMouseDown(MouseInput(at, MouseInput::leftButton, 0));
    list.onMouseMove(
        MouseInput(Point16(at.getX(), static_cast<std::int16_t>(at.getY() + 10)), MouseInput::leftButton, 0, 1, 2));
    list.onMouseUp(MouseInput(at, MouseInput::leftButton, 0));
}

// Drops the drag below the rows of the list with the action.
std::function<std::uint16_t(KitDrag&)> dropOnList(DataTypeListWindow& target, std::int32_t action,
                                                    std::vector<std::uint16_t>& results,
                                                    std::vector<KitPointer::Style>* pointers = nullptr)
{
    return [&target, action, &results, pointers](KitDrag& drag) -> std::uint16_t {
        if (pointers)
            *pointers = {drag.movePointer().style(), drag.copyPointer().style()};
        EditableItemList& list = target.list();
        const Point16 below(10, static_cast<std::int16_t>(list.totalHeight() + 5));
        const std::uint16_t result = drag.dropOn(list, list.logicToPixel(below), action);
        results.push_back(result);
        return result;
    };
}

// Command 686 and the member editor's button show the document's one list window,
// whose rows are the document's free data types in their order.
TEST(DataTypeListWindow, OneWindowPerDocumentFromTheCommandAndTheMemberEditor)
{
    Scene scene;
    scene.add("Size");
    scene.add("Colour", {"Red"});
    EXPECT_TRUE(onDocumentCommand(*scene.document, 686));
    auto* window = dynamic_cast<DataTypeListWindow*>(scene.document->classListWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isShown());
    EXPECT_EQ(rowTexts(*window), (Names{"Size", "Colour"}));
    EXPECT_TRUE(window->okButton1.isEnabled());

    auto* shape = new ModelClass(scene.document.get());
    scene.document->addItem(shape);
    shape->setName("Shape");
    auto* member = new ClassMember(shape);
    member->setName("size");
    member->openEditor(nullptr);
    auto* memberEditor = dynamic_cast<MemberEditorWindow*>(member->editorWindow());
    ASSERT_NE(memberEditor, nullptr);
    window->hide();
    memberEditor->pushButton531.click();
    EXPECT_EQ(scene.document->classListWindow(), window);
    EXPECT_TRUE(window->isShown());
    memberEditor->cancelButton2.click();

    window->okButton1.click();
    EXPECT_EQ(scene.document->classListWindow(), nullptr);
    settle();
    EXPECT_TRUE(onDocumentCommand(*scene.document, 686));
    EXPECT_NE(scene.document->classListWindow(), nullptr);
}

// New makes a data type under the default name (then with a counter), lists it and
// opens its editor; Cancel there keeps it. The list follows changes made elsewhere.
TEST(DataTypeListWindow, NewDataTypesAndTheListFollowingTheDocument)
{
    Scene scene;
    DataTypeListWindow& window = openList(*scene.document);
    const std::string newName = StringCatalog::text(1132).chars();
    window.pushButton513.click();
    ASSERT_EQ(scene.document->dataTypes().count(), 1);
    auto* made = static_cast<DataTypeItem*>(scene.document->dataTypes().at(1));
    EXPECT_EQ(rowTexts(window), (Names{newName}));
    EXPECT_TRUE(scene.document->isModified());
    EXPECT_EQ(made->form(), DataTypeForm::alias);
    EXPECT_EQ(made->moduleUnit().module(), scene.document->ensureDefaultModule());
    auto* editor = dynamic_cast<DataTypeEditor*>(made->editor());
    ASSERT_NE(editor, nullptr);
    editor->cancelButton2.click();
    window.pushButton513.click();
    EXPECT_EQ(rowTexts(window), (Names{newName, newName + "1"}));
    auto* second = static_cast<DataTypeItem*>(scene.document->dataTypes().at(2));
    auto* secondEditor = dynamic_cast<DataTypeEditor*>(second->editor());
    ASSERT_NE(secondEditor, nullptr);
    // Only the default name itself is renamed without a question.
    scene.user.answers = {MessageBoxButton::no};
    secondEditor->editField508.enterText("Colour");
    secondEditor->okButton1.click();
    EXPECT_EQ(scene.user.boxes.size(), 1u);
    EXPECT_EQ(rowTexts(window), (Names{newName, "Colour"}));
    delete made;
    EXPECT_EQ(rowTexts(window), (Names{"Colour"}));
    settle();
}

// Edit and delete without a selection say so; delete asks (one or several) and
// Cancel keeps everything; edit opens the first selected one.
TEST(DataTypeListWindow, EditAndDeleteTheSelection)
{
    Scene scene;
    for (const char* name : {"A", "B", "C"})
        scene.add(name);
    DataTypeListWindow& window = openList(*scene.document);
    User& user = scene.user;
    EXPECT_FALSE(window.pushButton514.isEnabled());
    // With every row changeable, Edit stays enabled when the selection is emptied.
    select(window, {});
    EXPECT_FALSE(window.pushButton514.isEnabled());
    window.pushButton525.click();
    EXPECT_EQ(user.boxes, (std::vector<Box>{box(984, 3027)}));

    struct Case {
        std::vector<ItemListControl::Index> rows;
        MessageBoxButton answer;
        Box asked;
        Names left;
    } cases[] = {
        {{0}, MessageBoxButton::cancel, box(985, 3026), {"A", "B", "C"}},
        {{0, 2}, MessageBoxButton::cancel, box(2095, 3026), {"A", "B", "C"}},
        {{0, 2}, MessageBoxButton::ok, box(2095, 3026), {"B"}},
    };
    for (const Case& c : cases) {
        user.boxes.clear();
        select(window, c.rows);
        user.answers = {c.answer};
        window.pushButton514.click();
        EXPECT_EQ(user.boxes, std::vector<Box>{c.asked});
        EXPECT_EQ(dataTypeNames(*scene.document), c.left);
        EXPECT_EQ(rowTexts(window), c.left);
    }
    EXPECT_TRUE(scene.document->isModified());
    select(window, {0});
    window.pushButton525.click();
    EXPECT_NE(static_cast<DataTypeItem*>(scene.document->dataTypes().at(1))->editor(), nullptr);
    settle();
}

// The buttons follow the selection and the clipboard.
TEST(DataTypeListWindow, TheButtonsFollowTheSelectionAndTheClipboard)
{
    Scene scene;
    scene.add("Colour");
    scene.add("Size");
    KitClipboard::clear();
    DataTypeListWindow& window = openList(*scene.document);
    auto enabled = [&] {
        return std::vector<bool>{window.pushButton525.isEnabled(), window.pushButton514.isEnabled(),
                                 window.pushButton562.isEnabled(), window.pushButton563.isEnabled(),
                                 window.pushButton564.isEnabled()};
    };
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false, false, false}));
    select(window, {1});
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true, false}));
    window.pushButton563.click();
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true, true}));
    window.list().deselectAll();
    window.refill();
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false, false, true}));
    // Edit follows the rights once the selection changes: not for a locked row among others.
    GroupRights::own(*static_cast<DataTypeItem*>(scene.document->dataTypes().at(1)), "high");
    select(window, {0, 1});
    EXPECT_FALSE(window.pushButton525.isEnabled());
    EXPECT_TRUE(window.pushButton514.isEnabled());
}

// Copied in one document and pasted into another, a data type whose name is taken
// gets the first free counter; cut takes it out of its document.
TEST(DataTypeListWindow, CopyCutAndPasteBetweenTwoDocuments)
{
    Scene scene;
    scene.add("Colour", {"Red", "Green"});
    scene.add("Size");
    ProjectDocument other;
    for (const char* name : {"Colour", "Colour1"})
        Scene::addTo(other, name);

    KitClipboard::clear();
    DataTypeListWindow& source = openList(*scene.document);
    DataTypeListWindow& target = openList(other);
    EXPECT_FALSE(target.pushButton564.isEnabled());
    select(source, {0});
    source.pushButton563.click();
    // Turning to the other window offers the paste.
    target.onActivate();
    target.pushButton564.click();
    EXPECT_EQ(rowTexts(target), (Names{"Colour", "Colour1", "Colour2"}));
    DataTypeItem* pasted = other.findTypeByName("Colour2");
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(literalsOf(*pasted), (Names{"Red", "Green"}));
    EXPECT_TRUE(other.isModified());
    EXPECT_EQ(dataTypeNames(*scene.document), (Names{"Colour", "Size"}));

    select(source, {0, 1});
    source.pushButton562.click();
    EXPECT_TRUE(rowTexts(source).empty());
    EXPECT_EQ(scene.document->dataTypes().count(), 0);
    target.pushButton564.click();
    EXPECT_EQ(dataTypeNames(other), (Names{"Colour", "Colour1", "Colour2", "Size", "Colour3"}));
    settle();
}

// A drag onto the other document's list moves the rows there; onto their own list it is
// refused: no renamed copies, no originals gone. One row shows the pointers of one.
TEST(DataTypeListWindow, DragsMoveToAnotherDocumentAndNotOntoTheirOwnList)
{
    Scene scene;
    scene.add("Colour");
    scene.add("Size");
    ProjectDocument other;
    Scene::addTo(other, "Colour");
    DataTypeListWindow& source = openList(*scene.document);
    DataTypeListWindow& target = openList(other);
    User& user = scene.user;
    std::vector<std::uint16_t> results;
    std::vector<KitPointer::Style> pointers;

    user.drop = dropOnList(source, KitDropAction::move, results);
    select(source, {0, 1});
    dragSelected(source);
    EXPECT_EQ(results, std::vector<std::uint16_t>{KitDrag::none});
    EXPECT_EQ(dataTypeNames(*scene.document), (Names{"Colour", "Size"}));
    EXPECT_EQ(rowTexts(source), (Names{"Colour", "Size"}));

    results.clear();
    user.drop = dropOnList(target, KitDropAction::move, results, &pointers);
    select(source, {0});
    dragSelected(source);
    EXPECT_EQ(results, std::vector<std::uint16_t>{KitDrag::moved});
    EXPECT_EQ(pointers, (std::vector<KitPointer::Style>{KitPointer::dragMoveOne, KitPointer::dragCopyOne}));
    EXPECT_EQ(dataTypeNames(*scene.document), (Names{"Size"}));
    EXPECT_EQ(rowTexts(source), (Names{"Size"}));
    EXPECT_EQ(rowTexts(target), (Names{"Colour", "Colour1"}));
    EXPECT_TRUE(scene.document->isModified());
    EXPECT_TRUE(user.boxes.empty());
    settle();
}

// A user without the right to a data type cannot delete, cut or move it away: a box
// says why and nothing goes; a drag of it only copies.
TEST(DataTypeListWindow, AUserWithoutTheRightChangesNothing)
{
    Scene scene;
    DataTypeItem* locked = scene.add("Locked");
    scene.add("Free");
    GroupRights::own(*locked, "high");
    ProjectDocument other;
    DataTypeListWindow& window = openList(*scene.document);
    DataTypeListWindow& target = openList(other);
    User& user = scene.user;
    const Box refused = box(DataTypeListWindow::mayNotChangeText, DataTypeListWindow::mayNotChangeHelp);
    select(window, {0, 1});
    window.pushButton514.click();
    window.pushButton562.click();
    EXPECT_EQ(user.boxes, (std::vector<Box>{refused, refused}));
    EXPECT_EQ(dataTypeNames(*scene.document), (Names{"Locked", "Free"}));

    std::vector<std::uint16_t> results;
    for (std::int32_t action : {KitDropAction::move, KitDropAction::copy}) {
        user.drop = dropOnList(target, action, results);
        select(window, {0});
        dragSelected(window);
    }
    EXPECT_EQ(results, (std::vector<std::uint16_t>{KitDrag::none, KitDrag::copied}));
    EXPECT_EQ(dataTypeNames(*scene.document), (Names{"Locked", "Free"}));
    EXPECT_EQ(dataTypeNames(other), (Names{"Locked"}));
    EXPECT_FALSE(scene.document->isModified());

    // Edit is not offered for it among other rows; a double click opens the editor,
    // which only shows it.
    select(window, {0});
    EXPECT_FALSE(window.pushButton525.isEnabled());
    window.list().onMouseDown(MouseInput(rowPoint(window.list(), 0), MouseInput::leftButton, 0, 2));
    auto* editor = dynamic_cast<DataTypeEditor*>(locked->editor());
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->editField508.isEnabled());
    settle();
}

TEST(DataTypeDialogs, Screenshots)
{
    Scene scene;
    DataTypeItem* colour = scene.add("Colour", {"Red", "Green", "Blue"});
    colour->setComment("The colours a shape is filled with.");
    scene.add("Size");
    scene.add("Weight");
    DataTypeListWindow& window = openList(*scene.document);
    select(window, {0});
    EXPECT_TRUE(writeScreenshot(window, "257-DataTypeListWindow"));
    DataTypeEditor& editor = openEditor(*colour);
    EXPECT_TRUE(writeScreenshot(editor, "256-DataTypeEditor"));
    editor.cancelButton2.click();
    DataTypeEditor& alias = openEditor(*scene.document->findTypeByName("Size"));
    EXPECT_TRUE(writeScreenshot(alias, "256-DataTypeEditor-alias"));
    alias.cancelButton2.click();
    settle();
}

}  // namespace
}  // namespace modelyard
