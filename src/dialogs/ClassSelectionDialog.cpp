/*
 * Applies shared settings to a group of classes picked in a list. Each selection change runs
 * updateFromSelection(), which compares the picked classes with the first one and shows a setting
 * where they agree, or a blank or mixed state where they differ. Apply reads the controls back and
 * treats blank or mixed as "leave this setting alone", so differing values survive. The touched
 * flags record clicks since the last selection change or Apply; they decide whether modules are
 * written and whether the propagation question is asked.
 */
#include "dialogs/ClassSelectionDialog.h"

#include "model/SourceModule.h"
#include "diagram/DiagramView.h"
#include "document/ProjectDocument.h"
#include "foundation/StringCatalog.h"
#include "model/ClassMember.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "ui/MessageBox.h"
#include "ui/ProgramShell.h"

#include <algorithm>
#include <vector>

namespace modelyard {
namespace {

constexpr std::int32_t operationCode = 5;
constexpr std::int32_t namedTypeCode = 18;

// The option-word texts of the document's flavour, entry n for word n.
std::vector<std::uint32_t> optionTexts(const DocumentBase& document)
{
    // The position in the returned list is the option word itself, so the order matters. Flavour C
    // has two entries but skips two texts: word 0 shows 11083 and word 1 shows 11086, while for
    // flavours A and B word 1 shows 11084.
    const std::uint32_t first = ClassSelectionDialog::firstOptionText;
    if (document.isFlavourA())
        return {first, first + 1, first + 2};
    if (document.isFlavourB())
        return {first, first + 1};
    if (document.isFlavourC())
        return {first, first + 3};
    return {first};
}

// The cast is not checked at run time, so the list passed in must hold class entries.
ModelClass* classAt(ItemDataList& list, std::uint16_t position)
{
    return static_cast<ModelClass*>(list.dataAt(position));
}

// Skips null and modules already collected, so a module shared by a class and several of its
// members is handled once.
void addOnce(std::vector<SourceModule*>& modules, SourceModule* module)
{
    if (module && std::find(modules.begin(), modules.end(), module) == modules.end())
        modules.push_back(module);
}

}  // namespace

ClassSelectionDialog::ClassSelectionDialog(KitWindow* parent, DiagramView& view, ProjectDocument& document)
    : ClassSelectionDialogLayout(parent, ResId(resourceId), true), document_(document), view_(view)
{
    for (std::uint32_t id : optionTexts(document))
        listBox586.insertText(StringCatalog::kitText(id));
    if (!hasOptionWords())
        listBox586.control().disable();
    document.fillClassChoices(multiListBox603, false);
    pushButton475.enable(!view.collectMarkedObjects().empty());
    const std::int32_t listed = DocumentBase::moduleMaskListed | DocumentBase::moduleMaskExcluded;
    document.fillModuleChoices(listBox416, false, listed);
    document.fillModuleChoices(listBox7904, false, listed);

    okButton1.setClickHandler(Delegate::to<&ClassSelectionDialog::onClose>(this));
    pushButton463.setClickHandler(Delegate::to<&ClassSelectionDialog::onApply>(this));
    pushButton475.setClickHandler(Delegate::to<&ClassSelectionDialog::onSelectMarked>(this));
    multiListBox603.swapSelectHandler(Delegate::to<&ClassSelectionDialog::onSelection>(this));
    listBox586.swapSelectHandler(Delegate::to<&ClassSelectionDialog::onOptionChosen>(this));
    triStateBox587.setClickHandler(Delegate::to<&ClassSelectionDialog::onFlagClicked>(this));
    listBox416.swapSelectHandler(Delegate::to<&ClassSelectionDialog::onModuleChosen>(this));
    listBox7904.swapSelectHandler(Delegate::to<&ClassSelectionDialog::onModuleChosen>(this));
    // Brings the settings into line with the initial selection; with nothing selected they start
    // out disabled.
    updateFromSelection();
}

bool ClassSelectionDialog::hasOptionWords() const
{
    return document_.isFlavourA() || document_.isFlavourB() || document_.isFlavourC();
}

void ClassSelectionDialog::enableSettings(bool on)
{
    // Without option words the list was disabled in the constructor, and it must stay so even when
    // the other settings are enabled.
    if (hasOptionWords())
        listBox586.control().enable(on);
    triStateBox587.enable(on);
    pushButton463.enable(on);
    listBox416.control().enable(on);
    listBox7904.control().enable(on);
}

void ClassSelectionDialog::updateFromSelection()
{
    const std::uint16_t count = multiListBox603.selectedCount();
    // What is shown from here on comes from the classes and not from the user, so earlier clicks
    // no longer count.
    modulesTouched_ = flagTouched_ = 0;
    if (count == 0) {
        listBox586.clearSelection();
        optionChosen_ = 0;
        triStateBox587.setState(KitThreeStateBox::mixed);
        enableSettings(false);
        return;
    }
    ModelClass* reference = classAt(multiListBox603, multiListBox603.selectedPos(0));
    bool sameFlag = true;
    bool sameOption = true;
    bool sameDeclaration = true;
    bool sameDefinition = true;
    bool allChangeable = reference->mayChange();
    SourceModule* declaration = classModule(reference, false);
    SourceModule* definition = reference->secondModule(false);
    // The first selected class is the reference and the loop starts at the second; with a single
    // class every "same" flag therefore stays true. Words 1, 1 and 2 make sameOption false at the
    // third class, and the option list is then shown without a selection.
    for (std::uint16_t n = 1; n < count; ++n) {
        ModelClass* modelClass = classAt(multiListBox603, multiListBox603.selectedPos(n));
        sameFlag = sameFlag && modelClass->isNotGenerated() == reference->isNotGenerated();
        sameOption = sameOption && modelClass->optionWord() == reference->optionWord();
        sameDeclaration = sameDeclaration && classModule(modelClass, false) == declaration;
        sameDefinition = sameDefinition && modelClass->secondModule(false) == definition;
        allChangeable = allChangeable && modelClass->mayChange();
    }
    enableSettings(allChangeable);
    optionChosen_ = sameOption ? 1 : 0;
    optionValue_ = reference->optionWord();
    // A shared word can still lie outside the list: word 2 in a flavour B document, which has
    // entries 0 and 1, fails the range test and clears the selection.
    if (sameOption && optionValue_ >= 0 && optionValue_ < listBox586.entryCount())
        listBox586.selectPos(static_cast<std::uint16_t>(optionValue_));
    else
        listBox586.clearSelection();
    triStateBox587.setState(!sameFlag                       ? KitThreeStateBox::mixed
                            : reference->isNotGenerated()  ? KitThreeStateBox::set
                                                           : KitThreeStateBox::clear);
    // Differing modules, no module, and a module that is not in the list all end as a cleared
    // selection, which Apply reads as no choice.
    auto show = [](ItemDataList& list, bool same, SourceModule* module) {
        const std::uint16_t at = same && module ? list.indexOfData(module) : ItemDataList::npos;
        if (at == ItemDataList::npos)
            list.clearSelection();
        else
            list.selectPos(at);
    };
    show(listBox416, sameDeclaration, declaration);
    show(listBox7904, sameDefinition, definition);
}

void ClassSelectionDialog::selectMarkedClasses()
{
    for (ObjectBase* object : view_.collectMarkedObjects()) {
        const std::uint16_t at = multiListBox603.indexOfData(dynamic_cast<ModelClass*>(object));
        if (at != ItemDataList::npos)
            multiListBox603.selectPos(at);
    }
    // Recomputes the settings once, after the whole batch has been added to the selection.
    updateFromSelection();
}

// No selected entry counts as success with a null module, which tells the caller to keep the
// modules as they are.
bool ClassSelectionDialog::chosenModule(ItemDataList& list, std::int32_t helpId, SourceModule*& module)
{
    const std::uint16_t at = list.selectedPos();
    module = at == ItemDataList::npos ? nullptr : static_cast<SourceModule*>(list.dataAt(at));
    if (!module || module->mayChange())
        return true;
    ErrorBox box(programShell().mainWindow(), MessageBoxStyle::ok, StringCatalog::kitText(moduleLockedText));
    box.setHelpId(helpId);
    box.execute();
    list.control().grabFocus();
    return false;
}

void ClassSelectionDialog::applyToSelectedClasses()
{
    SourceModule* declaration = nullptr;
    SourceModule* definition = nullptr;
    // Both lists are checked before the first write, so a locked module in either one leaves all
    // the classes unchanged.
    if (!chosenModule(listBox416, declarationModuleHelp, declaration) ||
        !chosenModule(listBox7904, definitionModuleHelp, definition))
        return;
    // The list's current entry decides, and no entry means the words stay as they are. Without
    // option words the values from updateFromSelection() stand: if the classes share a word, that
    // same word is written back.
    if (hasOptionWords()) {
        const std::uint16_t at = listBox586.selectedPos();
        optionChosen_ = at != ItemDataList::npos ? 1 : 0;
        optionValue_ = static_cast<std::int16_t>(at != ItemDataList::npos ? at : 0);
    }
    const std::uint8_t flagState = triStateBox587.state();
    const bool flagChosen = flagState != KitThreeStateBox::mixed;
    const std::uint16_t count = multiListBox603.selectedCount();
    bool propagate = false;
    // The question depends on a click on the box. A box showing set or clear without a click is
    // still written to the classes below, but propagate stays false and their modules keep their
    // flags.
    if (flagTouched_ && count > 0) {
        QueryBox box(this, MessageBoxStyle::yesNo, StringCatalog::kitText(propagateText));
        box.setHelpId(propagateHelp);
        propagate = box.execute() == resultYes;
    }
    for (std::uint16_t n = 0; n < count; ++n) {
        document_.setModified(true);
        ModelClass* modelClass = classAt(multiListBox603, multiListBox603.selectedPos(n));
        if (!modelClass)
            continue;
        bool notifying = false;
        bool moved = false;
        if (flagChosen) {
            // Must come before the module loop, which reads the new value back through
            // isNotGenerated().
            modelClass->setNotGenerated(flagState == KitThreeStateBox::set);
            notifying = true;
            if (propagate) {
                std::vector<SourceModule*> modules;
                // Collects the class's own module and those of its members, since a class's code
                // can be spread over several modules.
                addOnce(modules, classModule(modelClass, true));
                for (ItemListIter it(modelClass->members()); it.valid();)
                    addOnce(modules, static_cast<ClassMember*>(it.advance())->module());
                // Modules that already match the class are passed over and so not touched: with
                // the class newly set to not generated, an excluded module is skipped and an
                // included one is switched and touched.
                for (SourceModule* module : modules) {
                    // A module the user may not change keeps its flag.
                    if (module->isExcludedFromGeneration() == modelClass->isNotGenerated() || !module->mayChange())
                        continue;
                    module->setExcludedFromGeneration(modelClass->isNotGenerated() ? 1 : 0);
                    module->touch(false);
                }
            }
        }
        if (optionChosen_) {
            modelClass->setOptionWord(optionValue_);
            notifying = true;
        }
        // One flag covers both lists, so a pick in either writes the selected entries of both. A
        // list left blank because the classes differ gives null and changes nothing.
        if (modulesTouched_ && declaration) {
            modelClass->setModule(declaration);
            moved = true;
        }
        if (modulesTouched_ && definition) {
            modelClass->setSecondModule(definition);
            moved = true;
        }
        if (declaration)
            for (ItemListIter it(modelClass->members()); it.valid();) {
                auto* member = static_cast<ClassMember*>(it.advance());
                const std::int32_t code = member->effectiveTypeCode();
                // Of the members, those with code 5 or 18 whose operationFlagC() is set take the
                // declaration module; the others keep theirs.
                if ((code == operationCode || code == namedTypeCode) && member->operationFlagC())
                    member->setModule(declaration);
            }
        // A written flag or option word gives changed(true); a move between modules alone gives
        // changed(false).
        if (notifying || moved)
            modelClass->changed(notifying);
        if (optionChosen_)
            document_.stampMemberTime();
    }
    // The dialog stays open, so a second Apply must not write the modules or ask the question
    // again without a new click.
    flagTouched_ = modulesTouched_ = 0;
}

long ClassSelectionDialog::onApply(KitWindow*)
{
    applyToSelectedClasses();
    return 1;
}

long ClassSelectionDialog::onSelectMarked(KitWindow*)
{
    selectMarkedClasses();
    return 1;
}

long ClassSelectionDialog::onSelection(void*)
{
    updateFromSelection();
    return 1;
}

long ClassSelectionDialog::onOptionChosen(void*)
{
    okButton1.enable();
    return 1;
}

long ClassSelectionDialog::onFlagClicked(KitWindow*)
{
    okButton1.enable();
    flagTouched_ = 1;
    return 1;
}

long ClassSelectionDialog::onModuleChosen(void*)
{
    modulesTouched_ = 1;
    okButton1.enable();
    return 1;
}

long ClassSelectionDialog::onClose(KitWindow*)
{
    endDialog(1);
    return 1;
}

}  // namespace modelyard
