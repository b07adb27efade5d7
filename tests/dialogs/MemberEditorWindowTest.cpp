// The member editor window: what OK writes (read back through the model file) and
// Cancel keeps, the name and type handlers, the refused name of a class reference,
// nested classes made and deleted with the type, the visibility of classes with a
// many-valued item, read-only members, one window per member and a member deleted
// under its open window.

#include "MemberDialogTestScene.h"
#include "model/SourceModule.h"
#include "dialogs/MemberEditorWindow.h"
#include "dialogs/TypedMemberDialogs.h"
#include "foundation/NamedCode.h"
#include "foundation/StringCatalog.h"
#include "kit/KitModalRunner.h"
#include "model/MemberTypeCode.h"
#include "model/MemberWindows.h"
#include "support/ModelComparison.h"
#include "support/Screenshots.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

MemberEditorWindow& openEditor(ClassMember& member)
{
    member.openEditor(nullptr);
    auto* window = dynamic_cast<MemberEditorWindow*>(member.editorWindow());
    EXPECT_NE(window, nullptr);
    return *window;
}

void chooseName(MemberEditorWindow& window, const KitString& name)
{
    window.comboBox476.chooseEntry(window.comboBox476.entryPos(name));
}

TEST(MemberEditorWindow, OkWritesWhatTheUserChangedAndCancelNothing)
{
    struct Case {
        const char* name;
        std::int32_t code;
        std::function<void(MemberEditorWindow&)> edit;
        std::function<void(ClassMember&)> expect;
    } cases[] = {
        {"an int attribute renamed, commented, protected, static",
         0,
         [](MemberEditorWindow& w) {
             w.comboBox476.enterText("area");
             typeInto(w.editorField481, "The area in square units.");
             w.listBox493.control().chooseEntry(2);
             w.checkBox491.click();
             w.editField8935.enterText("mutable");
         },
         [](ClassMember& m) {
             EXPECT_STREQ(m.nameRef().chars(), "area");
             EXPECT_STREQ(m.comment().chars(), "The area in square units.");
             EXPECT_EQ(m.visibility(), 2);
             EXPECT_TRUE(m.isStatic());
             EXPECT_STREQ(m.modifierText().chars(), "mutable");
             EXPECT_EQ(m.typeCode(), 0);
         }},
        {"a double attribute typed anew",
         2,
         [](MemberEditorWindow& w) {
             EXPECT_EQ(w.comboBox489.text(), KitString("double"));
             w.comboBox489.chooseEntry(w.comboBox489.entryPos("unsigned long"));
         },
         [](ClassMember& m) { EXPECT_EQ(m.typeCode(), 14); }},
        {"an operation's type given as a named type",
         MemberTypeCode::operation,
         [](MemberEditorWindow& w) { w.comboBox489.enterText("Colour"); },
         [](ClassMember& m) {
             EXPECT_EQ(m.typeCode(), MemberTypeCode::namedType);
             EXPECT_STREQ(m.namedTypeText().chars(), "Colour");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool ok : {true, false}) {
            SCOPED_TRACE(ok ? "OK" : "Cancel");
            MemberDialogScene scene;
            ClassMember* member = scene.addMember("size", c.code);
            ClassMember* before = scene.reloaded("size");
            ASSERT_NE(before, nullptr);
            std::unique_ptr<ProjectDocument> snapshot = std::move(scene.copy);
            MemberEditorWindow& window = openEditor(*member);
            EXPECT_EQ(window.title(), KitString("Shape::size"));
            EXPECT_FALSE(window.okButton1.isEnabled());
            c.edit(window);
            EXPECT_TRUE(window.okButton1.isEnabled());
            (ok ? window.okButton1 : static_cast<KitButton&>(window.cancelButton2)).click();
            EXPECT_EQ(member->editorWindow(), nullptr);
            MemberDialogScene::settle();
            const char* name = ok ? member->nameRef().chars() : "size";
            ClassMember* after = scene.reloaded(name);
            ASSERT_NE(after, nullptr);
            if (ok) {
                c.expect(*member);
                c.expect(*after);
            } else {
                expectSameMember(*after, *before);
            }
        }
    }
}

// Choosing an offered name makes the member an operation (public), or gives it the
// fixed type for the class-information name; a name not offered changes neither.
TEST(MemberEditorWindow, OfferedNamesSetTheType)
{
    MemberDialogScene scene;
    scene.document->setOption784(1);
    ClassMember* member = scene.addMember("size", 0);
    MemberEditorWindow& window = openEditor(*member);
    struct Step {
        const char* name;
        std::function<void()> act;
        const char* type;
        const char* visibility;
    } steps[] = {
        {"a name not offered", [&] { window.comboBox476.enterText("count"); }, "int", "package"},
        {"the class's name", [&] { chooseName(window, "Shape"); }, "<operation>", "public"},
        {"the class-information name",
         [&] {
             window.comboBox489.setText("int");
             chooseName(window, StringCatalog::kitText(1572));
         },
         "ClassInfo*", "public"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(window.comboBox489.text(), KitString(step.type));
        EXPECT_EQ(window.listBox493.selectedText(), KitString(step.visibility));
    }
    EXPECT_NE(window.comboBox476.entryPos(StringCatalog::kitText(1548)), KitEntryControl::npos);
    writeScreenshot(window, "265-MemberEditorWindow");
    window.okButton1.click();
    MemberDialogScene::settle();
}

// The type handler closes an open property dialog, and the property dialog button is
// disabled for the section markers.
TEST(MemberEditorWindow, TypeHandlerClosesThePropertyDialogAndGuardsItsButton)
{
    MemberDialogScene scene;
    ClassMember* member = scene.addMember("size", 0);
    MemberEditorWindow& window = openEditor(*member);
    window.pushButton492.click();
    ASSERT_NE(dynamic_cast<MemberDialog*>(member->propertyDialog()), nullptr);
    EXPECT_STREQ(member->nameRef().chars(), "size");
    for (std::int32_t code : {19, 20, 3, 22}) {
        SCOPED_TRACE(code);
        window.comboBox489.chooseEntry(window.comboBox489.entryPos(MemberTypeCode::shownName(code)));
        EXPECT_EQ(member->propertyDialog(), nullptr);
        EXPECT_EQ(window.pushButton492.isEnabled(), code != 19 && code != 20);
        EXPECT_EQ(window.comboBox476.isEnabled(), code != 22);
    }
    window.cancelButton2.click();
    MemberDialogScene::settle();
}

// A class reference may not take the name of another attribute of its class: an
// error box, the window stays open and nothing is written. A nested class's name is
// made free with '_'; the type's change deletes and makes the nested class.
TEST(MemberEditorWindow, NamesOfClassReferencesAndNestedClasses)
{
    MemberDialogScene scene;
    scene.addMember("width", 0);
    ClassMember* ref = scene.addMember("owner", MemberTypeCode::classType);
    std::vector<std::string> boxes;
    {
        KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
            if (auto* box = dynamic_cast<MessageBox*>(modal.modalDialog())) {
                boxes.emplace_back(box->textControl().text().view());
                EXPECT_EQ(box->helpId(), 3234);
            }
            return 1;
        });
        MemberEditorWindow& window = openEditor(*ref);
        window.comboBox476.enterText("width");
        typeInto(window.editorField481, "Changed");
        window.okButton1.click();
        EXPECT_EQ(ref->editorWindow(), &window);
        EXPECT_STREQ(ref->nameRef().chars(), "owner");
        EXPECT_STREQ(ref->comment().chars(), "");
        window.comboBox476.enterText("holder");
        window.okButton1.click();
        EXPECT_STREQ(ref->nameRef().chars(), "holder");
    }
    EXPECT_EQ(boxes, (std::vector<std::string>{StringCatalog::kitText(962).chars()}));
    MemberDialogScene::settle();

    scene.addClass("Shape::Part");
    ClassMember* part = scene.addMember("item", 0);
    MemberEditorWindow* window = &openEditor(*part);
    window->comboBox476.enterText("Part");
    window->comboBox489.chooseEntry(window->comboBox489.entryPos(MemberTypeCode::shownName(25)));
    window->okButton1.click();
    MemberDialogScene::settle();
    EXPECT_STREQ(part->nameRef().chars(), "Part_");
    ASSERT_NE(part->nestedClass(), nullptr);
    EXPECT_EQ(scene.document->findClass("Shape::Part_"), part->nestedClass());
    // To another type and back: the nested class goes, and a new empty one comes.
    for (std::int32_t code : {0, 25}) {
        window = &openEditor(*part);
        window->comboBox489.chooseEntry(window->comboBox489.entryPos(MemberTypeCode::shownName(code)));
        window->okButton1.click();
        MemberDialogScene::settle();
        EXPECT_EQ(part->nestedClass() != nullptr, code == 25);
        EXPECT_EQ(scene.document->findClass("Shape::Part_") != nullptr, code == 25);
    }
    ClassMember* copy = scene.reloaded("Part_");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->nestedClass(), nullptr);
}

