// The Java import list: the class path, wildcard imports listed from the folders,
// and the resolution of simple names.
#include "analysis/JavaImportList.h"

#include "ClassPathSetting.h"
#include "support/ModelFixtures.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace modelyard {
namespace {

namespace fs = std::filesystem;
using testing::ClassPathSetting;

// Empty files under the root, each named by its relative path.
void makeFiles(const std::string& root, const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        // Creating folders that already exist is not an error, so several names may share a
        // folder. The files stay empty because these tests depend on names alone.
        fs::create_directories(fs::path(root + "/" + name).parent_path());
        writeTextFile(root + "/" + name, "");
    }
}

std::vector<std::string> importsOf(const JavaImportList& list)
{
    std::vector<std::string> names;
    for (const DynString& name : list.imports())
        names.emplace_back(name.chars());
    return names;
}

TEST(JavaImportListTest, ResolvesByTheFirstImportEndingInTheName)
{
    // An empty class path keeps the default java.lang import from adding classes of the machine
    // the test runs on.
    ClassPathSetting noClassPath("");
    JavaImportList list;
    list.addImport("a.b.C");
    list.addImport("x.C");
    list.addImport("a.b.List");
    struct Case {
        const char* name;
        const char* package;
        const char* expected;
    };
    // A name matches an import as a whole or after a dot: "b.C" finds a.b.C, while "XC" merely
    // ends in C and finds nothing. Of two matches the one added first wins. Without a match the
    // package goes in front, unless the name already starts with it and a dot: "p.Q" stays, but
    // "pq.Q" becomes p.pq.Q. An empty name stays empty.
    const Case cases[] = {
        {"C", "", "a.b.C"},
        {"a.b.C", "", "a.b.C"},
        {"b.C", "", "a.b.C"},
        {"XC", "", "XC"},
        {"List", "", "a.b.List"},
        {"Q", "p", "p.Q"},
        {"p.Q", "p", "p.Q"},
        {"pq.Q", "p", "p.pq.Q"},
        {"C", "p", "a.b.C"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        list.setPackage(c.package);
        EXPECT_STREQ(list.resolve(c.name).chars(), c.expected) << c.name << " in package '" << c.package << "'";
    }
}

TEST(JavaImportListTest, TheDefaultImportListsJavaLangAlongTheClassPath)
{
    TestFolder root;
    makeFiles(root.path(), {"lib/java/lang/String.class", "lib/java/lang/Object.class", "lib/java/lang/README"});
    // The platform's separator and the program's both split the list.
    ClassPathSetting classPath(root.file("missing") + ":" + root.file("lib") + ";" + root.file("other"));
    JavaImportList list;
    EXPECT_STREQ(list.classPath().chars(), (root.file("missing") + ";" + root.file("lib") + ";" + root.file("other")).c_str());
    // The names come out sorted, although String was created first. README is left out for lack of
    // the .class ending, and the missing first folder is passed over.
    EXPECT_EQ(importsOf(list), (std::vector<std::string>{"java.lang.Object", "java.lang.String"}));
    EXPECT_STREQ(list.resolve("String").chars(), "java.lang.String");
    EXPECT_STREQ(list.resolve("Thread").chars(), "Thread");
}

TEST(JavaImportListTest, WildcardImportsTakeTheDocumentsFoldersBeforeTheClassPath)
{
    TestFolder root;
    makeFiles(root.path(), {"src/a/b/D.class", "src/a/b/C.class", "src/a/b/C$Inner.class", "src/a/b/sub/E.class",
                            "src/a/b/notes.txt", "lib/a/b/F.class", "lib/x/G.class"});
    ClassPathSetting classPath(root.file("lib"));
    RecordingDocument document;
    // The list holds a folder that does not exist, one with a trailing slash and an empty last
    // part; none of them may disturb the listing.
    document.directoryList().assignChars((root.file("none") + ";" + root.file("src") + "/;").c_str());
    JavaImportList list(&document);
    list.addImport("a.b.*");
    list.addImport("x.*");
    list.addImport("nowhere.*");
    list.addImport("*");
    // Package a.b is found under src, so lib is not searched for it, while x comes from lib.
    // C$Inner stands before C because file names are sorted with their ending, and '$' comes
    // before '.'. The subfolder, the text file and the last two imports add nothing.
    EXPECT_EQ(importsOf(list), (std::vector<std::string>{"a.b.C$Inner", "a.b.C", "a.b.D", "x.G"}));
    EXPECT_STREQ(list.resolve("D").chars(), "a.b.D");
    EXPECT_STREQ(list.resolve("F").chars(), "F") << "the package's folder on the class path is not listed";
}

TEST(JavaImportListTest, ARelativeFolderListGivesTheSameNames)
{
    TestFolder root;
    makeFiles(root.path(), {"classes/a/b/C.class"});
    ClassPathSetting noClassPath("");
    const fs::path before = fs::current_path();
    // "classes" has meaning only relative to the current folder, so that folder must stay in place
    // until addImport has listed the package.
    fs::current_path(root.path());
    RecordingDocument document;
    document.directoryList().assignChars("classes");
    JavaImportList list(&document);
    list.addImport("a.b.*");
    // The current folder belongs to the whole process, so it is put back before the checks. The
    // names are still there afterwards, so they were collected while the import was added.
    fs::current_path(before);
    EXPECT_EQ(importsOf(list), (std::vector<std::string>{"a.b.C"}));
}

}  // namespace
}  // namespace modelyard
