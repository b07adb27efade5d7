// The class property, comment and tag text dialogs on a real document: OK writes the
// model (checked again in the model file saved and read back), Cancel writes nothing,
// the checks refuse with their texts before anything is written, and the modeless
// dialogs are kept by their class, one window each, gone with the class.

#include "dialogs/ClassPropertiesDialog.h"
#include "views/ClassWindow.h"
#include "dialogs/ClassSecondaryDialog.h"
#include "dialogs/ClassTagTextDialog.h"

#include "app/Application.h"
#include "app/UserRecord.h"
#include "model/SourceModule.h"
#include "document/DocumentFile.h"
#include "document/ProjectDocument.h"
#include "editor/EditorControl.h"
#include "foundation/NamedCode.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitModalRunner.h"
#include "model/ClassMember.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "support/ModelFixtures.h"
#include "support/Screenshots.h"
#include "support/ScriptedUser.h"
#include "support/TestFolder.h"
#include "ui/AppDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace modelyard {
namespace {

// Works as a user of the group "mine"; what the group "other" owns, the user may not change.
class ClassDialogsTest : public testing::Test {
protected:
    // The application is handed the address of user_, a member of this fixture, so the destructor
    // resets the current user while user_ still lives.
    ClassDialogsTest()
    {
        mine_ = addGroup("mine");
        other_ = addGroup("other");
        user_.shortName = DynString::fromChars("ann");
        user_.groupName = DynString::fromChars("mine");
        user_.isAdministrator = 0;
        Application::instance().setCurrentUser(&user_);
        build();
    }
    // Two classes, and two modules of their own (one the user may not change), each
    // holding a class so that no save asks about empty modules.
    void build()
    {
        // Replaces the document of a former call, so the old order, impl and locked pointers are
        // dead afterwards and are set anew here. The first table test calls build again between
        // its cases.
        document = std::make_unique<ProjectDocument>();
        order = addClass("Order");
        // The comment names the other class in plain text, which is where the rename cases look to
        // see whether the new name was carried through.
        addClass("Invoice")->setComment("Bills one Order.");
        impl = new SourceModule(*document, "impl");
        addClass("Helper", impl);
        locked = new SourceModule(*document, "locked");
        addClass("Kept", locked);
        locked->setOwnerGroup(other_->name);
        // Comes after the edits above, so a modified document later on means that something was
        // written since.
        document->setModified(false);
    }
    ~ClassDialogsTest() override
    {
        // The documents go first, then the pending events let closed dialogs be deleted. User and
        // groups follow once no document of the fixture is left.
        document.reset();
        copy.reset();
        KitApplication::instance()->processPendingEvents();
        Application::instance().resetCurrentUser();
        Application::instance().groups().deleteAll();
    }
    static UserGroup* addGroup(const char* name)
    {
        auto* group = new UserGroup;
        group->name = DynString::fromChars(name);
        group->level = 3;
        Application::instance().groups().append(group);
        return group;
    }
    // Without a module, the class makes one of its name.
    ModelClass* addClass(const char* name, SourceModule* module = nullptr)
    {
        auto* modelClass = new ModelClass(document.get());
        document->addItem(modelClass);
        // Set before the name, so that a class given a module is already in it when it is named.
        if (module)
            modelClass->setModule(module);
        modelClass->setName(name);
        return modelClass;
    }
    void lock(ModelItemBase& item) { item.setOwnerGroup(other_->name); }

    // Opens the dialog and fetches it from the class that keeps it. The reference stays good until
    // the class goes, or until the dialog is closed and the pending events are processed.
    ClassPropertiesDialog& properties(ModelClass* modelClass)
    {
        modelClass->openPropertiesDialog(nullptr);
        return *static_cast<ClassPropertiesDialog*>(modelClass->propertiesDialog());
    }
    ClassSecondaryDialog& comments(ModelClass* modelClass)
    {
        modelClass->openSecondaryDialog(nullptr);
        return *static_cast<ClassSecondaryDialog*>(modelClass->secondaryDialog());
    }

    // The document saved as a model file and read into a second one.
    ProjectDocument& reloaded()
    {
        // The same file is written on every call and copy is replaced, so a class pointer taken
        // from an earlier reload must not be used after it.
        const std::string path = folder.file("classes.mod");
        EXPECT_TRUE(saveProjectFile(*document, nullptr, path.c_str()));
        copy = std::make_unique<ProjectDocument>();
        EXPECT_TRUE(openModelFile(*copy, path.c_str(), nullptr));
        return *copy;
    }

