/*
 * Runs commands that work on a whole class: view roots, renaming, taking over texts, converting
 * multiplicities, collapsing and find-and-replace. The tests start with two unrelated classes in
 * one recording document and link them by inherit where a base matters. A class is renamed in two
 * ways, by word replacement and by a find run, and both must keep the document's lookup by name in
 * step with it. The find run is driven by a dialog that answers by itself.
 */
#include "foundation/TextEdits.h"
#include "model/FindDialog.h"
#include "foundation/StringCatalog.h"
#include "model/BaseClassRef.h"
#include "model/ClassCodeItem.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"
#include "model/ModelTexts.h"
#include "model/ViewDefinition.h"
#include "support/ModelFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace modelyard {
namespace {

class ClassCommandsTest : public ::testing::Test {
protected:
    RecordingDocument document;
    // This initialiser and the next use document, so it must stay declared above them.
    ModelClass* shape = document.makeClass("Shape");
    ModelClass* circle = document.makeClass("Circle");
};

TEST_F(ClassCommandsTest, RootsWithAndWithoutAView)
{
    EXPECT_TRUE(circle->isRootInView(nullptr));
    inherit(circle, shape);
    EXPECT_FALSE(circle->isRootInView(nullptr));
    auto* view = new ViewDefinition(&document);
    document.views().append(view);
    // A class outside the view is no root of it, even though its base is missing there too.
    EXPECT_FALSE(circle->isRootInView(view));
    view->addClass(circle, true);
    // The base is not in the view, so circle counts as a root until shape is added as well.
    EXPECT_TRUE(circle->isRootInView(view));
    view->addClass(shape, true);
    EXPECT_FALSE(circle->isRootInView(view));
    EXPECT_TRUE(shape->isRootInView(view));
}

TEST_F(ClassCommandsTest, TemplateArgumentNamesAreTheLastIdentifiers)
{
    shape->setTemplateParameters("class T, unsigned int N");
    EXPECT_STREQ(shape->templateArgumentNames().chars(), "T, N");
    shape->setTemplateParameters("");
    EXPECT_STREQ(shape->templateArgumentNames().chars(), "");
}

TEST_F(ClassCommandsTest, ReplacingAWordRenamesTheClass)
{
    // This name must survive the first rename, since Shape is matched by case and as a whole word.
    ClassMember* area = makeMember(shape, "shapeArea", 1);
    shape->setComment("a Shape of things");
    shape->replaceWord(WordReplacement("Shape", "Form", true));
    EXPECT_STREQ(shape->fullName().chars(), "Form");
    EXPECT_EQ(document.findClass("Form"), shape);
    EXPECT_STREQ(shape->comment().chars(), "a Form of things");
    EXPECT_STREQ(area->nameRef().chars(), "shapeArea");
    // Without the whole-word flag the match may lie inside a word, so Form becomes Farm.
    shape->replaceWord(WordReplacement("or", "ar", false));
    EXPECT_STREQ(shape->fullName().chars(), "Farm");
}

// A class whose members and code items hold none of the old names is renamed by its
// own texts alone, as a whole rename would rename it.
TEST_F(ClassCommandsTest, TheOwnTextsOfAClassAreRenamedAloneWhereItsPartsHoldNoOldName)
{
    WordRenames renames;
    renames.add("Shape", "Form");
    ClassMember* area = makeMember(shape, "area", 1);
    auto* helper = new ClassCodeItem("helper");
    shape->addCodeItem(helper);
    shape->setComment("a Shape of things");
    EXPECT_FALSE(shape->partsHoldRenamedWord(renames));
    shape->replaceOwnWords(renames);
    EXPECT_STREQ(shape->fullName().chars(), "Form");
    EXPECT_STREQ(shape->comment().chars(), "a Form of things");

    // Form is now an old name too, and either a comment or a body that holds it must be enough to
    // rule out renaming the own texts alone.
    renames.add("Form", "Figure");
    area->setComment("of a Form");
    EXPECT_TRUE(shape->partsHoldRenamedWord(renames));
    area->setComment("");
    helper->setBody("return Form();");
    EXPECT_TRUE(shape->partsHoldRenamedWord(renames));
    shape->replaceWord(renames);
    EXPECT_STREQ(helper->body().chars(), "return Figure();");
    EXPECT_FALSE(shape->partsHoldRenamedWord(renames));
}

TEST_F(ClassCommandsTest, DescriptionNamesTheBasesAndTheFlags)
{
    inherit(circle, shape);
    circle->setComment("round");
    circle->setNotGenerated(true);
    const std::string text = circle->descriptionText().chars();
    EXPECT_NE(text.find("Circle"), std::string::npos);
    EXPECT_NE(text.find("Shape"), std::string::npos);
    EXPECT_NE(text.find("round"), std::string::npos);
    EXPECT_NE(text.find(StringCatalog::text(1155).chars()), std::string::npos);
}

TEST_F(ClassCommandsTest, TakingOverTextsMatchesOperationsBySignature)
{
    ClassMember* mine = makeMember(circle, "area", MemberTypeCode::operation);
    mine->setParameterText("int scale");
    ClassMember* other = makeMember(circle, "radius", 1);
    ClassMember* sameSignature = makeMember(shape, "area", MemberTypeCode::operation);
    // The parameter names differ but the types agree, so both operations count as the same and the
    // body is taken over.
    sameSignature->setParameterText("int factor");
    sameSignature->setBody("return 1;");
    ClassMember* sourceRadius = makeMember(shape, "radius", 1);
    sourceRadius->setInitialValue("5");
    circle->takeOverTexts(*shape);
    EXPECT_STREQ(mine->body().chars(), "return 1;");
    EXPECT_STREQ(other->initialValue().chars(), "5");

    // With other parameter types there is no match, and the body taken over earlier stays.
    sameSignature->setParameterText("char c, int d");
    sameSignature->setBody("changed");
    circle->takeOverTexts(*shape);
    EXPECT_STREQ(mine->body().chars(), "return 1;");
}

TEST_F(ClassCommandsTest, MultiplicitiesConvertBothWays)
{
    ClassMember* member = makeMember(shape, "items", MemberTypeCode::classType);
    // The two tables pair up by index, so entry 1 turns into entry 1 of the other table and back.
    member->setMultiplicity(ModelText::multiplicitiesForward[1]);
    shape->convertMultiplicitiesForward();
    EXPECT_STREQ(member->multiplicity(false).chars(), ModelText::multiplicitiesBack[1]);
    shape->convertMultiplicitiesBack();
    EXPECT_STREQ(member->multiplicity(false).chars(), ModelText::multiplicitiesForward[1]);
}

TEST_F(ClassCommandsTest, ExpandingRunsDownTheDerivedClasses)
{
    inherit(circle, shape);
    // The second argument expands or collapses, and the third carries it down to derived classes:
    // this call collapses both, the next one opens shape alone.
    expandVisitor(*shape, false, true);
    EXPECT_TRUE(shape->isDerivedCollapsed());
    EXPECT_TRUE(circle->isDerivedCollapsed());
    expandVisitor(*shape, true, false);
    EXPECT_FALSE(shape->isDerivedCollapsed());
    EXPECT_TRUE(circle->isDerivedCollapsed());
    EXPECT_LT(classNameOrder(circle, shape), 0);
}

// Replaces every match without asking.
class ReplaceAll : public FindDialog {
public:
    ReplaceAll(const char* find, const char* replace) : FindDialog(replaceSettings(find, replace, false)) {}
    // A result of 0 lets the replacement go ahead.
    int promptAtMatch(const char*, const DynString&, FindMatch, bool) override { return 0; }
};

TEST_F(ClassCommandsTest, FindReplaceRenamesBeforeTheNotice)
{
    ClassMember* member = makeMember(shape, "side", 1);
    member->setComment("Shape side");
    shape->setTagText("Shape tag");
    document.log.clear();
    ReplaceAll run("Shape", "Form");
    EXPECT_TRUE(shape->findReplace(run));
    EXPECT_STREQ(shape->fullName().chars(), "Form");
    EXPECT_EQ(document.findClass("Form"), shape);
    EXPECT_STREQ(shape->tagText().chars(), "Form tag");
    EXPECT_STREQ(member->comment().chars(), "Form side");
    // The notice carries the new name, so the class must be renamed before it is sent; one with
    // Shape would give a name the class no longer has.
    EXPECT_NE(std::find(document.log.begin(), document.log.end(), "class Form"), document.log.end());
    EXPECT_EQ(std::find(document.log.begin(), document.log.end(), "class Shape"), document.log.end());
    // A class is searched once per run.
    EXPECT_TRUE(shape->findReplace(run));
    // The three are the class name, the tag and the member's comment; the second call adds none
    // and still returns true.
    EXPECT_EQ(run.replacementCount(), 3);
}

}  // namespace
}  // namespace modelyard
