// The typed-member and operation property dialogs: which one a member gets, what OK
// writes (read back through the model file) and that Cancel writes nothing, the
// notices and stamps of their rules, read-only members, one dialog per member and a
// member deleted under its open dialog.

#include "MemberDialogTestScene.h"
#include "app/Application.h"
#include "app/UserRecord.h"
#include "dialogs/OperationDialogs.h"
#include "dialogs/TextBodyDialog.h"
#include "dialogs/TypedMemberDialogs.h"
#include "model/SourceModule.h"
#include "kit/KitModalRunner.h"
#include "model/DataTypeItem.h"
#include "model/MemberTypeCode.h"
#include "model/MemberWindows.h"
#include "support/ModelComparison.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Takes members of a class through their property dialogs and checks what is written, stamped,
// refused and deleted. A scene supplies a document with the class Shape; a case sets the
// document's flavour, adds a member and opens its dialog, and the member's kind, name and flavour
// decide which dialog appears. The edits work the controls, OK or Cancel closes the dialog, and
// the results are read from the live member and often from a copy loaded from a saved file. The
// table of dialogCases serves both the writing test and the read-only test. A closed dialog leaves
// its member at once and is deleted in settle().
enum class Flavour { plain, a, b, c };

// Writes all three switches, so a, b and c each turn the other two off and plain turns off all of
// them, whatever the document had before.
void setFlavour(ProjectDocument& document, Flavour flavour)
{
    document.setFlavourA(flavour == Flavour::a);
    document.setFlavourB(flavour == Flavour::b);
    document.restoreFlavourC(flavour == Flavour::c);
}

// A dialog case, its concrete type kept behind three operations.
struct DialogCase {
    const char* name;
    Flavour flavour;
    // Adds the member to the scene and returns it. The tests call it after the flavour is set and
    // before the dialog is opened.
    std::function<ClassMember*(MemberDialogScene&)> make;
    // False when the member's dialog is not of the expected type.
    std::function<bool(ObjectBase*)> edit;
    // Must follow an edit that returned true for the same object, because it uses the result of
    // its cast without a test.
    std::function<void(ObjectBase*, bool ok)> finish;
    // Called twice after OK, with the live member and then with the one read from the file. The
    // flag lets a case expect different values for something the file does not keep.
    std::function<void(ClassMember&, bool reloaded)> expect;
    // Name of the picture, which is written in the OK pass only, after the edit.
    const char* screenshot;
};

// Wraps the functions for one concrete dialog type into functions over ObjectBase*, so that cases
// of different dialogs fit into one vector. The caller names Dialog explicitly, which lets a plain
// lambda convert to the std::function parameter.
template <class Dialog>
DialogCase dialogCase(const char* name, Flavour flavour, std::function<ClassMember*(MemberDialogScene&)> make,
                      std::function<void(Dialog&)> edit, std::function<void(ClassMember&, bool reloaded)> expect,
                      const char* screenshot)
{
    return DialogCase{name,
                      flavour,
                      std::move(make),
                      [edit](ObjectBase* object) {
                          // The cast also gives null for a null object, so a member that got no
                          // dialog at all ends as false too.
                          auto* dialog = dynamic_cast<Dialog*>(object);
                          if (!dialog)
                              return false;
                          // OK is checked on both sides of the edit, so the edit of each case has
                          // to change at least one control.
                          EXPECT_FALSE(dialog->okButton1.isEnabled()) << "OK before any edit";
                          edit(*dialog);
                          EXPECT_TRUE(dialog->okButton1.isEnabled()) << "OK after the edit";
                          return true;
                      },
                      [](ObjectBase* object, bool ok) {
                          auto* dialog = dynamic_cast<Dialog*>(object);
                          if (ok)
                              dialog->okButton1.click();
                          else
                              dialog->cancelButton2.click();
                      },
                      std::move(expect), screenshot};
}

// The code picks the attribute's type: the cases pass 0 for the int, 2 for the double and 15 for
// the string attribute.
ClassMember* typedMember(MemberDialogScene& scene, std::int32_t code)
{
    return scene.addMember("size", code);
}

