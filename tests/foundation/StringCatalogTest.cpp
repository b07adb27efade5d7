/*
 * Checks that the string catalog finds texts by id, and that a missing id gives an empty text and
 * one notice to the user. The fixture swaps in a handler that collects notices in a shared list,
 * and empties the catalog first, since it remembers what it has loaded. The last test reads the
 * program's own sources and looks up the text ids written there.
 */
#include "foundation/StringCatalog.h"
#include "foundation/UserNotice.h"
#include "kit/KitResourceModule.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace modelyard {
namespace {

struct Notice {
    UserNoticeKind kind;
    std::string text;
    std::int32_t helpId;
};
// Shared by the tests because recordNotice is a plain function with no object to store into; SetUp
// empties it.
std::vector<Notice> notices;

void recordNotice(UserNoticeKind kind, const KitString& text, std::int32_t helpId)
{
    notices.push_back({kind, std::string(text.view()), helpId});
}

// The first id from `start` on that no string table holds.
std::uint32_t missingIdFrom(std::uint32_t start)
{
    // Asking the module directly, and not the catalog, finds a free id without raising a notice or
    // loading anything.
    std::uint32_t id = start;
    while (KitResourceModule::forStringId(id).holdsString(static_cast<std::uint16_t>(id)))
        ++id;
    return id;
}

class StringCatalogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        notices.clear();
        // Without this, an id already looked up by an earlier test would raise no notice in this
        // one.
        StringCatalog::freeAll();
        previous_ = setUserNoticeHandler(recordNotice);
    }
    // Puts back the handler that SetUp replaced, so later tests do not report into this list.
    void TearDown() override { setUserNoticeHandler(previous_); }

private:
    UserNoticeHandler previous_ = nullptr;
};

TEST_F(StringCatalogTest, TextsComeFromTheModuleOfTheirRange)
{
    EXPECT_EQ(StringCatalog::kitText(11036), kitResourceString(ResId(11036)));
    EXPECT_FALSE(StringCatalog::text(11036).equals(DynString()));
    EXPECT_TRUE(notices.empty());
    // Reading a text from another range's module must not leave that module as the current one.
    EXPECT_EQ(&KitResourceModule::current(), &KitResourceModule::defaultModule());
}

TEST_F(StringCatalogTest, AMissingIdIsNoticedOnceAndReadsEmpty)
{
    struct Case {
        std::uint32_t id;
        std::int32_t helpId;
    };
    const Case cases[] = {
        {missingIdFrom(100), StringCatalog::helpMissingTextLow},
        {missingIdFrom(5000), StringCatalog::helpMissingText},
        {missingIdFrom(20000), StringCatalog::helpMissingText},
    };
    for (const Case& c : cases) {
        notices.clear();
        EXPECT_STREQ(StringCatalog::text(c.id).chars(), "");
        // The second lookup of the same id, through the other call, must stay silent: the count
        // below is still 1.
        EXPECT_TRUE(StringCatalog::kitText(c.id).isEmpty());
        ASSERT_EQ(notices.size(), 1u) << c.id;
        EXPECT_EQ(notices[0].kind, UserNoticeKind::notice);
        EXPECT_EQ(notices[0].helpId, c.helpId);
        EXPECT_NE(notices[0].text.find(std::to_string(c.id)), std::string::npos) << notices[0].text;
    }

    // Freeing the catalog also forgets which ids were missing, so the same id is noticed afresh.
    notices.clear();
    StringCatalog::freeAll();
    StringCatalog::text(cases[0].id);
    EXPECT_EQ(notices.size(), 1u);  // loaded again after freeAll
}

// Every text the program names by a constant (`std::uint32_t ...Text = id`) or by
// a literal id is in a string table: a missing one shows the missing-text notice
// in place of the message.
TEST_F(StringCatalogTest, EveryTextTheProgramNamesIsInATable)
{
    namespace fs = std::filesystem;
    const std::regex named("std::uint32_t\\s+[A-Za-z0-9_]*Text\\s*=\\s*([0-9]+)\\s*;");
    // The group around the names does not capture, so the digits are group 1 in both patterns.
    // StringCatalog::text(11036) yields 11036, as does a constant whose name ends in Text and is
    // set to 11036.
    const std::regex literal("StringCatalog::(?:kitText|text)\\(([0-9]+)\\)");
    std::size_t found = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(MODELYARD_SOURCE_DIR) / "src")) {
        if (!entry.is_regular_file())
            continue;
        // Kept in a variable because the regex iterators point into it for the whole loop.
        const std::string text = readTextFile(entry.path().string());
        for (const std::regex* pattern : {&named, &literal})
            for (std::sregex_iterator it(text.begin(), text.end(), *pattern), end; it != end; ++it) {
                const auto id = static_cast<std::uint32_t>(std::stoul((*it)[1].str()));
                if (id == 0)  // no text
                    continue;
                ++found;
                EXPECT_TRUE(KitResourceModule::forStringId(id).holdsString(static_cast<std::uint16_t>(id)))
                    << id << " in " << fs::relative(entry.path(), MODELYARD_SOURCE_DIR).string();
            }
    }
    // If the folder were empty or the patterns stopped matching, the loop would check nothing and
    // pass; this count makes that fail.
    EXPECT_GT(found, 100u) << "the scan finds the program's texts";
}

}  // namespace
}  // namespace modelyard
