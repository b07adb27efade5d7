// The statistics of a document: collecting them over a scope of classes, and the
// table they are shown in.
#include "document/ModelStatistics.h"

#include "model/SourceModule.h"
#include "kit/KitWindow.h"
#include "diagram/DiagramView.h"
#include "document/ProjectDocument.h"
#include "foundation/FailedCheck.h"
#include "foundation/StringCatalog.h"
#include "model/ClassCodeItem.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/ModelClass.h"
#include "model/Relation.h"
#include "model/ViewDefinition.h"
#include "ui/TextTable.h"
#include "ui/BusyIndicator.h"

#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

namespace modelyard {
namespace {

constexpr std::uint32_t textCollecting = 2091;
// The four header cells take consecutive texts from here: 2004 for the row captions, then 2005,
// 2006 and 2007 for the value columns.
constexpr std::uint32_t firstCaptionText = 2004;
// Row ids double as text ids. An id outside this range gets a blank row, and the id chain in
// statisticsTable relies on both bounds.
constexpr std::uint32_t firstRowId = 2008;
constexpr std::uint32_t lastRowId = 2041;
// The visibility parts of a member block, as they are shown: 1, 2, 0, then unset.
constexpr std::array<std::uint32_t, 4> visibilityTexts = {2001, 2002, 2003, 11236};
constexpr const char* partSeparator = "; ";
// Header cells get the even values 200, 202, 204 and 206, body cells the odd ones 201, 203, 205
// and 207, so header and body cells of a column differ by one.
constexpr std::int32_t captionValue = 200;
constexpr std::int32_t rowCaptionValue = 201;
// The cells of the other, the not-generated and the all column.
constexpr std::array<std::int32_t, 3> cellValues = {203, 205, 207};

constexpr std::uint32_t dataTypeCode = 17;

// The part of a member block that a visibility counts in: 1, 2, 0, 3 as parts 1 to 4.
std::size_t visibilityPart(std::int32_t visibility)
{
    // The order must stay in step with visibilityTexts, where entry part - 1 labels the part:
    // visibility 0 gives part 3 and so text 2003. Every value but 0, 1 and 2 lands in part 4, so
    // no member drops out of the split.
    switch (visibility) {
    case 1: return 1;
    case 2: return 2;
    case 0: return 3;
    default: return 4;
    }
}

// An item without a module counts as generated.
bool excluded(SourceModule* module)
{
    return module && module->isExcludedFromGeneration();
}

// A missing type adds to neither form, so enumerations and aliases together can stay below the
// total of data types. Any form other than enumeration counts as an alias.
void countDataTypeForm(ModelStatistics& statistics, const DataTypeItem* type, bool notGeneratedPart)
{
    if (!type)
        return;
    (type->form() == DataTypeForm::enumeration ? statistics.enumerations : statistics.aliases).count(notGeneratedPart);
}

std::string number(std::int32_t value)
{
    return std::to_string(value);
}

std::string average(float value)
{
    // Negative stands for "nothing to divide by" and becomes an empty text, which blockTexts tests
    // for; zero is a real average and prints as 0.00.
    if (value < 0)
        return std::string();
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

// The column values of a triple: other, not generated, all.
template <class Triple>
auto columnsOf(const Triple& triple)
{
    // This order has to match cellValues and the header texts, since the column index alone ties
    // them together.
    return std::array{triple.other, triple.notGenerated, triple.all};
}

// Builds one cell per column from a member block: the unlabelled total of part 0, then each
// visibility part with its label. Counts of 5 in total, split 2, 1, 2 and 0, read "5; 2 a; 1 b; 2
// c; 0 d", with a to d standing for the four visibility texts. The block may have at most five
// parts, because there are four labels.
template <class Block, class Format>
std::array<std::string, 3> blockTexts(const Block& parts, Format format)
{
    std::array<std::string, 3> texts;
    for (std::size_t column = 0; column < 3; ++column) {
        texts[column] = format(columnsOf(parts[0])[column]);
        // An average without classes to divide by leaves the whole cell empty.
        if (texts[column].empty())
            continue;
        for (std::size_t part = 1; part < parts.size(); ++part) {
            texts[column] += partSeparator;
            texts[column] += format(columnsOf(parts[part])[column]);
            texts[column] += ' ';
            texts[column] += StringCatalog::text(visibilityTexts[part - 1]).chars();
        }
    }
    return texts;
}

template <class Triple, class Format>
std::array<std::string, 3> tripleTexts(const Triple& triple, Format format)
{
    const auto columns = columnsOf(triple);
    return {format(columns[0]), format(columns[1]), format(columns[2])};
}

// Finds the plain count behind a row id. Null means that the row shows an average or a member
// block, which statisticsTable then picks itself. The pointer refers into the passed statistics
// and lives no longer than they do.
const StatisticsTriple* countRow(const ModelStatistics& s, std::uint32_t id)
{
    switch (id) {
    case 2008: return &s.dataTypes;
    case 2009: return &s.enumerations;
    case 2010: return &s.aliases;
    case 2011: return &s.memberDataTypes;
    case 2012: return &s.freeDataTypes;
    case 2013: return &s.classes;
    case 2014: return &s.nestedClasses;
    case 2015: return &s.outerClasses;
    case 2016: return &s.markedClasses;
    case 2017: return &s.unplacedClasses;
    case 2018: return &s.views;
    case 2034: return &s.relations;
    case 2035: return &s.relationsOfKind[0];
    case 2036: return &s.relationsOfKind[1];
    case 2037: return &s.relationsOfKind[2];
    case 2038: return &s.codeItems;
    case 2039: return &s.modules;
    case 2040: return &s.moduleUnits;
    default: return nullptr;
    }
}

// Begins a long operation unless one runs already, and ends what it began.
class StatisticsRun {
public:
    // When an outer operation is already running, its indicator is left open at the end, yet step
    // still advances it.
    explicit StatisticsRun(KitWindow* owner) : busy_(BusyIndicator::instance()), began_(!busy_.isActive())
    {
        if (began_)
            busy_.begin(owner, StringCatalog::kitText(textCollecting), 0, nullptr);
    }
    ~StatisticsRun()
    {
        if (began_)
            busy_.end();
    }
    // A copy would end the same operation a second time.
    StatisticsRun(const StatisticsRun&) = delete;
    StatisticsRun& operator=(const StatisticsRun&) = delete;

    void step() { busy_.step(); }

private:
    // Must stay declared before began_, whose initializer already asks this reference whether an
    // operation is active.
    BusyIndicator& busy_;
    bool began_;
};

}  // namespace

// Sorts a type code from 0 to 25 into a member group; codes without a case of their own, such as
// 3, are attributes. For a code outside the range the result is false and group stays untouched,
// so the caller must not read it.
bool memberGroupOf(std::int32_t typeCode, MemberGroup& group)
{
    if (typeCode < 0 || typeCode > 25)
        return false;
    switch (typeCode) {
    case 5: group = MemberGroup::operations; break;
    case 17: group = MemberGroup::dataTypes; break;
    case 25: group = MemberGroup::nested; break;
    case 21: group = MemberGroup::comments; break;
    case 7:
    case 18:
    case 19:
    case 20:
    case 22:
    case 23:
    case 24: group = MemberGroup::directives; break;
    default: group = MemberGroup::attributes; break;
    }
    return true;
}

void AverageTriple::divide(const StatisticsTriple& counts, const StatisticsTriple& divisors)
{
    // Each column is divided by its own divisor, so the averages don't add up across columns: 10
    // members in 4 classes give 2.50 overall, while 2 in the 1 not-generated class give 2.00 and 8
    // in the other 3 give 2.67. The casts keep the fraction, and a zero divisor yields none.
    all = divisors.all ? static_cast<float>(counts.all) / static_cast<float>(divisors.all) : none;
    notGenerated = divisors.notGenerated ? static_cast<float>(counts.notGenerated) / static_cast<float>(divisors.notGenerated)
                                         : none;
    other = divisors.other ? static_cast<float>(counts.other) / static_cast<float>(divisors.other) : none;
}

// Counts in dependency order: scope classes first, then members, data types and classes, and each
// average after its counts and divisors are complete. The scope narrows classes, members,
// relations and the classes counted per view; free data types, views and modules are counted for
// the whole document. False leaves the statistics freshly reset.
bool ProjectDocument::collectStatistics(ModelStatistics& statistics, StatisticsScope scope, DiagramView* view)
{
    statistics = ModelStatistics();
    if ((scope != StatisticsScope::document && !view) ||
        (scope == StatisticsScope::view && !view->currentViewDefinition())) {
        MODELYARD_FAILED_CHECK();
        return false;
    }
    StatisticsRun run(dynamic_cast<KitWindow*>(view));

    std::vector<ModelClass*> scopeClasses;
    // The set rejects repeats and answers scope questions for views and relations; the vector
    // keeps the order of collection.
    std::unordered_set<const ObjectBase*> inScope;
    auto take = [&](ObjectBase* object) {
        // The cast also drops null and marked objects that are not classes.
        if (auto* modelClass = dynamic_cast<ModelClass*>(object); modelClass && inScope.insert(modelClass).second)
            scopeClasses.push_back(modelClass);
    };
    if (scope == StatisticsScope::marked) {
        for (ObjectBase* object : view->collectMarkedObjects())
            take(object);
    } else {
        ItemList& list = scope == StatisticsScope::view ? view->currentViewDefinition()->classList() : classes();
        for (ItemListIter it(list); it.valid();)
            take(it.advance());
    }

    // Members, and the data types the members own.
    std::vector<const ClassMember*> typeMembers;
    for (ModelClass* modelClass : scopeClasses) {
        run.step();
        const bool flag = modelClass->isNotGenerated();
        for (ItemListIter it(modelClass->members()); it.valid();) {
            auto* member = static_cast<ClassMember*>(it.advance());
            const std::size_t part = visibilityPart(member->visibility());
            // Block 0 takes every member, and the block of its group takes it as well. An
            // operation of visibility 1 therefore raises four counters: parts 0 and 1 in both
            // blocks.
            std::vector<MemberCountBlock*> blocks = {&statistics.members[0]};
            MemberGroup group;
            if (memberGroupOf(member->effectiveTypeCode(), group))
                blocks.push_back(&statistics.members[static_cast<std::size_t>(group)]);
            for (MemberCountBlock* block : blocks) {
                block->counts[0].count(flag);
                block->counts[part].count(flag);
            }
            // This tests the member's own type code, whereas the grouping above uses the effective
            // one.
            if (member->typeCode() == dataTypeCode)
                typeMembers.push_back(member);
        }
    }
    for (ItemListIter it(dataTypes()); it.valid();) {
        run.step();
        auto* type = static_cast<DataTypeItem*>(it.advance());
        const bool flag = excluded(type->module());
        statistics.freeDataTypes.count(flag);
        countDataTypeForm(statistics, type, flag);
    }
    for (const ClassMember* member : typeMembers) {
        // A type owned by a member follows the owner class, unlike a free type, which follows its
        // module. Without an owner class it counts as generated.
        const bool flag = member->ownerClass() && member->ownerClass()->isNotGenerated();
        statistics.memberDataTypes.count(flag);
        countDataTypeForm(statistics, member->typeItem(), flag);
    }
    // Both loops above must have finished, as these sums are not updated later.
    statistics.dataTypes.all = statistics.memberDataTypes.all + statistics.freeDataTypes.all;
    statistics.dataTypes.notGenerated = statistics.memberDataTypes.notGenerated + statistics.freeDataTypes.notGenerated;
    statistics.dataTypes.other = statistics.memberDataTypes.other + statistics.freeDataTypes.other;

    // The classes themselves and their code items.
    for (ModelClass* modelClass : scopeClasses) {
        run.step();
        const bool flag = modelClass->isNotGenerated();
        statistics.classes.count(flag);
        (modelClass->isNested() ? statistics.nestedClasses : statistics.outerClasses).count(flag);
        // The flag is updated before hasMarker is asked.
        modelClass->updateMarkerFlag();
        if (modelClass->hasMarker())
            statistics.markedClasses.count(flag);
        if (modelClass->placements().count() == 0)
            statistics.unplacedClasses.count(flag);
        // Code items follow their declaring module instead of the class, so a not-generated class
        // can still contribute generated items.
        for (ItemListIter it(modelClass->codeItems()); it.valid();)
            statistics.codeItems.count(excluded(static_cast<ClassCodeItem*>(it.advance())->declaringModule()));
    }
    // Has to wait for the loop above, which completes the class counts used as divisors.
    for (std::size_t group = 0; group < memberGroupCount; ++group)
        for (std::size_t part = 0; part < MemberCountBlock::parts; ++part)
            statistics.membersPerClass[group].averages[part].divide(statistics.members[group].counts[part],
                                                                     statistics.classes);

    for (ItemListIter it(views()); it.valid();) {
        run.step();
        auto* definition = static_cast<ViewDefinition*>(it.advance());
        std::int32_t shown = 0;
        // One generated class clears this, even one outside the scope. A view that lists no
        // classes keeps it and counts as not generated.
        bool allNotGenerated = true;
        for (ItemListIter shownIt(definition->classList()); shownIt.valid();) {
            auto* modelClass = static_cast<ModelClass*>(shownIt.advance());
            if (scope == StatisticsScope::document || inScope.count(modelClass))
                ++shown;
            if (!modelClass->isNotGenerated())
                allNotGenerated = false;
        }
        statistics.views.count(allNotGenerated);
        statistics.viewClassSums.count(allNotGenerated, shown);
    }
    // Views without a class in scope still divide: three views showing 4, 2 and 0 such classes
    // average 2.00.
    statistics.classesPerView.divide(statistics.viewClassSums, statistics.views);

    for (ItemListIter it(relations()); it.valid();) {
        run.step();
        auto* relation = static_cast<Relation*>(it.advance());
        ModelClass* first = relation->firstClass();
        ModelClass* second = relation->secondClass();
        // One end in scope is enough, and the relation is counted once even if both are. A missing
        // end never matches, since the set holds no null.
        if (!inScope.count(first) && !inScope.count(second))
            continue;
        // Both ends must exist and be not generated; a relation with one generated end belongs to
        // the other column.
        const bool flag = first && second && first->isNotGenerated() && second->isNotGenerated();
        statistics.relations.count(flag);
        const auto kind = static_cast<std::size_t>(relation->kind());
        // A kind beyond the array still counts in the total, just not in a row of its own.
        if (kind < statistics.relationsOfKind.size())
            statistics.relationsOfKind[kind].count(flag);
    }

    for (ItemListIter it(modules()); it.valid();) {
        auto* module = static_cast<SourceModule*>(it.advance());
        const bool flag = excluded(module);
        statistics.modules.count(flag);
        // All units of a module share its flag. Two modules with 3 and 4 units give 7 units and an
        // average of 3.50.
        statistics.moduleUnits.count(flag, static_cast<std::int32_t>(module->units().count()));
    }
    statistics.unitsPerModule.divide(statistics.moduleUnits, statistics.modules);
    return true;
}

std::unique_ptr<TextTable> ProjectDocument::statisticsTable(const ModelStatistics& statistics)
{
    // One extra row holds the header; the rest follow statisticsRowIds in order.
    auto table = std::make_unique<TextTable>(static_cast<std::int32_t>(statisticsRowIds.size() + 1), 4);
    table->columnWeight(0) = 2;
    for (std::int32_t column = 1; column < 4; ++column)
        table->columnWeight(column) = 1;
    for (std::int32_t column = 0; column < 4; ++column)
        table->setCell(0, column, StringCatalog::text(firstCaptionText + std::uint32_t(column)).chars(),
                       captionValue + 2 * column);
    std::int32_t row = 1;
    for (std::uint32_t id : statisticsRowIds) {
        // The row is used up before the range test, so a skipped id leaves an empty line and later
        // rows keep their places.
        const std::int32_t at = row++;
        if (id < firstRowId || id > lastRowId)
            continue;
        // After the plain counts, the averages 2019 and 2041 and the member blocks 2020 to 2026,
        // just 2027 to 2033 reach the last branch; 2029, for example, reads membersPerClass[2].
        // Widening the row range without a new branch would index past that array.
        std::array<std::string, 3> texts;
        if (const StatisticsTriple* counts = countRow(statistics, id))
            texts = tripleTexts(*counts, number);
        else if (id == 2019)
            texts = tripleTexts(statistics.classesPerView, average);
        else if (id == 2041)
            texts = tripleTexts(statistics.unitsPerModule, average);
        else if (id >= 2020 && id <= 2026)
            texts = blockTexts(statistics.members[id - 2020].counts, number);
        else
            texts = blockTexts(statistics.membersPerClass[id - 2027].averages, average);
        table->setCell(at, 0, StringCatalog::text(id).chars(), rowCaptionValue);
        for (std::size_t column = 0; column < 3; ++column)
            table->setCell(at, std::int32_t(column + 1), texts[column].c_str(), cellValues[column]);
    }
    return table;
}

}  // namespace modelyard
