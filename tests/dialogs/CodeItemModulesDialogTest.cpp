// The modules dialog of a class code item: what OK writes (through a saved and read
// model file) and what Cancel leaves, the refusals that keep it open, the rename
// carried through the model, one dialog per item and an item that goes while its
// dialog is open.

#include "model/SourceModule.h"
#include "dialogs/CodeItemModulesDialog.h"
#include "document/DocumentFile.h"
#include "document/ProjectDocument.h"
#include "foundation/StringCatalog.h"
#include "foundation/TextFormat.h"
#include "kit/KitApplication.h"
#include "kit/KitModalRunner.h"
#include "model/ClassCodeItem.h"
#include "model/ModelClass.h"
#include "support/Screenshots.h"
#include "support/TestFolder.h"
#include "ui/MessageBox.h"
#include "views/ViewTestRights.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// The tests open the modules dialog of one code item, edit through its controls, click a button
// and compare what the item then holds. The fixture builds a new document for each test, with two
// classes, four modules and three items, and gives them to the groups "mine" and "high", which
// decide what the user may change. Its modal runner answers the message boxes and records them, so
// none waits for a user. A closed dialog leaves its item at once but is deleted only when pending
// events run, so the tests process those between cases.
void ownBy(ModelItemBase& item, const char* groupName)
{
    for (ItemListIter it(Application::instance().groups()); it.valid();) {
        auto* group = static_cast<UserGroup*>(it.advance());
        // A name that matches no group leaves the owner as it was, without a failure.
        if (group->name.equals(DynString::fromChars(groupName)))
            item.setOwnerGroup(group->name);
    }
}

// Holds copies of the texts, so the values read from a file outlive the document they came from.
struct ItemValues {
    std::string name;
    std::string firstText;
    std::string secondText;
    std::string body;
    std::string declaring;
    std::string defining;
    bool operator==(const ItemValues&) const = default;
};

// Lets a failed comparison print both sides field by field.
std::ostream& operator<<(std::ostream& out, const ItemValues& v)
{
    return out << "{" << v.name << ", " << v.firstText << ", " << v.secondText << ", \"" << v.body << "\", "
               << v.declaring << ", " << v.defining << "}";
}

std::string moduleName(const SourceModule* module)
{
    // An item without a module in a role compares as an empty name.
    return module ? module->name().chars() : "";
}

ItemValues valuesOf(const ClassCodeItem& item)
{
    // The order must follow the fields of ItemValues: the template arguments land in secondText.
    return {item.name().chars(),      item.firstText().chars(),          item.templateArguments().chars(),
            item.body().chars(),      moduleName(item.declaringModule()), moduleName(item.definingModule())};
}

class CodeItemModulesDialogTest : public ::testing::Test {
protected:
    CodeItemModulesDialogTest()
        : runner_([this](KitModal& modal) -> std::uint16_t {
              // The boxes are never clicked: the value returned here is what the code that ran the
              // box gets as its result.
              if (auto* box = dynamic_cast<ErrorBox*>(modal.modalDialog())) {
                  errors.push_back({box->textControl().text().chars(), box->helpId()});
                  return resultOk;
              }
              if (dynamic_cast<QueryBox*>(modal.modalDialog())) {
                  ++queries;
                  return answer;
              }
              // A modal that is neither box fails the test instead of blocking it.
              ADD_FAILURE() << "an unexpected modal run";
              return 0;
          })
    {
        owner = addClass("Owner");
        other = addClass("Other");
        header = new SourceModule(document, "orders_h");
        source = new SourceModule(document, "orders_cpp");
        extra = new SourceModule(document, "extra");
        locked = new SourceModule(document, "locked");
        for (SourceModule* module : {header, source, extra})
            ownBy(*module, "mine");
        // The one module outside the user's group; choosing it in either role is what the refusal
        // test relies on.
        ownBy(*locked, "high");
        item = addItem(owner, "helpers");
        // Saving drops modules without units: the other class's items keep all four.
        addItem(other, "kept");
        ClassCodeItem* tools = addItem(other, "tools");
        // Replaces the modules addItem gave it, so "kept" holds orders_h and orders_cpp while
        // "tools" holds extra and locked.
        tools->setDeclaringModule(extra);
        tools->setDefiningModule(locked);
        // Renames go through without a question unless a test turns the option on.
        document.setOption753(0);
    }
    // Runs before the members are destroyed, so dialogs still waiting for deletion go while the
    // document exists.
    ~CodeItemModulesDialogTest() override { KitApplication::instance()->processPendingEvents(); }

