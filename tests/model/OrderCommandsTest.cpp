// The item order dialog on a real document: the members, base classes, derived
// classes and modules rearranged through the dialog's buttons and by a drag;
// OK writes the order into the document, where it survives a save and a
// reload; Cancel changes nothing.
#include "model/OrderCommands.h"

#include "model/SourceModule.h"
#include "dialogs/ItemOrderDialog.h"
#include "document/DocumentFile.h"
#include "document/ProjectDocument.h"
#include "kit/KitDrag.h"
#include "kit/KitModalRunner.h"
#include "model/BaseClassRef.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"
#include "support/ModelFixtures.h"
#include "support/Screenshots.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Each test builds its runner with user() and keeps it in a local, then calls a command from
// OrderCommands. The command opens the dialog, the runner plays the steps on it, and the code the
// steps return ends the modal run. The checks then read the fixture's document, or the copy that
// reloaded() fills.
class OrderCommandsTest : public testing::Test {
protected:
    // The creation order is the starting order that every expected list builds on: members id,
    // date, total, lines; bases Entity, Audited, Printable; derived classes Special, Rush. Each
    // class also brings a module of its own name, so adding a class here changes the lists of the
    // module test too.
    OrderCommandsTest()
    {
        order = addClass("Order");
        for (const char* name : {"id", "date", "total", "lines"})
            makeMember(order, name, 1);
        for (const char* name : {"Entity", "Audited", "Printable"})
            inherit(order, addClass(name));
        special = addClass("Special");
        inherit(special, order);
        inherit(addClass("Rush"), order);
        auto* legacy = new SourceModule(document, "legacy");
        legacy->setExcludedFromGeneration(1);
        // Building the model counts as a change, so the flag is cleared last; isModified() in a
        // test then tells of the command alone.
        document.setModified(false);
    }

    ModelClass* addClass(const char* name)
    {
        auto* modelClass = new ModelClass(&document);
        document.addItem(modelClass);
        modelClass->setName(name);
        return modelClass;
    }

    // Answers the dialog with the steps, then with the button the steps chose.
    KitScopedModalRunner user(std::function<std::uint16_t(ItemOrderDialog&)> steps)
    {
        // One runner answers both kinds of modal run, since a drag started by the steps runs
        // inside the dialog's own run. The steps are held by value because the lambda outlives
        // this call, while drop is read through this at the moment of the drag, so a test can
        // replace it between runs.
        return KitScopedModalRunner([this, steps](KitModal& modal) -> std::uint16_t {
            if (modal.modalKind() == KitModalKind::drag)
                return drop ? drop(static_cast<KitDrag&>(modal)) : 0;
            auto* dialog = dynamic_cast<ItemOrderDialog*>(modal.modalDialog());
            // An EXPECT and not an ASSERT, because ASSERT macros return without a value and this
            // lambda has to return a code; the next line ends the run with 0 instead.
            EXPECT_NE(dialog, nullptr);
            return dialog ? steps(*dialog) : 0;
        });
    }

    // Rows count from 0 and mean the order at this moment, so after a button has moved something
    // the next call has to use the new positions. The earlier selection is dropped first, or its
    // rows would stay selected along with the new ones.
    static void select(ItemOrderDialog& dialog, std::vector<std::uint16_t> rows)
    {
        dialog.list().deselectAll();
        for (std::uint16_t row : rows)
            dialog.list().setRowSelectedAt(row, true);
    }

    // OK as the user clicks it.
    static std::uint16_t ok(ItemOrderDialog& dialog)
    {
        // The click leaves its result in the dialog's end code, which the steps must hand back for
        // the command to see an OK.
        dialog.okButton1.click();
        return dialog.endCode();
    }

    static std::vector<std::string> memberNames(ModelClass& modelClass)
    {
        std::vector<std::string> names;
        // advance() returns the current item and steps on, which is why the loop header has no
        // increment.
        for (ItemListIter it(modelClass.members()); it.valid();)
            names.push_back(static_cast<ClassMember*>(it.advance())->nameRef().chars());
        return names;
    }
    // Serves both directions: for a list of base classes the target is the base, for derivedRefs()
    // it is the derived class.
    static std::vector<std::string> refNames(ItemList& refs)
    {
        std::vector<std::string> names;
        for (ItemListIter it(refs); it.valid();)
            names.push_back(static_cast<BaseClassRef*>(it.advance())->targetClass()->fullName().chars());
        return names;
    }
    static std::vector<std::string> moduleNames(DocumentBase& document)
    {
        std::vector<std::string> names;
        for (ItemListIter it(document.modules()); it.valid();)
            names.push_back(static_cast<SourceModule*>(it.advance())->name().chars());
        return names;
    }

    // The document saved as a model file and opened again into a second one.
    ProjectDocument& reloaded()
    {
        // EXPECT is used because the function returns a reference. The classes found in the result
        // belong to the fixture's copy and not to document, so they are compared by name.
        std::string path = folder.file("orders.mod");
        EXPECT_TRUE(saveProjectFile(document, nullptr, path.c_str()));
        EXPECT_TRUE(openModelFile(copy, path.c_str(), nullptr));
        return copy;
    }

