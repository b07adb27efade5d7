// The relationship choice and the relation dialog on a real document: a new relation
// from a class, the members of both ends made, retyped and deleted under unique names
// (checked again in the model file saved and read back), the check's refusals, the
// role names remembered, and one dialog per relation, gone with the relation.

#include "dialogs/RelationDialog.h"
#include "dialogs/DiagramWindowDialogs.h"
#include "dialogs/RelationshipDialog.h"

#include "document/DocumentFile.h"
#include "document/ProjectDocument.h"
#include "editor/EditorControl.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitModalRunner.h"
#include "model/ClassMember.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "model/Relation.h"
#include "support/ModelFixtures.h"
#include "support/Screenshots.h"
#include "support/ScriptedUser.h"
#include "support/TestFolder.h"
#include "ui/AppDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Fixture with a document holding Order and Customer, and the relation under test. The helpers
// work on the relation member, so a test sets it through newRelation() or by hand before it calls
// editor(). The pointers to classes and relation are plain ones: deleting an object or replacing
// the document leaves them dangling until they are set again.
class RelationDialogTest : public testing::Test {
protected:
    RelationDialogTest()
    {
        order = addClass("Order");
        customer = addClass("Customer");
        document->setModified(false);
    }
    // Drops both documents first and runs the event queue afterwards, so that whatever their
    // teardown leaves queued is handled here and not during the next test.
    ~RelationDialogTest() override
    {
        document.reset();
        copy.reset();
        KitApplication::instance()->processPendingEvents();
    }
    ModelClass* addClass(const char* name)
    {
        auto* modelClass = new ModelClass(document.get());
        document->addItem(modelClass);
        modelClass->setName(name);
        return modelClass;
    }
    // A new association from Order to Customer with its dialog open, as the
    // relationship command leaves it.
    RelationDialog& newRelation()
    {
        relation = document->createAssociation(order, customer);
        // True is passed just for a relation that was made a moment ago; editor() passes false for
        // one that exists already.
        relation->openEditor(nullptr, true);
        return editor();
    }
    // Serves both to fetch the dialog that is open and to open it again after ok() has closed it.
    // With a dialog already open the same one comes back, which
    // OneDialogPerRelationGoneWithItsRelationOrClass checks by address.
    RelationDialog& editor()
    {
        relation->openEditor(nullptr, false);
        return *static_cast<RelationDialog*>(relation->editor());
    }
    void ok(RelationDialog& dialog)
    {
        // The button may be disabled, so it is enabled first to make the click count whatever the
        // steps have changed. After an accepted OK the relation has no editor any more, so the
        // caller must not use its dialog reference again but call editor().
        dialog.okButton1.enable();
        dialog.okButton1.click();
        KitApplication::instance()->processPendingEvents();
    }
    // Saves the document and reads it into a new copy. Each call writes the same file and replaces
    // copy, so pointers into an earlier result are no longer valid.
    ProjectDocument& reloaded()
    {
        const std::string path = folder.file("relations.mod");
        EXPECT_TRUE(saveProjectFile(*document, nullptr, path.c_str()));
        copy = std::make_unique<ProjectDocument>();
        EXPECT_TRUE(openModelFile(*copy, path.c_str(), nullptr));
        return *copy;
    }

    TestFolder folder;
    std::unique_ptr<ProjectDocument> document = std::make_unique<ProjectDocument>();
    std::unique_ptr<ProjectDocument> copy;
    ModelClass* order = nullptr;
    ModelClass* customer = nullptr;
    Relation* relation = nullptr;
};

// "name:type code->referenced class" for each member of the class that refers to a class.
std::vector<std::string> references(ModelClass* modelClass)
{
    std::vector<std::string> out;
    for (ItemListIter it(modelClass->members()); it.valid();) {
        auto* member = static_cast<ClassMember*>(it.advance());
        const std::int32_t code = member->typeCode();
        // Members of other types are left out. That is why the itsCustomer made with type 1 in the
        // test of both ends never shows up in its expected lists, though it takes the name.
        if (code != MemberTypeCode::classType && code != MemberTypeCode::classReference)
            continue;
        ModelClass* referenced = member->referencedClass();
        // Gives for example "itsCustomer1:4->Customer"; a member whose class cannot be found ends
        // in "?" instead of a name.
        out.push_back(std::string(member->nameRef().chars()) + ":" + std::to_string(code) + "->" +
                      (referenced ? referenced->name().chars() : "?"));
    }
    return out;
}