// The literals keep the order in which they are appended: red is at position 0 and green at 1,
// which is why the enumeration case chooses entry 1 and expects "green".
DataTypeItem* addEnumeration(ProjectDocument& document, const char* name)
{
    auto* type = new DataTypeItem(&document);
    type->setName(name);
    type->setForm(DataTypeForm::enumeration);
    type->appendLiteral("red");
    type->appendLiteral("green");
    document.dataTypes().append(type);
    return type;
}

ClassMember* enumerationMember(MemberDialogScene& scene)
{
    // The member refers to its type only by the text "Colour", so a type of that name has to be in
    // the document for the dialog to list its literals.
    addEnumeration(*scene.document, "Colour");
    ClassMember* member = scene.addMember("size", MemberTypeCode::namedType);
    member->setNamedTypeText("Colour");
    member->setInitialValue("red");
    return member;
}

ClassMember* referenceMember(MemberDialogScene& scene)
{
    ModelClass* circle = scene.addClass("Circle");
    // Nothing refers to Square at first; it is there so that the dialog's list offers a class
    // other than the current Circle.
    scene.addClass("Square");
    ClassMember* member = scene.addMember("size", MemberTypeCode::classType);
    member->setReferencedClass(circle);
    return member;
}

// The name decides the dialog: "Shape", the name of the class, gives the constructor's, "~" the
// destructor's, "declareType" and "initialise" those for named operations, and names such as
// "resize" or "draw" the general one.
ClassMember* operation(MemberDialogScene& scene, const char* name)
{
    ClassMember* member = scene.addMember(name, MemberTypeCode::operation);
    member->setReturnType("void");
    return member;
}

