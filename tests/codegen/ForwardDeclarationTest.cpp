/*
 * Collects forward declarations and one typedef per type text in a single header and lets g++
 * judge them. The checks on the text itself come first, so they still count where g++ is missing
 * and the test is skipped.
 */
#include "model/ClassMember.h"
#include "model/MemberTexts.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "model/NamedTypeEntry.h"
#include "support/ModelFixtures.h"
#include "support/RunProgram.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

// The forward declarations of a document's classes and the declared type of a member
// of every built-in type code, written into a header that a compiler must accept.
TEST(ForwardDeclarationTest, ACompilerAcceptsTheDeclarationsAndTypeTexts)
{
    RecordingDocument document;
    ModelClass* shape = document.makeClass("Shape");
    ModelClass* list = document.makeClass("List");
    list->setTemplate(true);
    list->setTemplateParameters("class T, int N");
    ModelClass* exported = document.makeClass("Exported");
    exported->setExtraText("MODEL_EXPORT");
    // A name with template arguments cannot be declared like a plain class, so it has to be left
    // out of the declarations.
    document.makeClass("List<int>");
    document.namedTypes().append(new NamedTypeEntry("Real", 2));

    DynString declarations;
    ASSERT_TRUE(classForwardDeclarations(shape->declarationUnit(), 3, declarations));
    EXPECT_EQ(std::string(declarations.chars()).find("List<int>"), std::string::npos);

    // Defined as nothing, so that the extra text in the declaration of Exported vanishes before
    // the compiler parses it.
    std::string header = "#define MODEL_EXPORT\n";
    header += declarations.chars();
    int built = 0;
    for (std::int32_t code = 0; code < MemberTypeCode::count; ++code) {
        if (!MemberTypeCode::isBuiltIn(code))
            continue;
        ClassMember* member = makeMember(shape, "m", code);
        header += "typedef " + std::string(member->typeDeclarationText().chars()) + " builtIn" + std::to_string(code) +
                  ";\n";
        ++built;
    }
    // Keeps the loop from passing with codes left out. The count also runs on below, giving
    // declared14 to declared16, so no typedef name is used twice.
    EXPECT_EQ(built, 13);
    for (const char* type : {"Shape", "Real", "Exported &"}) {
        ClassMember* member = makeMember(shape, "m", 0);
        // The type comes from the text here; code 0 is just what the member starts with.
        member->setTypeFromText(type);
        header += "typedef " + std::string(member->typeDeclarationText().chars()) + " declared" +
                  std::to_string(++built) + ";\n";
    }

    const std::string compiler = findProgram("g++");
    if (compiler.empty())
        GTEST_SKIP() << "g++ is not installed";
    TestFolder folder;
    const std::string path = folder.file("declarations.hpp");
    writeTextFile(path, header);
    std::string output;
    // Syntax checking alone writes no object file; on failure the header is printed with the
    // compiler's messages.
    EXPECT_EQ(runProgram({compiler, "-std=c++17", "-fsyntax-only", path}, output), 0) << output << "\n" << header;
}

}  // namespace
}  // namespace modelyard
