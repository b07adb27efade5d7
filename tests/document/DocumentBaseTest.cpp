#include "codegen/SourceModule.h"
#include "document/DocumentBase.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitProfile.h"
#include "model/DataTypeItem.h"
#include "model/NamedTypeEntry.h"
#include "model/TypedefItem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace modelyard {
namespace {

// The second profile beside the program, written for one test and removed after it.
class SecondProfileTest : public ::testing::Test {
protected:
    void writeNamedTypes(const std::vector<std::pair<const char*, const char*>>& keys)
    {
        std::filesystem::create_directories(file_.folder().chars());
        KitProfile profile(file_);
        profile.selectSection(KitString("NamedTypes"));
        for (const auto& [key, value] : keys)
            profile.writeKey(KitString(key), KitString(value));
        ASSERT_TRUE(profile.release());
    }

    void TearDown() override { file_.remove(); }

private:
    KitFileEntry file_ = KitApplication::instance()->dataFile(KitString("modelyard.ini"));
};

std::vector<std::pair<std::string, std::int32_t>> namedTypes(DocumentBase& document)
{
    std::vector<std::pair<std::string, std::int32_t>> entries;
    for (ItemListIter it(document.namedTypes()); it.valid();) {
        auto* entry = static_cast<NamedTypeEntry*>(it.advance());
        entries.emplace_back(entry->name().chars(), entry->value());
    }
    return entries;
}

TEST_F(SecondProfileTest, ANewDocumentHoldsTheFallbackTypedefAndNoNamedTypes)
{
    DocumentBase document;
    EXPECT_TRUE(document.namedTypes().count() == 0);
    ASSERT_EQ(document.typedefs().count(), 1);
    auto* fallback = static_cast<TypedefItem*>(document.typedefs().at(1));
    EXPECT_TRUE(fallback->definition().equals(StringCatalog::text(11114)));
    EXPECT_EQ(fallback->firstFlag(), 0);
    EXPECT_EQ(fallback->secondFlag(), 0);
    EXPECT_EQ(fallback->module(), nullptr);
    EXPECT_EQ(document.findTypedef(fallback->name().chars()), fallback);
    EXPECT_FALSE(document.isModified());
    EXPECT_FALSE(document.isFlavourA() || document.isFlavourB() || document.isFlavourC());
}

TEST_F(SecondProfileTest, NamedTypesComeFromTheSecondProfile)
{
    writeNamedTypes({{"Count", "7"},
                     {"Type0", "CString:7"},
                     {"Type1", "no colon"},
                     {"Type2", "DWORD:2:extra"},
                     {"Type3", "BadCode:99"},
                     {"Type4", "Self:18"},
                     {"Type5", ":3"},
                     {"Type7", "PastTheCount:1"}});
    DocumentBase document;
    EXPECT_EQ(namedTypes(document),
              (std::vector<std::pair<std::string, std::int32_t>>{{"CString", 7}, {"DWORD", 2}, {"", 3}}));
    NamedTypeEntry* dword = document.findNamedType("DWORD");
    ASSERT_NE(dword, nullptr);
    EXPECT_EQ(dword->value(), 2);
    EXPECT_EQ(dword->flag(), 0);
    EXPECT_EQ(document.findNamedType("dword"), nullptr);
}

TEST_F(SecondProfileTest, ALyingCountReadsOnlyTheKeysThatAreThere)
{
    writeNamedTypes({{"Count", "2000000000"}, {"Type0", "Handle:7"}});
    DocumentBase document;
    EXPECT_EQ(namedTypes(document), (std::vector<std::pair<std::string, std::int32_t>>{{"Handle", 7}}));
}

TEST(DocumentBaseTest, ModulesAreFoundByTheirCurrentName)
{
    DocumentBase document;
    auto* first = new SourceModule(document, "first");
    auto* second = new SourceModule(document, "second");
    EXPECT_EQ(document.modules().count(), 2);
    EXPECT_EQ(document.modules().at(1), first);
    EXPECT_EQ(document.findModule("second"), second);
    EXPECT_EQ(document.findModule("Second"), nullptr);

    second->rename("renamed");
    EXPECT_EQ(document.findModule("second"), nullptr);
    EXPECT_EQ(document.findModule("renamed"), second);
    second->rename("renamed");
    EXPECT_EQ(document.findModule("renamed"), second);
    EXPECT_FALSE(second->renameIfNamed("other", "x"));
    EXPECT_TRUE(second->renameIfNamed("renamed", "again"));
    EXPECT_EQ(document.findModule("again"), second);

    // Two modules of one name: removing one keeps the other found.
    auto* twin = new SourceModule(document, "first");
    delete first;
    EXPECT_EQ(document.findModule("first"), twin);
    EXPECT_EQ(document.modules().count(), 2);
}

TEST(DocumentBaseTest, DefaultModuleAndSelectedModule)
{
    DocumentBase document;
    document.setNewModuleText("new module");
    SourceModule* pattern = document.ensureDefaultModule();
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(document.ensureDefaultModule(), pattern);
    EXPECT_TRUE(pattern->isDefaultModule());
    EXPECT_TRUE(pattern->isExcludedFromGeneration());
    pattern->setText("shared text");
    EXPECT_STREQ(document.newModuleText().chars(), "shared text");

    SourceModule* clone = SourceModule::cloneFrom(*pattern, "copy");
    EXPECT_FALSE(clone->isDefaultModule());
    EXPECT_STREQ(clone->text().chars(), "shared text");
    EXPECT_TRUE(document.isModified());

    document.setSelectedModule(clone);
    delete clone;
    EXPECT_EQ(document.selectedModule(), nullptr);
    delete pattern;
    EXPECT_NE(document.ensureDefaultModule(), nullptr);
}

TEST(DocumentBaseTest, FindTypeByNameLooksAmongTheFreeDataTypes)
{
    DocumentBase document;
    auto* size = new DataTypeItem(&document, nullptr);
    size->setName("Size");
    document.dataTypes().append(size);
    EXPECT_EQ(document.findTypeByName("Size"), size);
    EXPECT_EQ(document.findTypeByName("Shape::Size"), nullptr);
    EXPECT_EQ(document.findTypeByName("size"), nullptr);
}

TEST(DocumentBaseTest, ChangeTimesAndDefaultTexts)
{
    DocumentBase document;
    document.setNewMemberTextA("member a");
    document.setNewClassTextB("class b");
    document.setFifthDefaultText("type comment");
    EXPECT_STREQ(document.newMemberTextA().chars(), "member a");
    EXPECT_STREQ(document.newClassTextB().chars(), "class b");
    EXPECT_STREQ(document.fifthDefaultText().chars(), "type comment");
    document.stampClassTime();
    document.stampMemberTime();
    EXPECT_GE(document.memberChangeTime(), document.classChangeTime());
}

}  // namespace
}  // namespace modelyard