    // Declared before the documents and so destroyed after them.
    TestFolder folder;
    ProjectDocument document;
    ProjectDocument copy;
    ModelClass* order = nullptr;
    ModelClass* special = nullptr;
    // Left empty by tests without a drag; the runner then answers a drag with 0.
    std::function<std::uint16_t(KitDrag&)> drop;
};

TEST_F(OrderCommandsTest, MembersRearrangedByTheButtonsAreSavedInTheirNewOrder)
{
    std::vector<std::string> shown;
    // The steps run later, inside orderClassMembers, so shown is filled only after that call. The
    // locals they capture by reference must be declared before the runner.
    auto runner = user([&](ItemOrderDialog& dialog) {
        for (std::uint16_t row = 0; row < dialog.list().rowCount(); ++row)
            shown.push_back(dialog.list().textAt(row).chars());
        // From id, date, total, lines this gives total, id, date, lines; moving row 1 down gives
        // total, date, id, lines.
        select(dialog, {2});  // total
        dialog.pushButton611.click();  // to the top
        select(dialog, {1});  // id
        dialog.pushButton612.click();  // down
        // Grouping pulls the selected rows together behind the first of them, so lines moves up
        // from row 3 to row 1 and the result is total, lines, date, id.
        select(dialog, {0, 3});  // total, lines
        dialog.pushButton615.click();  // group
        return ok(dialog);
    });
    EXPECT_EQ(orderClassMembers(nullptr, *order), 1);
    ASSERT_EQ(shown.size(), 4u);
    // Looks for the name inside the row's text, as the label may hold more than the name.
    EXPECT_NE(shown[2].find("total"), std::string::npos) << "each row shows the member's label";
    EXPECT_EQ(memberNames(*order), (std::vector<std::string>{"total", "lines", "date", "id"}));
    EXPECT_TRUE(document.isModified());

    ModelClass* again = reloaded().findClass("Order");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(memberNames(*again), (std::vector<std::string>{"total", "lines", "date", "id"}));
}

TEST_F(OrderCommandsTest, BaseAndDerivedClassesInTheirNewOrder)
{
    auto runner = user([&](ItemOrderDialog& dialog) {
        // Entity goes to the end, giving Audited, Printable, Entity. The sort of the first two
        // rows changes nothing, and moving Printable up gives Printable, Audited, Entity.
        select(dialog, {0});  // Entity
        dialog.pushButton613.click();  // to the bottom
        select(dialog, {0, 1});
        dialog.pushButton614.click();  // sort: Audited before Printable already
        select(dialog, {1});  // Printable
        dialog.pushButton541.click();  // up
        return ok(dialog);
    });
    EXPECT_EQ(orderBaseClasses(*order), 1);
    EXPECT_EQ(refNames(order->baseRefs()), (std::vector<std::string>{"Printable", "Audited", "Entity"}));

    // Made while the first runner is still in scope; the newer one answers the dialog from here
    // on. The derived classes start as Special, Rush, so moving row 1 up swaps them.
    auto reverse = user([&](ItemOrderDialog& dialog) {
        select(dialog, {1});  // Rush
        dialog.pushButton541.click();
        return ok(dialog);
    });
    EXPECT_EQ(orderDerivedClasses(*order), 1);
    EXPECT_EQ(refNames(order->derivedRefs()), (std::vector<std::string>{"Rush", "Special"}));

    ModelClass* again = reloaded().findClass("Order");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(refNames(again->baseRefs()), (std::vector<std::string>{"Printable", "Audited", "Entity"}));
}

TEST_F(OrderCommandsTest, OnlyGeneratedModulesAreShownAndTheOthersComeFirst)
{
    std::vector<std::string> shown;
    auto runner = user([&](ItemOrderDialog& dialog) {
        for (std::uint16_t row = 0; row < dialog.list().rowCount(); ++row)
            shown.push_back(dialog.list().textAt(row).chars());
        // Six rows are all that the dialog shows: (default) and the excluded legacy are not among
        // them, so the sort can't touch those two.
        select(dialog, {0, 1, 2, 3, 4, 5});
        dialog.pushButton614.click();  // sort them all by label
        return ok(dialog);
    });
    std::vector<std::string> before = moduleNames(document);
    EXPECT_EQ(before, (std::vector<std::string>{"(default)", "Order", "Entity", "Audited", "Printable", "Special",
                                                "Rush", "legacy"}));
    EXPECT_EQ(orderSourceModules(nullptr, document), 1);
    EXPECT_EQ(shown, (std::vector<std::string>{"Order", "Entity", "Audited", "Printable", "Special", "Rush"}));
    // The modules that were not shown keep their order among themselves and move to the front,
    // though legacy was last before. The six sorted ones follow.
    std::vector<std::string> expected = {"(default)", "legacy", "Audited", "Entity", "Order", "Printable", "Rush", "Special"};
    EXPECT_EQ(moduleNames(document), expected);
    EXPECT_EQ(moduleNames(reloaded()), expected);
}

