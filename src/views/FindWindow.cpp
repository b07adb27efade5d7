/*
 * Searches a document's classes, members, code items, data types and definition texts by name, and
 * lists the units of the hits beside the generated text of the selected one. A search takes the
 * typed text into the field's history and hands it to findItems(), which walks the parts that the
 * scope asks for and gathers each unit once. The rows keep bare unit pointers, which may outlast
 * their units, so a pointer is looked up among the addresses of the document's present units
 * before it is used. Activation and refresh rebuild the list from the units still there. The
 * layout is computed afresh on resizing and on splitter moves.
 */
#include "views/FindWindow.h"

#include "codegen/UnitGeneration.h"
#include "foundation/SourceScanner.h"
#include "model/ModuleUnit.h"
#include "model/ValueUnits.h"
#include "document/ProjectDocument.h"
#include "editor/EditorControl.h"
#include "foundation/ItemList.h"
#include "foundation/StringCatalog.h"
#include "kit/KitScrollBar.h"
#include "model/ClassCodeItem.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/ModelClass.h"
#include "ui/BusyIndicator.h"
#include "ui/DrawingResources.h"
#include "ui/ItemListControl.h"
#include "ui/ProgramShell.h"
#include "views/GoToItem.h"
#include "views/DeferredClose.h"
#include "views/ViewShell.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace modelyard {
namespace {

constexpr std::uint32_t textScopeLabel = 1582;
constexpr std::uint32_t textSearchLabel = 1583;
constexpr std::uint32_t textSearchButton = 1584;
constexpr std::uint32_t textGroupBox = 1581;
constexpr std::uint32_t helpScopeList = 1644;
constexpr std::uint32_t helpSearchField = 1645;
constexpr std::uint32_t helpSearchButton = 1646;
constexpr std::uint32_t helpResultList = 1647;
constexpr std::uint32_t helpSplitter = 1648;
constexpr std::uint32_t helpTextView = 1649;

constexpr std::uint32_t styleList = 2057;
constexpr std::uint32_t styleUpright = 4096;
constexpr std::uint32_t styleEditor = 1;

// Shown in the text view while no row with a unit is chosen.
constexpr const char* nothingChosenText = "";
// The layout's distances are measured in this text's height.
constexpr const char* sampleText = "Xg";
constexpr Size16 initialSize(720, 520);
constexpr std::int16_t splitterWidth = 2;
// Neither pane is squeezed below this width by the splitter.
constexpr std::int16_t leastPaneWidth = 40;
constexpr std::int16_t buttonWidthInHeights = 7;
constexpr std::int16_t fieldWidthInHeights = 18;

bool isDirective(const ClassMember& member)
{
    return member.effectiveTypeCode() == MemberTypeCode::directive;
}

// The name a definition text defines: the token after the definition word, which
// must be the first token or follow a leading '#'; empty for other texts.
DynString definedName(const char* text)
{
    SourceScanner scanner(text);
    DynString token;
    // Only the leading tokens are read. With W as the definition word, "# W LIMIT 5" gives LIMIT:
    // the hash is passed over, W is checked, and the next token is the name.
    ScanTokenCode code = scanSignificantToken(token, scanner);
    if (code == ScanTokenCode::hash)
        code = scanSignificantToken(token, scanner);
    if (code != ScanTokenCode::word || std::strcmp(token.chars(), FindWindow::definitionWord) != 0)
        return DynString();
    // A text that ends right after the definition word defines nothing.
    if (scanSignificantToken(token, scanner) == ScanTokenCode::end)
        return DynString();
    return token;
}

// The layout is computed in int and narrowed here. Clamping keeps an oversized value at the edge:
// 40000 becomes 32767, where a plain cast would give -25536.
std::int16_t at16(int value)
{
    return static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
}

}  // namespace