using Names = std::vector<std::string>;

TEST_F(RelationDialogTest, ChoosingTheOtherClassMakesTheRelationCancellingMakesNone)
{
    struct Case {
        const char* name;
        bool ok;
        bool made;
    } cases[] = {{"a class chosen, then cancelled", false, false}, {"a class chosen and confirmed", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run on the same document, so the count is compared with the one before the
        // case.
        const std::int32_t before = document->relations().count();
        KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
            auto* dialog = dynamic_cast<RelationshipDialog*>(modal.modalDialog());
            EXPECT_NE(dialog, nullptr);
            // A plain return follows the EXPECT because the ASSERT macros return no value and so
            // cannot be used in a callback that must give a result.
            if (!dialog)
                return 0;
            EXPECT_EQ(dialog->editField812.text(), KitString("Order"));
            // OK is off until a class has been chosen, so this check must come before the choice.
            EXPECT_FALSE(dialog->okButton1.isEnabled());
            dialog->listBox843.control().chooseEntry(dialog->listBox843.entryPos(KitString("Customer")));
            EXPECT_EQ(dialog->chosenClass(), customer);
            (c.ok ? static_cast<KitButton&>(dialog->okButton1) : dialog->cancelButton2).click();
            return dialog->endCode();
        });
        Relation* made = newRelationFromDialog(*document, nullptr, order);
        EXPECT_EQ(made != nullptr, c.made);
        EXPECT_EQ(document->relations().count(), before + (c.made ? 1 : 0));
        if (!made)
            continue;
        EXPECT_EQ(made->firstClass(), order);
        EXPECT_EQ(made->secondClass(), customer);
        EXPECT_EQ(made->kind(), RelationKind::classMember);
        // The relation comes back with its dialog already open, set to members at both ends.
        auto* dialog = static_cast<RelationDialog*>(made->editor());
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->checkBox8600.isChecked());
        EXPECT_TRUE(dialog->checkBox8601.isChecked());
        EXPECT_TRUE(dialog->radioButton836.isChecked());
    }
}

TEST_F(RelationDialogTest, MembersOfBothEndsAreMadeRetypedAndDeletedUnderUniqueNames)
{
    // The first free name of the series is taken when the plain one is.
    makeMember(order, "itsCustomer", 1);
    // Each step starts from the state the one before it left, so the order matters and a step
    // cannot be taken out alone. The member lists are what both classes should hold after OK, and
    // pair says whether an opposite relation should exist.
    struct Step {
        const char* name;
        std::function<void(RelationDialog&)> edit;
        Names orderMembers;
        Names customerMembers;
        bool pair;
    } steps[] = {
        {"new, both ends",
         [](RelationDialog& d) { d.comboBox841.enterText(KitString("buyer")); },
         {"itsCustomer1:4->Customer"}, {"backOrder:4->Order"}, true},
        {"first end's member unchecked", [](RelationDialog& d) { d.checkBox8600.click(); }, {},
         {"backOrder:4->Order"}, true},
        {"first end's member checked again",
         [](RelationDialog& d) {
             // The dialog was opened again after the previous OK, so this shows that it reads the
             // missing member back from the model.
             EXPECT_FALSE(d.checkBox8600.isChecked());
             d.checkBox8600.click();
         },
         {"itsCustomer1:4->Customer"}, {"backOrder:4->Order"}, true},
        {"second end's role cleared", [](RelationDialog& d) { d.comboBox841.enterText(KitString("")); },
         {"itsCustomer1:4->Customer"}, {}, false},
        {"retyped to a reference",
         [](RelationDialog& d) {
             // By now Customer's role has been cleared, so the reference has no member at the
             // second class to clash with. The type code of Order's member goes from 4 to 8 while
             // its name stays.
             d.radioButton835.click();
             d.comboBox865.enterText(KitString("*"));
         },
         {"itsCustomer1:8->Customer"}, {}, false},
    };
    ScriptedUser user;
    // The returned dialog is not needed: the first round of the loop fetches the same one through
    // editor(), later rounds open a new one.
    newRelation();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        RelationDialog& dialog = editor();
        step.edit(dialog);
        ok(dialog);
        // The condition guards the message, since boxes[0] must not be read when no box came up.
        EXPECT_TRUE(user.boxes.empty()) << (user.boxes.empty() ? "" : user.boxes[0].text);
        EXPECT_EQ(relation->editor(), nullptr);
        EXPECT_EQ(references(order), step.orderMembers);
        EXPECT_EQ(references(customer), step.customerMembers);
        EXPECT_EQ(relation->oppositeRelation() != nullptr, step.pair);
        ProjectDocument& read = reloaded();
        EXPECT_EQ(references(read.findClass("Order")), step.orderMembers);
        EXPECT_EQ(references(read.findClass("Customer")), step.customerMembers);
        if (step.pair) {
            ClassMember* member = read.findClass("Customer")->findAttribute("backOrder");
            ASSERT_NE(member, nullptr);
            // After the step that unchecks the first end Order has no itsCustomer1, so the lookup
            // finds nothing and the partner read from the file has to be missing as well.
            ClassMember* partner = read.findClass("Order")->findAttribute("itsCustomer1");
            EXPECT_EQ(member->partnerMember(), partner);
        }
    }
}

