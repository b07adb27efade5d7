// The dialogs of directive, include and verbatim members, and which window a member
// of the other special kinds opens: its own data type's editor, its nested class's
// window, nothing for a comment; the relation's dialog closed through its member.

#include "MemberDialogTestScene.h"
#include "dialogs/DataTypeEditor.h"
#include "dialogs/SourceTextMemberDialogs.h"
#include "foundation/StringCatalog.h"
#include "model/DataTypeItem.h"
#include "model/MemberTypeCode.h"
#include "model/MemberWindows.h"
#include "model/Relation.h"
#include "model/SourceModule.h"
#include "support/Screenshots.h"
#include "support/ScriptedUser.h"
#include "views/ClassWindow.h"

#include <gtest/gtest.h>

namespace modelyard {
namespace {

// Opens the member's dialog and fetches it back through propertyDialog(), since openMemberDialog()
// is not used for a result here. The reference is good only while that dialog is open, so the
// tests do not use it after OK or Cancel has closed it.
template <class Dialog>
Dialog& dialogOf(ClassMember& member)
{
    openMemberDialog(member, nullptr);
    auto* dialog = dynamic_cast<Dialog*>(member.propertyDialog());
    EXPECT_NE(dialog, nullptr);
    return *dialog;
}

// Each dialog writes its text or module on OK and sends its notice; the next open
// makes a new dialog. Cancel writes nothing.
TEST(SourceTextMemberDialogs, OkWritesTheTextsAndTheModule)
{
    MemberDialogScene scene;
    ScriptedUser user;
    ClassMember* directive = scene.addMember("", MemberTypeCode::directive);
    ClassMember* verbatim = scene.addMember("text", MemberTypeCode::verbatim);
    ClassMember* include = scene.addMember("", MemberTypeCode::include);
    // Made before the include dialog opens, whose list is later searched for this module.
    // Constructing it with the document is enough for it to be found there.
    auto* shapes = new SourceModule(*scene.document, "shapes");

    auto& directiveDialog = dialogOf<DirectiveMemberDialog>(*directive);
    // Opening a member whose dialog is already open gives the same dialog, not a second one.
    EXPECT_EQ(&dialogOf<DirectiveMemberDialog>(*directive), &directiveDialog);
    // OK is available at once, with the text still empty and nothing changed.
    EXPECT_TRUE(directiveDialog.okButton1.isEnabled());
    typeInto(directiveDialog.editorField8011, "#define SIDES 4");
    directiveDialog.okButton1.click();
    EXPECT_STREQ(directive->directiveText().chars(), "#define SIDES 4");
    // After OK the member no longer points to a dialog, which is what lets a later open start
    // afresh.
    EXPECT_EQ(directive->propertyDialog(), nullptr);

    auto& verbatimDialog = dialogOf<VerbatimMemberDialog>(*verbatim);
    typeInto(verbatimDialog.editorField8011, "// kept as it is");
    // The same text is typed twice, first cancelled and then confirmed, so the two checks differ
    // by the button alone.
    verbatimDialog.cancelButton2.click();
    EXPECT_STREQ(verbatim->verbatimText().chars(), "");
    auto& again = dialogOf<VerbatimMemberDialog>(*verbatim);
    typeInto(again.editorField8011, "// kept as it is");
    again.okButton1.click();
    EXPECT_STREQ(verbatim->verbatimText().chars(), "// kept as it is");

    // No module chosen: the include is refused and the dialog stays.
    auto& includeDialog = dialogOf<IncludeMemberDialog>(*include);
    includeDialog.okButton1.click();
    EXPECT_EQ(include->propertyDialog(), &includeDialog);
    // An ASSERT, because the next lines index boxes[0] and must not run on an empty vector.
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].text, StringCatalog::text(IncludeMemberDialog::noModuleText).chars());
    EXPECT_EQ(user.boxes[0].helpId, IncludeMemberDialog::noModuleHelp);
    // Continues in the dialog that was refused: once a module is chosen, the same OK goes through.
    // The entry is found by its module pointer, not by its label.
    includeDialog.listBox7901.selectPos(includeDialog.listBox7901.indexOfData(shapes));
    includeDialog.checkBox8001.click();
    includeDialog.okButton1.click();
    EXPECT_EQ(include->includedModule(), shapes);
    // One click on the box, unchecked until then, is stored as option 1.
    EXPECT_EQ(include->includeOption(), 1);
    MemberDialogScene::settle();
}