std::vector<DialogCase> dialogCases()
{
    return {
        dialogCase<MemberDialog>(
            "int attribute, plain", Flavour::plain, [](auto& s) { return typedMember(s, 0); },
            [](MemberDialog& d) {
                // The text "8" is stored as the number 8 in length(). The clicks toggle, so the
                // flags expected as true below start out false.
                d.comboBox498.enterText("8");
                d.checkBox598.click();
                d.checkBox7905.click();
                typeInto(d.editorField480, "42");
            },
            [](ClassMember& m, bool) {
                EXPECT_EQ(m.length(), 8);
                EXPECT_TRUE(m.operationFlagB());
                EXPECT_TRUE(m.isReference());
                EXPECT_STREQ(m.initialValue().chars(), "42");
            },
            "266-MemberDialog"),
        dialogCase<MemberRefDialog>(
            "class-typed attribute, plain", Flavour::plain, referenceMember,
            [](MemberRefDialog& d) {
                // The dialog must open on the member's current class; otherwise choosing Square
                // would not show that the reference was changed.
                EXPECT_EQ(d.listBox477.selectedText(), KitString("Circle"));
                // The position is asked for by name, so the case does not depend on the order in
                // which the list shows the classes.
                d.listBox477.control().chooseEntry(d.listBox477.entryPos("Square"));
                d.editField433.enterText("int");
            },
            [](ClassMember& m, bool) {
                ASSERT_NE(m.referencedClass(), nullptr);
                EXPECT_STREQ(m.referencedClass()->name().chars(), "Square");
                EXPECT_STREQ(m.templateArguments().chars(), "int");
            },
            "267-MemberRefDialog"),
        dialogCase<MemberEnumDialog>(
            "enumeration attribute, plain", Flavour::plain, enumerationMember,
            [](MemberEnumDialog& d) {
                // The count of 2 shows that the list holds the two literals and no blank entry.
                EXPECT_EQ(d.listBox509.entryCount(), 2);
                EXPECT_EQ(d.listBox509.selectedText(), KitString("red"));
                d.listBox509.control().chooseEntry(1);
            },
            [](ClassMember& m, bool) { EXPECT_STREQ(m.initialValue().chars(), "green"); }, "268-MemberEnumDialog"),
        dialogCase<MemberDialogA>(
            "string attribute, flavour A", Flavour::a, [](auto& s) { return typedMember(s, 15); },
            [](MemberDialogA& d) {
                d.checkBox467.click();
                d.checkBox468.click();
            },
            [](ClassMember& m, bool) {
                EXPECT_TRUE(m.isTransient());
                EXPECT_TRUE(m.languageFlagB());
                // checkBox469, which sets this flag in the class-typed case, is left alone here,
                // so the flag must stay clear although its two neighbours are set.
                EXPECT_FALSE(m.languageFlagC());
            },
            "272-MemberDialogA"),
        dialogCase<MemberRefDialogA>(
            "class-typed attribute, flavour A", Flavour::a, referenceMember,
            [](MemberRefDialogA& d) { d.checkBox469.click(); },
            [](ClassMember& m, bool) {
                EXPECT_TRUE(m.languageFlagC());
                EXPECT_STREQ(m.referencedClass()->name().chars(), "Circle");
            },
            "274-MemberRefDialogA"),
        dialogCase<MemberEnumDialogA>(
            "enumeration attribute, flavour A", Flavour::a, enumerationMember,
            [](MemberEnumDialogA& d) { d.checkBox467.click(); },
            [](ClassMember& m, bool) {
                EXPECT_TRUE(m.isTransient());
                // The case does not touch the initial value, so OK has to leave "red" as it was
                // while it writes the flag.
                EXPECT_STREQ(m.initialValue().chars(), "red");
            },
            "273-MemberEnumDialogA"),
        dialogCase<MemberDialogB>(
            "double attribute, flavour B", Flavour::b, [](auto& s) { return typedMember(s, 2); },
            [](MemberDialogB& d) {
                d.checkBox8607.click();
                d.comboBox499.enterText("[4]");
            },
            [](ClassMember& m, bool) {
                EXPECT_TRUE(m.needsDefinition());
                EXPECT_STREQ(m.multiplicity(true).chars(), "[4]");
            },
            "8604-MemberDialogB"),
        dialogCase<MemberRefDialogB>(
            "class-typed attribute, flavour B", Flavour::b, referenceMember,
            [](MemberRefDialogB& d) { d.checkBox8607.click(); }, [](ClassMember& m, bool) { EXPECT_TRUE(m.needsDefinition()); },
            "8606-MemberRefDialogB"),
        dialogCase<MemberEnumDialogB>(
            "enumeration attribute, flavour B", Flavour::b, enumerationMember,
            [](MemberEnumDialogB& d) { d.checkBox598.click(); },
            [](ClassMember& m, bool) { EXPECT_TRUE(m.operationFlagB()); }, "8605-MemberEnumDialogB"),
        dialogCase<MemberDialogC>(
            "int column, flavour C", Flavour::c, [](auto& s) { return typedMember(s, 0); },
            [](MemberDialogC& d) {
                d.checkBox9012.click();
                d.checkBox9013.click();
                d.comboBox8939.enterText("NUMERIC(8)");
                d.editField9014.enterText("0");
                typeInto(d.editorField9015, "size >= 0");
            },
            [](ClassMember& m, bool) {
                EXPECT_TRUE(m.isKey());
                EXPECT_TRUE(m.isMandatory());
                EXPECT_STREQ(m.columnTypeText().chars(), "NUMERIC(8)");
                EXPECT_STREQ(m.defaultValueText().chars(), "0");
                EXPECT_STREQ(m.constraintText().chars(), "size >= 0");
            },
            "9018-MemberDialogC"),
        dialogCase<MemberRefDialogC>(
            "class-typed column, flavour C", Flavour::c, referenceMember,
            [](MemberRefDialogC& d) {
                d.checkBox9016.click();
                typeInto(d.editorField9017, "circle_id");
            },
            [](ClassMember& m, bool) {
                EXPECT_TRUE(m.usesLinkTable());
                EXPECT_STREQ(m.referenceText().chars(), "circle_id");
            },
            "9019-MemberRefDialogC"),
        dialogCase<MemberEnumDialogC>(
            "enumeration column made transient, flavour C", Flavour::c, enumerationMember,
            [](MemberEnumDialogC& d) {
                // Checked before the click, so that the disabled state below is known to come from
                // making the member transient. The dialog reacts to the click itself, without
                // waiting for OK.
                EXPECT_TRUE(d.checkBox9012.isEnabled());
                d.checkBox467.click();
                // A transient member has no column.
                for (KitWindow* column : std::initializer_list<KitWindow*>{
                         &d.checkBox9012, &d.checkBox9013, &d.comboBox8939, &d.editField9014, &d.editorField9015})
                    EXPECT_FALSE(column->isEnabled());
            },
            // The model file keeps the transient flag in flavour A only.
            [](ClassMember& m, bool reloaded) { EXPECT_EQ(m.isTransient(), !reloaded); }, "9020-MemberEnumDialogC"),
        dialogCase<OperationDialog>(
            "operation with parameters", Flavour::plain, [](auto& s) { return operation(s, "resize"); },
            [](OperationDialog& d) {
                d.editField495.enterText("bool");
                d.editField496.enterText("int width, int height = 2");
                // The box is ticked before the exceptions are typed: while it is unticked the
                // dialog gives a fixed text in place of the typed list.
                d.checkBox8812.click();
                d.editField8811.enterText("Overflow");
                d.checkBox494.click();
                typeInto(d.editorField497, "{ return true; }");
            },
            [](ClassMember& m, bool) {
                EXPECT_STREQ(m.returnType().chars(), "bool");
                // The parameters come back as they were typed, the default value "= 2" included.
                EXPECT_STREQ(m.parameterText(true).chars(), "int width, int height = 2");
                EXPECT_TRUE(m.hasThrowsClause());
                EXPECT_STREQ(m.exceptionList().chars(), "Overflow");
                EXPECT_TRUE(m.isVirtual());
                EXPECT_STREQ(m.body().chars(), "{ return true; }");
            },
            "271-OperationDialog"),
        dialogCase<ConstructorDialog>(
            "constructor", Flavour::plain, [](auto& s) { return operation(s, "Shape"); },
            [](ConstructorDialog& d) {
                d.editField496.enterText("int sides");
                typeInto(d.editorField536, "sides_(sides)");
            },
            [](ClassMember& m, bool) {
                EXPECT_STREQ(m.parameterText(true).chars(), "int sides");
                // The text of editorField536 is kept in the member's return type, where it
                // replaces the "void" that operation() set.
                EXPECT_STREQ(m.returnType().chars(), "sides_(sides)");
            },
            "269-ConstructorDialog"),
        dialogCase<DestructorDialog>(
            "destructor", Flavour::plain, [](auto& s) { return operation(s, "~"); },
            [](DestructorDialog& d) { d.checkBox494.click(); }, [](ClassMember& m, bool) { EXPECT_TRUE(m.isVirtual()); },
            "270-DestructorDialog"),
        dialogCase<NamedOperationDialog>(
            "operation of a declaring name", Flavour::plain, [](auto& s) { return operation(s, "declareType"); },
            [](NamedOperationDialog& d) { typeInto(d.editorField497, "Shape, Base"); },
            [](ClassMember& m, bool) { EXPECT_STREQ(m.body().chars(), "Shape, Base"); }, "8902-NamedOperationDialog"),
        dialogCase<NamedOperationDialog2>(
            "initialising operation, its parameters given", Flavour::plain,
            [](auto& s) { return operation(s, "initialise"); },
            [](NamedOperationDialog2& d) {
                // The box starts ticked and keeps the parameter field disabled. It has to be
                // cleared before the parameters are typed, so the order of these steps matters.
                EXPECT_TRUE(d.checkBox8904.isChecked());
                EXPECT_FALSE(d.editField496.isEnabled());
                d.checkBox8904.click();
                EXPECT_TRUE(d.editField496.isEnabled());
                d.editField496.enterText("int level");
            },
            [](ClassMember& m, bool) { EXPECT_STREQ(m.parameterText(true).chars(), "int level"); },
            "8903-NamedOperationDialog2"),
    };
}

