/*
 * Edits the settings of a schema script in three modal dialogs, each opened from the one before.
 * The outer dialog holds the file name and the quote flag in its controls and writes them to the
 * document on OK. The list dialog works straight on the document's mappings, so leaving the outer
 * dialog without OK does not take mapping changes back. The edit dialog writes to its mapping once
 * its check has passed, and the list dialog uses its result to keep a new mapping, discard it or
 * replace a row. Rows carry pointers to the mappings, so they must be rebuilt after a deletion.
 */
#include "dialogs/SchemaSettingsDialogs.h"

#include "codegen/Schema.h"
#include "foundation/FilePaths.h"
#include "foundation/FileUtilities.h"
#include "foundation/PathText.h"
#include "foundation/StringCatalog.h"
#include "model/DocumentBase.h"
#include "model/DocumentHost.h"
#include "model/TypeMapping.h"
#include "ui/MessageBox.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

namespace modelyard {
namespace {

constexpr const char* rowSeparator = " = ";

// The column types the entry dialog offers, in its order.
constexpr const char* targetSuggestions[] = {
    "INTEGER", "SMALLINT", "BIGINT",    "DECIMAL(10,2)", "NUMERIC",  "REAL",      "DOUBLE PRECISION", "FLOAT",
    "CHAR(1)", "CHAR",     "VARCHAR(255)", "VARCHAR",   "TEXT",     "BLOB",      "DATE",             "TIMESTAMP",
};
static_assert(std::size(targetSuggestions) == 16);

// The lambda takes an unsigned char because tolower is undefined for negative values other than
// EOF, which a non-ASCII byte gives where char is signed.
std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

}  // namespace

GenerationSettingsDialog::GenerationSettingsDialog(KitWindow* parent, DocumentBase& document)
    : GenerationSettingsDialogLayout(parent, ResId(resourceId), true), document_(document)
{
    editField502.setText(document.schemaText().toKitString());
    radioButton9090.setChecked(!document.schemaQuoteFlag());
    radioButton9091.setChecked(document.schemaQuoteFlag());
    editField502.setModifyHandler(Delegate::to<&GenerationSettingsDialog::onNameChanged>(this));
    radioButton9090.setClickHandler(Delegate::to<&GenerationSettingsDialog::onPlain>(this));
    radioButton9091.setClickHandler(Delegate::to<&GenerationSettingsDialog::onQuoted>(this));
    pushButton9022.setClickHandler(Delegate::to<&GenerationSettingsDialog::onMappings>(this));
    okButton1.setClickHandler(Delegate::to<&GenerationSettingsDialog::onOk>(this));
    // Done last, so the dialog opens with OK disabled whatever the filling above did. A new name
    // or a click on a dialect enables it; a visit to the mappings does not.
    okButton1.disable();
}

long GenerationSettingsDialog::onNameChanged(KitTextField*)
{
    okButton1.enable();
    return 1;
}

// Lowers the name's extension but not the one it is compared with, so "from" must be lower case
// and have no dot. With "abc" as "from", "x.ABC" matches and "x.abcd" does not. A name that does
// not match keeps its extension but still goes through the path steps below.
void GenerationSettingsDialog::switchExtension(const char* from, const char* to)
{
    DynString name = DynString::fromKitString(editField502.text());
    const char* extension = extensionOf(name.chars());
    if (extension && *extension == '.' && lowerCase(extension + 1) == from)
        name = replaceExtension(name.chars(), to);
    const DynString full = joinPathChars(document_.documentFolder().chars(), name.chars());
    editField502.setText(pathText(full.chars(), documentHost().pathStyle(), false).toKitString());
    // The dialect is a setting of its own, so OK is enabled even if the name came out the same.
    okButton1.enable();
}

long GenerationSettingsDialog::onPlain(KitButton*)
{
    switchExtension(quotedSchemaExtension, plainSchemaExtension);
    return 1;
}

long GenerationSettingsDialog::onQuoted(KitButton*)
{
    switchExtension(plainSchemaExtension, quotedSchemaExtension);
    return 1;
}

long GenerationSettingsDialog::onMappings(KitButton*)
{
    TypeMappingListDialog dialog(this, document_.typeMappings());
    dialog.execute();
    document_.setModified(true);
    return 1;
}

long GenerationSettingsDialog::onOk(KitButton*)
{
    document_.setSchemaText(DynString::fromKitString(editField502.text()).chars());
    document_.setSchemaQuoteFlag(radioButton9091.isChecked() ? 1 : 0);
    document_.setModified(true);
    endDialog(1);
    return 1;
}

TypeMappingListDialog::TypeMappingListDialog(KitWindow* parent, TypeMappingList& mappings)
    : TypeMappingListDialogLayout(parent, ResId(resourceId), true), mappings_(mappings)
{
    pushButton507.hide();
    pushButton415.setClickHandler(Delegate::to<&TypeMappingListDialog::onNew>(this));
    pushButton525.setClickHandler(Delegate::to<&TypeMappingListDialog::onEdit>(this));
    pushButton514.setClickHandler(Delegate::to<&TypeMappingListDialog::onDelete>(this));
    multiListBox8939.swapSelectHandler(Delegate::to<&TypeMappingListDialog::onSelectionChanged>(this));
    multiListBox8939.swapDoubleClickHandler(Delegate::to<&TypeMappingListDialog::onEdit>(this));
    fill();
}

// A mapping of Name to VARCHAR(255) gives the row "Name = VARCHAR(255)".
KitString TypeMappingListDialog::rowText(const TypeMapping& mapping)
{
    DynString text = mapping.logicalType();
    text.appendChars(rowSeparator);
    text.append(mapping.targetType());
    return text.toKitString();
}

void TypeMappingListDialog::insertRow(TypeMapping& mapping)
{
    multiListBox8939.insertTextWithData(rowText(mapping), &mapping);
    // The row is looked up by its mapping, so this does not depend on where the list box put it.
    // Callers clear the selection first, because the box can hold several selected rows and the
    // new one should be the only one.
    multiListBox8939.selectPos(multiListBox8939.indexOfData(&mapping));
}

void TypeMappingListDialog::fill()
{
    multiListBox8939.clear();
    for (ItemListIter it(mappings_.mappings()); it.valid();) {
        auto* mapping = static_cast<TypeMapping*>(it.advance());
        multiListBox8939.insertTextWithData(rowText(*mapping), mapping);
    }
    // Called directly so that Edit and Delete match the rebuilt list at once.
    onSelectionChanged(nullptr);
}

long TypeMappingListDialog::onSelectionChanged(void*)
{
    const std::uint16_t selected = multiListBox8939.selectedCount();
    pushButton514.enable(selected != 0);
    pushButton525.enable(selected == 1);
    return 1;
}

long TypeMappingListDialog::onNew(KitButton*)
{
    // Stays out of the list until the edit dialog ends with OK. Until then this method owns it and
    // has to delete it on Cancel, and the check for a taken logical type looks at the other
    // mappings alone.
    auto* mapping = new TypeMapping();
    TypeMappingEditDialog dialog(this, *mapping, mappings_);
    if (dialog.execute() == 0) {
        delete mapping;
        return 1;
    }
    mappings_.append(mapping);
    multiListBox8939.clearSelection();
    insertRow(*mapping);
    onSelectionChanged(nullptr);
    return 1;
}

long TypeMappingListDialog::onEdit(void*)
{
    // The disabled Edit button does not cover a double click, which comes here directly, so the
    // count is tested again.
    if (multiListBox8939.selectedCount() != 1)
        return 1;
    const std::uint16_t position = multiListBox8939.selectedPos();
    auto* mapping = static_cast<TypeMapping*>(multiListBox8939.dataAt(position));
    TypeMappingEditDialog dialog(this, *mapping, mappings_);
    if (dialog.execute() == 0)
        return 1;
    // The row's text was built from the old values, so the row is replaced. The mapping object
    // stays the same and keeps its place in the document's list.
    multiListBox8939.removeAt(position);
    multiListBox8939.clearSelection();
    insertRow(*mapping);
    onSelectionChanged(nullptr);
    return 1;
}

long TypeMappingListDialog::onDelete(KitButton*)
{
    QueryBox box(this, MessageBoxStyle::yesNo, StringCatalog::kitText(deleteQuestionText));
    box.setHelpId(deleteQuestionHelp);
    if (box.execute() != resultYes)
        return 1;
    // No row is removed inside the loop, so the selected positions stay right while the mappings
    // go. The rows then hold pointers to deleted mappings until fill replaces them, so nothing may
    // read their data in between.
    for (std::uint16_t position : multiListBox8939.selectedPositions())
        mappings_.mappings().deleteItem(static_cast<TypeMapping*>(multiListBox8939.dataAt(position)));
    fill();
    return 1;
}

TypeMappingEditDialog::TypeMappingEditDialog(KitWindow* parent, TypeMapping& mapping, TypeMappingList& mappings)
    : TypeMappingEditDialogLayout(parent, ResId(resourceId), true), mapping_(mapping), mappings_(mappings)
{
    for (const char* suggestion : targetSuggestions)
        comboBox489.insertText(KitString(suggestion));
    editField9027.setText(mapping.logicalType().toKitString());
    comboBox489.setText(mapping.targetType().toKitString());
    const Delegate change = Delegate::to<&TypeMappingEditDialog::onChange>(this);
    editField9027.setModifyHandler(change);
    comboBox489.setModifyHandler(change);
    comboBox489.setSelectHandler(change);
    okButton1.setClickHandler(Delegate::to<&TypeMappingEditDialog::onOk>(this));
    okButton1.disable();
}

long TypeMappingEditDialog::onChange(void*)
{
    okButton1.enable(!editField9027.text().isEmpty());
    return 1;
}

long TypeMappingEditDialog::onOk(KitButton*)
{
    const DynString logical = DynString::fromKitString(editField9027.text());
    // An unchanged logical type must skip the lookup, since the list would find this very mapping
    // and refuse it. Changing Money from DECIMAL(10,2) to NUMERIC leaves "renamed" false, and just
    // the target is written.
    const bool renamed = logical.differs(mapping_.logicalType());
    if (renamed && mappings_.targetFor(logical.chars()).length() != 0) {
        ErrorBox box(this, MessageBoxStyle::ok, StringCatalog::kitText(takenText));
        box.setHelpId(takenHelp);
        box.execute();
        return 1;
    }
    if (renamed)
        mapping_.setLogicalType(logical.chars());
    mapping_.setTargetType(DynString::fromKitString(comboBox489.text()).chars());
    endDialog(1);
    return 1;
}

void runSchemaSettingsDialog(DocumentBase& document, KitWindow* parent)
{
    GenerationSettingsDialog dialog(parent, document);
    dialog.execute();
}

}  // namespace modelyard