    TestFolder folder;
    UserGroup* mine_ = nullptr;
    UserGroup* other_ = nullptr;
    UserRecord user_;
    std::unique_ptr<ProjectDocument> document;
    std::unique_ptr<ProjectDocument> copy;
    ModelClass* order = nullptr;
    SourceModule* impl = nullptr;
    SourceModule* locked = nullptr;
};

// What the dialogs can change of a class, in one line.
std::string describe(ModelClass* modelClass)
{
    // A class that was not found gives a text too, so a comparison fails with readable output
    // instead of following a null pointer.
    if (!modelClass)
        return "(none)";
    SourceModule* second = modelClass->secondModule(false);
    // A field that a dialog can write has to appear here, because the cancel and refusal tests
    // compare this line to show that nothing was written; a field left out would go unnoticed.
    return std::string(modelClass->name().chars()) + "|template " + (modelClass->isTemplate() ? "yes " : "no ") +
           modelClass->templateParameters().chars() + "|not generated " + (modelClass->isNotGenerated() ? "yes" : "no") +
           "|extra " + modelClass->extraText().chars() + "|kind " +
           (modelClass->assignedItem() ? modelClass->assignedItem()->name().chars() : "-") + "|option " +
           std::to_string(modelClass->optionWord()) + "|definitions " + (second ? second->name().chars() : "-") +
           "|comments " + modelClass->comment().chars() + "/" + modelClass->secondComment().chars() + "|tag " +
           modelClass->tagText().chars();
}

std::string catalogue(std::uint32_t id)
{
    return StringCatalog::text(id).chars();
}

// Each case runs its edit twice: first cancelled, where neither the model nor a saved file may
// differ, then confirmed, where the class is checked in the file read back.
TEST_F(ClassDialogsTest, PropertiesOkWritesTheClassAndCancelWritesNothing)
{
    struct Case {
        const char* name;
        std::function<void(ClassPropertiesDialog&)> edit;
        // Gets the class read back from the file, not the edited one, so a field that is set but
        // not saved fails.
        std::function<void(ModelClass*)> check;
        // Answers for the questions OK asks, in order. Their number is also the number of message
        // boxes expected, so an empty list means that OK asks nothing.
        std::vector<MessageBoxButton> answers;
    } cases[] = {
        {"rename, carried through the document",
         [](ClassPropertiesDialog& d) { d.editField508.enterText(KitString("Purchase")); },
         [&](ModelClass* c) {
             EXPECT_EQ(c->name().chars(), std::string("Purchase"));
             EXPECT_EQ(copy->findClass("Order"), nullptr);
             // A yes also rewrites the name inside the comment of another class, so the check
             // reaches beyond its argument into copy.
             EXPECT_EQ(copy->findClass("Invoice")->comment().chars(), std::string("Bills one Purchase."));
         },
         {MessageBoxButton::yes}},
        {"rename, kept to the class",
         [](ClassPropertiesDialog& d) { d.editField508.enterText(KitString("Purchase")); },
         [&](ModelClass* c) {
             EXPECT_EQ(c->name().chars(), std::string("Purchase"));
             EXPECT_EQ(copy->findClass("Invoice")->comment().chars(), std::string("Bills one Order."));
         },
         {MessageBoxButton::no}},
        {"template with arguments",
         [](ClassPropertiesDialog& d) {
             d.checkBox432.click();
             d.editField433.enterText(KitString("class T"));
         },
         [](ModelClass* c) {
             EXPECT_TRUE(c->isTemplate());
             EXPECT_EQ(c->templateParameters().chars(), std::string("class T"));
         },
         {}},
        {"not generated, the module taking the flag",
         [](ClassPropertiesDialog& d) { d.checkBox8001.click(); },
         [](ModelClass* c) {
             EXPECT_TRUE(c->isNotGenerated());
             // Leaves this lambda only, not the whole test; it protects the dereference in the
             // next line.
             ASSERT_NE(classModule(c, true), nullptr);
             EXPECT_TRUE(classModule(c, true)->isExcludedFromGeneration());
         },
         {MessageBoxButton::yes}},
        {"not generated, the module keeping its flag",
         [](ClassPropertiesDialog& d) { d.checkBox8001.click(); },
         [](ModelClass* c) {
             EXPECT_TRUE(c->isNotGenerated());
             EXPECT_FALSE(classModule(c, true)->isExcludedFromGeneration());
         },
         {MessageBoxButton::no}},
        {"extra text",
         [](ClassPropertiesDialog& d) { d.comboBox8935.enterText(KitString("__declspec(dllexport)")); },
         [](ModelClass* c) {
             EXPECT_EQ(c->extraText().chars(), std::string("__declspec(dllexport)"));
             EXPECT_TRUE(c->hasMarker());
         },
         {}},
        {"kind",
         [](ClassPropertiesDialog& d) {
             d.listBox8939.control().chooseEntry(d.listBox8939.entryPos(KitString("interface")));
         },
         [](ModelClass* c) {
             ASSERT_NE(c->assignedItem(), nullptr);
             EXPECT_EQ(std::string(c->assignedItem()->name().chars()), "interface");
         },
         {}},
        {"definition module",
         [](ClassPropertiesDialog& d) {
             d.listBox7904.control().chooseEntry(d.listBox7904.entryPos(KitString("impl")));
         },
         [](ModelClass* c) {
             ASSERT_NE(c->secondModule(false), nullptr);
             EXPECT_EQ(c->secondModule(false)->name().chars(), std::string("impl"));
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same edit cancelled first: nothing reaches the model or its file.
        const std::string before = describe(order);
        {
            ClassPropertiesDialog& dialog = properties(order);
            EXPECT_FALSE(dialog.okButton1.isEnabled());
            c.edit(dialog);
            EXPECT_TRUE(dialog.okButton1.isEnabled());
            dialog.cancelButton2.click();
            // The class forgets the dialog at once, but the object itself is deleted with the
            // pending events, so the reference must not be used once they have run.
            EXPECT_EQ(order->propertiesDialog(), nullptr);
            KitApplication::instance()->processPendingEvents();
        }
        EXPECT_EQ(describe(order), before);
        EXPECT_EQ(describe(reloaded().findClass("Order")), before);

        // Made after the cancelled pass, with the answers queued in the order the boxes appear.
        ScriptedUser user;
        for (MessageBoxButton answer : c.answers)
            user.answer(answer);
        ClassPropertiesDialog& dialog = properties(order);
        c.edit(dialog);
        dialog.okButton1.click();
        EXPECT_EQ(order->propertiesDialog(), nullptr);
        EXPECT_EQ(user.boxes.size(), c.answers.size());
        KitApplication::instance()->processPendingEvents();
        EXPECT_TRUE(document->isModified());
        // Looked up by the name the class has now, because two of the cases rename it.
        ModelClass* read = reloaded().findClass(order->name().chars());
        ASSERT_NE(read, nullptr);
        c.check(read);

        // Back to the starting point for the next case.
        build();
    }
}

TEST_F(ClassDialogsTest, ChecksRefuseInOrderBeforeAnythingIsWritten)
{
    struct Case {
        const char* name;
        std::function<void(ClassPropertiesDialog&)> edit;
        std::uint32_t text;
        std::int32_t help;
    } cases[] = {
        {"no declaration module",
         [](ClassPropertiesDialog& d) {
             // A change to another field that would be acceptable by itself. Were fields written
             // one by one as they are checked, it could reach the class, and describe would show
             // it.
             d.comboBox8935.enterText(KitString("changed"));
             d.listBox413.clearSelection();
         },
         ClassPropertiesDialog::noModuleText, 3204},
        {"a declaration module the user may not change",
         [](ClassPropertiesDialog& d) {
             d.listBox413.control().chooseEntry(d.listBox413.entryPos(KitString("locked")));
         },
         ClassPropertiesDialog::lockedModuleText, 3013},
        {"a definition module the user may not change",
         [](ClassPropertiesDialog& d) {
             d.listBox7904.control().chooseEntry(d.listBox7904.entryPos(KitString("locked")));
         },
         ClassPropertiesDialog::lockedModuleText, 3014},
        {"a template without arguments, the empty name not looked at yet",
         [](ClassPropertiesDialog& d) {
             d.checkBox432.click();
             // This row leaves both the arguments and the name empty, and the expected text is the
             // one for the arguments, so the template check has to come before the name check.
             d.editField433.enterText(KitString(""));
             d.editField508.enterText(KitString(""));
         },
         ClassPropertiesDialog::noTemplateArgumentsText, 3015},
        {"no name", [](ClassPropertiesDialog& d) { d.editField508.enterText(KitString("")); },
         ClassPropertiesDialog::noNameText, 3016},
        {"the name of another class, other fields changed too",
         [](ClassPropertiesDialog& d) {
             d.comboBox8935.enterText(KitString("changed"));
             d.checkBox8001.click();
             d.editField508.enterText(KitString("Invoice"));
         },
         ClassPropertiesDialog::nameTakenText, 3017},
    };
    // Taken once for the whole loop: refused cases write nothing, so unlike in the test above the
    // document need not be built again between them.
    const std::string before = describe(order);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUser user;
        ClassPropertiesDialog& dialog = properties(order);
        c.edit(dialog);
        dialog.okButton1.click();
        // Exactly one box: the first failed check ends the attempt, even where a later one would
        // fail too.
        ASSERT_EQ(user.boxes.size(), 1u);
        EXPECT_EQ(user.boxes[0].text, catalogue(c.text));
        EXPECT_EQ(user.boxes[0].helpId, c.help);
        EXPECT_EQ(user.boxes[0].kind, MessageBoxKind::error);
        // Still open, with the offending input.
        EXPECT_EQ(order->propertiesDialog(), &dialog);
        EXPECT_EQ(describe(order), before);
        // Ends this dialog, so that the next properties call makes a new one with the class's own
        // values instead of returning the one with the refused input.
        dialog.cancelButton2.click();
        KitApplication::instance()->processPendingEvents();
    }
    EXPECT_FALSE(document->isModified());
}

// A name counts as taken when another class has it, not the class itself. Without a real change
// there is no question about carrying the name through the document either.
TEST_F(ClassDialogsTest, RenameToItsOwnNameAsksNothing)
{
    ScriptedUser user;
    ClassPropertiesDialog& dialog = properties(order);
    dialog.editField508.enterText(KitString("Order"));
    dialog.okButton1.click();
    EXPECT_TRUE(user.boxes.empty());
    EXPECT_EQ(order->propertiesDialog(), nullptr);
}

TEST_F(ClassDialogsTest, PlainFlavourResetsTheOptionWordAndFlavourCOffersTheTagText)
{
    {
        // Set directly, with the document still in its plain flavour. The dialog does not show the
        // option list there, and OK replaces the 3 with 0.
        order->setOptionWord(3);
        ClassPropertiesDialog& dialog = properties(order);
        EXPECT_FALSE(dialog.listBox8938.control().isShown());
        EXPECT_FALSE(dialog.pushButton9006.isEnabled());
        dialog.comboBox8935.enterText(KitString("x"));
        dialog.okButton1.click();
        EXPECT_EQ(order->optionWord(), 0);
        // Lets the closed dialog be deleted before the flavour changes and a second one is opened.
        KitApplication::instance()->processPendingEvents();
    }
    document->restoreFlavourC(true);
    ClassPropertiesDialog& dialog = properties(order);
    // Entries count from 0, so the two are 0 and 1, and the position chosen is what ends up in the
    // option word: entry 1 gives 1.
    ASSERT_EQ(dialog.listBox8938.entryCount(), 2);
    EXPECT_EQ(dialog.listBox8938.entryText(1), StringCatalog::kitText(ClassPropertiesDialog::optionFlavourCText));
    EXPECT_FALSE(dialog.pushButton9006.isEnabled());
    dialog.listBox8938.control().chooseEntry(1);
    EXPECT_TRUE(dialog.pushButton9006.isEnabled());
    dialog.listBox8938.control().chooseEntry(0);
    EXPECT_FALSE(dialog.pushButton9006.isEnabled());
    dialog.listBox8938.control().chooseEntry(1);
    dialog.okButton1.click();
    EXPECT_EQ(order->optionWord(), 1);
}

TEST_F(ClassDialogsTest, NestedClassNeedsNoModuleAndKeepsNone)
{
    // A nested class hangs on a member of the enclosing class, and the two are linked both ways:
    // the constructor takes the member, and setNestedClass gives the member its class.
    ClassMember* member = makeMember(order, "Line", MemberTypeCode::nestedClass);
    auto* nested = new ModelClass(document.get(), member);
    member->setNestedClass(nested);
    document->addItem(nested);
    ClassPropertiesDialog& dialog = properties(nested);
    EXPECT_FALSE(dialog.listBox413.control().isEnabled());
    EXPECT_EQ(dialog.listBox413.selectedCount(), 0);
    ScriptedUser user;
    dialog.comboBox8935.enterText(KitString("nested"));
    // For an ordinary class a module list without a selection is refused; here it has to pass
    // without a box.
    dialog.okButton1.click();
    EXPECT_TRUE(user.boxes.empty());
    EXPECT_EQ(nested->extraText().chars(), std::string("nested"));
    EXPECT_EQ(classModule(nested, false), nullptr);
}

TEST_F(ClassDialogsTest, ClassTheUserMayNotChangeIsShownNotOffered)
{
    lock(*order);
    // The rest proves nothing unless the class is really locked, so the test stops here if it is
    // not.
    ASSERT_FALSE(order->mayChange());
    const std::string before = describe(order);
    ClassPropertiesDialog& dialog = properties(order);
    // The edits are tried on purpose: the name field must keep its text, and none of them may
    // enable OK.
    dialog.editField508.enterText(KitString("Other"));
    dialog.checkBox8001.click();
    dialog.comboBox8935.enterText(KitString("changed"));
    EXPECT_EQ(dialog.editField508.text(), KitString("Order"));
    EXPECT_FALSE(dialog.checkBox8001.isEnabled());
    EXPECT_FALSE(dialog.listBox413.control().isEnabled());
    EXPECT_FALSE(dialog.okButton1.isEnabled());
    // Asked all the same, the check refuses.
    ScriptedUser user;
    // Goes past the disabled OK button, so this covers the check inside the dialog and not the
    // state of its controls.
    EXPECT_FALSE(dialog.checkAndApply());
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].text, catalogue(ClassPropertiesDialog::classLockedText));
    EXPECT_EQ(describe(order), before);

