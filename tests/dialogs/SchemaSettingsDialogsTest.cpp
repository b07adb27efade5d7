// The schema settings dialog, the type mapping list and the mapping entry: what each
// shows, what OK and Cancel keep, and the refusal of a logical type already mapped.
#include "dialogs/SchemaSettingsDialogs.h"

#include "support/ModelFixtures.h"
#include "support/TestFolder.h"
#include "foundation/StringCatalog.h"
#include "kit/KitModalRunner.h"
#include "model/TypeMapping.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <functional>

namespace modelyard {
namespace {

// The list's rows as one text.
std::string rows(TypeMappingListDialog& dialog)
{
    std::string text;
    for (std::uint16_t n = 0; n < dialog.multiListBox8939.entryCount(); ++n)
        text += std::string(dialog.multiListBox8939.entryText(n).chars()) + ";";
    return text;
}

// Builds the text from the document's own list rather than from the dialog's rows, so a test can
// tell whether a change reached the document. The form is "int=INTEGER;" without blanks, while the
// dialog's row reads "int = INTEGER".
std::string mappings(const TypeMappingList& list)
{
    std::string text;
    // The loop header has no step because advance() returns the current item and moves on; a
    // second call in the body would skip a mapping.
    for (ItemListIter it(list.mappings()); it.valid();) {
        auto* mapping = static_cast<TypeMapping*>(it.advance());
        text += std::string(mapping->logicalType().chars()) + "=" + mapping->targetType().chars() + ";";
    }
    return text;
}

// Runs each nested modal through the function; boxes are answered with Yes or OK.
class NestedRuns {
public:
    // The lambda captures this, so a NestedRuns must stay where it was made for as long as its
    // runner is in place. The function passed in sees whatever is not a message box.
    explicit NestedRuns(std::function<std::uint16_t(KitModal&)> dialogs)
        : runner_([this, dialogs](KitModal& modal) -> std::uint16_t {
              if (auto* box = dynamic_cast<MessageBox*>(modal.modalDialog())) {
                  boxes.push_back(box->helpId());
                  // The result is returned without clicking a button: a box with a Yes button
                  // counts as confirmed, and another box gets the OK result.
                  return box->buttonState(MessageBoxButton::yes) ? resultYes : resultOk;
              }
              return dialogs(modal);
          })
    {
    }
    // Declared before runner_, so the vector exists before the runner can call the lambda and is
    // destroyed after the runner.
    std::vector<std::int32_t> boxes;

private:
    KitScopedModalRunner runner_;
};

// Gives each test a fresh document with the mappings int, String and Date in that order; the
// expected strings and positions below depend on it.
class SchemaSettingsDialogsTest : public testing::Test {
protected:
    SchemaSettingsDialogsTest()
    {
        document.documentFolder().assignChars(folder.path().c_str());
        // Drops whatever mappings the document starts with, so that the three below are the whole
        // list.
        document.typeMappings().clear();
        document.typeMappings().append(new TypeMapping("int", "INTEGER"));
        document.typeMappings().append(new TypeMapping("String", "VARCHAR(255)"));
        document.typeMappings().append(new TypeMapping("Date", "DATE"));
        // Comes after the setup, so that a later isModified() speaks for the dialogs and not for
        // these changes.
        document.setModified(false);
    }

