/*
 * Checks the members of a class: how they classify type texts, which flags and texts they give
 * back, how renames and moves change them, and which notices they send. The fixture prepares
 * default texts and the named type DWORD in a recording document and makes the classes Point and
 * Shape, to which type texts can then refer. Many tests run a table of cases and take the member
 * of one case away before the next. Tests of document notices clear the log after the setup and
 * compare it whole, so an extra or misplaced notice fails them too.
 */
#include "foundation/TextEdits.h"
#include "model/SourceModule.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "model/ModelTexts.h"
#include "model/NamedTypeEntry.h"
#include "model/Relation.h"
#include "model/TypedefItem.h"
#include "support/ModelFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

class ClassMemberTest : public ::testing::Test {
protected:
    // The default texts are set before any member exists, since a new member takes them from its
    // document. DWORD stands for type code 2, on which the tests of named types rely.
    ClassMemberTest()
    {
        document.setNewMemberTextA("first text");
        document.setNewMemberTextB("second text");
        document.namedTypes().append(new NamedTypeEntry("DWORD", 2));
        point = document.makeClass("Point");
        shape = document.makeClass("Shape");
    }

    RecordingDocument document;
    ModelClass* point;
    ModelClass* shape;
};

TEST_F(ClassMemberTest, ANewMemberHasTheDefaultsOfItsDocument)
{
    document.log.clear();
    ClassMember* member = makeMember(shape, "x", 0);
    EXPECT_EQ(member->visibility(), MemberVisibility::none);
    EXPECT_EQ(member->length(), 1);
    EXPECT_STREQ(member->comment().chars(), "first text");
    EXPECT_STREQ(member->secondComment().chars(), "second text");
    EXPECT_TRUE(member->isDefaultMultiplicity());
    EXPECT_TRUE(member->isVerbatimFramed());
    EXPECT_EQ(shape->members().count(), 1);
    EXPECT_TRUE(member->typeItem()->isMemberOwned());
    EXPECT_EQ(member->typeItem()->ownerMember(), member);
    EXPECT_EQ(member->typeItem()->module(), nullptr);
    member->typeItem()->syncNameWithMember();
    EXPECT_STREQ(member->typeItem()->nameRef().chars(), "Shape::x");
    EXPECT_TRUE(document.log.empty()) << "a new member sends no notice";
}

// The rarely used texts share one empty text until a member writes one of them:
// writing one member's text must never show in another's, clearing it leaves it
// empty, and a member whose class moves to another document keeps the texts a move
// keeps (not the column texts, and directive and verbatim text only for members of
// that kind).
TEST_F(ClassMemberTest, RarelyUsedTextsAreEachMembersOwn)
{
    using Get = const DynString& (ClassMember::*)() const;
    using Set = void (ClassMember::*)(const char*);
    struct Case {
        Get get;
        Set set;
        bool kept;  // by a move to another document
    } cases[] = {
        {&ClassMember::extraInitText, &ClassMember::setExtraInitText, true},
        {&ClassMember::directiveText, &ClassMember::setDirectiveText, false},
        {&ClassMember::verbatimText, &ClassMember::setVerbatimText, false},
        {&ClassMember::auxText, &ClassMember::setAuxText, true},
        {&ClassMember::templateArguments, &ClassMember::setTemplateArguments, true},
        {&ClassMember::constraintText, &ClassMember::setConstraintText, false},
        {&ClassMember::defaultValueText, &ClassMember::setDefaultValueText, false},
        {&ClassMember::columnTypeText, &ClassMember::setColumnTypeText, false},
        {&ClassMember::referenceText, &ClassMember::setReferenceText, false},
    };
    RecordingDocument elsewhere;
    for (const Case& c : cases) {
        const std::size_t at = static_cast<std::size_t>(&c - cases);
        ModelClass* holder = document.makeClass("Holder");
        ClassMember* written = makeMember(holder, "written", 0);
        ClassMember* untouched = makeMember(shape, "untouched", 0);
        // The text is read before the first write, and again after an empty text is written, which
        // must make no difference.
        EXPECT_STREQ((written->*c.get)().chars(), "") << at;
        (written->*c.set)("");
        EXPECT_STREQ((written->*c.get)().chars(), "") << at;
        (written->*c.set)("some text");
        EXPECT_STREQ((written->*c.get)().chars(), "some text") << at;
        EXPECT_STREQ((untouched->*c.get)().chars(), "") << at;
        // Filling one of the rare texts must leave the member's other ones empty.
        for (const Case& other : cases) {
            if (&other != &c) {
                EXPECT_STREQ((written->*other.get)().chars(), "") << at;
            }
        }
        // A rename also runs over a member that wrote none of these texts. If it shared what the
        // other member holds, "any text" would appear here.
        untouched->replaceWord(WordReplacement("some", "any", false));
        EXPECT_STREQ((untouched->*c.get)().chars(), "") << at;

        // The move happens while this one text is filled, and the table says whether it survives.
        // The members have code 0, so directive and verbatim text are dropped.
        moveClassInto(*holder, elsewhere, "Holder");
        ASSERT_EQ(written->document(), &elsewhere) << at;
        EXPECT_STREQ((written->*c.get)().chars(), c.kept ? "some text" : "") << at;
        EXPECT_STREQ((untouched->*c.get)().chars(), "") << at;
        (written->*c.set)("");
        EXPECT_STREQ((written->*c.get)().chars(), "") << at;
        delete holder;
        delete untouched;
    }
}

