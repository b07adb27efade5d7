// Template texts (the file whole, however long; the fallback only when it does
// not open), the template copy that never overwrites, makeShortPath and
// nextLine, which stops at the end of a text without a line end.
#include "document/TemplateTexts.h"

#include "foundation/StringCatalog.h"
#include "support/ModelFixtures.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace modelyard {
namespace {

TEST(TemplateTexts, TheFileWholeOrTheFallbackWhenItDoesNotOpen)
{
    TestFolder folder;
    RecordingDocument document;
    // 70,000 characters go past what 16 bits can count, and the different ending shows that the
    // tail was read as well.
    std::string big(70000, 'x');
    big += "end";
    writeTextFile(folder.file("big.txt"), big);
    writeTextFile(folder.file("empty.txt"), "");
    struct Case {
        DynString& path;
        DynString (*text)(DocumentBase&);
        std::uint32_t fallback;
    };
    const Case cases[] = {
        {document.outputPathB(), templateTextB, 11137},
        {document.outputPathD(), templateTextD, 11138},
        {document.outputPathF(), templateTextF, 11139},
    };
    for (const Case& c : cases) {
        c.path.assignChars(folder.file("big.txt").c_str());
        EXPECT_EQ(std::string(c.text(document).chars()), big);
        // An empty file that opens gives an empty text; the fallback is kept for a path that does
        // not open.
        c.path.assignChars(folder.file("empty.txt").c_str());
        EXPECT_EQ(std::string(c.text(document).chars()), "");
        c.path.assignChars(folder.file("none.txt").c_str());
        std::string fallback = StringCatalog::text(c.fallback).chars();
        // Without this check an empty catalogue text would let the comparison below pass on two
        // empty strings.
        EXPECT_FALSE(fallback.empty());
        EXPECT_EQ(std::string(c.text(document).chars()), fallback);
    }
    EXPECT_EQ(std::string(templateTextFixed().chars()), StringCatalog::text(11140).chars());
}

TEST(TemplateTexts, TheTemplateCopyNeverOverwrites)
{
    TestFolder folder;
    std::filesystem::create_directory(folder.file("from"));
    std::filesystem::create_directory(folder.file("to"));
    RecordingDocument document;
    document.pathTextA().assign("template.txt");
    std::string source = folder.file("from/template.txt");
    std::string target = folder.file("to/template.txt");

    copyTemplateFile(document, folder.file("from").c_str(), folder.file("to").c_str());
    EXPECT_FALSE(std::filesystem::exists(target));  // no source: nothing

    writeTextFile(source, "the template\n");
    copyTemplateFile(document, folder.file("from").c_str(), folder.file("to").c_str());
    EXPECT_EQ(readTextFile(target), "the template\n");

    // The source changes between the calls, since a second copy of the same text could not be told
    // from no copy.
    writeTextFile(source, "changed\n");
    copyTemplateFile(document, folder.file("from").c_str(), folder.file("to").c_str());
    EXPECT_EQ(readTextFile(target), "the template\n");

    // A link at the target is left alone as well, dangling or not.
    std::filesystem::remove(target);
    // std::filesystem::exists follows links, so a dangling link looks like a free place, and a
    // copy written through it would create the file elsewhere. The old target is removed first
    // because a link cannot be made over an existing file.
    std::filesystem::create_symlink(folder.file("elsewhere"), target);
    copyTemplateFile(document, folder.file("from").c_str(), folder.file("to").c_str());
    EXPECT_FALSE(std::filesystem::exists(folder.file("elsewhere")));
}

// The name comes from a model file: a folder part in it would place the copy
// outside the folder the user chose.
TEST(TemplateTexts, TheTemplateCopyTakesOnlyABareFileName)
{
    TestFolder folder;
    std::filesystem::create_directories(folder.file("from/sub"));
    std::filesystem::create_directories(folder.file("to/sub"));
    // Both from/../escape.txt and to/../escape.txt lead to this file. It exists, as do
    // from/sub/inner.txt and the folder to/sub, so for those names a refusal must come from the
    // name and not from a missing source or folder.
    writeTextFile(folder.file("escape.txt"), "outside\n");
    writeTextFile(folder.file("from/sub/inner.txt"), "inner\n");
    const std::string absolute = folder.file("from/absolute.txt");
    writeTextFile(absolute, "absolute\n");
    struct Case {
        std::string name;
        std::string notWritten;
    } cases[] = {
        {"../escape.txt", folder.file("escape.txt")},
        {"sub/inner.txt", folder.file("to/sub/inner.txt")},
        {"sub\\inner.txt", folder.file("to/sub\\inner.txt")},
        {absolute, absolute + ".copy"},
        {"..", folder.file("to/..")},
    };
    RecordingDocument document;
    for (const Case& c : cases) {
        document.pathTextA().assign(c.name.c_str());
        copyTemplateFile(document, folder.file("from").c_str(), folder.file("to").c_str());
        EXPECT_EQ(readTextFile(folder.file("escape.txt")), "outside\n") << c.name;
        EXPECT_FALSE(std::filesystem::exists(folder.file("to/sub/inner.txt"))) << c.name;
        // The iterator does not go into subfolders: a copy dropped directly into the target folder
        // raises the count above 1 whatever its name, while the one inside sub is checked above.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.file("to")),
                                std::filesystem::directory_iterator()),
                  1)
            << c.name << ": only the folder made above";
    }
}