    ModelClass* addClass(const char* name)
    {
        auto* modelClass = new ModelClass(&document);
        document.addItem(modelClass);
        modelClass->setName(name);
        Rights::own(modelClass, "mine");
        return modelClass;
    }
    // Links item and class in both directions and starts every item with the same two modules,
    // which are the values the tests expect when nothing is changed.
    ClassCodeItem* addItem(ModelClass* modelClass, const char* name)
    {
        auto* codeItem = new ClassCodeItem(name);
        codeItem->setOwnerClass(modelClass);
        modelClass->addCodeItem(codeItem);
        codeItem->setDeclaringModule(header);
        codeItem->setDefiningModule(source);
        ownBy(*codeItem, "mine");
        return codeItem;
    }
    // Opens the dialog of whatever item points to now; null if no dialog of this type came back,
    // so callers check before using it.
    CodeItemModulesDialog* open()
    {
        return dynamic_cast<CodeItemModulesDialog*>(item->openModulesDialog(nullptr));
    }
    // Finds the entry by the module pointer stored with it, not by its label. A failed assertion
    // here leaves only this helper, and the calling test goes on.
    static void choose(ItemDataList& list, const SourceModule* module)
    {
        const std::uint16_t position = list.indexOfData(module);
        ASSERT_NE(position, ItemDataList::npos) << module->name().chars();
        list.control().chooseEntry(position);
    }
    // The item as a saved model file gives it back.
    ItemValues readBack()
    {
        const std::string path = folder.file("items.mod");
        EXPECT_TRUE(saveProjectFile(document, nullptr, path.c_str()));
        // A separate document, so the values can come only from the file.
        ProjectDocument read;
        EXPECT_TRUE(openModelFile(read, path.c_str(), nullptr));
        ModelClass* readOwner = read.findClass("Owner");
        // Exactly one item is expected under Owner; the empty values returned otherwise make the
        // caller's comparison fail too.
        if (!readOwner || readOwner->codeItems().count() != 1) {
            ADD_FAILURE() << "the item was not read back";
            return {};
        }
        // currentItem depends on the list's own position, so it is set to the start first.
        readOwner->codeItems().rewind();
        return valuesOf(*static_cast<ClassCodeItem*>(readOwner->codeItems().currentItem()));
    }

    // The help id is needed besides the text: both module refusals show text 1576 and differ only
    // in 3053 and 3054.
    struct Error {
        std::string text;
        std::int32_t helpId;
        bool operator==(const Error&) const = default;
    };

    // Declared ahead of the document, so the rights are set up before it and outlast it.
    Rights rights;
    TestFolder folder;
    ProjectDocument document;
    ModelClass* owner;
    ModelClass* other;
    SourceModule* header;
    SourceModule* source;
    SourceModule* extra;
    SourceModule* locked;
    // The item under test; a test that deletes it must assign a new one before calling open again.
    ClassCodeItem* item;
    std::vector<Error> errors;
    // Read when a question box runs, so a test can change it between cases.
    std::uint16_t answer = resultYes;
    int queries = 0;

private:
    // Declared last, so it starts after the fields its function uses and is gone before they are.
    KitScopedModalRunner runner_;
};

