// A rich model generated as C++ and as Java, analysed into a fresh document and
// generated again: the files come out byte for byte the same, the compilers accept
// them, and a member edited in a generated file is the only thing that changes when
// the file is analysed back.

#include "codegen/ModuleFiles.h"
#include "document/ProjectDocument.h"
#include "foundation/NamedCode.h"
#include "foundation/ScannerTables.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"
#include "model/SourceModule.h"
#include "model/TypedefItem.h"
#include "support/RichModel.h"
#include "support/RunProgram.h"
#include "support/ScriptedUser.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace modelyard {
namespace {

using Files = std::map<std::string, std::string>;

// Every module written to its file; the files' texts by path.
Files generate(const std::vector<SourceModule*>& modules)
{
    Files files;
    for (SourceModule* module : modules) {
        const std::string path = makeModuleFolder(*module);
        EXPECT_TRUE(generateModuleFile(*module, false)) << path;
        files[path] = readTextFile(path);
    }
    return files;
}

// Texts read from sources end their lines with CR LF.
std::string withoutCarriageReturns(const DynString& text)
{
    std::string out = text.chars();
    out.erase(std::remove(out.begin(), out.end(), '\r'), out.end());
    return out;
}

// One line per member of every class: what the model says of it.
std::vector<std::string> memberLines(DocumentBase& document)
{
    std::vector<std::string> lines;
    for (ItemListIter classes(document.classes()); classes.valid();) {
        auto* modelClass = static_cast<ModelClass*>(classes.advance());
        for (ItemListIter it(modelClass->members()); it.valid();) {
            auto* member = static_cast<ClassMember*>(it.advance());
            lines.push_back(std::string(modelClass->name().chars()) + "::" + member->nameRef().chars() + " |"
                            + member->typeDisplayText().chars() + "|" + member->returnType().chars() + "|"
                            + member->parameterText(true).chars() + "|" + withoutCarriageReturns(member->body()) + "|"
                            + member->initialValue().chars() + "|" + member->multiplicity(false).chars() + "|"
                            + member->secondComment().chars() + "|" + std::to_string(member->visibility()));
        }
    }
    return lines;
}

// The lines in one list and not the other, marked "-" and "+".
std::vector<std::string> difference(const std::vector<std::string>& before, const std::vector<std::string>& after)
{
    std::vector<std::string> out;
    for (const std::string& line : before) {
        if (std::find(after.begin(), after.end(), line) == after.end())
            out.push_back("- " + line);
    }
    for (const std::string& line : after) {
        if (std::find(before.begin(), before.end(), line) == before.end())
            out.push_back("+ " + line);
    }
    return out;
}

class GenerateAnalyseRoundTrip : public ::testing::Test {
protected:
    GenerateAnalyseRoundTrip() { initScannerTables(); }

    // The files analysed into the fresh document, which then writes its modules of
    // those files again.
    Files analyseAndGenerate(const Files& files)
    {
        analysed.documentFolder().assignChars(first.documentFolder().chars());
        for (const auto& [path, text] : files)
            analysed.analyseSourceFile(path.c_str(), true);
        std::vector<SourceModule*> modules;
        for (const auto& [path, text] : files) {
            SourceModule* module = analysed.findModuleByPath(path.c_str());
            EXPECT_NE(module, nullptr) << path;
            if (module)
                modules.push_back(module);
        }
        return generate(modules);
    }

    static void expectSame(const Files& expected, const Files& actual)
    {
        ASSERT_EQ(expected.size(), actual.size());
        for (const auto& [path, text] : expected) {
            const auto found = actual.find(path);
            ASSERT_NE(found, actual.end()) << path;
            EXPECT_EQ(found->second, text) << path;
        }
    }