// A merge renames the texts of only the members that hold an old name: every text
// that a rename changes, for a member of any kind, is one that holdsRenamedWord finds.
TEST_F(ClassMemberTest, EveryTextARenameChangesHoldsARenamedWord)
{
    // One old name is a plain word and the other has a dot, which a search by single words alone
    // would miss.
    WordRenames renames;
    renames.add("Order", "Order_1");
    renames.add("a.b", "c.d");
    using Set = std::function<void(ClassMember&, const char*)>;
    using Get = std::function<std::string(ClassMember&)>;
    // Wraps a getter that returns a reference into one that returns a copy, so the text read
    // before a rename can still be compared after it.
    const auto field = [](const DynString& (ClassMember::*get)() const) {
        return Get([get](ClassMember& member) { return std::string((member.*get)().chars()); });
    };
    // Pairs the setter and getter of one text with a name for failure messages. The parameters
    // need a getter written out, since parameterText takes an argument.
    const struct Text {
        const char* what;
        Set set;
        Get get;
    } texts[] = {
        {"name", [](ClassMember& m, const char* t) { m.setName(t); }, field(&ClassMember::nameRef)},
        {"comment", [](ClassMember& m, const char* t) { m.setComment(t); }, field(&ClassMember::comment)},
        {"second comment", [](ClassMember& m, const char* t) { m.setSecondComment(t); },
         field(&ClassMember::secondComment)},
        {"modifier", [](ClassMember& m, const char* t) { m.setModifierText(t); }, field(&ClassMember::modifierText)},
        {"multiplicity", [](ClassMember& m, const char* t) { m.setMultiplicity(t); },
         field(&ClassMember::storedMultiplicity)},
        {"initial value", [](ClassMember& m, const char* t) { m.setInitialValue(t); },
         field(&ClassMember::initialValue)},
        {"return type", [](ClassMember& m, const char* t) { m.setReturnType(t); }, field(&ClassMember::returnType)},
        {"body", [](ClassMember& m, const char* t) { m.setBody(t); }, field(&ClassMember::body)},
        {"exceptions", [](ClassMember& m, const char* t) { m.setExceptionList(t); },
         field(&ClassMember::exceptionList)},
        {"named type", [](ClassMember& m, const char* t) { m.setNamedTypeText(t); },
         field(&ClassMember::namedTypeText)},
        {"parameters", [](ClassMember& m, const char* t) { m.setParameterText(t); },
         [](ClassMember& m) { return std::string(m.parameterText(true).chars()); }},
        {"extra init", [](ClassMember& m, const char* t) { m.setExtraInitText(t); }, field(&ClassMember::extraInitText)},
        {"directive", [](ClassMember& m, const char* t) { m.setDirectiveText(t); }, field(&ClassMember::directiveText)},
        {"verbatim", [](ClassMember& m, const char* t) { m.setVerbatimText(t); }, field(&ClassMember::verbatimText)},
        {"aux", [](ClassMember& m, const char* t) { m.setAuxText(t); }, field(&ClassMember::auxText)},
        {"constraint", [](ClassMember& m, const char* t) { m.setConstraintText(t); },
         field(&ClassMember::constraintText)},
        {"default value", [](ClassMember& m, const char* t) { m.setDefaultValueText(t); },
         field(&ClassMember::defaultValueText)},
        {"column type", [](ClassMember& m, const char* t) { m.setColumnTypeText(t); },
         field(&ClassMember::columnTypeText)},
        {"reference", [](ClassMember& m, const char* t) { m.setReferenceText(t); }, field(&ClassMember::referenceText)},
    };
    // Each text is tried with each of these codes, even where a member of that kind has no use for
    // it, because a rename may still reach it.
    for (std::int32_t code : {std::int32_t(0), std::int32_t(MemberTypeCode::classType), std::int32_t(MemberTypeCode::operation),
                              std::int32_t(MemberTypeCode::namedType), std::int32_t(MemberTypeCode::dataType),
                              std::int32_t(MemberTypeCode::comment), std::int32_t(MemberTypeCode::directive),
                              std::int32_t(MemberTypeCode::verbatim)}) {
        for (const Text& text : texts) {
            // The values hold Order as a word, the dotted name, and Order merely as the start of
            // longer words.
            for (const char* value : {"see Order here", "int a.b", "Orders and Orderly"}) {
                SCOPED_TRACE(std::string(text.what) + " of code " + std::to_string(code) + ": " + value);
                ClassMember* member = makeMember(shape, "member", code);
                text.set(*member, value);
                const bool holds = member->holdsRenamedWord(renames);
                const std::string before = text.get(*member);
                member->replaceWord(renames);
                // The check goes one way: a changed text must have been found, but a find without
                // a change is allowed, as it costs just a needless rename.
                if (text.get(*member) != before) {
                    EXPECT_TRUE(holds);
                }
                // This picks the third value. Orders and Orderly are other words than Order, so
                // the member must not be reported.
                if (std::string(value).find("Orders") == 0) {
                    EXPECT_FALSE(holds);
                }
                delete member;
            }
        }
    }
}