TEST_F(RelationDialogTest, CheckRefusesWithItsTextsAndWritesNothing)
{
    // Taken from the catalog, so the typed role is the very text the dialog compares with,
    // whatever its wording.
    const std::string inheritanceRole = StringCatalog::text(RelationDialog::inheritanceRoleText).chars();
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<void(RelationDialog&)> edit;
        std::uint32_t text;
        std::int32_t help;
    } cases[] = {
        {"the inheritance role name for a relation with members", [] {},
         [&](RelationDialog& d) {
             d.checkBox8600.click();
             d.comboBox840.enterText(KitString(inheritanceRole.c_str()));
         },
         RelationDialog::placeholderRoleText, 3038},
        {"a reference with a member at the second class", [] {},
         [](RelationDialog& d) {
             // Unlike in the accepted retyping above, nothing has cleared the second class's role,
             // so this reference meets a member there and is refused.
             d.radioButton835.click();
             d.comboBox865.enterText(KitString("3"));
         },
         RelationDialog::referenceEndText, 3043},
        {"an inheritance where the second class is below the first already",
         [&] { inherit(customer, order); }, [](RelationDialog& d) { d.radioButton834.click(); },
         RelationDialog::inheritanceExistsText, 3040},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh document for each case also takes away the previous case's relation, whose
        // refused dialog was still open. The classes have to be made again with it; the lambda
        // with inherit reads customer and order when it is called, so it gets the new ones.
        document = std::make_unique<ProjectDocument>();
        order = addClass("Order");
        customer = addClass("Customer");
        c.prepare();
        // Made anew for each case, so that the count of one box below is that of this case alone.
        ScriptedUser user;
        RelationDialog& dialog = newRelation();
        c.edit(dialog);
        ok(dialog);
        ASSERT_EQ(user.boxes.size(), 1u);
        EXPECT_EQ(user.boxes[0].text, StringCatalog::text(c.text).chars());
        EXPECT_EQ(user.boxes[0].helpId, c.help);
        // A refusal leaves the same dialog open for correction, and OK is off again although ok()
        // had enabled it. Neither class has got a member.
        EXPECT_EQ(relation->editor(), &dialog);
        EXPECT_FALSE(dialog.okButton1.isEnabled());
        EXPECT_EQ(references(order), Names{});
        EXPECT_EQ(references(customer), Names{});
    }
}

TEST_F(RelationDialogTest, InheritanceRoleSwitchesToInheritanceAndOkLinksTheClasses)
{
    RelationDialog& dialog = newRelation();
    // Typing the role is enough to switch the kind; the radio button is not clicked. The fields of
    // the second end are then disabled.
    dialog.comboBox840.enterText(StringCatalog::kitText(RelationDialog::inheritanceRoleText));
    EXPECT_TRUE(dialog.radioButton834.isChecked());
    EXPECT_FALSE(dialog.comboBox841.isEnabled());
    EXPECT_FALSE(dialog.comboBox864.isEnabled());
    ScriptedUser user;
    ok(dialog);
    EXPECT_TRUE(user.boxes.empty());
    // The association gave way to the inheritance and its relation: one relation is
    // left between the two, of the inheritance kind. (The new one may stand where the
    // old one stood, so the old address proves nothing.)
    EXPECT_TRUE(document->hasInheritance(order, customer));
    // Comparing the whole list of kinds checks the number of relations and their kind at once.
    std::vector<RelationKind> kinds;
    for (ItemListIter it(document->relations()); it.valid();)
        kinds.push_back(static_cast<Relation*>(it.advance())->kind());
    EXPECT_EQ(kinds, std::vector<RelationKind>{RelationKind::inheritance});
    EXPECT_EQ(references(order), Names{});
    // This relies on reloaded() being evaluated before the arguments, as C++ orders a call's
    // object expression since C++17: copy is still null until it has run.
    EXPECT_TRUE(reloaded().hasInheritance(copy->findClass("Order"), copy->findClass("Customer")));
}

