// New classes from lists of names, and the document's part when a class joins it.
#include "diagram/DiagramView.h"
#include "document/NameList.h"
#include "document/ProjectDocument.h"
#include "foundation/NamedCode.h"
#include "foundation/ParallelWork.h"
#include "foundation/TextFormat.h"
#include "model/ClassMember.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "model/SourceModule.h"
#include "model/ValueUnits.h"
#include "model/ViewDefinition.h"
#include "ui/MessageBox.h"
#include "ui/ProgramShell.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace modelyard {
namespace {

// Help ids of the error that a name is a class already, by command.
constexpr std::int32_t helpAtPoint = 3152;
constexpr std::int32_t helpFromList = 3153;
// The class kind that new classes from names get.
constexpr std::int32_t newClassKind = 1;
// Number units of these sections are written from the classes of their module.
constexpr std::int32_t classSectionA = 3;
constexpr std::int32_t classSectionB = 4;

NamedValue* namedKindOf(DocumentBase& document, std::int32_t value)
{
    for (ItemListIter it(document.namedKinds()); it.valid();) {
        auto* kind = static_cast<NamedValue*>(it.advance());
        if (kind->value() == value)
            return kind;
    }
    return nullptr;
}

bool holdsClassSection(SourceModule* module)
{
    for (ItemListIter it(module->units()); it.valid();) {
        auto* unit = static_cast<ModuleUnit*>(it.advance());
        if (unit->kind() != ModuleUnitKind::number)
            continue;
        const std::int32_t number = static_cast<NumberUnit*>(unit)->number();
        if (number == classSectionA || number == classSectionB)
            return true;
    }
    return false;
}

}  // namespace

void ProjectDocument::classAdded(ModelClass* modelClass, ObjectBase* view)
{
    classesAdded({modelClass}, view);
}