    ClassSecondaryDialog& secondary = comments(order);
    EXPECT_FALSE(secondary.pushButton507.isEnabled());
    EXPECT_FALSE(secondary.pushButton901.isEnabled());
    secondary.editorField481.setText(KitString("sneaked in"));
    // Even a text flagged as modified must not enable OK while the class is locked.
    secondary.editorField481.setModified(true);
    EXPECT_FALSE(secondary.okButton1.isEnabled());
    EXPECT_EQ(describe(order), before);
}

TEST_F(ClassDialogsTest, ModelessDialogsAreOnePerClassAndGoWithTheClass)
{
    // The list is shared by the whole application, so the counts below are relative to what is
    // open now.
    const std::size_t open = AppDialog::openDialogs().count();
    ClassPropertiesDialog& first = properties(order);
    // Addresses are compared: a second request has to return the same object, not an equal one.
    EXPECT_EQ(&properties(order), &first);
    ClassSecondaryDialog& second = comments(order);
    EXPECT_EQ(&comments(order), &second);
    EXPECT_EQ(AppDialog::openDialogs().count(), open + 2);
    EXPECT_TRUE(first.isShown());
    // The properties dialog's button opens the same comment dialog.
    first.pushButton8834.click();
    EXPECT_EQ(order->secondaryDialog(), &second);
    // And its class window button the class's one window.
    first.pushButton8936.click();
    ASSERT_NE(order->classWindow(), nullptr);
    ClassWindow* window = order->classWindow();
    first.pushButton8936.click();
    EXPECT_EQ(order->classWindow(), window);

    // Closed, the next request makes a new one.
    first.cancelButton2.click();
    KitApplication::instance()->processPendingEvents();
    EXPECT_EQ(AppDialog::openDialogs().count(), open + 1);
    properties(order);
    EXPECT_EQ(AppDialog::openDialogs().count(), open + 2);

    // The class goes while both are open: they go first, and nothing is left.
    delete order;
    order = nullptr;
    // Counted before the pending events run, so the dialogs must leave the list together with the
    // class and not later.
    EXPECT_EQ(AppDialog::openDialogs().count(), open);
    KitApplication::instance()->processPendingEvents();
}

