#include "foundation/StringCatalog.h"
#include "foundation/UserNotice.h"
#include "kit/KitResourceModule.h"

#include <gtest/gtest.h>

#include <vector>

namespace modelyard {
namespace {

struct Notice {
    UserNoticeKind kind;
    std::string text;
    std::int32_t helpId;
};
std::vector<Notice> notices;

void recordNotice(UserNoticeKind kind, const KitString& text, std::int32_t helpId)
{
    notices.push_back({kind, std::string(text.view()), helpId});
}

// The first id from `start` on that no string table holds.
std::uint32_t missingIdFrom(std::uint32_t start)
{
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
        StringCatalog::freeAll();
        previous_ = setUserNoticeHandler(recordNotice);
    }
    void TearDown() override { setUserNoticeHandler(previous_); }

private:
    UserNoticeHandler previous_ = nullptr;
};

TEST_F(StringCatalogTest, TextsComeFromTheModuleOfTheirRange)
{
    EXPECT_EQ(StringCatalog::kitText(11036), kitResourceString(ResId(11036)));
    EXPECT_FALSE(StringCatalog::text(11036).equals(DynString()));
    EXPECT_TRUE(notices.empty());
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
        EXPECT_TRUE(StringCatalog::kitText(c.id).isEmpty());
        ASSERT_EQ(notices.size(), 1u) << c.id;
        EXPECT_EQ(notices[0].kind, UserNoticeKind::notice);
        EXPECT_EQ(notices[0].helpId, c.helpId);
        EXPECT_NE(notices[0].text.find(std::to_string(c.id)), std::string::npos) << notices[0].text;
    }

    notices.clear();
    StringCatalog::freeAll();
    StringCatalog::text(cases[0].id);
    EXPECT_EQ(notices.size(), 1u);  // loaded again after freeAll
}

}  // namespace
}  // namespace modelyard
