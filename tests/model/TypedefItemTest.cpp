/*
 * Checks how a typedef record survives a trip through a real file, how a typedef loses its module
 * when that module is deleted, and how find and replace works through its texts. The file tests
 * save into a fresh test folder, close the stream, then open the same path again and load. The
 * search test needs no user: a scripted dialog gives one fixed answer to each prompt and keeps the
 * labels it was shown.
 */
#include "model/SourceModule.h"
#include "model/DocumentBase.h"
#include "model/FindDialog.h"
#include "foundation/BinaryIo.h"
#include "foundation/FileStream.h"
#include "model/TypedefItem.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

// Answers every match with one code.
class AnsweringFind : public FindDialog {
public:
    AnsweringFind(const FindSettings& settings, int answer) : FindDialog(settings), answer_(answer) {}
    int promptAtMatch(const char* label, const DynString&, FindMatch, bool) override
    {
        // The bar closes each label, so one string comparison checks the wording, the number and
        // the order of the prompts.
        labels += std::string(label) + "|";
        return answer_;
    }
    std::string labels;

private:
    int answer_;
};

FindSettings replacing(const char* find, const char* replace)
{
    FindSettings settings;
    settings.findText.assignChars(find);
    settings.replaceText.assignChars(replace);
    return settings;
}

TEST(TypedefItemTest, RecordReadsBackFieldByField)
{
    TestFolder folder;
    DocumentBase document;
    auto* containers = new SourceModule(document, "containers");
    struct Case {
        const char* name;
        const char* definition;
        std::uint8_t firstFlag;
        std::uint8_t secondFlag;
        SourceModule* module;
    };
    const Case cases[] = {
        {"List", "std::list", 1, 1, containers},
        {"Set", "std::set", 0, 1, nullptr},
        {"", "", 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TypedefItem original(&document, c.name, c.definition, c.firstFlag, c.secondFlag, c.module);
        {
            FileStream out;
            ASSERT_TRUE(out.open(folder.file("typedef").c_str(), FileAccess::write));
            original.save(out);
            // Closing before the file is opened again makes sure the whole record is written, and
            // reports a late write error here instead of as a bad load.
            ASSERT_TRUE(out.close());
        }
        // The copy starts with other texts and with a module, so a field that load leaves alone
        // shows up. For "Set" and the empty case, load has to replace the module with null.
        TypedefItem copy(&document, "old", "old", 0, 0, containers);
        FileStream in;
        ASSERT_TRUE(in.open(folder.file("typedef").c_str(), FileAccess::read));
        copy.load(in);
        EXPECT_FALSE(in.failed());
        // Load must consume exactly the bytes that save wrote, no more and no fewer.
        EXPECT_EQ(in.bytesLeft(), 0);
        EXPECT_STREQ(copy.name().chars(), c.name);
        EXPECT_STREQ(copy.definition().chars(), c.definition);
        EXPECT_EQ(copy.firstFlag(), c.firstFlag);
        EXPECT_EQ(copy.secondFlag(), c.secondFlag);
        EXPECT_EQ(copy.module(), c.module);
    }
}

TEST(TypedefItemTest, AModuleNoLongerThereReadsBackAsNone)
{
    TestFolder folder;
    DocumentBase document;
    auto* gone = new SourceModule(document, "gone");
    auto* typedefItem = new TypedefItem(&document, "Vec", "std::vector", 1, 1, gone);
    document.typedefs().append(typedefItem);
    {
        FileStream out;
        ASSERT_TRUE(out.open(folder.file("typedef").c_str(), FileAccess::write));
        typedefItem->save(out);
        ASSERT_TRUE(out.close());
    }
    // The document forgets the module everywhere, so nothing points at it.
    delete gone;
    EXPECT_EQ(typedefItem->module(), nullptr);

    FileStream in;
    ASSERT_TRUE(in.open(folder.file("typedef").c_str(), FileAccess::read));
    // The record was saved while the module still existed. Loading it must not fail on that
    // reference: the texts come back and the module stays null.
    typedefItem->load(in);
    EXPECT_STREQ(typedefItem->name().chars(), "Vec");
    EXPECT_EQ(typedefItem->module(), nullptr);
}

TEST(TypedefItemTest, FindReplaceSearchesNameAndDefinitionWithoutVisiting)
{
    DocumentBase document;
    TypedefItem item(&document, "Vec", "vec_impl", 0, 0, nullptr);
    AnsweringFind dialog(replacing("vec", "list"), FindDialog::replaceThis);
    // With these settings "vec" also matches "Vec", and the replacement goes in as typed: "Vec"
    // becomes "list" and "vec_impl" becomes "list_impl". The second label still says "Vec",
    // although the name is replaced too.
    EXPECT_TRUE(item.findReplace(dialog));
    EXPECT_STREQ(item.name().chars(), "list");
    EXPECT_STREQ(item.definition().chars(), "list_impl");
    EXPECT_EQ(dialog.labels, "Typedef Vec: Name|Typedef Vec: Definition|");
    // Typedefs are searched each time they are reached.
    EXPECT_FALSE(dialog.markVisited(&item));

    // An answer of 2 makes findReplace return false and leaves the matching name unchanged.
    AnsweringFind stopping(replacing("list", "x"), 2);
    EXPECT_FALSE(item.findReplace(stopping));
    EXPECT_STREQ(item.name().chars(), "list");
}

}  // namespace
}  // namespace modelyard
