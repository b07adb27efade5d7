#pragma once
// FindWindow: the window that finds a project document's model items by name.

#include "document/ProjectDocumentWindow.h"
#include "foundation/DynString.h"
#include "kit/KitButton.h"
#include "kit/KitSplitter.h"
#include "kit/KitStaticControl.h"
#include "ui/FormKeyRouter.h"
#include "ui/ItemDataList.h"
#include "ui/WindowBase.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace modelyard {

class EditorControl;
class ItemListControl;
class ModuleUnit;
class ProjectDocument;

// The entry of the scope list: which names a search compares.
enum class FindScope : std::uint16_t {
    // All of the others, except that directive members match only by what they define.
    everything = 0,
    classes = 1,
    members = 2,
    // Members that declare a data type, the document's data types and their literals.
    dataTypes = 3,
    codeItems = 4,
    // The names that directive members and text units define.
    definitions = 5,
};

// A document has at most one (showFindWindow, goToItem). The user
// types a name, optionally ending in '*', picks a scope and searches; every hit is
// a module unit, listed with its image and label, its preview text shown beside
// the list, its item opened on a double click. The 20 texts searched last stay in
// the search field, newest first. Each activation drops the hits whose item left
// the model, and no row's unit is reached before it is found in the model again,
// so that no row outlives its item.
class FindWindow : public WindowBase, public ProjectDocumentWindow {
public:
    static constexpr std::uint32_t titleText = 2049;
    static constexpr std::uint32_t noHitText = 1585;
    static constexpr std::uint32_t firstScopeText = 1586;
    static constexpr std::uint16_t scopeCount = 6;
    static constexpr std::uint16_t historyLimit = 20;
    static constexpr std::int32_t windowHelpId = 85;
    // The word a definition text starts with (after an optional '#'), the name
    // defined being the token after it.
    static constexpr const char* definitionWord = "define";

    // Not shown, the window starts minimised (made for going to an item).
    FindWindow(ProjectDocument& document, bool shown);
    // Leaves the document, which then has no find window.
    ~FindWindow() override;
    FindWindow(const FindWindow&) = delete;
    FindWindow& operator=(const FindWindow&) = delete;

    // The search itself, in the busy indicator's wait state: the units of the
    // names that match, each once, in the order found; true when there is one.
    // Exact: the name equals the text but for letter case; otherwise it starts so.
    bool findItems(const char* text, bool exact, FindScope scope, std::vector<ModuleUnit*>& hits);
    // The search button: the text goes to the front of the history, then the rows
    // of the hits, or one row without a unit that says there is none.
    void search();
    // The field takes the text, the scope becomes "everything", the field the focus.
    void setSearchText(const KitString& text);
    void updateTitle() override;
    // The unit of a row, none for the row that says nothing was found.
    ModuleUnit* unitAt(std::uint32_t row) const;

    ProjectDocument* document() const { return document_; }
    const DynString& searchText() const { return searchText_; }
    bool isExact() const { return exact_ != 0; }
    FindScope scope() const { return scope_; }

    ItemDataList& scopeList() { return scopeList_; }
    ItemDataComboBox& searchField() { return searchField_; }
    KitPushButton& searchButton() { return searchButton_; }
    ItemListControl& resultList() { return *resultList_; }
    KitSplitter& splitter() { return splitter_; }
    EditorControl& textView() { return *textView_; }
    const FormKeyRouter& keyRouter() const { return keyRouter_; }

    KitString profileName() const override;
    DocumentBase* shownDocument() const override;
    // Hides the window and leaves the document at once; the window goes once the
    // close request is over.
    bool close() override;
    void onActivate() override;
    void onDeactivate() override;
    void onResize() override;

    // Never kept in the layout file; a refresh checks the hits again.
    std::int32_t layoutKind() const override { return -1; }
    const KitTopWindow& frame() const override { return *this; }
    void refresh(int mode) override;
    void writeLayout(WindowLayoutWriter&) const override {}

private:
    long onSearchButton(KitButton*);
    long onRowSelected(void*);
    long onRowOpened(void*);
    long onSplit(KitSplitter*);
    void showSelected();
    void openSelected();
    void matchItem(const DynString& name, ModuleUnit* unit, std::vector<ModuleUnit*>& hits);
    void matchDefinition(const DynString& text, ModuleUnit* unit, std::vector<ModuleUnit*>& hits);
    // Only the rows whose unit still belongs to the model stay.
    void checkHits();
    // The units of the document's model items and its module units as they are now.
    std::unordered_set<const ModuleUnit*> liveUnits() const;
    void addRow(ModuleUnit& unit);
    void showText(const DynString& text);

    ProjectDocument* document_;
    KitGroupBox groupBox_;
    KitLabel scopeLabel_;
    ItemDataList scopeList_;
    KitLabel searchLabel_;
    ItemDataComboBox searchField_;
    KitPushButton searchButton_;
    std::unique_ptr<ItemListControl> resultList_;
    KitSplitter splitter_;
    std::unique_ptr<EditorControl> textView_;
    FormKeyRouter keyRouter_;
    DynString searchText_;
    std::uint8_t exact_ = 1;
    FindScope scope_ = FindScope::everything;
    bool closing_ = false;
};

}  // namespace modelyard