TEST(MemberDialogs, OkWritesWhatTheUserChangedAndCancelNothing)
{
    // Each case runs twice, each time on a new scene. The Cancel pass makes the same edits as the
    // OK pass, which shows that working the controls alone writes nothing.
    for (const DialogCase& c : dialogCases()) {
        SCOPED_TRACE(c.name);
        for (bool ok : {true, false}) {
            SCOPED_TRACE(ok ? "OK" : "Cancel");
            MemberDialogScene scene;
            setFlavour(*scene.document, c.flavour);
            ClassMember* member = c.make(scene);
            const std::string name = member->nameRef().chars();
            // The state before the edit is taken from a saved and read file, not from the live
            // member. What the file does not keep is then missing on both sides of the later
            // comparison.
            ClassMember* before = scene.reloaded(name.c_str());
            ASSERT_NE(before, nullptr);
            // The next call of reloaded() replaces scene.copy, which would delete the document
            // that before points into. Moving it out keeps before valid until the end of the pass.
            std::unique_ptr<ProjectDocument> snapshot = std::move(scene.copy);
            openMemberDialog(*member, nullptr);
            ObjectBase* dialog = member->propertyDialog();
            // Stops the test when the dialog has another type, before finish would use its
            // unchecked cast.
            ASSERT_TRUE(c.edit(dialog)) << "another dialog";
            if (ok)
                writeScreenshot(*dynamic_cast<KitWindow*>(dialog), c.screenshot);
            c.finish(dialog, ok);
            // The member forgets its dialog when the dialog closes, although the object lives on
            // until settle(). After that call the pointer dialog must not be used.
            EXPECT_EQ(member->propertyDialog(), nullptr);
            MemberDialogScene::settle();
            ClassMember* after = scene.reloaded(name.c_str());
            ASSERT_NE(after, nullptr);
            if (ok) {
                // Checking the live member as well as the copy tells a value the dialog did not
                // write from one that was lost in the file.
                c.expect(*member, false);
                c.expect(*after, true);
            } else {
                expectSameMember(*after, *before);
            }
        }
    }
}

