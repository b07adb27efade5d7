// Sources no one writes on purpose, analysed as files to their end: the analysis
// finishes, keeps what comes after the damage, and makes no more text than it read.

#include "AnalysisFixture.h"

#include "foundation/UserNotice.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

// Drops each notice, so that damaged input cannot raise one through the handler that was set
// before.
void ignoreNotice(UserNoticeKind, const KitString&, std::int32_t) {}

// The length of every text the module's units and classes hold.
std::size_t modelTextLength(DocumentBase& document)
{
    // Adds up the texts of three unit kinds and, per class, its name and the members' texts. Other
    // unit kinds add nothing.
    std::size_t length = 0;
    for (ItemListIter modules(document.modules()); modules.valid();) {
        auto* module = static_cast<SourceModule*>(modules.advance());
        for (ItemListIter it(module->units()); it.valid();) {
            auto* unit = static_cast<ModuleUnit*>(it.advance());
            if (unit->kind() == ModuleUnitKind::statement)
                length += static_cast<StatementUnit*>(unit)->text().length();
            else if (unit->kind() == ModuleUnitKind::text)
                length += static_cast<TextUnit*>(unit)->text().length();
            else if (unit->kind() == ModuleUnitKind::commentText)
                length += static_cast<CommentTextUnit*>(unit)->text().length();
        }
    }
    for (ItemListIter classes(document.classes()); classes.valid();) {
        auto* modelClass = static_cast<ModelClass*>(classes.advance());
        length += modelClass->name().length();
        for (ItemListIter it(modelClass->members()); it.valid();) {
            auto* member = static_cast<ClassMember*>(it.advance());
            length += member->nameRef().length() + member->body().length() + member->initialValue().length()
                      + member->returnType().length();
        }
    }
    return length;
}

TEST(AnalysisHostileSourceTest, DamagedSourcesAreReadToTheirEnd)
{
    initScannerTables();
    // The handler outlives the test, so the previous one is kept here and set again after the last
    // case.
    const UserNoticeHandler previous = setUserNoticeHandler(ignoreNotice);
    std::string deep;
    // Each class opens inside the one before and no brace is closed, so the text ends with 10,000
    // scopes still open.
    for (int i = 0; i < 10000; ++i)
        deep += "class N" + std::to_string(i) + " { ";
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"unbalanced braces", "class A { void f() { { { int x;\n}}}}}}}} class B { int y; };\n"},
        {"a 1 MB line", "class Long { int a; };\nint x = " + std::string(1 << 20, '1') + ";\n"},
        {"a 1 MB line of words", "class Words { " + std::string(1 << 20, 'w') + " };\n"},
        {"NUL bytes", std::string(1 << 16, '\0')},
        {"nesting 10,000 deep", deep},
        {"nested brackets 10,000 deep", "int x = " + std::string(10000, '(') + ";\n"},
        {"an unclosed comment", "class C { int a; /* never closed\n int b;"},
    };
    for (const Case& c : cases) {
        // A fresh folder and document for each case keep the texts and the depth of one case out
        // of the next.
        TestFolder folder;
        const std::string path = folder.file("hostile.h");
        writeTextFile(path, c.text);
        ProjectDocument document;
        document.analyseSourceFile(path.c_str(), true);
        EXPECT_EQ(document.analysedFiles().size(), 1u) << c.what;
        // The depth must be back at 0 even where the source leaves its braces or its comment open.
        EXPECT_EQ(document.depth(), 0) << c.what;
        // The 4096 is room for names and texts the analysis adds itself. The NUL case has 65,536
        // bytes, so its model may hold at most 69,632 characters.
        EXPECT_LE(modelTextLength(document), c.text.size() + 4096) << c.what;
    }
    setUserNoticeHandler(previous);
}

}  // namespace
}  // namespace modelyard
