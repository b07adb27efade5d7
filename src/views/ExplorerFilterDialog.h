#pragma once
// ExplorerFilterDialog: the model explorer's search dialog, with the search texts
// and the three switches it keeps for the whole program.

#include "dialogs/layouts/ExplorerFilterDialogLayout.h"
#include "foundation/DynString.h"
#include "views/ExplorerPage.h"

#include <deque>

namespace modelyard {

class KitWindow;
class ModelExplorerWindow;

// The earlier search texts, newest first, and the switches OK leaves, shared by every
// explorer of the program run.
struct ExplorerSearchMemory {
    std::deque<KitString> history;
    bool caseSensitive = false;
    bool wholeWords = false;
    bool namesOnly = true;

    static ExplorerSearchMemory& instance();
};

// OK with an empty text does nothing; otherwise the switches are kept, the text goes
// to the front of the history (once) and the dialog ends with 1.
class ExplorerFilterDialog : public ExplorerFilterDialogLayout {
public:
    static constexpr std::int32_t helpId = 131;

    ExplorerFilterDialog(ModelExplorerWindow& explorer, const ExplorerSearchScope& scope, bool onSearchPage);

    DynString searchText() const;
    bool caseSensitive() const { return checkBox8705.isChecked(); }
    bool wholeWords() const { return checkBox8706.isChecked(); }
    bool namesOnly() const { return radioButton9113.isChecked(); }
    // The class of the chosen entry, when it is still the document's; none without
    // one.
    ExplorerSearchScope scope() const;
    bool reusePage() const { return checkBox9119.isChecked(); }

private:
    long onOk(KitWindow*);
    long onAllClasses(KitWindow*);
    long onChosenClass(KitWindow*);
    void enableClassChoice(bool on);

    ModelExplorerWindow& explorer_;
};

}  // namespace modelyard