void ProjectDocument::classesAdded(const std::vector<ModelClass*>& added, ObjectBase* view)
{
    bool topLevel = false;
    for (ModelClass* modelClass : added) {
        if (!classes().find(modelClass))
            classes().append(modelClass);
        for (ItemListIter it(views()); it.valid();) {
            auto* definition = static_cast<ViewDefinition*>(it.advance());
            definition->addClass(modelClass, definition == view);
        }
        topLevel = topLevel || !modelClass->isNested();
    }
    // Each class by its place among the added, and the first place of each name: made
    // at the first member of a named type, since most documents have few.
    std::unordered_map<const ModelClass*, std::size_t> placeOf;
    std::unordered_map<std::string, std::size_t> firstOfName;
    std::set<std::size_t> nameLengths;
    const auto indexAdded = [&] {
        for (std::size_t place = 0; place < added.size(); ++place) {
            placeOf.emplace(added[place], place);
            const DynString name = added[place]->qualifiedName();
            if (name.length() != 0 && firstOfName.try_emplace(name.chars(), place).second)
                nameLengths.insert(name.length());
        }
    };
    // A member whose named type starts with an added class's name refers to the first
    // such class added after the member's own (a class does not take its own members).
    // Threads find the members of a named type: that walk over every member of the
    // document is most of the time, and it only reads. Taking a class changes no
    // member's type or text and removes none, so the members found stay as found.
    std::vector<ModelClass*> walked;
    if (!added.empty()) {
        walked.reserve(static_cast<std::size_t>(classes().count()));
        for (ItemListIter it(classes()); it.valid();)
            walked.push_back(static_cast<ModelClass*>(it.advance()));
    }
    std::vector<std::vector<ClassMember*>> namedTyped(walked.size());
    std::vector<std::uint8_t> found(walked.size(), 0);
    const auto findNamedTyped = [&walked, &namedTyped, &found](std::size_t at) {
        walked[at]->members().forEachItem([&](ObjectBase* item) {
            auto* member = static_cast<ClassMember*>(item);
            if (member->typeCode() == MemberTypeCode::namedType &&
                std::strchr(member->namedTypeText().chars(), '(') == nullptr)
                namedTyped[at].push_back(member);
        });
        found[at] = 1;
    };
    constexpr std::size_t classesPerThread = 500;
    runInParallel(walked.size(), classesPerThread, [&](std::size_t begin, std::size_t end) {
        for (std::size_t at = begin; at < end; ++at) {
            try {
                findNamedTyped(at);
            } catch (const std::bad_alloc&) {
                // Found again below, on this thread.
            }
        }
    });
    bool indexed = false;
    for (std::size_t at = 0; at < walked.size(); ++at) {
        if (!found[at]) {
            namedTyped[at].clear();
            findNamedTyped(at);
        }
        ModelClass* other = walked[at];
        // The class's place among the added is looked up at its first member of a
        // named type only.
        auto own = placeOf.end();
        bool ownKnown = false;
        for (ClassMember* member : namedTyped[at]) {
            const std::string_view typeText = member->namedTypeText().chars();
            if (!indexed) {
                indexAdded();
                indexed = true;
            }
            if (!ownKnown) {
                own = placeOf.find(other);
                ownKnown = true;
            }
            ModelClass* taker = nullptr;
            std::size_t takerPlace = added.size();
            for (std::size_t length : nameLengths) {
                if (length > typeText.size())
                    break;
                const auto found = firstOfName.find(std::string(typeText.substr(0, length)));
                if (found == firstOfName.end() || found->second >= takerPlace)
                    continue;
                if (own != placeOf.end() && found->second <= own->second)
                    continue;
                taker = added[found->second];
                takerPlace = found->second;
            }
            if (!taker)
                continue;
            member->setTypeCode(MemberTypeCode::classType);
            member->setReferencedClass(taker);
            member->changed(true);
        }
    }
    if (topLevel) {
        for (ItemListIter it(modules()); it.valid();) {
            auto* module = static_cast<SourceModule*>(it.advance());
            if (holdsClassSection(module))
                module->touch(true);
        }
    }
    for (ModelClass* modelClass : added) {
        updateViews(0, modelClass, nullptr);
        notifyClassChange(modelClass, false);
    }
}

bool ProjectDocument::createClassesByName(const char* names, ViewDefinition* view, std::int32_t helpId,
                                          const std::function<void(ModelClass*)>& made)
{
    bool any = false;
    for (const DynString& name : splitNameList(names)) {
        if (findClass(name.chars())) {
            ErrorBox box(programShell().mainWindow(), MessageBoxStyle::ok,
                         formatCatalogText(classExistsText, {name.chars()}).toKitString());
            box.setHelpId(helpId);
            box.execute();
            continue;
        }
        auto* modelClass = new ModelClass(this);
        modelClass->setName(name.chars());
        classAdded(modelClass, view);
        if (NamedValue* kind = namedKindOf(*this, newClassKind))
            modelClass->setAssignedItem(kind);
        showClassInViews(modelClass);
        made(modelClass);
        any = true;
    }
    return any;
}

bool ProjectDocument::addClassesFromNameListAt(DiagramView& window, Point16 point)
{
    const Point16 snapped = grid().snapPoint(point);
    ViewDefinition* placementView = window.appliedViewDefinition();
    createClassesByName(namesText().chars(), window.currentViewDefinition(), helpAtPoint, [&](ModelClass* made) {
        ViewPlacement* placement = made->placementIn(placementView);
        if (!placement) {
            placement = new ViewPlacement(placementView, 0, 0);
            made->placements().append(placement);
        }
        placement->x = snapped.getX();
        placement->y = snapped.getY();
    });
    rebuildAllWindows();
    return true;
}

bool ProjectDocument::addClassesFromNameList(DiagramView& window)
{
    createClassesByName(namesText().chars(), window.currentViewDefinition(), helpFromList,
                        [this](ModelClass*) { setModified(true); });
    return true;
}

}  // namespace modelyard