// A member the user may not change opens locked, and OK writes nothing.
TEST(SourceTextMemberDialogs, AMemberTheUserMayNotChangeIsOnlyShown)
{
    MemberDialogScene scene;
    ClassMember* directive = scene.addMember("", MemberTypeCode::directive);
    directive->setDirectiveText("#pragma once");
    ClassMember* include = scene.addMember("", MemberTypeCode::include);
    ClassMember* verbatim = scene.addMember("text", MemberTypeCode::verbatim);
    // The class is given to "high", not the single members; the three members become locked
    // through their class. This follows the setup, so the texts and members are in place before
    // the lock.
    Rights::own(scene.shape, "high");
    // Kept for comparison after OK: besides the unchanged text, an unchanged stamp shows that the
    // member was not written.
    const std::int32_t stamped = directive->modified();

    auto& directiveDialog = dialogOf<DirectiveMemberDialog>(*directive);
    EXPECT_TRUE(directiveDialog.editorField8011.isReadOnly());
    typeInto(directiveDialog.editorField8011, "#pragma twice");
    directiveDialog.okButton1.click();
    EXPECT_STREQ(directive->directiveText().chars(), "#pragma once");
    EXPECT_EQ(directive->modified(), stamped);

    auto& includeDialog = dialogOf<IncludeMemberDialog>(*include);
    EXPECT_FALSE(includeDialog.listBox7901.control().isEnabled());
    EXPECT_FALSE(includeDialog.checkBox8001.isEnabled());
    // No module is chosen here, which is refused for a member the user may change. For a locked
    // one OK has nothing to write, so it just closes.
    includeDialog.okButton1.click();
    EXPECT_EQ(include->propertyDialog(), nullptr) << "closed without asking for a module";

    auto& verbatimDialog = dialogOf<VerbatimMemberDialog>(*verbatim);
    // The verbatim editor is locked by being disabled, whereas the directive's editor is set
    // read-only.
    EXPECT_FALSE(verbatimDialog.editorField8011.isEnabled());
    MemberDialogScene::settle();
}

// Code 17 names its own data type after the member, then opens its editor; 25 opens
// the nested class's window; a comment opens nothing. A member's relation dialog
// closes through the member.
TEST(SourceTextMemberDialogs, TheOtherSpecialKindsOpenTheirWindows)
{
    MemberDialogScene scene;
    ClassMember* kind = scene.addMember("Kind", MemberTypeCode::dataType);
    openMemberDialog(*kind, nullptr);
    // An ASSERT, because the name check below reads through typeItem(). That name is compared with
    // the member's qualified name, not with the bare "Kind".
    ASSERT_NE(kind->typeItem(), nullptr);
    EXPECT_NE(dynamic_cast<DataTypeEditor*>(kind->propertyDialog()), nullptr);
    EXPECT_STREQ(kind->typeItem()->nameRef().chars(), kind->qualifiedName().chars());

    ClassMember* holder = scene.addMember("Inner", MemberTypeCode::nestedClass);
    ModelClass* inner = scene.addClass("Inner");
    // Has to come before the open, since the window to show is that of the linked class. The
    // window hangs on the class, and the holder's own propertyDialog() stays null.
    holder->setNestedClass(inner);
    openMemberDialog(*holder, nullptr);
    EXPECT_NE(inner->classWindow(), nullptr);
    EXPECT_EQ(holder->propertyDialog(), nullptr);

    ClassMember* note = scene.addMember("", MemberTypeCode::comment);
    openMemberDialog(*note, nullptr);
    EXPECT_EQ(note->propertyDialog(), nullptr);

    ModelClass* customer = scene.addClass("Customer");
    ClassMember* link = scene.addMember("customer", MemberTypeCode::classReference);
    // A local object declared after the scene, so it is destroyed before the scene whose classes
    // and member it refers to. Passing link ties the relation to that member.
    Relation relation(scene.shape, customer, RelationKind::classReference, link);
    relation.openEditor(nullptr, true);
    ASSERT_NE(relation.editor(), nullptr);
    // The call goes to the member, yet the relation's editor is gone afterwards: the member finds
    // its relation itself.
    link->closeRelationDialog();
    EXPECT_EQ(relation.editor(), nullptr);
    // A member without a relation has no dialog to close; the call must simply return.
    scene.addMember("plain", 0)->closeRelationDialog();
    MemberDialogScene::settle();
}

// The members are filled in first, so the pictures show dialogs with content. dialogOf() opens
// each dialog, and its reference goes straight to writeScreenshot().
TEST(SourceTextMemberDialogs, Screenshots)
{
    MemberDialogScene scene;
    ClassMember* directive = scene.addMember("", MemberTypeCode::directive);
    directive->setDirectiveText("#define SIDES 4");
    ClassMember* include = scene.addMember("", MemberTypeCode::include);
    include->setIncludedModule(new SourceModule(*scene.document, "shapes"));
    ClassMember* verbatim = scene.addMember("text", MemberTypeCode::verbatim);
    verbatim->setVerbatimText("// kept as it is");
    EXPECT_TRUE(writeScreenshot(dialogOf<DirectiveMemberDialog>(*directive), "directive-member-dialog"));
    EXPECT_TRUE(writeScreenshot(dialogOf<IncludeMemberDialog>(*include), "include-member-dialog"));
    EXPECT_TRUE(writeScreenshot(dialogOf<VerbatimMemberDialog>(*verbatim), "verbatim-member-dialog"));
    MemberDialogScene::settle();
}

}  // namespace
}  // namespace modelyard