// What OK stamps: the member (its modifier becomes the current user) and the
// document's modified mark follow what a change of a static member, a declaration or a
// body needs; a column change sets the document's member time; the length alone and
// the initial value of a member that is not static stamp nothing.
TEST(MemberDialogs, OkStampsAsTheChangesNeed)
{
    struct Case {
        const char* name;
        Flavour flavour;
        bool isStatic;
        std::function<ClassMember*(MemberDialogScene&)> make;
        std::function<void(ObjectBase*)> edit;
        // True when both the modifier and the modified mark must change. The length set to "2"
        // stamps in the plain enumeration form but not in that of flavour A, so the expectation
        // belongs to the form and not to the field alone.
        bool stamped;
        // True when the document's member time must leave 0. The key of a column expects this
        // without a stamp, so the two results are independent of each other.
        bool columnTime;
    } cases[] = {
        {"length only", Flavour::plain, false, [](auto& s) { return typedMember(s, 0); },
         [](ObjectBase* o) { dynamic_cast<MemberDialog*>(o)->comboBox498.enterText("12"); }, false, false},
        {"initial value of a member", Flavour::plain, false, [](auto& s) { return typedMember(s, 0); },
         [](ObjectBase* o) { typeInto(dynamic_cast<MemberDialog*>(o)->editorField480, "3"); }, false, false},
        {"initial value of a static member", Flavour::plain, true, [](auto& s) { return typedMember(s, 0); },
         [](ObjectBase* o) { typeInto(dynamic_cast<MemberDialog*>(o)->editorField480, "3"); }, true, false},
        {"flag B of a member", Flavour::plain, false, [](auto& s) { return typedMember(s, 0); },
         [](ObjectBase* o) { dynamic_cast<MemberDialog*>(o)->checkBox598.click(); }, true, false},
        {"plain enumeration form, length only", Flavour::plain, false, enumerationMember,
         [](ObjectBase* o) { dynamic_cast<MemberEnumDialog*>(o)->comboBox498.enterText("2"); }, true, false},
        {"enumeration form of flavour A, length only", Flavour::a, false, enumerationMember,
         [](ObjectBase* o) { dynamic_cast<MemberEnumDialogA*>(o)->comboBox498.enterText("2"); }, false, false},
        {"key of a column", Flavour::c, false, [](auto& s) { return typedMember(s, 0); },
         [](ObjectBase* o) { dynamic_cast<MemberDialogC*>(o)->checkBox9012.click(); }, false, true},
        {"column fields unchanged", Flavour::c, false, [](auto& s) { return typedMember(s, 0); },
         [](ObjectBase* o) { dynamic_cast<MemberDialogC*>(o)->comboBox498.enterText("2"); }, false, false},
        {"body of an operation", Flavour::plain, false, [](auto& s) { return operation(s, "draw"); },
         [](ObjectBase* o) { typeInto(dynamic_cast<OperationDialog*>(o)->editorField497, "{}"); }, true, false},
        {"parameters of an operation", Flavour::plain, false, [](auto& s) { return operation(s, "draw"); },
         [](ObjectBase* o) { dynamic_cast<OperationDialog*>(o)->editField496.enterText("int x"); }, true, false},
        {"body of a named operation", Flavour::plain, false, [](auto& s) { return operation(s, "declareType"); },
         [](ObjectBase* o) { typeInto(dynamic_cast<NamedOperationDialog*>(o)->editorField497, "Base"); }, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemberDialogScene scene;
        setFlavour(*scene.document, c.flavour);
        ClassMember* member = c.make(scene);
        member->setStatic(c.isStatic);
        // The member must start with another modifier than "later", or the comparison below could
        // not show that OK stamped it.
        ASSERT_STREQ(member->modifier().chars(), "user");
        // The second user has the group "mine", which owns Shape, and so may still change the
        // member; the different short name makes the stamp visible.
        UserRecord later;
        later.shortName = DynString::fromChars("later");
        later.groupName = DynString::fromChars("mine");
        Application::instance().setCurrentUser(&later);
        // Making the member and setting it static can leave a mark or a time behind, so both are
        // cleared just before the dialog opens. The class time is passed back unchanged and only
        // the member time becomes 0.
        scene.document->setModified(false);
        scene.document->setChangeTimes(scene.document->classChangeTime(), 0);
        openMemberDialog(*member, nullptr);
        c.edit(member->propertyDialog());
        // The concrete dialog type is not known here, so OK is found by its id, 1, through the
        // window.
        dynamic_cast<KitWindow*>(member->propertyDialog())->control<KitOkButton>(1)->click();
        MemberDialogScene::settle();
        // Compares two truth values, so a stamp that is missing and a stamp that is not wanted
        // both fail. The std::string makes == compare the text and not the pointers.
        EXPECT_EQ(std::string(member->modifier().chars()) == "later", c.stamped);
        EXPECT_EQ(scene.document->isModified(), c.stamped);
        EXPECT_EQ(scene.document->memberChangeTime() != 0, c.columnTime);
    }
}

// A member of a class the user may not change shows its values with every input
// disabled (the value fields read-only) and OK disabled, in every form.
TEST(MemberDialogs, AMemberTheUserMayNotChangeIsOnlyShown)
{
    // Only the flavour, the name and make of each case are used; its edit would fail here, since
    // it expects OK to become enabled.
    for (const DialogCase& c : dialogCases()) {
        SCOPED_TRACE(c.name);
        MemberDialogScene scene;
        setFlavour(*scene.document, c.flavour);
        ClassMember* member = c.make(scene);
        // The owner is changed after make, so the member is built while the class is still the
        // user's. The next line confirms that the member follows the rights of its class.
        Rights::own(scene.shape, "high");
        ASSERT_FALSE(member->mayChange());
        openMemberDialog(*member, nullptr);
        auto* window = dynamic_cast<KitWindow*>(member->propertyDialog());
        ASSERT_NE(window, nullptr);
        // The ids of all forms together; a dialog has only some of them. The search gives null for
        // the others, which are skipped, so an id that no dialog has would pass unnoticed. An
        // input added to a form needs its id here to be checked.
        for (std::uint16_t id : {498, 499, 598, 7905, 433, 467, 468, 469, 8607, 9012, 9013, 8939, 9014, 9016, 494,
                                 495, 496, 381, 8811, 8812, 8608, 597, 8904})
            for (KitControlKind kind : {KitControlKind::comboBox, KitControlKind::checkBox, KitControlKind::textField})
                if (KitControl* control = window->findControl(kind, id)) {
                    EXPECT_FALSE(control->isEnabled()) << id;
                }
        EXPECT_FALSE(window->control<KitOkButton>(1)->isEnabled());
        // Cancel has to work in a read-only dialog, as OK is disabled.
        window->control<KitCancelButton>(2)->click();
        MemberDialogScene::settle();
    }
}

// Opening again shows the one dialog; closing it makes the next opening a new one; a
// member deleted under its open dialog takes the dialog with it.
TEST(MemberDialogs, OneDialogPerMemberAndDeletingTheMemberClosesIt)
{
    MemberDialogScene scene;
    ClassMember* size = typedMember(scene, 0);
    openMemberDialog(*size, nullptr);
    ObjectBase* first = size->propertyDialog();
    ASSERT_NE(first, nullptr);
    // A hidden dialog still belongs to its member, so opening again has to bring back this object
    // and must not create another.
    dynamic_cast<KitWindow*>(first)->hide();
    openMemberDialog(*size, nullptr);
    EXPECT_EQ(size->propertyDialog(), first);
    EXPECT_TRUE(dynamic_cast<KitWindow*>(first)->isShown());
    // Taken while the dialog is open, so open - 1 is the count without it, whatever else the list
    // holds.
    const int open = AppDialog::openDialogs().count();
    dynamic_cast<MemberDialog*>(first)->cancelButton2.click();
    EXPECT_EQ(size->propertyDialog(), nullptr);
    MemberDialogScene::settle();
    // The count is read after settle(), when the closed dialog has been deleted; the member had
    // let go of it before that.
    EXPECT_EQ(AppDialog::openDialogs().count(), open - 1);
    openMemberDialog(*size, nullptr);
    ASSERT_NE(size->propertyDialog(), nullptr);
    // The member goes while its dialog is open; the dialog goes with it.
    delete size;
    // Read without settle(): an open dialog is deleted together with its member, not left to the
    // pending events.
    EXPECT_EQ(AppDialog::openDialogs().count(), open - 1);
    // A member that closed its dialog and then goes leaves nothing to the later deletion.
    ClassMember* draw = operation(scene, "draw");
    openMemberDialog(*draw, nullptr);
    dynamic_cast<OperationDialog*>(draw->propertyDialog())->okButton1.click();
    delete draw;
    MemberDialogScene::settle();
    // The pending events ran after the member was deleted, and the count must be the same as
    // before its dialog was opened.
    EXPECT_EQ(AppDialog::openDialogs().count(), open - 1);
}

// The definition box moves an operation between its class's module and the second
// module, which is made when needed; an operation that becomes abstract loses its
// module, and the exception list reads the fixed text while the box is unchecked.
TEST(MemberDialogs, OperationModulesAndExceptions)
{
    MemberDialogScene scene;
    ClassMember* draw = operation(scene, "draw");
    // A text left from earlier, so that the first OK has something to replace although no run
    // edits the exceptions.
    draw->setExceptionList("Old");
    SourceModule* classModule = scene.shape->declarationUnit().module();
    // Asking with false returns null while the class has no second module, so the later check can
    // show that the dialog made it.
    ASSERT_EQ(scene.shape->secondModule(false), nullptr);
    // One full round of open, edit, OK and deletion. The rounds share one member, so each dialog
    // starts from what the round before stored.
    auto run = [&](const std::function<void(OperationDialog&)>& edit) {
        openMemberDialog(*draw, nullptr);
        auto* dialog = dynamic_cast<OperationDialog*>(draw->propertyDialog());
        edit(*dialog);
        dialog->okButton1.click();
        MemberDialogScene::settle();
    };
    run([](OperationDialog& d) { d.checkBox597.click(); });
    // The first click ticks the box, which sets the flag and keeps the operation in its class's
    // module. The click of the next round unticks it and moves the operation to the second module.
    EXPECT_TRUE(draw->operationFlagC());
    EXPECT_EQ(draw->module(), classModule);
    // The exceptions box is unticked, so OK wrote the fixed text, which is empty, over "Old".
    EXPECT_STREQ(draw->exceptionList().chars(), "");
    run([](OperationDialog& d) { d.checkBox597.click(); });
    ASSERT_NE(scene.shape->secondModule(false), nullptr);
    EXPECT_EQ(draw->module(), scene.shape->secondModule(false));
    run([](OperationDialog& d) {
        // Both edits belong together: the operation is made virtual and gets the body "= 0", the
        // C++ form of a pure virtual function.
        d.checkBox494.click();
        typeInto(d.editorField497, "= 0");
    });
    EXPECT_TRUE(draw->isAbstractOperation());
    EXPECT_EQ(draw->module(), nullptr);
    ClassMember* after = scene.reloaded("draw");
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->isAbstractOperation());
    // Reading the file must not put the operation back into a module; having none is part of the
    // stored state.
    EXPECT_EQ(after->module(), nullptr);
}