    TestFolder folder;
    RecordingDocument document;
};

TEST_F(SchemaSettingsDialogsTest, TheSettingsKeepTheNameAndDialectOnlyAfterOk)
{
    // The upper-case extension and flag 1 are the starting state: the field shows the name without
    // a folder, and radioButton9091 is the checked one.
    document.setSchemaText("orders.XML");
    document.setSchemaQuoteFlag(1);
    {
        GenerationSettingsDialog dialog(nullptr, document);
        EXPECT_EQ(std::string(dialog.editField502.text().chars()), "orders.XML");
        EXPECT_TRUE(dialog.radioButton9091.isChecked());
        // OK is disabled while nothing has changed; choosing the other dialect below enables it.
        EXPECT_FALSE(dialog.okButton1.isEnabled());
        // The plain dialect's extension in place of the other's, whatever its case.
        dialog.radioButton9090.click();
        // The click changes two things in the field: "orders.XML" becomes "orders.sql", and the
        // document's folder is put in front.
        EXPECT_EQ(std::string(dialog.editField502.text().chars()), folder.file("orders.sql"));
        EXPECT_TRUE(dialog.okButton1.isEnabled());
        dialog.cancelButton2.click();
    }
    // The field and the radio button had both changed before Cancel, so the old values here show
    // that the dialog holds its edits back until OK.
    EXPECT_EQ(std::string(document.schemaText().chars()), "orders.XML");
    EXPECT_EQ(document.schemaQuoteFlag(), 1);
    EXPECT_FALSE(document.isModified());

    GenerationSettingsDialog dialog(nullptr, document);
    dialog.editField502.enterText("model.ddl");
    dialog.radioButton9090.click();
    // Another extension stays as it is.
    EXPECT_EQ(std::string(dialog.editField502.text().chars()), folder.file("model.ddl"));
    // The name reaches the document with the folder in front, and flag 0 stands for
    // radioButton9090 where 1 stood for radioButton9091.
    dialog.okButton1.click();
    EXPECT_EQ(dialog.endCode(), 1);
    EXPECT_EQ(std::string(document.schemaText().chars()), folder.file("model.ddl"));
    EXPECT_EQ(document.schemaQuoteFlag(), 0);
    EXPECT_TRUE(document.isModified());
}

TEST_F(SchemaSettingsDialogsTest, OpeningTheMappingsMarksTheDocumentModified)
{
    // The mapping list is answered with 1 and left untouched, so the modified mark at the end
    // comes without any mapping having changed. Cancel on the outer dialog does not take the mark
    // back.
    NestedRuns runs([](KitModal& modal) -> std::uint16_t {
        EXPECT_NE(dynamic_cast<TypeMappingListDialog*>(modal.modalDialog()), nullptr);
        return 1;
    });
    GenerationSettingsDialog dialog(nullptr, document);
    dialog.pushButton9022.click();
    dialog.cancelButton2.click();
    EXPECT_TRUE(document.isModified());
}

TEST_F(SchemaSettingsDialogsTest, TheListSelectsDeletesAndAddsMappings)
{
    // Captured by reference and filled in later, so the runner uses whatever was assigned last. It
    // has to be set before an entry dialog opens, since calling an empty std::function throws.
    std::function<void(TypeMappingEditDialog&)> edit;
    NestedRuns runs([&](KitModal& modal) -> std::uint16_t {
        auto* entry = dynamic_cast<TypeMappingEditDialog*>(modal.modalDialog());
        if (!entry)
            return 0;
        edit(*entry);
        return entry->endCode();
    });
    TypeMappingListDialog dialog(nullptr, document.typeMappings());
    EXPECT_EQ(rows(dialog), "int = INTEGER;String = VARCHAR(255);Date = DATE;");
    EXPECT_FALSE(dialog.pushButton507.isShown());
    EXPECT_FALSE(dialog.pushButton514.isEnabled());
    // The choices add up. With row 0 chosen pushButton525 is enabled; with row 2 chosen as well it
    // is disabled again, and pushButton514 serves both rows.
    dialog.multiListBox8939.control().chooseEntry(0);
    EXPECT_TRUE(dialog.pushButton525.isEnabled());
    dialog.multiListBox8939.control().chooseEntry(2);
    EXPECT_FALSE(dialog.pushButton525.isEnabled());
    EXPECT_TRUE(dialog.pushButton514.isEnabled());
    dialog.pushButton514.click();
    // Two rows lead to one question, which NestedRuns answers with Yes. Rows 0 and 2, int and
    // Date, go, and String stays.
    EXPECT_EQ(runs.boxes, (std::vector<std::int32_t>{TypeMappingListDialog::deleteQuestionHelp}));
    EXPECT_EQ(mappings(document.typeMappings()), "String=VARCHAR(255);");

    // Assigned before pushButton415 is clicked, because the entry dialog runs inside that click. A
    // target type alone does not enable OK; the logical type is needed too.
    edit = [](TypeMappingEditDialog& entry) {
        EXPECT_FALSE(entry.okButton1.isEnabled());
        entry.comboBox489.enterText("BIGINT");
        EXPECT_FALSE(entry.okButton1.isEnabled()) << "no logical type yet";
        entry.editField9027.enterText("long");
        entry.okButton1.click();
    };
    dialog.pushButton415.click();
    EXPECT_EQ(mappings(document.typeMappings()), "String=VARCHAR(255);long=BIGINT;");
    EXPECT_EQ(rows(dialog), "String = VARCHAR(255);long = BIGINT;");
    // The added mapping ends up as the selected row, at the end of the list.
    EXPECT_EQ(dialog.multiListBox8939.selectedText().chars(), std::string("long = BIGINT"));
}

TEST_F(SchemaSettingsDialogsTest, AMappedLogicalTypeIsRefusedUnlessItStaysTheSame)
{
    // The entry dialogs below are constructed directly, so the runner is there for the message box
    // of the refusal.
    NestedRuns runs([](KitModal&) -> std::uint16_t { return 0; });
    // Positions in this list count from 1: at(3) is the third mapping, Date, as the first check
    // below confirms.
    TypeMapping& date = *static_cast<TypeMapping*>(document.typeMappings().mappings().at(3));
    {
        TypeMappingEditDialog entry(nullptr, date, document.typeMappings());
        EXPECT_EQ(std::string(entry.editField9027.text().chars()), "Date");
        EXPECT_EQ(std::string(entry.comboBox489.text().chars()), "DATE");
        EXPECT_EQ(entry.comboBox489.entryCount(), 16);
        // "int" belongs to the first mapping, so OK shows the box and leaves the dialog open. The
        // dialog then goes out of scope without having ended, and the mapping is still called
        // Date.
        entry.editField9027.enterText("int");
        entry.okButton1.click();
        EXPECT_EQ(runs.boxes, (std::vector<std::int32_t>{TypeMappingEditDialog::takenHelp}));
        EXPECT_FALSE(entry.isEnded());
    }
    EXPECT_EQ(std::string(date.logicalType().chars()), "Date");
    TypeMappingEditDialog entry(nullptr, date, document.typeMappings());
    // The logical type stays "Date", which is in the list already, but as this very mapping. That
    // is no clash, so OK ends with 1 and writes the new target type.
    entry.comboBox489.enterText("TIMESTAMP");
    entry.okButton1.click();
    EXPECT_EQ(entry.endCode(), 1);
    EXPECT_EQ(mappings(document.typeMappings()), "int=INTEGER;String=VARCHAR(255);Date=TIMESTAMP;");
}

}  // namespace
}  // namespace modelyard
