/*
 * Loads the properties of one class into a modeless dialog and writes them back on OK. Filling
 * sets the controls, any change enables OK if the class may be changed, and OK runs its checks
 * before the first write, so a refused entry leaves the class as it was and the dialog open. The
 * class pointer is also the open state: closing clears it, and the handlers test for that. The
 * class in turn points to its dialog, and that link is dropped on closing or destruction,
 * whichever comes first.
 */
#include "dialogs/ClassPropertiesDialog.h"

#include "model/SourceModule.h"
#include "dialogs/DialogBoxes.h"
#include "model/DocumentBase.h"
#include "foundation/DynString.h"
#include "foundation/ItemList.h"
#include "foundation/NamedCode.h"
#include "foundation/StringCatalog.h"
#include "model/ClassMember.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"

#include <algorithm>
#include <vector>

namespace modelyard {
namespace {

// A class that is not a template keeps no template arguments.
constexpr const char* noTemplateArguments = "";

constexpr std::int32_t noModuleHelp = 3204;
constexpr std::int32_t lockedDeclarationHelp = 3013;
constexpr std::int32_t lockedDefinitionHelp = 3014;
constexpr std::int32_t noTemplateArgumentsHelp = 3015;
constexpr std::int32_t noNameHelp = 3016;
constexpr std::int32_t nameTakenHelp = 3017;
constexpr std::int32_t renameQuestionHelp = 3018;
constexpr std::int32_t excludeQuestionHelp = 3011;
// Compared with the result of indexOfData, where it means the item is not listed, and of
// selectedPos, where it means nothing is chosen.
constexpr std::uint16_t noSelection = 0xFFFF;

DynString textOf(const KitControl& control)
{
    return DynString::fromKitString(control.text());
}

// A null module, or one that is not in the list, leaves the selection as it is.
void selectModule(ItemDataList& list, SourceModule* module)
{
    if (!module)
        return;
    const std::uint16_t position = list.indexOfData(module);
    if (position != noSelection)
        list.selectPos(position);
}

// The option word's entries in the document's flavour; none in the plain flavour.
std::vector<std::uint32_t> optionTexts(const DocumentBase& document)
{
    // The order is part of the data: an entry's position is the option word that gets stored, so
    // optionNoneText must stay at 0. Flavours B and C offer 0 and 1, flavour A also 2.
    if (document.isFlavourB())
        return {ClassPropertiesDialog::optionNoneText, ClassPropertiesDialog::optionFirstText};
    if (document.isFlavourC())
        return {ClassPropertiesDialog::optionNoneText, ClassPropertiesDialog::optionFlavourCText};
    if (document.isFlavourA())
        return {ClassPropertiesDialog::optionNoneText, ClassPropertiesDialog::optionFirstText,
                ClassPropertiesDialog::optionFlavourAText};
    return {};
}

}  // namespace

ClassPropertiesDialog::ClassPropertiesDialog(KitWindow* parent, ModelClass& modelClass)
    : ClassPropertiesDialogLayout(parent, ResId(resourceId), true), class_(&modelClass)
{
    okButton1.setClickHandler(Delegate::to<&ClassPropertiesDialog::onOk>(this));
    cancelButton2.setClickHandler(Delegate::to<&ClassPropertiesDialog::onCancel>(this));
    pushButton8834.setClickHandler(Delegate::to<&ClassPropertiesDialog::onSecondary>(this));
    pushButton9006.setClickHandler(Delegate::to<&ClassPropertiesDialog::onTagText>(this));
    pushButton8936.setClickHandler(Delegate::to<&ClassPropertiesDialog::onClassWindow>(this));
    const Delegate change = Delegate::to<&ClassPropertiesDialog::onChange>(this);
    for (ItemDataList* list : {&listBox413, &listBox7904, &listBox8939, &listBox8938})
        list->swapSelectHandler(change);
    editField508.setModifyHandler(change);
    editField433.setModifyHandler(change);
    comboBox8935.setModifyHandler(change);
    comboBox8935.setSelectHandler(change);
    checkBox432.setClickHandler(change);
    checkBox8001.setClickHandler(change);
    fill();
    // Has to follow fill: the handlers are already attached by then, and a change reported while
    // the controls are being loaded could enable OK.
    okButton1.disable();
}

// After close the pointer is null and nothing is left to do. The comparison with this keeps a
// dialog from clearing the class's pointer to a different one.
ClassPropertiesDialog::~ClassPropertiesDialog()
{
    if (class_ && class_->propertiesDialog() == this)
        class_->forgetPropertiesDialog();
}

// The class is let go before the window itself goes, so an event that still arrives finds class_
// null and does nothing.
bool ClassPropertiesDialog::close()
{
    if (class_ && class_->propertiesDialog() == this)
        class_->forgetPropertiesDialog();
    class_ = nullptr;
    return closeLater();
}

std::int32_t ClassPropertiesDialog::changeLevel() const
{
    return class_ ? class_->modified() : 0;
}

bool ClassPropertiesDialog::mayChange() const
{
    return class_ && class_->mayChange();
}

// Clearing the lists drops both selections, so each caller has to select again afterwards. Without
// a document the lists stay empty.
void ClassPropertiesDialog::fillModules()
{
    DocumentBase* document = class_->document();
    listBox413.clear();
    listBox7904.clear();
    if (!document)
        return;
    const std::int32_t everyModule = DocumentBase::moduleMaskListed | DocumentBase::moduleMaskExcluded | 2;
    document->fillModuleChoices(listBox413, false, everyModule);
    document->fillModuleChoices(listBox7904, false, everyModule);
}

void ClassPropertiesDialog::fill()
{
    ModelClass& modelClass = *class_;
    DocumentBase* document = modelClass.document();
    editField508.setText(modelClass.name().toKitString());

    listBox8939.clear();
    if (document)
        document->fillNamedKindList(listBox8939);
    if (NamedValue* kind = modelClass.assignedItem())
        listBox8939.selectText(kind->name().toKitString());

    comboBox8935.setText(modelClass.extraText().toKitString());
    checkBox432.setChecked(modelClass.isTemplate());
    editField433.setText(
        DynString::fromChars(modelClass.isTemplate() ? modelClass.templateParameters().chars() : noTemplateArguments)
            .toKitString());

    fillModules();
    // The declaration list of a nested class is disabled and left without a selection;
    // checkAndApply therefore neither demands a declaration module for it nor sets one.
    if (modelClass.isNested())
        listBox413.control().disable();
    else
        selectModule(listBox413, classModule(&modelClass, false));
    selectModule(listBox7904, modelClass.secondModule(false));

    checkBox8001.setChecked(modelClass.isNotGenerated());

    listBox8938.clear();
    const std::vector<std::uint32_t> options = document ? optionTexts(*document) : std::vector<std::uint32_t>{};
    // No document or a flavour without options hides the list, and checkAndApply takes the hidden
    // list as a sign to store option word 0.
    if (options.empty()) {
        listBox8938.control().hide();
        pushButton9006.disable();
    } else {
        for (std::uint32_t text : options)
            listBox8938.insertText(StringCatalog::kitText(text));
        // A word beyond the entries selects nothing. With word 2 in flavour B the two entries give
        // 2 < 2, which is false; on OK the empty selection then keeps the 2.
        if (modelClass.optionWord() >= 0 && std::size_t(modelClass.optionWord()) < options.size())
            listBox8938.selectPos(std::uint16_t(modelClass.optionWord()));
        listBox8938.control().show();
        // Goes by the stored word, since the user has chosen nothing yet; from the first edit on,
        // onChange goes by the list's selection instead.
        pushButton9006.enable(document->isFlavourC() && modelClass.optionWord() != 0);
    }

    // What the user may not change is shown, not offered.
    if (!mayChange()) {
        editField508.setReadOnly(true);
        editField433.setReadOnly(true);
        for (KitWindow* input : std::initializer_list<KitWindow*>{
                 &listBox8939.control(), &comboBox8935, &checkBox432, &listBox413.control(), &listBox7904.control(),
                 &checkBox8001, &listBox8938.control()})
            input->disable();
    }
    setBaseline();
}

// Refills both module lists while the dialog is open. The selections are remembered by text and
// must be read before fillModules, which clears them; a list that had no selection gets none.
void ClassPropertiesDialog::refreshModules()
{
    if (!class_)
        return;
    const KitString declaration = listBox413.selectedText();
    const KitString definition = listBox7904.selectedText();
    const bool hadDeclaration = listBox413.selectedCount() != 0;
    const bool hadDefinition = listBox7904.selectedCount() != 0;
    fillModules();
    if (hadDeclaration)
        listBox413.selectText(declaration);
    if (hadDefinition)
        listBox7904.selectText(definition);
    noteChange();
}

long ClassPropertiesDialog::onChange(void*)
{
    if (!class_)
        return 0;
    okButton1.enable(mayChange());
    DocumentBase* document = class_->document();
    // In flavour C position 1 is the only entry besides none, so this matches the test for a
    // nonzero option word in fill.
    pushButton9006.enable(document && document->isFlavourC() && listBox8938.selectedPos() == 1);
    return 0;
}

long ClassPropertiesDialog::onOk(KitButton*)
{
    if (checkAndApply())
        close();
    return 1;
}

long ClassPropertiesDialog::onCancel(KitButton*)
{
    close();
    return 1;
}

long ClassPropertiesDialog::onSecondary(KitButton*)
{
    if (class_)
        class_->openSecondaryDialog(this);
    return 1;
}

long ClassPropertiesDialog::onClassWindow(KitButton*)
{
    if (class_)
        class_->openClassWindow();
    return 1;
}

long ClassPropertiesDialog::onTagText(KitButton*)
{
    if (class_)
        class_->openTagTextDialog(this);
    return 1;
}

// Works in two halves: up to the name check each failure shows its error and returns with nothing
// written; after it the values are stored without any further way to fail. A new check belongs in
// the first half, or a refusal would leave the class half changed.
bool ClassPropertiesDialog::checkAndApply()
{
    if (!class_)
        return false;
    ModelClass& modelClass = *class_;
    if (!mayChange()) {
        showDialogError(this, classLockedText, classLockedHelp);
        return false;
    }
    const bool nested = modelClass.isNested();
    if (!nested && listBox413.selectedCount() == 0) {
        showDialogError(this, noModuleText, noModuleHelp);
        listBox413.control().grabFocus();
        return false;
    }
    SourceModule* declaration = nested ? nullptr : chosenModule(listBox413);
    // Unlike the declaration module, the definition module may be left unchosen; it is tested for
    // change rights only when there is one.
    SourceModule* definition = chosenModule(listBox7904);
    if (declaration && !declaration->mayChange()) {
        showDialogError(this, lockedModuleText, lockedDeclarationHelp);
        listBox413.control().grabFocus();
        return false;
    }
    if (definition && !definition->mayChange()) {
        showDialogError(this, lockedModuleText, lockedDefinitionHelp);
        listBox7904.control().grabFocus();
        return false;
    }
    if (checkBox432.isChecked() && editField433.text().length() == 0) {
        showDialogError(this, noTemplateArgumentsText, noTemplateArgumentsHelp);
        return false;
    }
    const DynString newName = textOf(editField508);
    if (newName.length() == 0) {
        showDialogError(this, noNameText, noNameHelp);
        return false;
    }
    DocumentBase* document = modelClass.document();
    // Taken before setName replaces it, because renameEverywhere needs both the old and the new
    // name.
    const DynString oldName = modelClass.name();
    const bool renamed = !newName.equals(oldName);
    // Only a changed name is looked up; an unchanged one would find this very class and be refused
    // as taken.
    if (renamed && document && document->findClass(newName.chars())) {
        showDialogError(this, nameTakenText, nameTakenHelp);
        return false;
    }

    // Two separate results: changed decides whether the views are updated, and notify is passed on
    // to the class's own changed call. A rename, a switched template flag and a switched
    // not-generated flag set both; a new option word sets only changed.
    bool changed = false;
    bool notify = false;
    if (renamed) {
        modelClass.setName(newName.chars());
        // With option753 off the rename is carried through the document without asking. With it
        // on, answering no still leaves this class renamed and only the other places keep the old
        // name.
        if (document && (!document->option753() || askDialogQuestion(this, renameQuestionText, renameQuestionHelp)))
            document->renameEverywhere(oldName.chars(), newName.chars(), true, DocumentBase::RenameScope::userRights);
        if (ClassMember* holder = modelClass.holdingMember())
            holder->changed(true);
        if (document)
            document->stampClassTime();
        changed = notify = true;
    }

    std::int16_t option = 0;
    // Where no options are offered the word falls back to 0, which counts as a change only if it
    // was something else before.
    if (!listBox8938.control().isShown() || !document || optionTexts(*document).empty()) {
        changed = changed || modelClass.optionWord() != 0;
    } else {
        const std::uint16_t position = listBox8938.selectedPos();
        // No selection keeps the stored word, so a word that the list could not show is not lost
        // on OK.
        option = position == noSelection ? modelClass.optionWord() : std::int16_t(position);
        if (option != modelClass.optionWord()) {
            changed = true;
            document->stampMemberTime();
        }
    }
    modelClass.setOptionWord(option);

    if (applyNotGenerated(notify))
        changed = true;

    const bool wasTemplate = modelClass.isTemplate();
    modelClass.setTemplate(checkBox432.isChecked());
    if (wasTemplate != modelClass.isTemplate())
        changed = notify = true;
    // Runs after setTemplate, so the new flag decides: clearing the box replaces the stored
    // parameters even if the field still has text.
    modelClass.setTemplateParameters(
        modelClass.isTemplate() ? textOf(editField433).chars() : noTemplateArguments);

    modelClass.setExtraText(textOf(comboBox8935).chars());
    modelClass.updateMarkerFlag();

    if (document) {
        const DynString kindName = DynString::fromKitString(listBox8939.selectedText());
        // With no kind selected, or one with an empty text, the document's first item is assigned.
        NamedValue* kind = listBox8939.selectedCount() != 0 && kindName.length() != 0
                               ? document->findNamedValue(kindName.chars())
                               : document->firstItem();
        modelClass.setAssignedItem(kind);
    }

    modelClass.changed(notify);
    if (changed && document)
        document->updateViews(0, &modelClass, nullptr);

    // The comparison keeps an unchanged module from being set again. When the module does change,
    // members that are operations or named type entries with operationFlagC set are moved along
    // with the class; other members keep the module they have.
    if (!nested && classModule(&modelClass, false) != declaration) {
        modelClass.setModule(declaration);
        for (ItemListIter it(modelClass.members()); it.valid();) {
            auto* member = static_cast<ClassMember*>(it.advance());
            const std::int32_t code = member->effectiveTypeCode();
            if ((code == MemberTypeCode::operation || code == MemberTypeCode::namedTypeEntry) &&
                member->operationFlagC())
                member->setModule(declaration);
        }
    }
    if (modelClass.secondModule(false) != definition)
        modelClass.setSecondModule(definition);
    if (document)
        document->setModified(true);
    setBaseline();
    return true;
}

// Stores the not-generated flag, then offers to carry it over to the modules involved. Returns
// false and leaves notify alone if the flag is the same as before; otherwise returns true, even
// when the question about the modules is answered with no.
bool ClassPropertiesDialog::applyNotGenerated(bool& notify)
{
    ModelClass& modelClass = *class_;
    const bool flag = checkBox8001.isChecked();
    if (flag == modelClass.isNotGenerated())
        return false;
    modelClass.setNotGenerated(flag);
    notify = true;
    SourceModule* outerModule = classModule(&modelClass, true);
    if (outerModule)
        outerModule->touch(false);
    // Only modules the user may change take the flag.
    std::vector<SourceModule*> gathered;
    // Takes a module once, and only if its flag would really change and the user may change it. If
    // the class's module is already excluded and two members share a second module that is not,
    // only the second is gathered, once; if none is left, no question is asked.
    auto gather = [&](SourceModule* module) {
        if (module && module->isExcludedFromGeneration() != flag && module->mayChange() &&
            std::find(gathered.begin(), gathered.end(), module) == gathered.end())
            gathered.push_back(module);
    };
    gather(outerModule);
    for (ItemListIter it(modelClass.members()); it.valid();)
        gather(static_cast<ClassMember*>(it.advance())->module());
    // One question covers all gathered modules. Answering no leaves their flags alone, while the
    // class keeps its new flag.
    if (!gathered.empty() && askDialogQuestion(this, excludeQuestionText, excludeQuestionHelp)) {
        for (SourceModule* module : gathered) {
            module->setExcludedFromGeneration(flag ? 1 : 0);
            module->touch(false);
        }
    }
    return true;
}

}  // namespace modelyard