// The second comment is edited in the text dialog, which stores it on its OK even
// when the operation dialog is cancelled; its reset fills the field with the
// document's default, and Cancel keeps the text. Read-only, it stores nothing.
TEST(MemberDialogs, SecondCommentInTheTextDialog)
{
    MemberDialogScene scene;
    scene.document->setNewMemberTextB("Default text");
    ClassMember* draw = operation(scene, "draw");
    // Replaces whatever text the new member began with, so that a kept comment can be told from
    // the default.
    draw->setSecondComment("Was");
    // The steps work on one member in turn: the comment stays "Was", becomes "Default text" and
    // then "Typed". A null typed means that nothing is typed.
    struct Step {
        const char* name;
        bool reset;
        const char* typed;
        bool ok;
        const char* stored;
    } steps[] = {
        {"reset, then Cancel", true, nullptr, false, "Was"},
        {"reset, then OK", true, nullptr, true, "Default text"},
        {"typed, then OK", false, "Typed", true, "Typed"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        openMemberDialog(*draw, nullptr);
        auto* dialog = dynamic_cast<OperationDialog*>(draw->propertyDialog());
        // The checks inside the runner count only if it is called. Without this counter a button
        // that opens nothing would let them pass unseen.
        int runs = 0;
        {
            // While the runner is in scope, the click on pushButton420 hands the text dialog to
            // this function instead of waiting for a user. The number returned is the dialog's
            // result, 1 for OK and 0 for Cancel.
            KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
                ++runs;
                // A cast to a reference throws std::bad_cast for a dialog of another type, so no
                // null test is needed.
                auto& text = dynamic_cast<TextBodyDialog&>(modal);
                EXPECT_EQ(text.title(), KitString("Second Comment: Shape::draw"));
                if (step.reset)
                    text.pushButton507.click();
                if (step.typed)
                    typeInto(text.editorField421, step.typed);
                if (step.ok && std::string(step.name) == "reset, then OK")
                    writeScreenshot(text, "277-TextBodyDialog");
                // onOk is what stores the text. For Cancel it is not called, so the text that the
                // reset put into the field is dropped.
                if (step.ok)
                    text.onOk(nullptr);
                return step.ok ? 1 : 0;
            });
            dialog->pushButton420.click();
        }
        EXPECT_EQ(runs, 1);
        // The text dialog has already stored the comment itself, so it does not count as an edit
        // of the operation dialog, and cancelling that dialog below does not take it back.
        EXPECT_FALSE(dialog->okButton1.isEnabled());
        dialog->cancelButton2.click();
        MemberDialogScene::settle();
        EXPECT_STREQ(draw->secondComment().chars(), step.stored);
    }
    // Read-only: the reset is disabled and OK stores nothing.
    DynString text = DynString::fromChars("Kept");
    const DynString reset = DynString::fromChars("Other");
    TextBodyDialog readOnly(nullptr, text, reset, true);
    EXPECT_FALSE(readOnly.pushButton507.isEnabled());
    // The handlers are called directly, past the disabled button. If either ignored the read-only
    // state, text could end as "Other" instead of "Kept".
    readOnly.onReset(nullptr);
    readOnly.onOk(nullptr);
    EXPECT_STREQ(text.chars(), "Kept");
}

}  // namespace
}  // namespace modelyard
