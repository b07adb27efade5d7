/*
 * Builds one class with nine members and checks the texts and orderings drawn from them: display
 * labels, sort orders, report text, and searching or replacing inside a member. The fixture is
 * built anew for each test, so a test may sort, rename or retext the members without disturbing
 * the next one. Labels and sort results are reduced to plain strings by two helpers and compared
 * with tables. Tests about change notices read document.log, which has to be cleared after the
 * set-up calls so that it holds only what the tested call sent.
 */
#include "foundation/TextEdits.h"
#include "model/SourceModule.h"
#include "model/FindDialog.h"
#include "model/ViewSettings.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/MemberOrder.h"
#include "model/MemberTexts.h"
#include "model/ModelClass.h"
#include "model/Relation.h"
#include "support/ModelFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// One class with a member of every kind that labels tell apart.
class MemberTextsTest : public ::testing::Test {
protected:
    MemberTextsTest()
    {
        point = document.makeClass("Point");
        shape = document.makeClass("Shape");
        // The constructor has the ordinary operation code. Its name, equal to that of its class,
        // is what makes the labels call it a constructor.
        constructor = add("Shape", MemberTypeCode::operation, 1);
        constructor->setParameterText("int size = 1");
        // A bare tilde is the whole name of the destructor, so the declared label is "~()" without
        // the class name.
        destructor = add("~", MemberTypeCode::operation, 1);
        area = add("area", MemberTypeCode::operation, 1);
        area->setReturnType("double");
        area->setVirtual(true);
        // Virtual together with the body "= 0" makes the labels say "abstract", while the report
        // text still prints "virtual" and the body.
        area->setBody("= 0");
        origin = add("origin", 0, 2);
        origin->setTypeFromText("Point");
        corners = add("corners", 0, 0);
        corners->setMultiplicity("4");
        corners->setStatic(true);
        owner = add("owner", MemberTypeCode::classReference, 3);
        owner->setReferencedClass(point);
        owner->setReference(true);
        note = add("note", MemberTypeCode::comment, 3);
        note->setComment("a\tb is the first line and goes on past forty characters");
        inner = add("Inner", MemberTypeCode::nestedClass, 3);
        // The member has to exist first because the nested class is constructed with it. The link
        // from the member back to the class is set separately, after the document has the class.
        auto* nested = new ModelClass(&document, inner);
        document.addItem(nested);
        inner->setNestedClass(nested);
        colour = add("colour", MemberTypeCode::dataType, 1);
        colour->typeItem()->setForm(DataTypeForm::enumeration);
    }

    // The visibility numbers show up as marks in the labels: 1 gives "+", 2 gives "#", 0 gives
    // "-", and 3 gives a blank, so the columns still line up.
    ClassMember* add(const char* name, std::int32_t code, std::int32_t visibility)
    {
        ClassMember* member = makeMember(shape, name, code);
        member->setVisibility(visibility);
        return member;
    }

    // The returned text belongs to the caller, hence the unique_ptr. A null result becomes
    // "(none)", so a missing label shows up as a failed comparison instead of a crash. The filter
    // bit is or-ed in to keep the flags the settings already have.
    static std::string label(ClassMember* member, std::int32_t notation, bool filtered = false)
    {
        ViewSettings settings(filtered ? 1 : 0);
        settings.setNotation(notation);
        if (filtered)
            settings.setFlags(settings.flags() | ViewSettings::filterBit);
        std::unique_ptr<DynString> text(memberDisplayLabel(*member, settings));
        return text ? text->chars() : "(none)";
    }

    // Sorts the real member list of the class in place and then reads the names. The order
    // therefore lasts into the next call, which the check of the unsorted order relies on.
    std::vector<std::string> sortedNames(MemberSortOrder order)
    {
        shape->members().sort([&](ObjectBase* a, ObjectBase* b) {
            return compareMembersBySortOrder(*static_cast<ClassMember*>(a), *static_cast<ClassMember*>(b), order);
        });
        std::vector<std::string> names;
        for (ItemListIter it(shape->members()); it.valid();)
            names.emplace_back(static_cast<ClassMember*>(it.advance())->nameRef().chars());
        return names;
    }

    RecordingDocument document;
    ModelClass* point;
    ModelClass* shape;
    ClassMember* constructor;
    ClassMember* destructor;
    ClassMember* area;
    ClassMember* origin;
    ClassMember* corners;
    ClassMember* owner;
    ClassMember* note;
    ClassMember* inner;
    ClassMember* colour;
};

