/*
 * Fills the explorer's search dialog from two sources: the switches and history kept for the whole
 * program run, and the scope the caller hands in. The choice between all classes and one class
 * steers whether the class list and its derived switch can be used. OK writes the switches and the
 * text back to the shared memory before it ends the dialog, while the scope is read from the
 * controls whenever it is asked for.
 */
#include "views/ExplorerFilterDialog.h"

#include "document/ProjectDocument.h"
#include "model/ModelClass.h"
#include "views/ModelExplorerWindow.h"

#include <algorithm>

namespace modelyard {

ExplorerSearchMemory& ExplorerSearchMemory::instance()
{
    static ExplorerSearchMemory memory;
    return memory;
}

ExplorerFilterDialog::ExplorerFilterDialog(ModelExplorerWindow& explorer, const ExplorerSearchScope& scope,
                                           bool onSearchPage)
    : ExplorerFilterDialogLayout(&explorer, ResId(resourceId), true), explorer_(explorer)
{
    setHelpId(helpId);
    const ExplorerSearchMemory& memory = ExplorerSearchMemory::instance();
    checkBox8705.setChecked(memory.caseSensitive);
    checkBox8706.setChecked(memory.wholeWords);
    radioButton9113.setChecked(memory.namesOnly);
    radioButton9114.setChecked(!memory.namesOnly);
    radioButton9115.setChecked(scope.allClasses);
    radioButton9117.setChecked(!scope.allClasses);
    ProjectDocument& document = *explorer.document();
    // The list is filled first, as the scope's class is then selected by its qualified name among
    // the entries.
    document.fillClassChoices(listBox603, false);
    if (scope.chosenClass)
        listBox603.selectText(scope.chosenClass->qualifiedName().toKitString());
    checkBox9118.setChecked(scope.includeDerived);
    enableClassChoice(!scope.allClasses);
    // Away from a search page the box is both disabled and cleared, so reusePage() answers false
    // there.
    checkBox9119.enable(onSearchPage);
    checkBox9119.setChecked(onSearchPage);
    okButton1.setClickHandler(Delegate::to<&ExplorerFilterDialog::onOk>(this));
    radioButton9115.setClickHandler(Delegate::to<&ExplorerFilterDialog::onAllClasses>(this));
    radioButton9117.setClickHandler(Delegate::to<&ExplorerFilterDialog::onChosenClass>(this));
    for (const KitString& text : memory.history)
        comboBox8011.insertText(text);
    comboBox8011.setText(KitString());
}

void ExplorerFilterDialog::enableClassChoice(bool on)
{
    listBox603.control().enable(on);
    checkBox9118.enable(on);
}

DynString ExplorerFilterDialog::searchText() const
{
    return DynString::fromKitString(comboBox8011.text());
}

ExplorerSearchScope ExplorerFilterDialog::scope() const
{
    ExplorerSearchScope scope;
    scope.allClasses = radioButton9115.isChecked();
    scope.includeDerived = checkBox9118.isChecked();
    if (!scope.allClasses) {
        const std::uint16_t chosen = listBox603.selectedPos(0);
        auto* chosenClass = chosen == ItemDataList::npos ? nullptr : static_cast<ModelClass*>(listBox603.dataAt(chosen));
        // The entry's pointer is only looked up among the document's classes, not followed. With
        // no entry selected, or a class no longer listed, chosenClass stays unset while allClasses
        // is still false.
        if (chosenClass && explorer_.document()->classes().find(chosenClass))
            scope.chosenClass = chosenClass;
    }
    return scope;
}

long ExplorerFilterDialog::onOk(KitWindow*)
{
    const KitString text = comboBox8011.text();
    if (text.isEmpty())
        return 1;
    ExplorerSearchMemory& memory = ExplorerSearchMemory::instance();
    memory.caseSensitive = caseSensitive();
    memory.wholeWords = wholeWords();
    memory.namesOnly = namesOnly();
    // An earlier equal entry is erased before the text goes to the front: with the history "b",
    // "a", a search for "a" leaves "a", "b".
    auto same = std::find_if(memory.history.begin(), memory.history.end(),
                             [&text](const KitString& entry) { return entry.compare(text) == 0; });
    if (same != memory.history.end())
        memory.history.erase(same);
    memory.history.push_front(text);
    endDialog(1);
    return 1;
}

long ExplorerFilterDialog::onAllClasses(KitWindow*)
{
    enableClassChoice(false);
    return 1;
}

long ExplorerFilterDialog::onChosenClass(KitWindow*)
{
    enableClassChoice(true);
    return 1;
}

}  // namespace modelyard
