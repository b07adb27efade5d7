/*
 * Edits a class code item: its name, template arguments, two texts and two modules. Changes enable
 * OK, which runs checkAndApply(); this makes its checks first, then writes the fields, assigns the
 * modules and touches those affected by the edits. The dialog closes when that returns true and
 * otherwise stays open with the input kept. close() and the destructor both detach it from the
 * item, after which item_ is null.
 */
#include "dialogs/CodeItemModulesDialog.h"

#include "dialogs/ModuleListWindow.h"
#include "document/ProjectDocument.h"
#include "model/SourceModule.h"
#include "model/DocumentBase.h"
#include "foundation/StringCatalog.h"
#include "foundation/TextFormat.h"
#include "model/ClassCodeItem.h"
#include "model/ModelClass.h"
#include "ui/MessageBox.h"

#include <initializer_list>

namespace modelyard {
namespace {

// The placeholders the body's context menu offers for a code item.
constexpr std::int32_t codeItemPlaceholderMenu = 6;

// An item without an owner class has no document; callers must handle null.
DocumentBase* documentOf(const ClassCodeItem& item)
{
    return item.ownerClass() ? item.ownerClass()->document() : nullptr;
}

// Null means no entry is selected, which the callers take as "keep the present module".
SourceModule* chosenModule(const ItemDataList& list)
{
    return list.selectedCount() != 0 ? static_cast<SourceModule*>(list.dataAt(list.selectedPos())) : nullptr;
}

void selectModule(ItemDataList& list, SourceModule* module)
{
    // The entry is found by its label, not by its data, so the text must be the one the list was
    // filled with. A null module leaves the list without a selection.
    list.clearSelection();
    if (module)
        list.selectText(module->displayLabel().toKitString());
}

bool differs(const KitString& text, const DynString& stored)
{
    return DynString::fromKitString(text).differs(stored);
}

}  // namespace

CodeItemModulesDialog::CodeItemModulesDialog(KitWindow* parent, ClassCodeItem& item)
    : CodeItemModulesDialogLayout(parent, ResId(resourceId), true), item_(&item)
{
    for (KitTextField* field : {&editField500, &editField433, &editField496})
        field->setModifyHandler(Delegate::to<&CodeItemModulesDialog::onChange>(this));
    editorField481.setModifiedHandler(Delegate::to<&CodeItemModulesDialog::onChange>(this));
    editorField481.setPlaceholderMenu(codeItemPlaceholderMenu);
    for (ItemDataList* list : {&listBox7901, &listBox7910})
        list->swapSelectHandler(Delegate::to<&CodeItemModulesDialog::onChange>(this));
    okButton1.setClickHandler(Delegate::to<&CodeItemModulesDialog::onOk>(this));
    cancelButton2.setClickHandler(Delegate::to<&CodeItemModulesDialog::onCancel>(this));
    pushButton7902.setClickHandler(Delegate::to<&CodeItemModulesDialog::onModules>(this));
    fill();
    // fill() runs with the change handlers already attached and they enable OK, so the button is
    // disabled after it.
    okButton1.disable();
}

CodeItemModulesDialog::~CodeItemModulesDialog()
{
    leaveItem();
}

// May run twice, first from close() and then from the destructor; the null item_ makes the second
// call do nothing.
void CodeItemModulesDialog::leaveItem()
{
    if (item_)
        item_->forgetModulesDialog(this);
    item_ = nullptr;
}

void CodeItemModulesDialog::fill()
{
    ClassCodeItem& item = *item_;
    editField500.setText(item.name().toKitString());
    editField433.setText(item.templateArguments().toKitString());
    editField496.setText(item.firstText().toKitString());
    editorField481.setText(item.body().toKitString());
    item.showStamp(fixedText527, fixedText528);
    if (DocumentBase* document = documentOf(item))
        for (ItemDataList* list : {&listBox7901, &listBox7910})
            document->fillModuleChoices(*list, false,
                                        DocumentBase::moduleMaskListed | DocumentBase::moduleMaskExcluded);
    // Needs the filled lists, because it looks up existing entries.
    selectModules();
    if (!item.mayChange()) {
        for (KitWindow* control : std::initializer_list<KitWindow*>{&editField500, &editField433, &editField496})
            control->disable();
        listBox7901.control().disable();
        listBox7910.control().disable();
        editorField481.setReadOnly(true);
    }
    setBaseline();
}

void CodeItemModulesDialog::selectModules()
{
    selectModule(listBox7901, item_->declaringModule());
    selectModule(listBox7910, item_->definingModule());
}

std::int32_t CodeItemModulesDialog::changeLevel() const
{
    return item_ ? item_->modified() : 0;
}

bool CodeItemModulesDialog::refuseModule(ItemDataList& list, std::int32_t helpId)
{
    SourceModule* module = chosenModule(list);
    if (!module || module->mayChange())
        return false;
    ErrorBox box(this, MessageBoxStyle::ok, StringCatalog::kitText(moduleNotChangeableText));
    box.setHelpId(helpId);
    box.execute();
    list.control().grabFocus();
    return true;
}

bool CodeItemModulesDialog::checkAndApply()
{
    if (!item_ || !item_->mayChange())
        return false;
    ClassCodeItem& item = *item_;
    DocumentBase* document = documentOf(item);
    // The || stops at the first refusal, so the user sees one error at a time, with the focus on
    // the list concerned.
    if (refuseModule(listBox7901, declaringNotChangeableHelp) || refuseModule(listBox7910, definingNotChangeableHelp))
        return false;
    const DynString name = DynString::fromKitString(editField500.text());
    const bool renamed = name.differs(item.name());
    // Looked up just for a changed name; an unchanged one could find this very item and be refused
    // as taken.
    if (renamed && document && document->findClassCodeItem(name.chars())) {
        ErrorBox box(this, MessageBoxStyle::ok, formatCatalogText(nameTakenText, {name.chars()}).toKitString());
        box.setHelpId(nameTakenHelp);
        box.execute();
        editField500.grabFocus();
        return false;
    }
    bool declaringTouched = false;
    bool definingTouched = false;
    if (renamed) {
        // Copied before setName(), because renameEverywhere() needs the old name as well as the
        // new one.
        const DynString oldName = item.name();
        item.setName(name.chars());
        declaringTouched = definingTouched = true;
        if (document) {
            document->updateViews(0, item.ownerClass(), nullptr);
            // The rename is carried through the document unless option753() is set and the user
            // answers something other than yes. The item keeps its new name in either case.
            bool carry = true;
            if (document->option753()) {
                QueryBox box(this, MessageBoxStyle::yesNo, StringCatalog::kitText(renameQueryText));
                box.setHelpId(renameQueryHelp);
                carry = box.execute() == resultYes;
            }
            if (carry)
                document->renameEverywhere(oldName.chars(), name.chars(), true, DocumentBase::RenameScope::userRights);
        }
    }
    if (const KitString text = editField496.text(); differs(text, item.firstText())) {
        item.setFirstText(text.chars());
        // The touched flags follow the field edited: this text marks the defining module, the body
        // marks the declaring one, and the name or the template arguments mark both.
        definingTouched = true;
    }
    if (const KitString text = editField433.text(); differs(text, item.templateArguments())) {
        item.setTemplateArguments(text.chars());
        declaringTouched = definingTouched = true;
    }
    // The field shows the stored line ends as its own; only an edit writes the body.
    if (editorField481.isModified()) {
        // Line ends are brought to CR LF before comparing, so the comparison and the stored body
        // use the same form.
        const KitString text = editorField481.getText().withLineEnds(KitLineEnd::crLf);
        if (differs(text, item.body())) {
            item.setBody(text.chars());
            declaringTouched = true;
        }
    }
    if (SourceModule* module = chosenModule(listBox7901))
        item.setDeclaringModule(module);
    if (SourceModule* module = chosenModule(listBox7910))
        item.setDefiningModule(module);
    // Runs after the module choices are stored, so the touch reaches the newly assigned module: a
    // body edit together with a move from one module to another touches the second.
    if (declaringTouched && item.declaringModule())
        item.declaringModule()->touch(false);
    if (definingTouched && item.definingModule())
        item.definingModule()->touch(false);
    // Reached on each successful OK, even if the texts turn out equal to the stored ones.
    item.changed();
    if (document)
        document->setModified(true);
    return true;
}

bool CodeItemModulesDialog::close()
{
    // Detaches before the close is requested, so the item no longer refers to a dialog that is
    // going away.
    leaveItem();
    return closeLater();
}

long CodeItemModulesDialog::onChange(KitWindow*)
{
    okButton1.enable();
    noteChange();
    return 1;
}

long CodeItemModulesDialog::onOk(KitWindow*)
{
    if (checkAndApply())
        close();
    return 1;
}

long CodeItemModulesDialog::onModules(KitButton*)
{
    ModelClass* owner = item_ ? item_->ownerClass() : nullptr;
    // The module window needs a ProjectDocument; with no item, no owner class or another kind of
    // document the button does nothing.
    if (auto* document = owner ? dynamic_cast<ProjectDocument*>(owner->document()) : nullptr)
        showModuleWindow(this, *document);
    return 1;
}

long CodeItemModulesDialog::onCancel(KitWindow*)
{
    close();
    return 1;
}

}  // namespace modelyard
