#include "codegen/SourceModule.h"
#include "document/ProjectDocument.h"
#include "support/ScriptedUser.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace modelyard {
namespace {

std::vector<DynString> listOf(const std::vector<std::string>& names)
{
    std::vector<DynString> files;
    for (const std::string& name : names)
        files.push_back(DynString::fromChars(name.c_str()));
    return files;
}

std::vector<std::string> namesOf(const std::vector<DynString>& files)
{
    std::vector<std::string> names;
    for (const DynString& file : files)
        names.emplace_back(file.chars());
    return names;
}

TEST(SourceFiles, HeadersAfterSourcesAreReadFirstWhenTheUserAgrees)
{
    struct Case {
        std::vector<std::string> files;
        bool asked;
        MessageBoxButton answer;
        std::vector<std::string> order;
    } cases[] = {
        {{"a.h", "b.cpp", "c.C"}, false, MessageBoxButton::yes, {"a.h", "b.cpp", "c.C"}},
        // The letter after the last dot of the name, in any case; a dot in a folder
        // name is no extension.
        {{"a.cpp", "b.cpp", "x.d/y", "b.HPP", "c.txt", "a.h"}, true, MessageBoxButton::yes,
         {"b.HPP", "a.h", "a.cpp", "b.cpp", "x.d/y", "c.txt"}},
        {{"a.cc", "a.hh"}, true, MessageBoxButton::no, {"a.cc", "a.hh"}},
        {{"x.d/y", "x.h/z.c"}, false, MessageBoxButton::yes, {"x.d/y", "x.h/z.c"}},
        {{}, false, MessageBoxButton::yes, {}},
    };
    for (const Case& c : cases) {
        ScriptedUser user;
        user.answer(c.answer);
        std::vector<DynString> files = listOf(c.files);
        EXPECT_EQ(headersFollowSources(files), c.asked);
        orderHeadersFirst(files, nullptr);
        EXPECT_EQ(namesOf(files), c.order);
        ASSERT_EQ(user.boxes.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(user.boxes[0].helpId, 3148);
            EXPECT_EQ(user.boxes[0].kind, MessageBoxKind::warning);
        }
    }
}

TEST(SourceFiles, ModulesWhoseFilesChangedOutsideAreOfferedOnceTheCheckIsOn)
{
    TestFolder folder;
    ProjectDocument document;
    const std::string changed = folder.file("changed.h");
    const std::string same = folder.file("same.h");
    const std::string gone = folder.file("gone.h");
    for (const std::string& path : {changed, same, gone})
        writeTextFile(path, "// text\n");
    const auto past = std::filesystem::last_write_time(changed) - std::chrono::hours(1);
    for (const std::string& path : {changed, same, gone})
        std::filesystem::last_write_time(path, past);
    for (const std::string& path : {changed, same, gone})
        (new SourceModule(document, std::filesystem::path(path).stem().c_str()))->setFilePath(path.c_str());
    new SourceModule(document, "unwritten");
    document.ensureDefaultModule()->setFilePath(changed.c_str());
    std::filesystem::last_write_time(changed, past + std::chrono::minutes(30));
    std::filesystem::remove(gone);

    EXPECT_EQ(namesOf(document.changedModuleFiles()), std::vector<std::string>{changed});
    ScriptedUser user;
    // Off: nothing asked.
    EXPECT_TRUE(document.checkChangedModuleFiles().empty());
    EXPECT_TRUE(user.boxes.empty());
    document.setCheckChangedSources(true);
    user.answer(MessageBoxButton::no);
    EXPECT_TRUE(document.checkChangedModuleFiles().empty());
    user.answer(MessageBoxButton::yes);
    EXPECT_EQ(namesOf(document.checkChangedModuleFiles()), std::vector<std::string>{changed});
    ASSERT_EQ(user.boxes.size(), 2u);
    EXPECT_EQ(user.boxes[0].helpId, 3154);
    EXPECT_EQ(user.boxes[0].kind, MessageBoxKind::query);
}

}  // namespace
}  // namespace modelyard