TEST_F(ClassDialogsTest, ClosedDialogWaitingForDeletionOutlivesItsClass)
{
    ClassPropertiesDialog& dialog = properties(order);
    dialog.cancelButton2.click();
    // Read while the closed dialog still waits for deletion. It must have let go of the class by
    // now, because the class is deleted next and the dialog after it.
    EXPECT_EQ(dialog.modelClass(), nullptr);
    delete order;
    order = nullptr;
    KitApplication::instance()->processPendingEvents();
}

TEST_F(ClassDialogsTest, CommentsOkWritesBothAndCancelNeither)
{
    order->setComment("first");
    order->setSecondComment("second");
    // The two default buttons take their texts from the document, A for the first comment and B
    // for the second.
    document->setNewClassTextA("default A");
    document->setNewClassTextB("default B");
    // The cases build on each other, as the document is not built again between them: the second
    // expects "new first" because the first one wrote it.
    struct Case {
        const char* name;
        std::function<void(ClassSecondaryDialog&)> edit;
        const char* first;
        const char* second;
    } cases[] = {
        {"first comment edited",
         [](ClassSecondaryDialog& d) {
             d.editorField481.setText(KitString("new first"));
             d.editorField481.setModified(true);
         },
         "new first", "second"},
        {"second comment edited",
         [](ClassSecondaryDialog& d) {
             d.editorField421.setText(KitString("new second"));
             d.editorField421.setModified(true);
         },
         "new first", "new second"},
        {"both default texts",
         [](ClassSecondaryDialog& d) {
             d.pushButton507.click();
             d.pushButton901.click();
         },
         "default A", "default B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = describe(order);
        ClassSecondaryDialog& cancelled = comments(order);
        EXPECT_EQ(cancelled.title(), order->qualifiedName().toKitString());
        c.edit(cancelled);
        cancelled.cancelButton2.click();
        KitApplication::instance()->processPendingEvents();
        EXPECT_EQ(describe(order), before);

        ClassSecondaryDialog& dialog = comments(order);
        EXPECT_FALSE(dialog.okButton1.isEnabled());
        c.edit(dialog);
        EXPECT_TRUE(dialog.okButton1.isEnabled());
        dialog.okButton1.click();
        KitApplication::instance()->processPendingEvents();
        ModelClass* read = reloaded().findClass("Order");
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->comment().chars(), std::string(c.first));
        EXPECT_EQ(read->secondComment().chars(), std::string(c.second));
    }
}