// A class assigned to an item of more than two values shows its members public, with
// the visibility fixed; applying always clears the member's own module.
TEST(MemberEditorWindow, VisibilityOfManyValuedItemsAndTheModuleCleared)
{
    MemberDialogScene scene;
    NamedValue item(0, "Tiers", 3);
    scene.shape->setAssignedItem(&item);
    ClassMember* member = scene.addMember("size", 0);
    member->setVisibility(0);
    member->setModule(scene.document->ensureDefaultModule());
    MemberEditorWindow& window = openEditor(*member);
    EXPECT_EQ(member->visibility(), 1);
    EXPECT_FALSE(window.listBox493.control().isEnabled());
    EXPECT_EQ(window.listBox493.selectedText(), KitString("public"));
    typeInto(window.editorField481, "x");
    window.okButton1.click();
    MemberDialogScene::settle();
    EXPECT_EQ(member->module(), nullptr);
    scene.shape->setAssignedItem(nullptr);
}

// A member the user may not change: every editing control disabled, the default
// comment too, and OK closes without writing anything (its module stays).
TEST(MemberEditorWindow, AMemberTheUserMayNotChangeIsOnlyShown)
{
    MemberDialogScene scene;
    ClassMember* member = scene.addMember("size", 0);
    member->setModule(scene.document->ensureDefaultModule());
    Rights::own(scene.shape, "high");
    ClassMember* before = scene.reloaded("size");
    std::unique_ptr<ProjectDocument> snapshot = std::move(scene.copy);
    MemberEditorWindow& window = openEditor(*member);
    for (KitWindow* control : std::initializer_list<KitWindow*>{&window.comboBox476, &window.comboBox489,
                                                                &window.checkBox491, &window.editField8935,
                                                                &window.pushButton507})
        EXPECT_FALSE(control->isEnabled());
    EXPECT_FALSE(window.listBox493.control().isEnabled());
    window.okButton1.enable();
    window.okButton1.click();
    EXPECT_EQ(member->editorWindow(), nullptr);
    MemberDialogScene::settle();
    ClassMember* after = scene.reloaded("size");
    ASSERT_NE(after, nullptr);
    expectSameMember(*after, *before);
}

// Opening again shows the one window; a member deleted under its open window takes
// the window with it, and one closed earlier leaves nothing behind.
TEST(MemberEditorWindow, OneWindowPerMemberAndDeletingTheMemberClosesIt)
{
    MemberDialogScene scene;
    ClassMember* member = scene.addMember("size", 0);
    MemberEditorWindow& window = openEditor(*member);
    window.hide();
    EXPECT_EQ(&openEditor(*member), &window);
    EXPECT_TRUE(window.isShown());
    const int open = AppDialog::openDialogs().count();
    openMemberDialog(*member, nullptr);
    EXPECT_EQ(AppDialog::openDialogs().count(), open + 1);
    delete member;
    EXPECT_EQ(AppDialog::openDialogs().count(), open - 1);
    ClassMember* other = scene.addMember("other", 0);
    openEditor(*other).cancelButton2.click();
    delete other;
    MemberDialogScene::settle();
    EXPECT_EQ(AppDialog::openDialogs().count(), open - 1);
}

}  // namespace
}  // namespace modelyard