TEST_F(MemberTextsTest, LabelsInTheThreeNotations)
{
    // The three texts belong to notations 0, 1 and 2. For area, notation 0 gives only kind and
    // name, 1 adds the visibility mark and puts the return type after a colon, and 2 puts the type
    // in front as in a declaration. The comment of note is cut after its fortieth character, the
    // "f" of "forty", and its tab counts as one blank.
    struct Case {
        ClassMember* member;
        const char* words;
        const char* marked;
        const char* declared;
    } cases[] = {
        {constructor, "constructor", "+ constructor(int size = 1)", "+ Shape(int size = 1)"},
        {destructor, "destructor", "+ destructor", "+ ~()"},
        {area, "operation area", "+ abstract operation area() : double", "+ abstract double area()"},
        {origin, "instance of Point origin", "# instance of Point origin", "# Point* origin"},
        {corners, "int corners[4]", "- static int corners[4]", "- static int corners[4]"},
        {owner, "reference to Point owner&", "  reference to Point& owner", "  Point& owner"},
        {note, "// a b is the first line and goes on past f...",
         "  // a b is the first line and goes on past f...", "  // a b is the first line and goes on past f..."},
        {inner, "class Inner", "  class Inner", "  class Inner"},
        {colour, "enum colour", "+ enum colour", "+ enum colour"},
    };
    for (const Case& c : cases) {
        ClassMember* member = c.member;
        EXPECT_EQ(label(member, 0), c.words) << member->nameRef().chars();
        EXPECT_EQ(label(member, 1), c.marked) << member->nameRef().chars();
        EXPECT_EQ(label(member, 2), c.declared) << member->nameRef().chars();
    }
    // A notation that no settings can hold is the default one.
    EXPECT_EQ(label(area, 3), label(area, ViewSettings::defaultNotation));
    EXPECT_EQ(label(area, -1), label(area, ViewSettings::defaultNotation));
    // With the filter on, the class name qualifies the member and the parentheses are gone. The
    // constructor has no name of its own to show, so its kind follows "Shape::" after a blank.
    EXPECT_EQ(label(area, 0, true), "operation Shape::area");
    EXPECT_EQ(label(constructor, 0, true), "Shape:: constructor");
}

// Dots appear only when something was left out. The second comment has exactly 40 characters and
// stays whole, while the first loses its second line and gets dots without a trailing carriage
// return. The byte 0xe4 is shown as a blank, which explains the two blanks after the slashes.
TEST_F(MemberTextsTest, FirstLinesAreCutAtALineEndOrFortyCharacters)
{
    struct Case {
        const char* comment;
        const char* shown;
    } cases[] = {
        {"first line\r\nsecond line", "// first line..."},
        {"exactly forty characters in this comment", "// exactly forty characters in this comment"},
        {"\xe4ndern", "//  ndern"},
    };
    for (const Case& c : cases) {
        note->setComment(c.comment);
        EXPECT_EQ(label(note, 0), c.shown) << c.comment;
    }
}

// Constructor and destructor lead in each sorted order. Names compare with capitals first, so
// "Inner" comes before "area". By visibility, area and colour (1) precede origin (2). The values 0
// and 3 form one last group sorted by name, which is why corners (0) stands between Inner and note
// (both 3).
TEST_F(MemberTextsTest, TheFiveSortOrders)
{
    EXPECT_EQ(sortedNames(MemberSortOrder::byName),
              (std::vector<std::string>{"Shape", "~", "Inner", "area", "colour", "corners", "note", "origin", "owner"}));
    EXPECT_EQ(sortedNames(MemberSortOrder::byKind),
              (std::vector<std::string>{"Shape", "~", "Inner", "colour", "area", "note", "owner", "origin", "corners"}));
    EXPECT_EQ(sortedNames(MemberSortOrder::byVisibility),
              (std::vector<std::string>{"Shape", "~", "area", "colour", "origin", "Inner", "corners", "note", "owner"}));
    // Sorting by name again first gives a known order that differs from the one by visibility; the
    // unsorted order must then leave it untouched.
    const std::vector<std::string> before = sortedNames(MemberSortOrder::byName);
    EXPECT_EQ(sortedNames(MemberSortOrder::unsorted), before);
}

TEST_F(MemberTextsTest, ClassOrderPutsConstructorsFirstOnlyInClassLists)
{
    ModelClass* zebra = document.makeClass("Z");
    ClassMember* zebraConstructor = makeMember(zebra, "Z", MemberTypeCode::operation);
    ModelClass* first = document.makeClass("A");
    ClassMember* attribute = makeMember(first, "x", 0);
    // The same pair gives opposite answers. Compared directly, the constructor of Z goes before
    // the attribute of A because constructors lead. Compared through the view settings, the class
    // names decide, and Z follows A.
    EXPECT_LT(compareMembersBySortOrder(*zebraConstructor, *attribute, MemberSortOrder::byClass), 0);
    ViewSettings settings;
    settings.setScope(std::int32_t(MemberSortOrder::byClass));
    EXPECT_GT(compareMembersByView(zebraConstructor, attribute, settings), 0);
    // A null member compares as equal instead of being read.
    EXPECT_EQ(compareMembersByView(nullptr, attribute, settings), 0);
    settings.setScope(std::int32_t(MemberSortOrder::byKind));
    EXPECT_LT(compareMembersByView(area, origin, settings), 0);
    EXPECT_GT(compareMembersByView(origin, area, settings), 0);
}