// Texts and handlers come first, then the key router, then size and layout; the controls are shown
// once they have their places. The document is dereferenced here, although document_ is tested for
// null later on.
FindWindow::FindWindow(ProjectDocument& document, bool shown)
    : WindowBase(programShell().programProfile()),
      document_(&document),
      groupBox_(this, std::uint32_t(0)),
      scopeLabel_(this, std::uint32_t(0)),
      scopeList_(this, styleList),
      searchLabel_(this, std::uint32_t(0)),
      searchField_(this, styleList),
      searchButton_(this, std::uint32_t(0)),
      resultList_(std::make_unique<ItemListControl>(this, std::uint32_t(0))),
      splitter_(this, styleUpright),
      textView_(std::make_unique<EditorControl>(this, styleEditor))
{
    updateTitle();
    groupBox_.setText(StringCatalog::kitText(textGroupBox));
    scopeLabel_.setText(StringCatalog::kitText(textScopeLabel));
    searchLabel_.setText(StringCatalog::kitText(textSearchLabel));
    searchButton_.setText(StringCatalog::kitText(textSearchButton));
    // The catalog texts of the scopes have consecutive ids, and an entry's position is the
    // FindScope value that search() casts it to. The texts and the enumeration must therefore keep
    // the same order.
    for (std::uint16_t entry = 0; entry < scopeCount; ++entry)
        scopeList_.insertText(StringCatalog::kitText(firstScopeText + entry));
    scopeList_.control().setHelpText(StringCatalog::kitText(helpScopeList));
    searchField_.setHelpText(StringCatalog::kitText(helpSearchField));
    searchButton_.setHelpText(StringCatalog::kitText(helpSearchButton));
    resultList_->setHelpText(StringCatalog::kitText(helpResultList));
    splitter_.setHelpText(StringCatalog::kitText(helpSplitter));
    textView_->setHelpText(StringCatalog::kitText(helpTextView));
    textView_->setReadOnly(true);
    textView_->setDisplayToggle(true);
    textView_->setWordLookupHandler(goToItemHandler(*document_));

    searchButton_.setClickHandler(Delegate::to<&FindWindow::onSearchButton>(this));
    resultList_->swapSelectHandler(Delegate::to<&FindWindow::onRowSelected>(this));
    resultList_->swapDoubleClickHandler(Delegate::to<&FindWindow::onRowOpened>(this));
    splitter_.setSplitHandler(Delegate::to<&FindWindow::onSplit>(this));

    // Each label's mnemonic is announced just before the control it leads to is added, so these
    // pairs must stay together.
    keyRouter_.setPendingMnemonic(scopeLabel_);
    keyRouter_.addListWrapper(scopeList_);
    keyRouter_.setPendingMnemonic(searchLabel_);
    keyRouter_.addComboBox(searchField_);
    keyRouter_.addButton(searchButton_, true);
    keyRouter_.addItemList(*resultList_);
    keyRouter_.addTextEditor(*textView_);

    setSize(initialSize);
    // The defaults, with the splitter at 720 / 2 = 360, are set before loadPlacement() so that
    // they do not overwrite what it loads. onResize() then lays out the controls for the resulting
    // size.
    splitter_.setSplitPosition(static_cast<std::int16_t>(initialSize.getWidth() / 2));
    loadPlacement();
    onResize();
    // The controls have different types, so each pointer is cast to the common base to form one
    // list. The scope list and the result list are shown separately below.
    for (KitWindow* control : {static_cast<KitWindow*>(&groupBox_), static_cast<KitWindow*>(&scopeLabel_),
                               static_cast<KitWindow*>(&searchLabel_), static_cast<KitWindow*>(&searchField_),
                               static_cast<KitWindow*>(&searchButton_), static_cast<KitWindow*>(&splitter_),
                               static_cast<KitWindow*>(textView_.get())})
        control->show();
    scopeList_.control().show();
    resultList_->show();
    showText(DynString::fromChars(nothingChosenText));
    if (!shown)
        minimise();
    show();
}

FindWindow::~FindWindow()
{
    // Taken off first, so that no splitter move calls onResize() while the controls are being
    // destroyed.
    splitter_.setSplitHandler(Delegate());
    // The router is installed only while the flag is set, so a window destroyed while active still
    // has to take it out.
    if (activeFlag_)
        keyRouter_.uninstall();
    if (document_)
        document_->forgetFindWindow(this);
}

DocumentBase* FindWindow::shownDocument() const
{
    return document_;
}

KitString FindWindow::profileName() const
{
    return KitString("FindWindow");
}

void FindWindow::updateTitle()
{
    setTitle(StringCatalog::kitText(titleText));
}