    // The member's line of the file edited and analysed again: only that member may
    // change, and it must.
    void expectOnlyTheEditedMemberChanges(const std::string& path, const std::string& from, const std::string& to,
                                          const std::string& oldName, const std::string& newName)
    {
        std::string text = readTextFile(path);
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " in\n" << text;
        text.replace(at, from.size(), to);
        writeTextFile(path, text);
        const std::vector<std::string> before = memberLines(analysed);
        analysed.analysedFiles().clear();
        analysed.analyseSourceFile(path.c_str(), true);
        const std::vector<std::string> changed = difference(before, memberLines(analysed));
        ASSERT_EQ(changed.size(), 2u) << ::testing::PrintToString(changed);
        EXPECT_NE(changed[0].find("::" + oldName + " |"), std::string::npos) << changed[0];
        EXPECT_NE(changed[1].find("::" + newName + " |"), std::string::npos) << changed[1];
    }

    TestFolder folder;
    ScriptedUser user;
    RecordingDocument first;
    ProjectDocument analysed;
};

TEST_F(GenerateAnalyseRoundTrip, CppFilesComeBackByteForByteAndCompile)
{
    const RichCppModel model = buildRichCppModel(first, folder.path());
    const Files generated = generate(model.modules);
    // The settings the project keeps beside its files: folders, the guards around
    // includes, the class kind whose operations are defined outside the class; and
    // the model's container typedefs.
    analysed.outputDirA().assignChars("include");
    analysed.outputDirB().assignChars("src");
    analysed.setGenOptionA(first.genOptionA());
    analysed.namedKinds().append(new NamedValue(0, "struct", 1));
    analysed.typedefs().append(new TypedefItem(&analysed, "List", "std::vector", 1, 1, nullptr));
    analysed.typedefs().append(new TypedefItem(&analysed, "Owner", "std::shared_ptr", 1, 1, nullptr));
    // The run's folders, along which the includes are found.
    analysed.directoryList().assignChars((folder.file("include") + ";" + folder.file("src")).c_str());
    const Files again = analyseAndGenerate(generated);
    expectSame(generated, again);
    // The members come back as the model has them, with their bodies, values and
    // second comments from the definitions in the source, but for what the files
    // do not say: the nested class, which the model leaves without a visibility, is
    // public after the "public:" written before it, and an operation defined in its
    // class is written without its second comment.
    const std::map<std::string, std::string> unsaid = {
        {"Shape::Corner |<nested class>|||||1||3", "Shape::Corner |<nested class>|||||1||1"},
        {"Shape::Shape |<operation>||int w = 2|width = w;||1|Makes a shape of the width.|1",
         "Shape::Shape |<operation>||int w = 2|width = w;||1||1"},
    };
    std::vector<std::string> expected = memberLines(first);
    for (std::string& line : expected) {
        if (const auto found = unsaid.find(line); found != unsaid.end())
            line = found->second;
    }
    EXPECT_EQ(difference(expected, memberLines(analysed)), std::vector<std::string>{});

    std::string output;
    const std::string source = makeModuleFolder(*model.source);
    EXPECT_EQ(runProgram({"g++", "-std=c++17", "-fsyntax-only", "-I", folder.file("include"), source}, output), 0)
        << output;

    expectOnlyTheEditedMemberChanges(makeModuleFolder(*model.shapesHeader), "resize(", "resizeTo(", "resize", "resizeTo");
    // A body edited where the source defines it.
    expectOnlyTheEditedMemberChanges(source, "3.14159 * radius", "3.0 * radius", "area", "area");
}

TEST_F(GenerateAnalyseRoundTrip, JavaFilesComeBackByteForByteAndCompile)
{
    const RichJavaModel model = buildRichJavaModel(first, folder.path());
    const Files generated = generate(model.modules);
    analysed.setFlavourA(true);
    const Files again = analyseAndGenerate(generated);
    expectSame(generated, again);

    std::vector<std::string> arguments{"javac", "-d", folder.file("classes")};
    for (const auto& [path, text] : generated)
        arguments.push_back(path);
    std::string output;
    EXPECT_EQ(runProgram(arguments, output), 0) << output;

    expectOnlyTheEditedMemberChanges(makeModuleFolder(*model.square), "draw(", "drawAll(", "draw", "drawAll");
}

}  // namespace
}  // namespace modelyard
