#pragma once
// The find and replace dialog over the texts of chosen classes or modules, what it
// remembers between runs, its prompt at each match, and the document's run of it.

#include "dialogs/layouts/FindDialogLayout.h"
#include "dialogs/layouts/ReplaceDialogLayout.h"
#include "model/FindDialog.h"
#include "foundation/DynString.h"
#include "foundation/ItemList.h"

#include <cstdint>
#include <vector>

namespace modelyard {

class ProjectDocument;

// What find and replace remembers for the program's lifetime: the texts searched for
// and replaced with (newest first), the names of the items chosen last, the options.
struct FindMemory {
    std::vector<DynString> findHistory;
    std::vector<DynString> replaceHistory;
    std::vector<DynString> chosenNames;
    bool findOnly = false;
    bool askEachReplacement = true;
    bool matchCase = false;
    bool wholeWord = false;
    bool scopeIsClasses = true;

    static FindMemory& instance();
    // Back to the program's start (for tests).
    void reset() { *this = FindMemory(); }
};

// Dialog 8700. OK with a find text ends it with 1 and leaves the search in
// settings() and the chosen classes or modules in chosenItems(), in list order.
class FindReplaceDialog : public FindDialogLayout {
public:
    static constexpr std::uint16_t findCombo = 8701;
    static constexpr std::uint16_t replaceCombo = 8702;

    FindReplaceDialog(KitWindow* parent, ProjectDocument& document);
    FindReplaceDialog(KitWindow* parent, ProjectDocument& document, const DynString& findText,
                      const DynString& replaceText);
    ~FindReplaceDialog() override;

    KitCheckBox& matchCaseBox() { return checkBox8703; }
    KitCheckBox& wholeWordBox() { return checkBox8704; }
    KitCheckBox& askEachBox() { return checkBox8705; }
    KitCheckBox& findOnlyBox() { return checkBox8706; }
    KitRadioButton& classesButton() { return radioButton8707; }
    KitRadioButton& modulesButton() { return radioButton569; }
    ItemDataList& itemList() { return multiListBox524; }

    const FindSettings& settings() const { return settings_; }
    // Not owning.
    ItemList& chosenItems() { return chosenItems_; }

private:
    void fill();
    void fillItems(bool classes);
    void enableByFindOnly();
    long onFindOnly(KitButton*);
    long onClasses(KitButton*);
    long onModules(KitButton*);
    long onSelectAll(KitButton*);
    long onOk(KitButton*);

    ProjectDocument& document_;
    FindSettings settings_;
    ItemList chosenItems_;
};

// Dialog 8720, the prompt at each match of one run: the item and field (as the
// frame's caption), the find text, the text with the match selected, and the answers find next, replace and replace all. The
// text may be edited only where replacing is offered.
class ReplacePromptDialog : public ReplaceDialogLayout, public FindDialog {
public:
    ReplacePromptDialog(KitWindow* parent, const FindSettings& settings);

    int promptAtMatch(const char* label, const DynString& text, FindMatch match, bool mayReplace) override;
    bool takeEditedText(DynString& text, FindMatch& selection) override;

    KitPushButton& findNextButton() { return pushButton8713; }
    KitPushButton& replaceButton() { return pushButton8714; }
    KitPushButton& replaceAllButton() { return pushButton450; }
    EditorControl& textField() { return editorField8711; }

private:
    long onAnswer(KitButton* button);

    bool editable_ = false;
};

// Command 8721: the dialog, then the run over the chosen items in order with view
// updates off and the wait state on; after a run that may replace, the status bar
// shows the count. False when the dialog was cancelled.
bool findAndReplace(ProjectDocument& document, KitWindow* parent);

// The status text after a run: the count and text 11153.
DynString replacementCountText(std::int32_t count);

}  // namespace modelyard