bool FindWindow::close()
{
    // Closing is left to closeDeferred(), which also gets the step that removes this window from
    // the document's records.
    return closeDeferred(*this, closing_, document_, [this](ProjectDocument& document) { document.forgetFindWindow(this); });
}

long FindWindow::onSearchButton(KitButton*)
{
    search();
    return 1;
}

void FindWindow::search()
{
    // Old results and text go before any early return below, so an empty search leaves an empty
    // window.
    resultList_->clear();
    showText(DynString::fromChars(nothingChosenText));
    const KitString typed = searchField_.text();
    if (typed.isEmpty() || !document_)
        return;
    // The history: the text once, at the front; 20 entries at most.
    const std::uint16_t earlier = searchField_.entryPos(typed);
    // An earlier entry is removed first, so repeating a search moves its text to the front and the
    // history does not grow.
    if (earlier != ItemDataComboBox::npos)
        searchField_.removeAt(earlier);
    // Makes room before the insertion: with 20 entries the one at index 19, the last, goes, and
    // the new text brings the count back to 20.
    while (searchField_.entryCount() >= historyLimit)
        searchField_.removeAt(historyLimit - 1);
    searchField_.insertText(typed, 0);
    // The typed text is set again after the entries were removed and inserted, so the field still
    // shows it.
    searchField_.setText(typed);

    DynString text = DynString::fromChars(typed.chars());
    // A star asks for names that begin with the text before it: "ab*cd" searches for "ab" with
    // exact_ at 0, and what follows the first star is ignored.
    const char* star = std::strchr(text.chars(), '*');
    exact_ = star ? 0 : 1;
    if (star)
        text = DynString::fromChars(std::string(text.chars(), static_cast<std::size_t>(star - text.chars())).c_str());
    // Reached with a star at the very start. An empty text would fit any name as a beginning, so
    // the search ends without rows.
    if (text.length() == 0) {
        searchText_ = text;
        return;
    }
    // With no scope selected the first entry is taken. The limit below keeps the cast within the
    // scopes that exist.
    if (scopeList_.selectedPos() == ItemDataList::npos)
        scopeList_.selectPos(0);
    const auto scope = static_cast<FindScope>(std::min<std::uint16_t>(scopeList_.selectedPos(), scopeCount - 1));
    std::vector<ModuleUnit*> hits;
    if (findItems(text.chars(), exact_ != 0, scope, hits)) {
        for (ModuleUnit* unit : hits)
            addRow(*unit);
    } else {
        // This row carries no unit, so unitAt() gives null for it: selecting it shows no text and
        // opening it does nothing. checkHits() does not keep it.
        resultList_->insertRow(nullptr, StringCatalog::kitText(noHitText));
    }
    resultList_->invalidate();
}

// Stores the text and the exact switch in the window, where matchItem() reads them, and empties
// the hits before it starts. The document must be present; search() tests that before it calls.
// The hits keep the order of the walk: classes with their contents, then data types, then text
// units.
bool FindWindow::findItems(const char* text, bool exact, FindScope scope, std::vector<ModuleUnit*>& hits)
{
    BusyIndicator& busy = BusyIndicator::instance();
    busy.enterWait();
    searchText_ = DynString::fromChars(text);
    exact_ = exact ? 1 : 0;
    scope_ = scope;
    hits.clear();
    using enum FindScope;
    for (ItemListIter classes(document_->classes()); classes.valid();) {
        auto* modelClass = static_cast<ModelClass*>(classes.advance());
        // The loop's iterator is also called classes and hides the enumerator here, so this one
        // needs its full name.
        if (scope == everything || scope == FindScope::classes)
            matchItem(modelClass->name(), &modelClass->declarationUnit(), hits);
        if (scope == everything || scope == members || scope == dataTypes || scope == definitions) {
            for (ItemListIter it(modelClass->members()); it.valid();) {
                auto* member = static_cast<ClassMember*>(it.advance());
                const bool directive = isDirective(*member);
                // A directive is compared by the name it defines when the scope is everything or
                // definitions. In the members scope it is compared by its member name like any
                // other member, and in the data types scope only members with the data type code
                // are looked at.
                if (directive && (scope == everything || scope == definitions))
                    matchDefinition(member->directiveText(), &member->declarationUnit(), hits);
                else if ((scope == everything && !directive) || scope == members
                         || (scope == dataTypes && member->effectiveTypeCode() == MemberTypeCode::dataType))
                    matchItem(member->nameRef(), &member->declarationUnit(), hits);
            }
        }
        if (scope == everything || scope == codeItems)
            for (ItemListIter it(modelClass->codeItems()); it.valid();) {
                auto* item = static_cast<ClassCodeItem*>(it.advance());
                matchItem(item->name(), &item->declarationUnit(), hits);
            }
    }
    // A matching literal reports the unit of its data type, so a type with several matching
    // literals still gives one row.
    if (scope == everything || scope == dataTypes)
        for (ItemListIter types(document_->dataTypes()); types.valid();) {
            auto* dataType = static_cast<DataTypeItem*>(types.advance());
            matchItem(dataType->nameRef(), &dataType->moduleUnit(), hits);
            for (ItemListIter it(dataType->literals()); it.valid();)
                matchItem(static_cast<DataTypeLiteral*>(it.advance())->textOfEntry(), &dataType->moduleUnit(), hits);
        }
    // Of the document's own units only text units can hold a definition; the cast to TextUnit
    // rests on the kind test.
    if (scope == everything || scope == definitions)
        for (ModuleUnit* unit = document_->units().first(); unit; unit = unit->nextInDocument()) {
            if (unit->kind() == ModuleUnitKind::text)
                matchDefinition(static_cast<TextUnit*>(unit)->text(), unit, hits);
        }
    busy.leaveWait();
    return !hits.empty();
}