TEST(TemplateTexts, MakeShortPath)
{
    struct Case {
        const char* folder;
        const char* name;
        const char* extension;
        const char* path;
    };
    // A separator is added only when the folder is not empty and does not end in a slash or
    // backslash already. The name is cut after eight characters, twelve_chars becoming twelve_c,
    // and the extension follows even an empty name.
    const Case cases[] = {
        {"out", "module", "cpp", "out/module.cpp"},
        {"out/", "module", "cpp", "out/module.cpp"},
        {"C:\\out\\", "module", "cpp", "C:\\out\\module.cpp"},
        {"", "module", "h", "module.h"},
        {"out", "twelve_chars", "cpp", "out/twelve_c.cpp"},
        {"out", "exactly8", "cpp", "out/exactly8.cpp"},
        {"out", "", "cpp", "out/.cpp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(makeShortPath(c.folder, c.name, c.extension).chars()), c.path) << c.name;
}

TEST(TemplateTexts, NextLineStopsAtTheEndOfTheText)
{
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // CR LF is one line end, and so is CR or LF alone: after mixed, the first CR closes that line
    // and the CR LF behind it closes an empty one. A line end that closes the text starts no
    // further line.
    const Case cases[] = {
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\r\ntwo", {"one", "two"}},
        {"no line end", {"no line end"}},
        {"", {}},
        {"\r\n\r\n", {"", ""}},
        {"cr\ronly\r", {"cr", "only"}},
        {"lf\nonly", {"lf", "only"}},
        {"mixed\r\r\nend", {"mixed", "", "end"}},
    };
    for (const Case& c : cases) {
        std::string buffer(c.text);
        // This zero makes the end of the text an element of the buffer, and end points at it. It
        // is pushed before data() is taken, since growing the string could move its characters.
        buffer.push_back('\0');
        char* position = buffer.data();
        char* const end = buffer.data() + buffer.size() - 1;
        std::vector<std::string> lines;
        while (*position) {
            lines.emplace_back(nextLine(position));
            // An assertion and not an expectation: a position past the end must stop the loop
            // before it reads outside the buffer.
            ASSERT_LE(position, end);
        }
        EXPECT_EQ(lines, c.lines) << c.text;
        EXPECT_EQ(std::string(nextLine(position)), "");
        EXPECT_EQ(position, end);
    }
}

}  // namespace
}  // namespace modelyard
