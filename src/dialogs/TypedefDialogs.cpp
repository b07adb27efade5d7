/*
 * Runs a modal list of the document's typedefs and a modal form that edits one of them. The rows
 * carry the TypedefItem pointers themselves, so an action goes from the selected row straight to
 * the item, runs the form on it and then puts the row in anew. The form writes to the item only
 * after its checks pass and reports through its result: 0 leaves the item as it was, 1 means it
 * was written. Marking the document modified is left to the list dialog.
 */
#include "dialogs/TypedefDialogs.h"

#include "dialogs/ModuleListWindow.h"
#include "document/ProjectDocument.h"
#include "model/SourceModule.h"
#include "model/DocumentBase.h"
#include "foundation/ItemList.h"
#include "foundation/StringCatalog.h"
#include "model/ModelClass.h"
#include "model/TypedefItem.h"
#include "ui/MessageBox.h"

#include <memory>
#include <string>

namespace modelyard {
namespace {

constexpr const char* rowSeparator = " = ";
constexpr const char* templateMarker = " <>";
// The definition a new typedef starts with.
constexpr const char* defaultDefinition = "int";

constexpr std::int32_t helpEditNone = 3028;
constexpr std::int32_t helpEditSeveral = 3029;
constexpr std::int32_t helpDeleteNone = 3030;
constexpr std::int32_t helpDeleteSeveral = 3031;
constexpr std::int32_t helpDeleteQuestion = 3032;
constexpr std::int32_t helpNameTaken = 3033;
constexpr std::int32_t helpNoModule = 3205;
// The module list: every module but the default one, those not generated too.
constexpr std::int32_t moduleChoiceMask = 7;

void errorBox(KitWindow* parent, std::uint32_t textId, std::int32_t helpId)
{
    ErrorBox box(parent, MessageBoxStyle::ok, StringCatalog::kitText(textId));
    box.setHelpId(helpId);
    box.execute();
}

// Byte order of the names, so upper case sorts before lower case: "Zone" comes before "area". A
// missing item on either side counts as equal.
std::int32_t compareRows(const void* newData, const void* rowData, void*)
{
    const auto* a = static_cast<const TypedefItem*>(newData);
    const auto* b = static_cast<const TypedefItem*>(rowData);
    if (!a || !b)
        return 0;
    return std::string(a->name().chars()).compare(b->name().chars());
}

}  // namespace

TypedefListDialog::TypedefListDialog(KitWindow* parent, DocumentBase& document)
    : TypedefListDialogLayout(parent, ResId(resourceId), true), document_(document)
{
    pushButton430.setClickHandler(Delegate::to<&TypedefListDialog::onClose>(this));
    // The three actions ignore their void* argument, so one delegate each can serve both a button
    // and the list's own events.
    const Delegate create = Delegate::to<&TypedefListDialog::onNew>(this);
    const Delegate edit = Delegate::to<&TypedefListDialog::onEdit>(this);
    const Delegate remove = Delegate::to<&TypedefListDialog::onDelete>(this);
    pushButton604.setClickHandler(create);
    editableList428.swapKeyHandlerA(create);
    pushButton525.setClickHandler(edit);
    editableList428.swapDoubleClickHandler(edit);
    editableList428.swapReturnHandler(edit);
    pushButton514.setClickHandler(remove);
    editableList428.swapKeyHandlerD(remove);
    editableList428.swapSelectHandler(Delegate::to<&TypedefListDialog::onSelectionChanged>(this));
    fill();
}

// A typedef Count defined as int gives "Count = int", or "Count = int <>" with the first flag set.
DynString TypedefListDialog::rowText(const TypedefItem& item)
{
    DynString text = item.name();
    text.appendChars(rowSeparator);
    text.append(item.definition());
    if (item.firstFlag())
        text.appendChars(templateMarker);
    return text;
}

void TypedefListDialog::insertRow(TypedefItem& item)
{
    // The place comes from compareRows, which looks at the items' names and not at the row text.
    editableList428.insertRowSorted(&item, rowText(item).toKitString(), &compareRows);
}

void TypedefListDialog::fill()
{
    editableList428.clear();
    for (ItemListIter it(document_.typedefs()); it.valid();)
        insertRow(*static_cast<TypedefItem*>(it.advance()));
    // Called by hand to bring Edit and Delete in line with the refilled list; the handler reads
    // the selection itself, so null will do.
    onSelectionChanged(nullptr);
}

long TypedefListDialog::onClose(KitButton*)
{
    endDialog(0);
    return 1;
}

long TypedefListDialog::onSelectionChanged(void*)
{
    const bool one = editableList428.selectedCount() == 1;
    pushButton525.enable(one);
    pushButton514.enable(one);
    return 1;
}

TypedefItem* TypedefListDialog::singleSelected(std::int32_t noneHelp, std::int32_t severalHelp)
{
    const ItemListControl::Index count = editableList428.selectedCount();
    if (count != 1) {
        errorBox(this, count == 0 ? noRowText : severalRowsText, count == 0 ? noneHelp : severalHelp);
        return nullptr;
    }
    // Exactly one row is selected here, so index 0 of the selection is that row, wherever it
    // stands in the list.
    return static_cast<TypedefItem*>(editableList428.selectedData(0));
}

long TypedefListDialog::onNew(void*)
{
    const DynString base = StringCatalog::text(newNameText);
    DynString name = base;
    // Each round starts again from the base, so the numbers do not pile up: with Name and Name1
    // taken, the result is Name2 and not Name12.
    for (int counter = 1; document_.findTypedef(name.chars()); ++counter) {
        name = base;
        name.appendChars(std::to_string(counter).c_str());
    }
    auto* item = new TypedefItem(&document_, name.chars(), defaultDefinition, 0, 0, nullptr);
    // The item joins the document before the form runs, so while the form is open a lookup of its
    // name can find the item itself.
    document_.typedefs().append(item);
    TypedefEditDialog dialog(this, *item, document_);
    if (dialog.execute() == 0) {
        // Cancel takes the new item out of the document again. Its row is made only after OK, so
        // the list needs no undoing.
        document_.typedefs().deleteItem(item);
        return 1;
    }
    document_.setModified(true);
    // The new row must be the only selected one, or Edit and Delete would be disabled for it.
    editableList428.deselectAll();
    insertRow(*item);
    editableList428.setRowSelectedOf(item, true);
    onSelectionChanged(nullptr);
    return 1;
}

long TypedefListDialog::onEdit(void*)
{
    TypedefItem* item = singleSelected(helpEditNone, helpEditSeveral);
    if (!item)
        return 1;
    TypedefEditDialog dialog(this, *item, document_);
    if (dialog.execute() == 0)
        return 1;
    document_.setModified(true);
    // Both the text and the sorted place depend on what was edited, so the row is replaced rather
    // than updated. It is found by the item pointer, which the edit leaves the same.
    editableList428.removeRowOfData(item);
    insertRow(*item);
    editableList428.setRowSelectedOf(item, true);
    onSelectionChanged(nullptr);
    return 1;
}

long TypedefListDialog::onDelete(void*)
{
    TypedefItem* item = singleSelected(helpDeleteNone, helpDeleteSeveral);
    if (!item)
        return 1;
    if (document_.option753()) {
        QueryBox box(this, MessageBoxStyle::yesNo, StringCatalog::kitText(deleteQuestionText));
        box.setHelpId(helpDeleteQuestion);
        if (box.execute() != resultYes)
            return 1;
    }
    // The row goes before the item, since it holds a pointer to what deleteItem is about to
    // delete.
    editableList428.removeRowOfData(item);
    if (document_.typedefs().deleteItem(item))
        document_.setModified(true);
    onSelectionChanged(nullptr);
    return 1;
}

TypedefEditDialog::TypedefEditDialog(KitWindow* parent, TypedefItem& item, DocumentBase& document)
    : TypedefEditDialogLayout(parent, ResId(resourceId), true), item_(item), document_(document)
{
    const Delegate changed = Delegate::to<&TypedefEditDialog::enableOk>(this);
    editField499.setModifyHandler(changed);
    listBox7901.swapSelectHandler(changed);
    checkBox426.setClickHandler(changed);
    checkBox432.setClickHandler(changed);
    comboBox484.setSelectHandler(Delegate::to<&TypedefEditDialog::onClassChosen>(this));
    okButton1.setClickHandler(Delegate::to<&TypedefEditDialog::onOk>(this));
    cancelButton2.setClickHandler(Delegate::to<&TypedefEditDialog::onCancel>(this));
    pushButton7902.setClickHandler(Delegate::to<&TypedefEditDialog::onModules>(this));

    for (ItemListIter it(document_.classes()); it.valid();) {
        auto* modelClass = static_cast<ModelClass*>(it.advance());
        comboBox484.insertTextWithData(modelClass->qualifiedName().toKitString(), modelClass);
    }
    document_.fillModuleChoices(listBox7901, false, moduleChoiceMask);
    editField499.setText(item_.name().toKitString());
    // Set as text rather than chosen as an entry, because a definition such as int need not be a
    // class of the document.
    comboBox484.setText(item_.definition().toKitString());
    checkBox432.setChecked(item_.firstFlag() != 0);
    checkBox426.setChecked(item_.secondFlag() != 0);
    if (SourceModule* module = item_.module())
        listBox7901.selectText(module->displayLabel().toKitString());
    // Enabled from the start, so a new typedef can be accepted with its proposed name and
    // definition untouched.
    okButton1.enable();
}

long TypedefEditDialog::enableOk(void*)
{
    okButton1.enable();
    return 1;
}

// A class found under the chosen text sets the template box and selects its module; other text
// leaves both alone. The module box is not touched, so the selected module is stored only if that
// box is checked.
long TypedefEditDialog::onClassChosen(void*)
{
    if (ModelClass* modelClass = document_.findClass(comboBox484.text().chars())) {
        checkBox432.setChecked(modelClass->isTemplate());
        if (SourceModule* module = classModule(modelClass, true)) {
            listBox7901.clearSelection();
            listBox7901.selectText(module->displayLabel().toKitString());
        }
    }
    okButton1.enable();
    return 1;
}

void TypedefEditDialog::refillModules()
{
    // The text is remembered instead of the row, because positions may shift when modules come or
    // go.
    const KitString chosen = listBox7901.selectedText();
    document_.fillModuleChoices(listBox7901, false, moduleChoiceMask);
    if (!chosen.isEmpty())
        listBox7901.selectText(chosen);
}

// Refilling on each activation picks up modules changed meanwhile, for instance in the window that
// onModules opens.
void TypedefEditDialog::onActivate()
{
    refillModules();
    TypedefEditDialogLayout::onActivate();
}

// Every check comes before the first setter, so a false result leaves the typedef wholly
// unchanged.
bool TypedefEditDialog::checkAndApply()
{
    const KitString name = editField499.text();
    // An unchanged name skips the lookup, which would otherwise find this very item and report it
    // as taken.
    if (std::string(name.chars()) != item_.name().chars() && document_.findTypedef(name.chars())) {
        errorBox(this, nameTakenText, helpNameTaken);
        return false;
    }
    // Stays null while the module box is unchecked, so the typedef is then stored without a module
    // even if a row is selected.
    SourceModule* module = nullptr;
    if (checkBox426.isChecked()) {
        const std::uint16_t row = listBox7901.selectedPos();
        module = row == ItemDataList::npos ? nullptr : static_cast<SourceModule*>(listBox7901.dataAt(row));
        if (!module) {
            errorBox(this, noModuleText, helpNoModule);
            listBox7901.control().grabFocus();
            return false;
        }
    }
    item_.setName(name.chars());
    item_.setDefinition(comboBox484.text().chars());
    item_.setFirstFlag(checkBox432.isChecked() ? 1 : 0);
    item_.setSecondFlag(checkBox426.isChecked() ? 1 : 0);
    item_.setModule(module);
    return true;
}

long TypedefEditDialog::onOk(KitButton*)
{
    if (checkAndApply())
        endDialog(1);
    return 1;
}

long TypedefEditDialog::onModules(KitButton*)
{
    // Only a ProjectDocument has the module window; for other documents the button does nothing.
    if (auto* document = dynamic_cast<ProjectDocument*>(&document_))
        showModuleWindow(this, *document);
    return 1;
}

long TypedefEditDialog::onCancel(KitButton*)
{
    endDialog(0);
    return 1;
}

}  // namespace modelyard