void FindWindow::matchItem(const DynString& name, ModuleUnit* unit, std::vector<ModuleUnit*>& hits)
{
    BusyIndicator::instance().step();
    // -1: the search text ends first (or both end together) without a difference.
    if (firstDifferenceNoCase(searchText_.chars(), name.chars()) != -1)
        return;
    // The test above accepts any name that begins with the search text, whatever its case. Equal
    // length then makes it a full match: "ab" accepts "AB" but not "Abc", while "ab*" accepts
    // both.
    if (exact_ && name.length() != searchText_.length())
        return;
    // Several names can lead to one unit, and a unit gets one row. The vector is scanned, not
    // replaced by a set, so the hits stay in the order found.
    if (std::find(hits.begin(), hits.end(), unit) == hits.end())
        hits.push_back(unit);
}

void FindWindow::matchDefinition(const DynString& text, ModuleUnit* unit, std::vector<ModuleUnit*>& hits)
{
    // A text that defines no name is left out before any comparison.
    const DynString name = definedName(text.chars());
    if (name.length() != 0)
        matchItem(name, unit, hits);
}

// Only prepares a search, with the first scope selected and the focus in the field; it does not
// start one.
void FindWindow::setSearchText(const KitString& text)
{
    searchField_.setText(text);
    scopeList_.selectPos(0);
    searchField_.grabFocus();
}

// Gives null for a row without a unit and for a unit the document no longer has. The stored
// pointer is only compared here, so a stale one is not followed. Each call gathers all units anew,
// which is why checkHits() gathers them once for all its rows.
ModuleUnit* FindWindow::unitAt(std::uint32_t row) const
{
    auto* unit = static_cast<ModuleUnit*>(resultList_->dataAt(row));
    return unit && liveUnits().contains(unit) ? unit : nullptr;
}

// Has to cover every source from which findItems() takes units: classes, members, code items, data
// types and the document's own chain. If a new source is added there but not here, its rows cannot
// be opened and vanish at the next checkHits(). Without a document the set is empty, and each row
// counts as gone.
std::unordered_set<const ModuleUnit*> FindWindow::liveUnits() const
{
    // Only addresses are gathered: a row whose unit went is never reached.
    std::unordered_set<const ModuleUnit*> units;
    if (!document_)
        return units;
    for (ItemListIter classes(document_->classes()); classes.valid();) {
        auto* modelClass = static_cast<ModelClass*>(classes.advance());
        units.insert(&modelClass->declarationUnit());
        for (ItemListIter it(modelClass->members()); it.valid();)
            units.insert(&static_cast<ClassMember*>(it.advance())->declarationUnit());
        for (ItemListIter it(modelClass->codeItems()); it.valid();)
            units.insert(&static_cast<ClassCodeItem*>(it.advance())->declarationUnit());
    }
    for (ItemListIter types(document_->dataTypes()); types.valid();)
        units.insert(&static_cast<DataTypeItem*>(types.advance())->moduleUnit());
    for (ModuleUnit* unit = document_->units().first(); unit; unit = unit->nextInDocument())
        units.insert(unit);
    return units;
}

