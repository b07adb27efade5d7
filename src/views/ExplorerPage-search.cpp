// The search of a search page: the classes, members, modules and units whose names or
// texts hold the search text, shown in a tree below the page's root.
#include "views/ExplorerFilterDialog.h"
#include "views/ExplorerNode.h"
#include "views/ExplorerPage.h"
#include "views/ModelExplorerWindow.h"

#include "document/ProjectDocument.h"
#include "editor/EditorControl.h"
#include "editor/SearchState.h"
#include "model/BaseClassRef.h"
#include "model/ClassMember.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "model/ModuleUnit.h"
#include "model/SourceModule.h"
#include "ui/BusyIndicator.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string_view>
#include <vector>

namespace modelyard {
namespace {

bool isWordChar(char c)
{
    // std::isalnum is undefined for negative values other than EOF, and a plain char above 127 may
    // be negative, so the byte is cast first.
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) != 0 || c == '_';
}

// Works byte by byte, so the length stays the same. run() folds the search text with it and
// matches() folds each text it looks at; both sides must go through the same folding for a search
// without case to hit.
std::string upperCased(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Units whose text is searched by name: statements, texts, numbers and code items.
bool isNamedUnit(ModuleUnitKind kind)
{
    switch (kind) {
    case ModuleUnitKind::text:
    case ModuleUnitKind::statement:
    case ModuleUnitKind::number:
    case ModuleUnitKind::codeItemDefinition:
    case ModuleUnitKind::codeItemDeclaration: return true;
    default: return false;
    }
}

// Keeps the found lists free of duplicates: searchClass() may add a class for its own text and
// searchMembers() may add it again for a member.
void appendOnce(ItemList& list, ObjectBase* item)
{
    if (!list.find(item))
        list.append(item);
}

// Walks depth first: the class, then its derived classes, then its nested ones. For A with derived
// B and nested N the list becomes A, B, N, with classes nested in B standing before N. The flag is
// handed on to nested classes, so their derived classes come too.
void collectScopeClass(ModelClass* modelClass, bool includeDerived, ItemList& list)
{
    // The list is also the record of visited classes, and a class is appended before the walk goes
    // deeper. A class reached by two paths is therefore taken once, and a cycle of references ends
    // here. A null class adds nothing.
    if (!modelClass || list.find(modelClass))
        return;
    list.append(modelClass);
    if (includeDerived)
        for (ItemListIter it(modelClass->derivedRefs()); it.valid();)
            collectScopeClass(static_cast<BaseClassRef*>(it.advance())->targetClass(), true, list);
    for (ItemListIter it(modelClass->members()); it.valid();) {
        auto* member = static_cast<ClassMember*>(it.advance());
        if (member->effectiveTypeCode() == MemberTypeCode::nestedClass)
            collectScopeClass(member->nestedClass(), includeDerived, list);
    }
}

std::vector<ObjectBase*> itemsOf(ItemList& list)
{
    std::vector<ObjectBase*> items;
    items.reserve(static_cast<std::size_t>(list.count()));
    for (ItemListIter it(list); it.valid();)
        items.push_back(it.advance());
    return items;
}

}  // namespace

void ExplorerSearchScope::collectClasses(ItemList& list) const
{
    // Without a chosen class the list stays empty, and a search limited to one class then finds
    // nothing.
    collectScopeClass(chosenClass, includeDerived, list);
}

ExplorerSearchPage::~ExplorerSearchPage()
{
    emptyLists();
}

// The found items are borrowed, so the lists let go of them. run() calls this before and after a
// search, which leaves no model pointers here between searches.
void ExplorerSearchPage::emptyLists()
{
    foundClasses_.detachAll();
    foundMembers_.detachAll();
    foundModules_.detachAll();
    foundUnits_.detachAll();
}

// The root row stays, because showResults() hangs its folders below it. run() only adds rows, so
// the results of an earlier search remain until this is called.
void ExplorerSearchPage::clearResults()
{
    if (OutlineItem* root = list().itemAt(0))
        list().removeDescendants(root, true);
}

void ExplorerSearchPage::fill(const ExplorerFilterDialog& dialog)
{
    run(dialog.searchText(), dialog.caseSensitive(), dialog.wholeWords(), dialog.namesOnly(), dialog.scope());
}

void ExplorerSearchPage::run(const DynString& searchText, bool caseSensitive, bool wholeWords, bool namesOnly,
                             const ExplorerSearchScope& scope)
{
    BusyIndicator& busy = BusyIndicator::instance();
    busy.enterWait();
    searchText_ = searchText;
    caseSensitive_ = caseSensitive;
    wholeWords_ = wholeWords;
    namesOnly_ = namesOnly;
    // The pattern and the switches must be set before the first class is looked at: matches()
    // reads them from the page and does not take them as arguments.
    pattern_ = caseSensitive ? std::string(searchText.chars()) : upperCased(searchText.chars());
    scope_ = scope;
    emptyLists();
    ProjectDocument& document = *explorer().document();
    // Modules are looked at only when the scope is all classes; a chosen class limits the search
    // to classes and their members.
    if (scope.allClasses) {
        for (ItemListIter it(document.classes()); it.valid();)
            searchClass(static_cast<ModelClass*>(it.advance()));
        for (ItemListIter it(document.modules()); it.valid();)
            searchModule(static_cast<SourceModule*>(it.advance()));
    } else {
        ItemList classes;
        scope.collectClasses(classes);
        for (ItemListIter it(classes); it.valid();)
            searchClass(static_cast<ModelClass*>(it.advance()));
        classes.detachAll();
    }
    // The nodes are built from the found lists, so the lists may be emptied only after the rows
    // stand.
    showResults();
    emptyLists();
    busy.leaveWait();
}

bool ExplorerSearchPage::matches(std::string_view text) const
{
    // std::string::find reports an empty pattern at position 0 of any text, so without this test
    // an empty search would hit everything.
    if (pattern_.empty())
        return false;
    const std::string t = caseSensitive_ ? std::string(text) : upperCased(std::string(text));
    // Tries each place of the pattern until one passes the whole-word test. With pattern CAT in
    // "CONCAT CAT" the hit at 3 follows the N and is passed over; the next, at 7, follows a space
    // and ends at 10, the length of the text, so it counts.
    for (std::size_t position = t.find(pattern_); position != std::string::npos;
         position = t.find(pattern_, position + 1)) {
        if (!wholeWords_)
            return true;
        if (position > 0 && isWordChar(t[position - 1]))
            continue;
        const std::size_t end = position + pattern_.size();
        if (end >= t.size() || !isWordChar(t[end]))
            return true;
    }
    return false;
}

void ExplorerSearchPage::searchClass(ModelClass* modelClass)
{
    const DynString text = namesOnly_ ? modelClass->name() : explorerUnitText(modelClass->declarationUnit());
    const bool found = matches(text.chars());
    if (found)
        appendOnce(foundClasses_, modelClass);
    // A member's declaration is part of its class's: only a matching class has one
    // to show; a member's name is looked at in every class.
    if (found || namesOnly_)
        searchMembers(modelClass);
}

// A matching member brings its class into the results even if the class's own name did not match,
// because a member is only shown below the row of its class.
void ExplorerSearchPage::searchMembers(ModelClass* modelClass)
{
    bool any = false;
    for (ItemListIter it(modelClass->members()); it.valid();) {
        auto* member = static_cast<ClassMember*>(it.advance());
        const DynString text = namesOnly_ ? member->nameRef() : explorerMemberText(*member);
        if (matches(text.chars())) {
            appendOnce(foundMembers_, member);
            any = true;
        }
    }
    if (any)
        appendOnce(foundClasses_, modelClass);
}

void ExplorerSearchPage::searchModule(SourceModule* module)
{
    bool any = false;
    for (ItemListIter it(module->units()); it.valid();) {
        auto* unit = static_cast<ModuleUnit*>(it.advance());
        // In names mode units of other kinds are skipped. The kinds that remain are still compared
        // by their whole unit text, as in the other mode.
        if (namesOnly_ && !isNamedUnit(unit->kind()))
            continue;
        if (matches(explorerUnitText(*unit).chars())) {
            appendOnce(foundUnits_, unit);
            any = true;
        }
    }
    if (any)
        appendOnce(foundModules_, module);
}

void ExplorerSearchPage::showResults()
{
    OutlineList& list = this->list();
    OutlineItem* root = list.itemAt(0);
    if (!root)
        return;
    ModelExplorerWindow& window = explorer();
    auto addFolder = [&](ExplorerNodeKind kind) {
        list.setExpanded(root, true);
        window.addNodeLast(list, root, new DocumentLevelNode(window, kind));
        // The new folder is the root's last child and has no children yet, so it is the last row.
        // This holds for the second folder too, as it is added after the first one has been
        // filled.
        OutlineItem* folder = list.itemAt(list.rowCount() - 1);
        list.setExpanded(folder, true);
        return folder;
    };
    // Children under each row in the order found, the rows themselves in text order.
    auto addBelow = [&](OutlineItem* folder, const std::vector<ExplorerNode*>& parents,
                        const std::map<ObjectBase*, std::vector<ExplorerNode*>>& children) {
        for (OutlineItem* row : window.addNodesSorted(list, folder, parents)) {
            // The rows come back sorted, not in the order of the parents vector, so the children
            // are looked up by the item of the row's node and not by position.
            auto found = children.find(static_cast<ExplorerNode*>(row->object())->item());
            if (found == children.end())
                continue;
            window.addNodesLast(list, row, found->second);
            list.setExpanded(row, true);
        }
    };
    if (foundClasses_.count() > 0) {
        OutlineItem* folder = addFolder(ExplorerNodeKind::classesFolder);
        std::vector<ExplorerNode*> classes;
        for (ObjectBase* item : itemsOf(foundClasses_))
            classes.push_back(new ClassNode(window, static_cast<ModelClass*>(item)));
        // Grouped by owner, because addBelow() hands a member node to the tree only through the
        // row of its class.
        std::map<ObjectBase*, std::vector<ExplorerNode*>> members;
        for (ObjectBase* item : itemsOf(foundMembers_)) {
            auto* member = static_cast<ClassMember*>(item);
            members[member->ownerClass()].push_back(new MemberNode(window, member));
        }
        addBelow(folder, classes, members);
    }
    if (foundModules_.count() > 0) {
        OutlineItem* folder = addFolder(ExplorerNodeKind::modulesFolder);
        std::vector<ExplorerNode*> modules;
        for (ObjectBase* item : itemsOf(foundModules_))
            modules.push_back(new ModuleNode(window, static_cast<SourceModule*>(item)));
        std::map<ObjectBase*, std::vector<ExplorerNode*>> units;
        for (ObjectBase* item : itemsOf(foundUnits_)) {
            auto* unit = static_cast<ModuleUnit*>(item);
            units[unit->module()].push_back(new UnitNode(window, unit));
        }
        addBelow(folder, modules, units);
    }
    list.invalidate();
}

void ExplorerSearchPage::highlightMatch()
{
    if (searchText_.length() == 0)
        return;
    // The editor gets the search text as it was typed, not the folded pattern_, and is told by an
    // option to ignore case.
    std::uint32_t options = SearchOption::fromStart;
    if (!caseSensitive_)
        options |= SearchOption::ignoreCase;
    editor().host().search(searchText_.toKitString(), options);
}

}  // namespace modelyard