TEST_F(CodeItemModulesDialogTest, OkWritesTheEditsAndCancelNothing)
{
    using Edit = std::function<void(CodeItemModulesDialog&)>;
    // What each case starts from and what Cancel must leave.
    const ItemValues start{"helpers", "", "", "", "orders_h", "orders_cpp"};
    struct Case {
        const char* what;
        Edit edit;
        bool ok;
        ItemValues expected;
    } cases[] = {
        {"the name", [](CodeItemModulesDialog& d) { d.editField500.enterText(KitString("support")); }, true,
         {"support", "", "", "", "orders_h", "orders_cpp"}},
        {"the two texts",
         [](CodeItemModulesDialog& d) {
             d.editField496.enterText(KitString("const"));
             d.editField433.enterText(KitString("<T>"));
         },
         true, {"helpers", "const", "<T>", "", "orders_h", "orders_cpp"}},
        {"the body",
         [](CodeItemModulesDialog& d) {
             // The line break goes in as \n and is expected back as \r\n, on the item and from the
             // file alike.
             d.editorField481.setText(KitString("int a;\nint b;"));
             // The text is set by code, so the field is marked as changed the way typing would
             // mark it.
             d.editorField481.setModified(true);
         },
         true, {"helpers", "", "", "int a;\r\nint b;", "orders_h", "orders_cpp"}},
        {"the declaring module", [&](CodeItemModulesDialog& d) { choose(d.listBox7901, extra); }, true,
         {"helpers", "", "", "", "extra", "orders_cpp"}},
        {"the defining module", [&](CodeItemModulesDialog& d) { choose(d.listBox7910, extra); }, true,
         {"helpers", "", "", "", "orders_h", "extra"}},
        // No entry chosen in a list keeps the item's module in that role.
        {"no module chosen", [](CodeItemModulesDialog& d) {
             d.listBox7901.clearSelection();
             // A second edit that must arrive, showing that OK did write although no module was
             // chosen.
             d.editField496.enterText(KitString("x"));
         },
         true, {"helpers", "x", "", "", "orders_h", "orders_cpp"}},
        {"everything cancelled",
         [&](CodeItemModulesDialog& d) {
             d.editField500.enterText(KitString("support"));
             d.editField496.enterText(KitString("const"));
             choose(d.listBox7910, extra);
         },
         false, start},
    };
    bool shot = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one item, and the earlier ones have written to it.
        item->setName("helpers");
        item->setFirstText("");
        item->setTemplateArguments("");
        item->setBody("");
        item->setDeclaringModule(header);
        item->setDefiningModule(source);
        CodeItemModulesDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(std::string(dialog->listBox7901.selectedText().chars()),
                  std::string(header->displayLabel().chars()));
        EXPECT_EQ(std::string(dialog->listBox7910.selectedText().chars()),
                  std::string(source->displayLabel().chars()));
        // OK becomes available only through an edit, which the check after the edit confirms.
        EXPECT_FALSE(dialog->okButton1.isEnabled());
        c.edit(*dialog);
        EXPECT_TRUE(dialog->okButton1.isEnabled());
        if (!shot) {
            EXPECT_TRUE(writeScreenshot(*dialog, "286-code-item"));
            shot = true;
        }
        (c.ok ? static_cast<KitButton&>(dialog->okButton1) : dialog->cancelButton2).click();
        EXPECT_EQ(item->modulesDialog(), nullptr);
        EXPECT_EQ(valuesOf(*item), c.expected);
        // Compares the saved form as well, which would show a value that reached the item but not
        // the file.
        EXPECT_EQ(readBack(), c.expected);
        KitApplication::instance()->processPendingEvents();
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(CodeItemModulesDialogTest, RefusalsWriteNothingAndKeepTheDialogOpen)
{
    // Taken once, since no case here may change the item.
    const ItemValues start = valuesOf(*item);
    using Edit = std::function<void(CodeItemModulesDialog&)>;
    struct Case {
        const char* what;
        Edit edit;
        Error error;
    } cases[] = {
        {"a declaring module the user may not change", [&](CodeItemModulesDialog& d) { choose(d.listBox7901, locked); },
         {StringCatalog::text(1576).chars(), 3053}},
        {"a defining module the user may not change", [&](CodeItemModulesDialog& d) { choose(d.listBox7910, locked); },
         {StringCatalog::text(1576).chars(), 3054}},
        // Another class's item has the name: code item names are the document's.
        {"the name of another item", [](CodeItemModulesDialog& d) { d.editField500.enterText(KitString("tools")); },
         {formatCatalogText(967, {"tools"}).chars(), 3055}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        errors.clear();
        CodeItemModulesDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        // An acceptable edit beside the refused one: if OK wrote fields before finishing its
        // checks, this text would show up on the item.
        dialog->editField496.enterText(KitString("written?"));
        c.edit(*dialog);
        dialog->okButton1.click();
        EXPECT_EQ(errors, (std::vector<Error>{c.error}));
        EXPECT_EQ(valuesOf(*item), start);
        EXPECT_EQ(item->modulesDialog(), dialog);
        EXPECT_TRUE(dialog->isShown());
        // Without closing it, the next open would return this same dialog with its leftover edits.
        dialog->cancelButton2.click();
        KitApplication::instance()->processPendingEvents();
    }
}

// extraTextA stands for text elsewhere in the document that mentions the item. With "helpers"
// renamed to "support", "calls helpers" becomes "calls support", or stays when the answer is No.
TEST_F(CodeItemModulesDialogTest, ARenameIsCarriedThroughTheModelUnlessTheUserDeclines)
{
    struct Case {
        const char* what;
        std::uint8_t ask;
        std::uint16_t answer;
        int queries;
        const char* text;
    } cases[] = {
        {"without asking", 0, resultYes, 0, "calls support"},
        {"asked, yes", 1, resultYes, 1, "calls support"},
        {"asked, no", 1, resultNo, 1, "calls helpers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        item->setName("helpers");
        document.extraTextA().assignChars("calls helpers");
        document.setOption753(c.ask);
        answer = c.answer;
        queries = 0;
        CodeItemModulesDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        dialog->editField500.enterText(KitString("support"));
        dialog->okButton1.click();
        // The item takes its new name even when the user declines; the answer governs only the
        // other texts.
        EXPECT_EQ(std::string(item->name().chars()), "support");
        EXPECT_EQ(queries, c.queries);
        EXPECT_EQ(std::string(document.extraTextA().chars()), c.text);
        KitApplication::instance()->processPendingEvents();
    }
}

TEST_F(CodeItemModulesDialogTest, AnItemTheUserMayNotChangeIsShownReadOnly)
{
    // Must come before the dialog opens, as the controls are checked right after.
    ownBy(*item, "high");
    CodeItemModulesDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    for (KitWindow* control : std::initializer_list<KitWindow*>{&dialog->editField500, &dialog->editField433,
                                                                &dialog->editField496, &dialog->listBox7901.control(),
                                                                &dialog->listBox7910.control()})
        EXPECT_FALSE(control->isEnabled());
    // Puts text into the disabled field, so that checkAndApply has an edit it could wrongly write.
    dialog->editField496.enterText(KitString("typed anyway"));
    EXPECT_FALSE(dialog->checkAndApply());
    EXPECT_EQ(item->firstText().length(), 0u);
    EXPECT_TRUE(writeScreenshot(*dialog, "286-code-item-read-only"));
}

TEST_F(CodeItemModulesDialogTest, OneDialogPerItemThatGoesWithTheItem)
{
    CodeItemModulesDialog* first = open();
    ASSERT_NE(first, nullptr);
    first->hide();
    // A hidden dialog still belongs to its item, so opening again shows it rather than making a
    // second one.
    EXPECT_EQ(open(), first);
    EXPECT_TRUE(first->isShown());
    EXPECT_EQ(AppDialog::openDialogs().count(), 1);

    // The item goes while its dialog is open, edits and all.
    first->editField500.enterText(KitString("gone"));
    delete item;
    // Checked without processing events: deleting the item takes its open dialog along
    // immediately.
    EXPECT_EQ(AppDialog::openDialogs().count(), 0);

    // Closed and waiting for its deletion when the item goes: it is deleted once.
    item = addItem(owner, "again");
    CodeItemModulesDialog* second = open();
    ASSERT_NE(second, nullptr);
    second->cancelButton2.click();
    // The item no longer knows the dialog, which still exists until events are processed, so
    // deleting the item must leave that deletion to the pending one.
    EXPECT_EQ(item->modulesDialog(), nullptr);
    delete item;
    KitApplication::instance()->processPendingEvents();
    EXPECT_EQ(AppDialog::openDialogs().count(), 0);
}

}  // namespace
}  // namespace modelyard