TEST_F(MemberTextsTest, VisibilitiesCompareOneThenTwoThenTheRest)
{
    struct Case {
        std::int32_t a, b;
        int result;
    } cases[] = {{1, 1, 0}, {1, 0, -1}, {2, 1, 1}, {2, 2, 0}, {2, 3, -1}, {0, 0, 0}, {3, 0, 0}, {0, 2, 1}, {3, 3, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(compareVisibility(c.a, c.b), c.result) << c.a << " " << c.b;
}

// The lines depend on the kind of member: operations list return type, parameters and body,
// attributes list length and multiplicity. Headings stay even when their value is empty, as with
// the comment.
TEST_F(MemberTextsTest, TheReportTextOfAnOperationAndOfAnAttribute)
{
    EXPECT_EQ(std::string(area->reportText().chars()),
              "Name: area +\nComment: \nReturn type: double\nParameters: \nBody: = 0\nProperties: virtual \n");
    EXPECT_EQ(std::string(corners->reportText().chars()),
              "Name: corners -\nComment: \nLength: 1\nMultiplicity: 4\nProperties: static \n");
}

// Replaces every match without asking, or stops at the first one.
class FindRun : public FindDialog {
public:
    FindRun(const char* find, const char* replace, bool stopAtMatch)
        : FindDialog(replaceSettings(find, replace, stopAtMatch))
    {
    }
    // Stands in for the user at the prompt. It notes which text matched and returns 0, and a run
    // that stops at matches then makes findReplace return false.
    int promptAtMatch(const char* label, const DynString&, FindMatch, bool) override
    {
        labels.emplace_back(label);
        return 0;
    }
    std::vector<std::string> labels;
};

TEST_F(MemberTextsTest, FindAndReplaceSendsTheNoticeOfItsGroup)
{
    using Setter = std::function<void(ClassMember&, const char*)>;
    struct Case {
        Setter set;
        // What document.log must hold after the replacement, in this exact order. A comment
        // reaches relations and views, a body or extra initialiser only the unit, and a default
        // value sends nothing.
        std::vector<std::string> notices;
    } cases[] = {
        {[](ClassMember& m, const char* t) { m.setBody(t); }, {"unit"}},
        {[](ClassMember& m, const char* t) { m.setComment(t); },
         {"unit", "unit", "relations", "refresh Shape", "item (modified)", "member views"}},
        {[](ClassMember& m, const char* t) { m.setDefaultValueText(t); }, {}},
        {[](ClassMember& m, const char* t) { m.setExtraInitText(t); }, {"unit"}},
    };
    SourceModule* module = classModule(shape, false);
    origin->setModule(module);
    constructor->setModule(module);
    for (const Case& c : cases) {
        c.set(*origin, "old");
        // Setting the old text may send notices too, so the log is emptied between that and the
        // replacement.
        document.log.clear();
        const std::int32_t before = document.memberChangeTime();
        FindRun run("old", "new", false);
        EXPECT_TRUE(origin->findReplace(run));
        EXPECT_EQ(document.log, c.notices);
        EXPECT_EQ(run.replacementCount(), 1);
        // The time may be unchanged when both readings fall together, so only going backwards
        // counts as a failure.
        EXPECT_GE(document.memberChangeTime(), before);
        c.set(*origin, "");
    }
}

TEST_F(MemberTextsTest, FindVisitsAMemberOnceAndStopsAtAMatch)
{
    origin->setComment("find me");
    FindRun run("find", "", true);
    EXPECT_FALSE(origin->findReplace(run));
    EXPECT_EQ(run.labels, (std::vector<std::string>{"Member Shape: origin: Comment"}));
    FindRun again("find", "", true);
    // A member already marked is passed over: no prompt comes, and the result is true, the same as
    // for a finished search.
    again.markVisited(origin);
    EXPECT_TRUE(origin->findReplace(again));
    EXPECT_TRUE(again.labels.empty());
}

TEST_F(MemberTextsTest, AReplacedParameterIsParsedBack)
{
    area->setParameterText("int count, Point* at");
    document.log.clear();
    area->replaceWord(WordReplacement("count", "total", true));
    EXPECT_STREQ(area->parameterText(false).chars(), "int total, Point* at");
    // A count of 2 shows that the replaced text was split into parameters again and not kept as
    // one string.
    EXPECT_EQ(area->parameters().count(), 2);
    EXPECT_FALSE(document.log.empty());
    area->replaceWord(WordReplacement("Point", "Vertex", false));
    EXPECT_STREQ(area->parameterText(false).chars(), "int total, Vertex* at");
    origin->setDefaultValueText("Point()");
    origin->replaceWord(WordReplacement("Point", "Vertex", true));
    EXPECT_STREQ(origin->defaultValueText().chars(), "Vertex()");
}

}  // namespace
}  // namespace modelyard
