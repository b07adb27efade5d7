#pragma once
// ExplorerPage and its three kinds (browse, search, history): one tab of a model
// explorer, a tree of rows beside two buttons above an editor; and the scope of a
// search page.

#include "foundation/DynString.h"
#include "foundation/ItemList.h"
#include "kit/KitButton.h"
#include "kit/KitString.h"
#include "model/ViewSettings.h"
#include "ui/OutlineList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace modelyard {

class EditorControl;
class ExplorerFilterDialog;
class ExplorerNode;
class KitPopupMenu;
class ModelClass;
class ModelExplorerWindow;
class SourceModule;

enum class ExplorerPageKind : std::uint16_t { browse = 1, search = 2, history = 3 };

// A context menu with the submenu of its new-page item, which the menu does not own.
struct ExplorerContextMenu {
    std::unique_ptr<KitPopupMenu> submenu;
    std::unique_ptr<KitPopupMenu> menu;
};

// The controls belong to the page, with the explorer as their parent; the list's
// rows own their nodes. Only the explorer's current page is shown.
class ExplorerPage {
public:
    static constexpr std::uint32_t applyCaption = 11024;
    static constexpr std::uint32_t resetCaption = 11025;
    static constexpr std::uint32_t applyHelp = 11026;
    static constexpr std::uint32_t resetHelp = 11027;
    static constexpr std::uint32_t editorHelp = 11031;

    ExplorerPage(ModelExplorerWindow& explorer, std::uint16_t number);
    // The rows go with their nodes first.
    virtual ~ExplorerPage();
    ExplorerPage(const ExplorerPage&) = delete;
    ExplorerPage& operator=(const ExplorerPage&) = delete;

    virtual ExplorerPageKind kind() const = 0;
    // The menu of the list's event row, built in code; none without one.
    ExplorerContextMenu buildContextMenu();
    // Shows the menu and hands the chosen command to the event row's node.
    void showContextMenu();
    void onMenuCommand(std::uint16_t id);

    void activate();
    void deactivate();

    std::uint16_t number() const { return number_; }
    OutlineList& list() { return list_; }
    KitPushButton& applyButton() { return applyButton_; }
    KitPushButton& resetButton() { return resetButton_; }
    EditorControl& editor() { return *editor_; }
    ExplorerNode* currentNode() const { return currentNode_; }
    void setCurrentNode(ExplorerNode* node) { currentNode_ = node; }
    const KitString& savedText() const { return savedText_; }
    void setSavedText(const KitString& text) { savedText_ = text; }
    ViewSettings& viewSettings() { return viewSettings_; }
    ModelExplorerWindow& explorer() const { return explorer_; }
    // The row of the node, none when no row holds it.
    OutlineItem* rowOf(const ExplorerNode* node) const;

private:
    ModelExplorerWindow& explorer_;
    OutlineList list_;
    KitPushButton applyButton_;
    KitPushButton resetButton_;
    std::unique_ptr<EditorControl> editor_;
    ExplorerNode* currentNode_ = nullptr;
    KitString savedText_;
    ViewSettings viewSettings_;
    std::uint16_t number_;
};

class ExplorerBrowsePage : public ExplorerPage {
public:
    using ExplorerPage::ExplorerPage;
    ExplorerPageKind kind() const override { return ExplorerPageKind::browse; }
};

class ExplorerHistoryPage : public ExplorerPage {
public:
    using ExplorerPage::ExplorerPage;
    ExplorerPageKind kind() const override { return ExplorerPageKind::history; }
    // The node's item as the newest entry: an entry it had moves to the top, else a
    // clone of the node is added there.
    void addEntry(ExplorerNode& node);
};

// Which classes a search looks at: all of them, or one with its nested classes and,
// when asked, its derived classes.
struct ExplorerSearchScope {
    bool allClasses = true;
    ModelClass* chosenClass = nullptr;
    bool includeDerived = false;

    // Each class once, in the order the walk meets it.
    void collectClasses(ItemList& list) const;
};

class ExplorerSearchPage : public ExplorerPage {
public:
    using ExplorerPage::ExplorerPage;
    ~ExplorerSearchPage() override;
    ExplorerPageKind kind() const override { return ExplorerPageKind::search; }

    // A search as the dialog sets it, its results below the root.
    void fill(const ExplorerFilterDialog& dialog);
    // The search itself, on the page's settings.
    void run(const DynString& searchText, bool caseSensitive, bool wholeWords, bool namesOnly,
             const ExplorerSearchScope& scope);
    // Every row below the root goes.
    void clearResults();
    // The search text in the text, by the page's switches.
    bool matches(std::string_view text) const;
    // The editor selects the first place of the search text.
    void highlightMatch();

    const DynString& searchText() const { return searchText_; }
    bool isCaseSensitive() const { return caseSensitive_; }
    bool isWholeWords() const { return wholeWords_; }
    bool isNamesOnly() const { return namesOnly_; }
    const ExplorerSearchScope& scope() const { return scope_; }

private:
    void searchClass(ModelClass* modelClass);
    void searchModule(SourceModule* module);
    void searchMembers(ModelClass* modelClass);
    void showResults();
    void emptyLists();

    DynString searchText_;
    // Upper-cased when the case is ignored.
    std::string pattern_;
    bool caseSensitive_ = false;
    bool wholeWords_ = false;
    bool namesOnly_ = true;
    ExplorerSearchScope scope_;
    // Borrowed between the start and the end of one search; empty otherwise.
    ItemList foundClasses_;
    ItemList foundMembers_;
    ItemList foundModules_;
    ItemList foundUnits_;
};

}  // namespace modelyard