TEST_F(OrderCommandsTest, CancelAfterSeveralMovesChangesNothing)
{
    // These steps answer two dialogs in turn, the one for the four members and the one for the six
    // modules, so they use rows 0 to 3, which both lists have.
    auto runner = user([&](ItemOrderDialog& dialog) {
        select(dialog, {3});
        dialog.pushButton611.click();
        dialog.pushButton615.click();
        select(dialog, {0, 1, 2, 3});
        dialog.pushButton614.click();
        dialog.cancelButton2.click();
        return dialog.endCode();
    });
    EXPECT_EQ(orderClassMembers(nullptr, *order), 0);
    EXPECT_EQ(memberNames(*order), (std::vector<std::string>{"id", "date", "total", "lines"}));
    EXPECT_EQ(orderSourceModules(nullptr, document), 0);
    EXPECT_FALSE(document.isModified());

    // OK without a change is no change either.
    auto unchanged = user([&](ItemOrderDialog& dialog) { return ok(dialog); });
    // The result tells that the dialog was closed with OK, not that the order changed: it is 1
    // here while the document stays unmodified.
    EXPECT_EQ(orderBaseClasses(*order), 1);
    EXPECT_FALSE(document.isModified());
}

TEST_F(OrderCommandsTest, ADragReordersThroughTheKitsDragSeam)
{
    std::vector<std::uint16_t> results;
    // Drops the dragged rows on a row of the list, or below the last row.
    auto dropOnRow = [&](std::int32_t row) {
        // The row is captured by value because the parameter is gone by the time the drag runs;
        // results is a local of the test and is shared by both drops.
        return [&, row](KitDrag& drag) -> std::uint16_t {
            auto& list = static_cast<EditableItemList&>(drag.source());
            // Starts with a point 20 units below the last row, which stands for a drop on no row.
            // A row of 0 or more replaces it with the middle of that row.
            Point16 point(10, static_cast<std::int16_t>(list.totalHeight() + 20));
            if (row >= 0) {
                Rect16 rect = list.rowRect(list.rowObjectAt(static_cast<std::uint16_t>(row)));
                point = Point16(10, static_cast<std::int16_t>((rect.getTop() + rect.getBottom()) / 2));
            }
            // Row rectangles are in the list's logical coordinates while the drop takes pixels,
            // hence the conversion.
            std::uint16_t result = drag.dropOn(list, list.logicToPixel(point), KitDropAction::move);
            results.push_back(result);
            return result;
        };
    };
    // Presses on a selected row and moves beyond the drag distance with the button held.
    auto dragFrom = [](ItemOrderDialog& dialog, std::uint16_t row) {
        EditableItemList& list = dialog.list();
        Rect16 rect = list.rowRect(list.rowObjectAt(row));
        Point16 at = list.logicToPixel(Point16(10, static_cast<std::int16_t>((rect.getTop() + rect.getBottom()) / 2)));
        // The row pressed has to be selected already, so that the whole selection is dragged. The
        // move of 10 pixels with the button held starts the drag, which reaches the runner as a
        // modal run of its own.
        list.onMouseDown(MouseInput(at, MouseInput::leftButton, 0));
        list.onMouseMove(MouseInput(Point16(at.getX(), static_cast<std::int16_t>(at.getY() + 10)), MouseInput::leftButton,
                                    0, 1, 2));
        list.onMouseUp(MouseInput(at, MouseInput::leftButton, 0));
    };

    drop = dropOnRow(3);
    auto runner = user([&](ItemOrderDialog& dialog) {
        select(dialog, {0, 1});  // id, date onto lines: before it
        dragFrom(dialog, 0);
        return ok(dialog);
    });
    EXPECT_EQ(orderClassMembers(nullptr, *order), 1);
    EXPECT_EQ(memberNames(*order), (std::vector<std::string>{"total", "id", "date", "lines"}));
    // Exactly one drag ran, and it ended as a move.
    EXPECT_EQ(results, std::vector<std::uint16_t>{KitDrag::moved});

    drop = dropOnRow(-1);
    auto below = user([&](ItemOrderDialog& dialog) {
        // The list now reads total, id, date, lines, so rows 0 and 2 are total and date. Rows that
        // are not neighbours land together at the end, in their old order.
        select(dialog, {0, 2});  // total, date below the last row
        dragFrom(dialog, 2);
        return ok(dialog);
    });
    EXPECT_EQ(orderClassMembers(nullptr, *order), 1);
    EXPECT_EQ(memberNames(*order), (std::vector<std::string>{"id", "lines", "total", "date"}));
}

TEST_F(OrderCommandsTest, Screenshot)
{
    auto runner = user([&](ItemOrderDialog& dialog) {
        select(dialog, {1, 2});
        dialog.show();
        EXPECT_TRUE(writeScreenshot(dialog, "314-ItemOrderDialog"));
        dialog.hide();
        // Ends the run without pressing a button; the command's result is not checked, as this
        // test is there for the picture.
        return std::uint16_t(0);
    });
    orderClassMembers(nullptr, *order);
}

}  // namespace
}  // namespace modelyard