struct TypeTextCase {
    const char* text;
    std::int32_t code;
    bool reference;
    const char* referencedClass;  // none: nullptr
    const char* shown;
};

TEST_F(ClassMemberTest, TypeTextsAreClassified)
{
    // Blanks around the text are dropped, and unsigned int and unsigned get one code and one
    // spelling. A known class name means a pointer, so Point and Point* both show as Point*, while
    // Point** and Point const * become named types that keep their text. DWORD shows as double,
    // the type of its code 2.
    const TypeTextCase cases[] = {
        {"int", 0, false, nullptr, "int"},
        {"  double  ", 2, false, nullptr, "double"},
        {"unsigned int", 11, false, nullptr, "unsigned"},
        {"unsigned", 11, false, nullptr, "unsigned"},
        {"char*", 15, false, nullptr, "string"},
        {"void*", 16, false, nullptr, "pointer"},
        {"unsigned long", 14, false, nullptr, "unsigned long"},
        {"int &", 0, true, nullptr, "int&"},
        {"Point", 4, false, "Point", "Point*"},
        {"Point &", 4, true, "Point", "Point*&"},
        {"Point*", 4, false, "Point", "Point*"},
        {"Point const *", 7, false, nullptr, "Point const *"},
        {"Point**", 7, false, nullptr, "Point**"},
        {"DWORD", 18, false, nullptr, "double"},
        {"std::string", 7, false, nullptr, "std::string"},
        {"", 7, false, nullptr, ""},
    };
    for (const TypeTextCase& c : cases) {
        ClassMember* member = makeMember(shape, "m", 0);
        member->setTypeFromText(c.text);
        EXPECT_EQ(member->typeCode(), c.code) << c.text;
        EXPECT_EQ(member->isReference(), c.reference) << c.text;
        ModelClass* referenced = member->referencedClass();
        // EXPECT_STREQ takes two null pointers as equal and a null and a text as different, so a
        // row without a class fails if one was found.
        EXPECT_STREQ(referenced ? referenced->fullName().chars() : nullptr, c.referencedClass) << c.text;
        EXPECT_STREQ(member->typeDisplayText().chars(), c.shown) << c.text;
        shape->removeMember(member);
    }
}

TEST_F(ClassMemberTest, TemplateArgumentsGoAfterTheFirstWordOfANamedType)
{
    ClassMember* member = makeMember(shape, "items", 0);
    // The arguments are in place before the type text, so that classifying vector as a named type
    // can join the two.
    member->setTemplateArguments("int");
    member->setTypeFromText("vector");
    EXPECT_EQ(member->typeCode(), MemberTypeCode::namedType);
    EXPECT_STREQ(member->namedTypeText().chars(), "vector<int>");
}