long FindWindow::onRowSelected(void*)
{
    showSelected();
    return 1;
}

long FindWindow::onRowOpened(void*)
{
    openSelected();
    return 1;
}

void FindWindow::showSelected()
{
    // No selection and a unit that is gone are treated alike: the text view goes back to its empty
    // state.
    const ItemListControl::Index row = resultList_->selectedRow(0);
    ModuleUnit* unit = row == ItemListControl::npos ? nullptr : unitAt(row);
    if (!unit) {
        showText(DynString::fromChars(nothingChosenText));
        return;
    }
    // The unit's generated text; none for a unit that generates nothing.
    DynString text;
    generatedUnitText(*unit, text);
    showText(text);
}

void FindWindow::openSelected()
{
    const ItemListControl::Index row = resultList_->selectedRow(0);
    ModuleUnit* unit = row == ItemListControl::npos ? nullptr : unitAt(row);
    if (unit && document_)
        document_->openItem(*unit);
}

void FindWindow::showText(const DynString& text)
{
    textView_->setText(text.toKitString());
}

void FindWindow::refresh(int)
{
    checkHits();
}

// Drops the rows whose units are gone and builds the others again, so their labels and icons are
// read anew from the units. Both the living units and the selected one are determined before the
// list is cleared, since the pointers are read from its rows.
void FindWindow::checkHits()
{
    const std::unordered_set<const ModuleUnit*> live = liveUnits();
    auto liveAt = [&](ItemListControl::Index row) {
        auto* unit = static_cast<ModuleUnit*>(resultList_->dataAt(row));
        return unit && live.contains(unit) ? unit : nullptr;
    };
    const ItemListControl::Index selected = resultList_->selectedRow(0);
    ModuleUnit* remembered = selected == ItemListControl::npos ? nullptr : liveAt(selected);
    std::vector<ModuleUnit*> kept;
    for (ItemListControl::Index row = 0; row < resultList_->rowCount(); ++row)
        if (ModuleUnit* unit = liveAt(row))
            kept.push_back(unit);
    resultList_->clear();
    for (ModuleUnit* unit : kept)
        addRow(*unit);
    // The selection is restored by unit, not by row number, which may have shifted: if A goes from
    // A, B, C while C is selected, C moves from row 2 to row 1.
    if (remembered) {
        resultList_->setRowSelectedOf(remembered, true);
        showSelected();
    } else {
        showText(DynString::fromChars(nothingChosenText));
    }
    resultList_->invalidate();
}

void FindWindow::addRow(ModuleUnit& unit)
{
    // The unit's address becomes the row's data, which unitAt() and checkHits() read back and look
    // up before use.
    resultList_->insertRowWithTag(&unit, unit.label().toKitString(), &drawingResources().imageById(unit.icon()));
}

void FindWindow::onActivate()
{
    setHelpId(windowHelpId);
    WindowBase::onActivate();
    // A repeated activation ends here, so the router is not installed twice. onDeactivate() clears
    // the flag and takes the router out, which keeps the two calls paired.
    if (activeFlag_)
        return;
    activeFlag_ = 1;
    keyRouter_.install();
    if (isShown())
        viewShell().ensureMenuKind8();
    // The document may have changed while another window was active, so the rows are checked
    // before they can be used again.
    checkHits();
    searchField_.grabFocus();
}

void FindWindow::onDeactivate()
{
    if (activeFlag_) {
        activeFlag_ = 0;
        keyRouter_.uninstall();
    }
    WindowBase::onDeactivate();
}

long FindWindow::onSplit(KitSplitter*)
{
    // The whole layout is computed again, which also brings the new splitter position within its
    // limits.
    onResize();
    return 1;
}

