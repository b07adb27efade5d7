// The dialog of several members, driven as a user would: what it shows of the values
// the members share, what OK writes and what it leaves, Cancel, members and modules
// the user may not change.

#include "dialogs/SelectedMembersDialog.h"
#include "document/ProjectDocument.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "model/ClassMember.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "model/SourceModule.h"
#include "support/GroupRights.h"
#include "support/Screenshots.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace modelyard {
namespace {

using Names = std::vector<std::string>;

struct Scene {
    Scene() : document(std::make_unique<ProjectDocument>())
    {
        order = new ModelClass(document.get());
        document->addItem(order);
        order->setName("Order");
    }
    ~Scene()
    {
        members.detachAll();
        document.reset();
        KitApplication::instance()->processPendingEvents();
    }

    ClassMember* add(const char* name, const char* type, std::int32_t length, const char* initial)
    {
        auto* member = new ClassMember(order);
        member->setName(name);
        member->setTypeFromText(type);
        member->setLength(length);
        member->setInitialValue(initial);
        members.append(member);
        return member;
    }

    GroupRights rights;
    ScriptedUser user;
    std::unique_ptr<ProjectDocument> document;
    ModelClass* order;
    ItemList members;  // not owning
};

Names entries(ItemDataList& list)
{
    Names texts;
    for (std::uint16_t entry = 0; entry < list.entryCount(); ++entry)
        texts.emplace_back(list.entryText(entry).chars());
    return texts;
}

// What the members share is shown; where they differ the field is empty or the box
// mixed; OK gives every member each field with a value and nothing else.
TEST(SelectedMembersDialog, SharedValuesShowAndOkWritesWhatHoldsAValue)
{
    Scene scene;
    ClassMember* id = scene.add("id", "int", 4, "0");
    ClassMember* total = scene.add("total", "int", 8, "0");
    total->setStatic(true);
    SelectedMembersDialog dialog(nullptr, scene.members, *scene.order);
    EXPECT_EQ(entries(dialog.multiListBox485), (Names{"id", "total"}));
    EXPECT_FALSE(dialog.multiListBox485.control().isEnabled());
    EXPECT_EQ(dialog.triStateBox491.state(), 2);
    EXPECT_STREQ(dialog.comboBox489.text().chars(), "int");
    EXPECT_STREQ(dialog.comboBox498.text().chars(), "");
    EXPECT_STREQ(dialog.editField480.text().chars(), "0");
    EXPECT_FALSE(dialog.okButton1.isEnabled());

    dialog.comboBox498.enterText("12");
    dialog.comboBox493.chooseEntry(2);
    EXPECT_TRUE(dialog.okButton1.isEnabled());
    dialog.okButton1.click();
    EXPECT_TRUE(dialog.isEnded());
    EXPECT_EQ(dialog.endCode(), 1);
    for (ClassMember* member : {id, total}) {
        EXPECT_EQ(member->length(), 12);
        EXPECT_EQ(member->visibility(), 2);
        EXPECT_STREQ(member->initialValue().chars(), "0");
    }
    EXPECT_FALSE(id->isStatic());
    EXPECT_TRUE(total->isStatic());
    EXPECT_EQ(scene.order->members().count(), 2);
}

// An operation among the members leaves length, multiplicity and initial value empty;
// a length of 0 or no number is not given; Cancel changes nothing.
TEST(SelectedMembersDialog, NoColumnValuesForOperationsAndCancelChangesNothing)
{
    Scene scene;
    ClassMember* id = scene.add("id", "int", 4, "1");
    ClassMember* draw = scene.add("draw", "int", 4, "1");
    draw->setTypeCode(MemberTypeCode::operation);
    {
        SelectedMembersDialog dialog(nullptr, scene.members, *scene.order);
        EXPECT_STREQ(dialog.comboBox498.text().chars(), "");
        EXPECT_STREQ(dialog.editField480.text().chars(), "");
        EXPECT_EQ(dialog.comboBox498.entryCount(), 0);
        for (const char* length : {"0", "many"}) {
            dialog.comboBox498.enterText(length);
            EXPECT_TRUE(dialog.apply());
            EXPECT_EQ(id->length(), 4) << length;
        }
    }
    SelectedMembersDialog dialog(nullptr, scene.members, *scene.order);
    dialog.comboBox498.enterText("20");
    dialog.triStateBox491.setState(1);
    dialog.cancelButton2.click();
    EXPECT_EQ(dialog.endCode(), 0);
    EXPECT_EQ(id->length(), 4);
    EXPECT_FALSE(id->isStatic());
    EXPECT_EQ(scene.order->members().count(), 2);
}

// Members the user may not change are left out; a module he may not change is refused
// before anything is written.
TEST(SelectedMembersDialog, WhatTheUserMayNotChangeStaysAsItWas)
{
    Scene scene;
    ClassMember* id = scene.add("id", "int", 4, "");
    ClassMember* locked = scene.add("locked", "int", 4, "");
    // A member is the user's to change when its module is.
    auto* module = new SourceModule(*scene.document, "orders");
    GroupRights::own(*module, "high");
    locked->setModule(module);
    SelectedMembersDialog dialog(nullptr, scene.members, *scene.order);
    EXPECT_EQ(entries(dialog.multiListBox485), (Names{"id"}));
    dialog.comboBox498.enterText("9");
    dialog.listBox416.selectPos(dialog.listBox416.indexOfData(module));
    dialog.okButton1.click();
    EXPECT_FALSE(dialog.isEnded());
    EXPECT_EQ(id->length(), 4);
    ASSERT_EQ(scene.user.boxes.size(), 1u);
    EXPECT_EQ(scene.user.boxes[0].text, StringCatalog::text(SelectedMembersDialog::moduleLockedText).chars());
    EXPECT_EQ(scene.user.boxes[0].helpId, SelectedMembersDialog::moduleLockedHelp);
    dialog.listBox416.clearSelection();
    dialog.okButton1.click();
    EXPECT_EQ(id->length(), 9);
    EXPECT_EQ(locked->length(), 4);
}

TEST(SelectedMembersDialog, Screenshot)
{
    Scene scene;
    scene.add("id", "int", 4, "0");
    scene.add("total", "double", 8, "0");
    SelectedMembersDialog dialog(nullptr, scene.members, *scene.order);
    dialog.show();
    EXPECT_TRUE(writeScreenshot(dialog, "selected-members-dialog"));
}

}  // namespace
}  // namespace modelyard