TEST_F(ClassMemberTest, ANamedTypeEntryStandsForItsCodeAndAMissingOneForANamedType)
{
    ClassMember* member = makeMember(shape, "flags", 0);
    member->setTypeFromText("DWORD");
    ASSERT_EQ(member->typeCode(), MemberTypeCode::namedTypeEntry);
    EXPECT_EQ(member->effectiveTypeCode(), 2);
    EXPECT_STREQ(member->typeDeclarationText().chars(), "double");

    // The named types come from the profile and may be gone in the next run.
    member->setNamedTypeEntry(nullptr);
    // Without an entry there is no code to follow, so the member counts as a named type.
    EXPECT_EQ(member->effectiveTypeCode(), MemberTypeCode::namedType);
    // HANDLE is not among the document's named types, so the name itself is kept as the type.
    member->resolveNamedType("HANDLE");
    EXPECT_EQ(member->typeCode(), MemberTypeCode::namedType);
    EXPECT_STREQ(member->namedTypeText().chars(), "HANDLE");
    EXPECT_STREQ(member->typeDisplayText().chars(), "HANDLE");
}

TEST_F(ClassMemberTest, FlagsFollowTheTypeCodeAndTheFlavour)
{
    // Both flags are set to true in each row, so a false is due to the type code or the flavour.
    // Code 0 needs a definition only with flavourB, and code 21 is not static yet still needs one.
    struct Case {
        std::int32_t code;
        bool flavourB;
        bool isStatic;
        bool needsDefinition;
    } cases[] = {
        {0, false, true, false},  {0, true, true, true},   {5, true, true, false},  {17, true, true, false},
        {25, true, false, false}, {21, true, false, true}, {19, false, false, false}, {18, true, true, true},
    };
    for (const Case& c : cases) {
        document.setFlavours(false, c.flavourB, false);
        ClassMember* member = makeMember(shape, "m", c.code);
        member->setStatic(true);
        member->setNeedsDefinition(true);
        EXPECT_EQ(member->isStatic(), c.isStatic) << c.code;
        EXPECT_EQ(member->needsDefinition(), c.needsDefinition) << c.code << " " << c.flavourB;
        shape->removeMember(member);
    }
}

TEST_F(ClassMemberTest, TheChangeNoticeGoesOutInOrder)
{
    SourceModule* module = classModule(shape, false);
    ASSERT_NE(module, nullptr);
    ClassMember* member = makeMember(shape, "radius", 0);
    member->setModule(module);
    document.log.clear();
    // With the modified mark off beforehand, the entry "item (modified)" shows that the change set
    // the mark before the item notice went out.
    document.setModified(false);
    member->changed(true);
    EXPECT_EQ(document.log, (std::vector<std::string>{"unit", "unit", "relations", "item (modified)", "member views"}));
}

TEST_F(ClassMemberTest, MovingAMemberTellsTheOldClassFirst)
{
    // Logs each memberChanged call with the class that got it. Both classes write to one log by
    // reference, so the order between them can be compared.
    struct RecordingClass : ModelClass {
        RecordingClass(DocumentBase* document, std::vector<std::string>& log) : ModelClass(document), log(log) {}
        void memberChanged(ClassMember* member, bool removed) override
        {
            log.push_back(fullName().chars() + std::string(removed ? " lost " : " got ") + member->nameRef().chars());
        }
        std::vector<std::string>& log;
    };
    std::vector<std::string> log;
    auto* from = new RecordingClass(&document, log);
    auto* to = new RecordingClass(&document, log);
    document.addItem(from);
    document.addItem(to);
    from->setName("From");
    to->setName("To");
    ClassMember* member = makeMember(from, "m", 0);
    // Setting the owner that the member already has is no move and sends nothing.
    member->setOwnerClass(from);
    EXPECT_TRUE(log.empty());
    member->setOwnerClass(to);
    EXPECT_EQ(log, (std::vector<std::string>{"From lost m", "To got m"}));
    EXPECT_EQ(from->members().count(), 0);
    EXPECT_EQ(to->members().count(), 1);
}