// Everything is derived from the window size, the text height and the scroll bar width. Widths and
// heights that could drop to zero or below in a small window are held at 1 or more.
void FindWindow::onResize()
{
    if (isMinimised())
        return;
    WindowBase::onResize();
    const Size16 area = outputSizePixel();
    const int width = area.getWidth();
    const int height = area.getHeight();
    // The text height is the unit of the layout and is taken as at least 8, so the margins do not
    // vanish. A height of 16 gives margins of 8 and rows of 20.
    const int line = std::max<int>(textSize(KitString(sampleText)).getHeight(), 8);
    const int bar = KitScrollBar::standardWidth();
    const int margin = line / 2;
    const int rowHeight = line + 4;

    // The band: the scope list on the left, the search field and button on the right.
    const int listHeight = scopeCount * (line + 2) + 6;
    const int bandTop = margin;
    const int innerTop = bandTop + line + margin;
    const int bandHeight = (innerTop - bandTop) + line + margin / 2 + listHeight + margin;
    // With a width of 720 and a margin of 8 the band is 704 wide. Its inner part runs from 24 to
    // 696, which leaves two columns of (696 - 24 - 16) / 2 = 328.
    const int bandWidth = std::max(width - 2 * margin, 1);
    groupBox_.setPosSize(Point16(at16(margin), at16(bandTop)), Size16(at16(bandWidth), at16(bandHeight)));
    const int innerLeft = margin * 3;
    const int innerRight = margin + bandWidth - margin * 2;
    const int columnWidth = std::max((innerRight - innerLeft - margin * 2) / 2, 1);
    scopeLabel_.setPosSize(Point16(at16(innerLeft), at16(innerTop)), Size16(at16(columnWidth), at16(line)));
    scopeList_.control().setPosSize(Point16(at16(innerLeft), at16(innerTop + line + margin / 2)),
                                    Size16(at16(columnWidth), at16(listHeight)));
    const int rightLeft = innerLeft + columnWidth + margin * 2;
    // The field fills its column up to 18 text heights. With the numbers above, 328 are free but
    // 16 * 18 = 288 is the limit.
    const int fieldWidth = std::min(std::max(innerRight - rightLeft, 1), line * fieldWidthInHeights);
    searchLabel_.setPosSize(Point16(at16(rightLeft), at16(innerTop)), Size16(at16(fieldWidth), at16(line)));
    searchField_.setPosSize(Point16(at16(rightLeft), at16(innerTop + line + margin / 2)),
                            Size16(at16(fieldWidth), at16(rowHeight + 4)));
    searchButton_.setPosSize(Point16(at16(rightLeft), at16(innerTop + line + margin / 2 + rowHeight + 4 + margin)),
                             Size16(at16(line * buttonWidthInHeights), at16(rowHeight + 4)));

    // The lower part: the list, the splitter, the text view.
    const int lowerTop = bandTop + bandHeight + margin;
    const int lowerHeight = std::max(height - lowerTop - margin, 1);
    const int lowerLeft = margin;
    const int lowerRight = width - margin;
    const int lowest = lowerLeft + bar + leastPaneWidth;
    // In a narrow window the right limit would fall below the left one. It is raised to it,
    // because std::clamp requires ordered limits.
    const int highest = std::max(lowerRight - leastPaneWidth, lowest);
    const int split = std::clamp<int>(splitter_.splitPosition(), lowest, highest);
    // The area is wider than the range by the splitter's own width, so that its left edge can
    // reach the right limit. Limits of 64 and 672 give 672 - 64 + 2 = 610.
    splitter_.setDragArea(Rect16::fromPosSize(Point16(at16(lowest), at16(lowerTop)),
                                              Size16(at16(highest - lowest + splitterWidth), at16(lowerHeight))));
    splitter_.setPosSize(Point16(at16(split), at16(lowerTop)), Size16(splitterWidth, at16(lowerHeight)));
    // The list's scroll bars stand outside it, at its right and bottom edges.
    resultList_->setPosSize(Point16(at16(lowerLeft), at16(lowerTop)),
                            Size16(at16(std::max(split - lowerLeft - bar, 1)), at16(std::max(lowerHeight - bar, 1))));
    // The text view starts right after the splitter and takes the rest of the width: a split at
    // 360 puts it at 362, and a right edge of 712 leaves it 350.
    const int viewLeft = split + splitterWidth;
    textView_->setPosSize(Point16(at16(viewLeft), at16(lowerTop)),
                          Size16(at16(std::max(lowerRight - viewLeft, 1)), at16(lowerHeight)));
}

}  // namespace modelyard