TEST_F(ClassDialogsTest, TagTextOkWritesAndCancelDoesNot)
{
    // Cancel comes first, while the tag text is still empty; after the OK case the text would
    // already be "tagged".
    struct Case {
        const char* name;
        bool ok;
        const char* expected;
    } cases[] = {{"cancel", false, ""}, {"ok", true, "tagged"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This dialog is modal, so the test cannot work it after openTagTextDialog returns. The
        // runner is called in place of the modal loop, edits the dialog, presses the button and
        // returns the end code.
        KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
            auto* dialog = dynamic_cast<ClassTagTextDialog*>(modal.modalDialog());
            EXPECT_NE(dialog, nullptr);
            // An ASSERT cannot be used here, because it returns without a value and this lambda
            // has to return one.
            if (!dialog)
                return 0;
            EXPECT_FALSE(dialog->okButton1.isEnabled());
            dialog->editorField8011.setText(KitString("tagged"));
            dialog->editorField8011.setModified(true);
            (c.ok ? static_cast<KitButton&>(dialog->okButton1) : dialog->cancelButton2).click();
            return dialog->endCode();
        });
        order->openTagTextDialog(nullptr);
        EXPECT_EQ(reloaded().findClass("Order")->tagText().chars(), std::string(c.expected));
    }
}

TEST_F(ClassDialogsTest, ScreenshotsOfTheClassDialogs)
{
    order->setComment("An order of a customer.");
    order->setSecondComment("Kept for ten years.");
    order->setTagText("billing");
    // Flavour C and option word 1 together enable the tag text button, which the click at the end
    // relies on.
    document->restoreFlavourC(true);
    order->setOptionWord(1);
    ClassPropertiesDialog& dialog = properties(order);
    EXPECT_TRUE(writeScreenshot(dialog, "class-properties-dialog"));
    EXPECT_TRUE(writeScreenshot(comments(order), "class-comments-dialog"));
    // Has to be in place before the click below, which opens the modal dialog. The picture is
    // taken while that dialog is up, and no button in it is pressed.
    KitScopedModalRunner runner([](KitModal& modal) -> std::uint16_t {
        if (auto* tag = dynamic_cast<ClassTagTextDialog*>(modal.modalDialog())) {
            EXPECT_TRUE(writeScreenshot(*tag, "class-tag-text-dialog"));
        }
        return 0;
    });
    dialog.pushButton9006.click();
}

}  // namespace
}  // namespace modelyard