TEST_F(ClassMemberTest, OperationsKnowTheirSpecialKind)
{
    // Kind 1 needs the exact name of the class and kind 2 a tilde, both with code 5. In small
    // letters, or with code 0, the name of the class gives 0.
    struct Case {
        const char* name;
        std::int32_t code;
        std::int32_t kind;
    } cases[] = {{"Shape", 5, 1}, {"~", 5, 2}, {"area", 5, 0}, {"Shape", 0, 0}, {"shape", 5, 0}};
    for (const Case& c : cases) {
        ClassMember* member = makeMember(shape, c.name, c.code);
        EXPECT_EQ(member->specialOperationKind(), c.kind) << c.name << " " << c.code;
        shape->removeMember(member);
    }
    // A virtual operation is abstract by its body text, "= 0" or "abstract". The virtual mark
    // stays on throughout, so the last check turns on the body alone.
    ClassMember* pure = makeMember(shape, "draw", MemberTypeCode::operation);
    pure->setVirtual(true);
    pure->setBody("= 0");
    EXPECT_TRUE(pure->isAbstractOperation());
    pure->setBody("abstract");
    EXPECT_TRUE(pure->isAbstractOperation());
    pure->setBody("{}");
    EXPECT_FALSE(pure->isAbstractOperation());
}

// The probe is the name table's word followed by a blank, anywhere in the type.
TEST_F(ClassMemberTest, AReturnTypeMentionsTheKeywordOnlyWhenABlankFollowsIt)
{
    // "befriend x" counts because the word may end a longer one, while in "friendly int" and "int
    // friend" no blank follows it. The last row has a fitting text but code 0, which alone makes
    // it false.
    struct Case {
        const char* returnType;
        std::int32_t code;
        bool mentions;
    } cases[] = {{"friend int", 5, true},  {"static friend int", 5, true}, {"befriend x", 5, true},
                 {"friendly int", 5, false}, {"int friend", 5, false},      {"friend  friend", 5, true},
                 {"", 5, false},             {"friend int", 0, false}};
    for (const Case& c : cases) {
        ClassMember* member = makeMember(shape, "op", c.code);
        member->setReturnType(c.returnType);
        EXPECT_EQ(member->returnTypeMentionsKeyword(), c.mentions) << c.returnType << " " << c.code;
        shape->removeMember(member);
    }
}

TEST_F(ClassMemberTest, MultiplicitiesAreTheDefaultATypedefOrAnArray)
{
    // A multiplicity is compared with the names of the document's typedefs, so List is recognised
    // once it is listed here and is then no array, unlike 5.
    document.typedefs().append(new TypedefItem(&document, "List", "std::list", 1, 0, nullptr));
    ClassMember* member = makeMember(shape, "m", 0);
    member->setMultiplicity("5");
    EXPECT_TRUE(member->hasArrayMultiplicity());
    member->setMultiplicity("List");
    EXPECT_TRUE(member->multiplicityIsTypedef());
    EXPECT_FALSE(member->hasArrayMultiplicity());
    member->setMultiplicity(ModelText::defaultMultiplicityInput);
    EXPECT_TRUE(member->isDefaultMultiplicity());
    EXPECT_STREQ(member->multiplicity(true).chars(), ModelText::shownDefaultMultiplicity);
}

TEST_F(ClassMemberTest, AReferencedClassThatLeftTheDocumentIsForgotten)
{
    ClassMember* member = makeMember(shape, "corner", 0);
    member->setTypeFromText("Point");
    ASSERT_EQ(member->referencedClass(), point);
    // The class goes while the member still refers to it, and the member must then return null
    // rather than the old pointer. Its display text keeps the pointer mark without a name.
    delete point;
    EXPECT_EQ(member->referencedClass(), nullptr);
    EXPECT_STREQ(member->typeDisplayText().chars(), "*");
}

TEST_F(ClassMemberTest, DeletingAClassTypedMemberWhileClosingStillTellsTheRelationLayer)
{
    ClassMember* member = makeMember(shape, "corner", 0);
    member->setTypeFromText("Point");
    // Closing must not silence this one notice, whereas the refresh that a class gets in an open
    // document is not expected here.
    document.closeNow();
    document.log.clear();
    shape->removeMember(member);
    EXPECT_EQ(document.log, (std::vector<std::string>{"member removed (closing)"}));
}

TEST_F(ClassMemberTest, DeletingAMemberInAModuleTellsTheViews)
{
    // This member has no class as its type, so no relation notice is expected. The views are told
    // first and the class is refreshed after.
    ClassMember* member = makeMember(shape, "corner", 0);
    document.log.clear();
    shape->removeMember(member);
    EXPECT_EQ(document.log, (std::vector<std::string>{"member views (goes)", "refresh Shape"}));
}

TEST_F(ClassMemberTest, TheEditRightGoesThroughModuleAndClass)
{
    ClassMember* member = makeMember(shape, "m", 0);
    EXPECT_TRUE(member->mayChange());
    EXPECT_TRUE(member->typeItem()->mayChange());
}

}  // namespace
}  // namespace modelyard
