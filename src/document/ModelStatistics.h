#pragma once
// ModelStatistics: what a project holds, counted over the whole model, the classes of
// one view definition or the marked classes of a diagram, each count split into the
// part of not-generated items and the rest.

#include <array>
#include <cstdint>

namespace modelyard {

// Which classes are counted.
enum class StatisticsScope : std::int32_t {
    document = 0,  // every class of the document
    view = 1,      // the classes of the view definition a diagram window shows
    marked = 2,    // the classes of the marked boxes of a diagram window
};

// All, the part of not-generated classes (or excluded modules), the rest.
struct StatisticsTriple {
    std::int32_t all = 0;
    std::int32_t notGenerated = 0;
    std::int32_t other = 0;

    // One more in the all column and in the column the flag chooses.
    void count(bool notGeneratedPart, std::int32_t amount = 1)
    {
        all += amount;
        (notGeneratedPart ? notGenerated : other) += amount;
    }
};

// Averages, column by column; a column whose divisor was 0 keeps the marker.
struct AverageTriple {
    static constexpr float none = -1.0f;

    float all = none;
    float notGenerated = none;
    float other = none;

    void divide(const StatisticsTriple& counts, const StatisticsTriple& divisors);
};

// The members of one group: all of them, then those of visibility 1, 2, 0 and 3.
struct MemberCountBlock {
    static constexpr std::size_t parts = 5;
    std::array<StatisticsTriple, parts> counts{};
};
struct AverageBlock {
    std::array<AverageTriple, MemberCountBlock::parts> averages{};
};

// The groups of members by effective type code, after the block of all members.
enum class MemberGroup : std::int32_t {
    all = 0,
    operations = 1,   // 5
    attributes = 2,   // 0 to 4, 6, 8 to 16
    dataTypes = 3,    // 17
    nested = 4,       // 25
    comments = 5,     // 21
    directives = 6,   // 7, 18 to 20, 22 to 24
};
constexpr std::size_t memberGroupCount = 7;
// The group of an effective type code; a code outside 0 to 25 belongs to none but all.
bool memberGroupOf(std::int32_t typeCode, MemberGroup& group);

struct ModelStatistics {
    StatisticsTriple dataTypes;         // member-owned plus free
    StatisticsTriple enumerations;      // data types of form 0
    StatisticsTriple aliases;           // data types of form 1
    StatisticsTriple memberDataTypes;   // members of type code 17, by the owner class
    StatisticsTriple freeDataTypes;     // the document's, whatever the scope, by module
    StatisticsTriple classes;
    StatisticsTriple nestedClasses;
    StatisticsTriple outerClasses;
    StatisticsTriple markedClasses;     // the marker flag set
    StatisticsTriple unplacedClasses;   // placed in no view
    StatisticsTriple views;             // all; all classes not generated (or none); others
    StatisticsTriple viewClassSums;     // each view's classes in the scope, summed likewise
    AverageTriple classesPerView;
    std::array<MemberCountBlock, memberGroupCount> members{};
    std::array<AverageBlock, memberGroupCount> membersPerClass{};
    StatisticsTriple relations;         // an end in the scope; both ends not generated
    std::array<StatisticsTriple, 3> relationsOfKind{};
    StatisticsTriple codeItems;         // by the declaring module
    StatisticsTriple modules;           // by exclusion from generation
    StatisticsTriple moduleUnits;
    AverageTriple unitsPerModule;
};

// The rows of the statistics table after the caption row, by the string id of the
// row's caption: 24 of the ids 2008 to 2041.
constexpr std::array<std::uint32_t, 24> statisticsRowIds = {
    2008, 2009, 2010, 2011, 2012, 2013, 2014, 2015, 2016, 2017, 2018, 2019,
    2020, 2021, 2022, 2023, 2024, 2025, 2026, 2027, 2034, 2038, 2039, 2040,
};

}  // namespace modelyard