TEST_F(RelationDialogTest, SelfRelationOffersOnlyMembers)
{
    // With the same class at both ends inheritance and reference are disabled, and the reference
    // role is missing from the list as well; entryPos gives 0xFFFF for a text that is not there.
    relation = document->createAssociation(order, order);
    relation->openEditor(nullptr, true);
    RelationDialog& dialog = editor();
    EXPECT_FALSE(dialog.radioButton834.isEnabled());
    EXPECT_FALSE(dialog.radioButton835.isEnabled());
    EXPECT_TRUE(dialog.radioButton836.isChecked());
    EXPECT_EQ(dialog.comboBox840.entryPos(StringCatalog::kitText(RelationDialog::referenceRoleText)), 0xFFFF);
}

TEST_F(RelationDialogTest, TypedRoleNamesAreOfferedNextTime)
{
    RelationDialog& first = newRelation();
    first.comboBox840.enterText(KitString("places"));
    first.comboBox841.enterText(KitString("placed by"));
    ok(first);
    // A new dialog on the same relation, since ok() closed the first. The entryPos checks cover
    // the offered names, the text checks those shown for this relation.
    RelationDialog& again = editor();
    EXPECT_NE(again.comboBox840.entryPos(KitString("places")), 0xFFFF);
    EXPECT_NE(again.comboBox841.entryPos(KitString("placed by")), 0xFFFF);
    EXPECT_EQ(again.comboBox840.text(), KitString("places"));
    EXPECT_EQ(again.comboBox841.text(), KitString("placed by"));
}

TEST_F(RelationDialogTest, OneDialogPerRelationGoneWithItsRelationOrClass)
{
    // Dialogs are counted against this number, so that any left open elsewhere do not disturb the
    // test.
    const std::size_t open = AppDialog::openDialogs().count();
    RelationDialog& dialog = newRelation();
    EXPECT_EQ(&editor(), &dialog);
    EXPECT_EQ(AppDialog::openDialogs().count(), open + 1);
    // The dialog must be gone at once, before any pending events are run. The relation member
    // dangles from here until newRelation() sets it again.
    document->deleteRelation(relation);
    EXPECT_EQ(AppDialog::openDialogs().count(), open);

    // A pair made through the dialog, then its second class deleted while it is open.
    RelationDialog& pair = newRelation();
    pair.comboBox841.enterText(KitString("buyer"));
    ok(pair);
    // The OK above closed the dialog, so it is opened again to have one open when the class goes.
    editor();
    EXPECT_EQ(AppDialog::openDialogs().count(), open + 1);
    // Deleting just one of the two classes has to take the relation's dialog with it, although
    // Order lives on.
    delete customer;
    customer = nullptr;
    EXPECT_EQ(AppDialog::openDialogs().count(), open);
    KitApplication::instance()->processPendingEvents();
}

TEST_F(RelationDialogTest, ScreenshotsOfTheRelationDialogs)
{
    KitScopedModalRunner runner([](KitModal& modal) -> std::uint16_t {
        if (auto* dialog = dynamic_cast<RelationshipDialog*>(modal.modalDialog())) {
            dialog->listBox843.control().chooseEntry(1);
            EXPECT_TRUE(writeScreenshot(*dialog, "relationship-dialog"));
        }
        // Neither button is clicked, and the result of newRelationFromDialog is not used; the
        // second picture gets its own relation from newRelation().
        return 0;
    });
    newRelationFromDialog(*document, nullptr, order);
    RelationDialog& dialog = newRelation();
    dialog.comboBox841.enterText(KitString("buyer"));
    dialog.editorField481.setText(KitString("The customer who placed the order."));
    EXPECT_TRUE(writeScreenshot(dialog, "relation-dialog"));
}

}  // namespace
}  // namespace modelyard
