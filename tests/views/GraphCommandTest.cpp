// The graph view's three context menus and the menu bar with their enable states,
// the changing commands refused for a class the user may not change, the row
// clipboard, the picture export, the options kept in the layout file, and the
// application's commands that open the view.

#include "GraphViewScene.h"
#include "ViewTestRights.h"
#include "dialogs/BaseClassLinkDialogs.h"
#include "dialogs/ClassChoiceDialog.h"
#include "dialogs/CodeItemModulesDialog.h"
#include "dialogs/CodeItemNamesDialog.h"
#include "dialogs/OperationDialogs.h"
#include "dialogs/TypedMemberDialogs.h"
#include "commands/DocumentCommands.h"
#include "document/ItemClipboard.h"
#include "foundation/MemoryArchive.h"
#include "foundation/TransferFormat.h"
#include "kit/KitApplication.h"
#include "kit/KitClipboard.h"
#include "kit/KitTransferData.h"
#include "kit/KitMenu.h"
#include "kit/KitModalRunner.h"
#include "model/BaseClassRef.h"
#include "model/ClassCodeItem.h"
#include "model/ViewDefinition.h"
#include "support/RunProgram.h"
#include "ui/MessageBox.h"
#include "views/ClassWindow.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

using Ids = std::vector<int>;
using Names = std::vector<std::string>;

// Separators are given as 0, so one list shows both the entries and how they are grouped: {656, 0,
// 744, 746} is one entry, a separator and two more.
Ids menuIds(const KitMenu& menu)
{
    Ids ids;
    for (std::uint16_t i = 0; i < menu.itemCount(); ++i)
        ids.push_back(menu.itemKind(i) == KitMenuItemKind::separator ? 0 : menu.itemId(i));
    return ids;
}

// Looks only at plain items, so separators never show up as disabled. The ids come in menu order,
// and the expected lists have to follow that order.
Ids disabledIds(const KitMenu& menu)
{
    Ids ids;
    for (std::uint16_t i = 0; i < menu.itemCount(); ++i)
        if (menu.itemKind(i) == KitMenuItemKind::item && !menu.isItemEnabled(menu.itemId(i)))
            ids.push_back(menu.itemId(i));
    return ids;
}

// Shape is the base of Circle and Square, and Canvas stands alone with two members. All four start
// in a group the user may change; a test moves a class to the group "high" to take that right
// away. The view does not exist until the test calls scene.open().
class GraphCommandTest : public ::testing::Test {
protected:
    GraphCommandTest()
    {
        shape = addGraphClass(*scene.document, "Shape");
        circle = addGraphClass(*scene.document, "Circle", shape);
        square = addGraphClass(*scene.document, "Square", shape);
        canvas = addGraphClass(*scene.document, "Canvas");
        width = addMember(canvas, "width");
        height = addMember(canvas, "height");
        for (ModelClass* modelClass : {shape, circle, square, canvas})
            Rights::own(modelClass, "mine");
        // Turns off the questions before deletions, so that the commands run without a modal box.
        // The test about those questions turns them on again.
        scene.document->setOption753(0);
    }
    // Valid only after scene.open(); before that there is no view to refer to.
    GraphDiagramView& view() { return *scene.view; }
    // Finds the edge by the node it leads to, so the argument is the derived class. With several
    // bases the first edge in the list is taken, and a class without a base gives null. Edges
    // belong to the laid out graph, so tests ask for one shortly before they use it.
    GraphEdge* edgeTo(ModelClass* derived)
    {
        for (ItemListIter it(view().graph()->edges()); it.valid();) {
            auto* edge = static_cast<GraphEdge*>(it.advance());
            if (edge->to() == scene.node(derived))
                return edge;
        }
        return nullptr;
    }

    // Declared before the scene, so the rights are in place before the document is made and still
    // there when it is destroyed.
    Rights rights;
    GraphViewScene scene;
    ModelClass* shape;
    ModelClass* circle;
    ModelClass* square;
    ModelClass* canvas;
    ClassMember* width;
    ClassMember* height;
};

TEST_F(GraphCommandTest, ContextMenusWithTheirEnableStates)
{
    auto* definition = new ViewDefinition(scene.document.get());
    definition->setName("Shapes");
    scene.document->views().append(definition);
    for (ModelClass* modelClass : {shape, circle, square, canvas})
        definition->addClass(modelClass, true);
    scene.open();
    const Ids greyed = {};
    // The cases run in order on one view and build on each other: the third still has the two rows
    // selected in the second, and the last takes back the definition shown by the one before it.
    // Reordering them changes the menus.
    struct Case {
        const char* name;
        std::function<void()> prepare;
        // A function and not a pointer, because the node has to be looked up after prepare has run
        // and perhaps painted the view again.
        std::function<GraphNode*()> node;
        Ids ids;
        Ids disabled;
    } cases[] = {
        {"class box", [] {}, [&] { return scene.node(shape); },
         {8947, 663, 718, 0, 664, 665, 702, 703, 0, 666, 0, 667, 0, 8909, 0, 754, 757, 770}, greyed},
        {"class box with member rows, two selected", [&] {
             scene.click(scene.row(canvas, width));
             // Ctrl adds this row to the one clicked before; a plain click would leave only height
             // selected, and the case needs two.
             scene.click(scene.row(canvas, height), KeyCodeScheme::ctrl);
         },
         [&] { return scene.node(canvas); },
         {8947, 663, 718, 0, 664, 665, 702, 703, 0, 666, 0, 667, 0, 8909, 8910, 8911, 8914, 8912, 8913, 0, 755, 757},
         {}},
        {"class box of a class the user may not change",
         [&] { Rights::own(canvas, "high"); }, [&] { return scene.node(canvas); },
         {8947, 663, 718, 0, 664, 665, 702, 703, 0, 666, 0, 667, 0, 8909, 8910, 8911, 8914, 8912, 8913, 0, 755, 757},
         {702, 703, 666, 667, 8909, 8914, 8912, 8913}},
        {"background with a view definition", [&] { view().showViewDefinition(definition); scene.paint(); },
         [] { return nullptr; }, {656, 0, 744, 745, 746}, {}},
        {"background", [&] { view().showViewDefinition(nullptr); scene.paint(); }, [] { return nullptr; },
         {656, 0, 744, 746}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // A null node asks for the menu of the background.
        std::unique_ptr<KitPopupMenu> menu = view().buildNodeMenu(c.node());
        EXPECT_EQ(menuIds(*menu), c.ids);
        EXPECT_EQ(disabledIds(*menu), c.disabled);
    }
    // The edge menu: the link's editor shows a link the user may not change
    // read-only; its removal needs the right to change the derived class.
    for (auto [group, disabled] : {std::pair{"mine", Ids{}}, {"high", Ids{8919}}}) {
        // Only Circle changes its group while Shape stays changeable, which shows that the derived
        // class alone decides about 8919. The editor entry 8918 stays enabled in both passes.
        Rights::own(circle, group);
        std::unique_ptr<KitPopupMenu> menu = view().buildEdgeMenu(edgeTo(circle));
        EXPECT_EQ(menuIds(*menu), (Ids{8918, 8919}));
        EXPECT_EQ(disabledIds(*menu), disabled) << group;
    }
}

TEST_F(GraphCommandTest, MenuBarStates)
{
    scene.open();
    auto menu = std::make_unique<KitPopupMenu>();
    // A flat menu with just the ids under test is enough, since the states are looked up by id and
    // not by place in the menu bar.
    for (std::uint16_t id : {796, 797, 774, 745, 758, 759, 760, 761, 674, 679, 675, 680, 741, 659, 657, 658, 652, 8962, 8963, 672})
        menu->appendItem(id, KitString("x"));
    // The clipboard outlives a single test, so it is emptied here; otherwise 659 could start out
    // enabled.
    KitClipboard::clear();
    view().updateMenus(*menu);
    EXPECT_EQ(disabledIds(*menu), (Ids{796, 797, 745, 758, 759, 760, 761, 659, 657, 658, 652, 8962, 8963}));
    EXPECT_FALSE(menu->isItemChecked(774));
    EXPECT_TRUE(menu->isItemChecked(675));
    EXPECT_TRUE(menu->isItemChecked(680));
    scene.click(scene.centre(shape));
    // Only a class is marked and no row is selected, so there are no rows to copy. Command 658 is
    // still handled, and 659 is enabled afterwards.
    ASSERT_TRUE(view().copyRows(nullptr) == false);
    EXPECT_TRUE(view().onCommand(658));
    EXPECT_TRUE(view().onCommand(774));
    EXPECT_TRUE(view().onCommand(675));
    scene.paint();
    view().updateMenus(*menu);
    // Nine of the thirteen entries disabled at the start are now enabled; 796, 797, 745 and 8962
    // stay grey.
    EXPECT_EQ(disabledIds(*menu), (Ids{796, 797, 745, 8962}));
    EXPECT_TRUE(menu->isItemChecked(774));
    // 774 and 675 started in opposite states, so one run of each shows the mark being set and
    // being removed.
    EXPECT_FALSE(menu->isItemChecked(675));
}

// Every changing command tests the right to change the class or member itself,
// whatever reaches it (the keys reach it without a menu), and refuses with a notice.
TEST_F(GraphCommandTest, ChangingCommandsAreRefusedForAClassTheUserMayNotChange)
{
    scene.open();
    int boxes = 0;
    // Counts each modal box and answers it with OK, so a refusal does not wait for a user.
    KitScopedModalRunner runner([&](KitModal&) -> std::uint16_t {
        ++boxes;
        return resultOk;
    });
    Rights::own(canvas, "high");
    Rights::own(circle, "high");
    // The command and the class that must be current when it runs. Circle is used for 667 because
    // that command needs a class with a base; the others run on Canvas.
    struct Case {
        std::uint16_t id;
        ModelClass* current;
    } cases[] = {{664, canvas},  {665, canvas},  {667, circle},  {676, canvas}, {702, canvas},
                 {703, canvas},  {666, canvas},  {8909, canvas}, {8912, canvas}, {8913, canvas}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Each case starts by selecting the row of width, so the commands that work on a member
        // have one and are refused for lack of the right, not for lack of a target.
        scene.move(scene.row(canvas, width));
        scene.press(MouseInput::leftButton, 0, scene.row(canvas, width));
        scene.release(MouseInput::leftButton, 0, scene.row(canvas, width));
        // The current node follows the pointer, so it is moved last, to the row or to the centre
        // of the other class.
        scene.move(c.current == canvas ? scene.row(canvas, width) : scene.centre(c.current));
        ASSERT_EQ(view().currentNode(), scene.node(c.current));
        boxes = 0;
        // A refused command still counts as handled; the single notice is what tells it from one
        // that ran.
        EXPECT_TRUE(view().onCommand(c.id));
        EXPECT_EQ(boxes, 1);
        scene.paint();
    }
    // Checked once after all the cases, since the cases share one model and a change made by one
    // of them would still show here.
    EXPECT_EQ(memberNames(canvas), (Names{"width", "height"}));
    EXPECT_EQ(baseNames(circle), (Names{"Shape"}));
    EXPECT_NE(scene.document->findClass("Canvas"), nullptr);
    // F9 through the view's key table.
    scene.move(scene.centre(circle));
    boxes = 0;
    // The function keys are counted from F1, so f1 + 8 is F9.
    EXPECT_EQ(view().accelerators().handleKey(KitKeyCode(KeyCodeScheme::f1 + 8, 0)), 1);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(baseNames(circle), (Names{"Shape"}));
    // And with the right the same commands change the model.
    Rights::own(circle, "mine");
    // The pointer has not moved, so Circle is still current, and the right is the one thing that
    // differs from the refused key press.
    EXPECT_EQ(view().accelerators().handleKey(KitKeyCode(KeyCodeScheme::f1 + 8, 0)), 1);
    EXPECT_EQ(baseNames(circle), Names{});
}

// The dialog commands through the view's command entry: the class choices link the
// chosen class, typed names become code items, a code item node opens its one
// modules dialog and an edge its link's editor; the saved model has every change.
TEST_F(GraphCommandTest, DialogCommandsWriteTheModel)
{
    // The item is added before the view opens, so the first layout already has a node for it.
    auto* item = new ClassCodeItem("helpers");
    item->setOwnerClass(canvas);
    canvas->addCodeItem(item);
    scene.open();
    ASSERT_EQ(view().option680(), 1);
    // One runner serves all the dialog commands and tells the dialogs apart by type. A modal run
    // of another kind fails the test.
    KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
        if (auto* choice = dynamic_cast<ClassChoiceDialog*>(modal.modalDialog())) {
            // The class is picked by its name, so the test does not depend on the order of the
            // list.
            choice->classList().control().chooseEntry(choice->classList().entryPos(KitString("Canvas")));
            choice->okButton1.click();
            return choice->endCode();
        }
        if (auto* names = dynamic_cast<CodeItemNamesDialog*>(modal.modalDialog())) {
            // The text is read from the field after the run, so a result of 1 is enough and no
            // button is clicked. The comma splits it into two code items, "cache" and "pool".
            names->editField500.enterText(KitString("cache, pool"));
            return 1;
        }
        ADD_FAILURE() << "an unexpected modal run";
        return 0;
    });
    // The result is a function because it has to be read after the command. 665 and 703 link in
    // opposite directions: the first makes Canvas derive from Shape, the second makes Canvas a
    // base of Circle.
    struct Case {
        std::uint16_t id;
        ModelClass* current;
        std::function<Names()> result;
        Names expected;
    } cases[] = {
        {665, shape, [&] { return derivedNames(shape); }, {"Circle", "Square", "Canvas"}},
        {703, circle, [&] { return baseNames(circle); }, {"Shape", "Canvas"}},
        {676, square, [&] {
             Names names;
             for (ItemListIter it(square->codeItems()); it.valid();)
                 names.emplace_back(static_cast<ClassCodeItem*>(it.advance())->name().chars());
             return names;
         },
         {"cache", "pool"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Each command changes the graph, so it is laid out again before the centre of the next
        // class is asked for.
        scene.paint();
        scene.move(scene.centre(c.current));
        ASSERT_EQ(view().currentNode(), scene.node(c.current));
        EXPECT_TRUE(view().onCommand(c.id));
        EXPECT_EQ(c.result(), c.expected);
    }

    // On the code item's node its three entries open the one modules dialog.
    scene.paint();
    // Looked up after the paint, because the commands above changed the graph.
    GraphNode* itemNode = view().graph()->nodeOfObject(item);
    ASSERT_NE(itemNode, nullptr);
    std::unique_ptr<KitPopupMenu> menu = view().buildNodeMenu(itemNode);
    EXPECT_EQ(menuIds(*menu), (Ids{677, 0, 678}));
    EXPECT_EQ(disabledIds(*menu), Ids{});
    CodeItemModulesDialog* dialog = nullptr;
    for (std::uint16_t id : {677, 663, 8947}) {
        // Sets the node directly, without the pointer, and does so again before each command so
        // that no pass relies on what the one before left behind.
        view().setCurrentNode(itemNode);
        EXPECT_TRUE(view().onCommand(id));
        // The first pass takes the dialog, and the later ones must find the same object and not a
        // new one.
        if (!dialog)
            dialog = dynamic_cast<CodeItemModulesDialog*>(item->modulesDialog());
        ASSERT_NE(dialog, nullptr) << id;
        EXPECT_EQ(item->modulesDialog(), dialog) << id;
    }
    // The entered text reaches the code item through OK, and the test reads it back from the saved
    // file as firstText.
    dialog->editField496.enterText(KitString("const"));
    dialog->okButton1.click();

    // The edge of Shape to Circle opens the link's editor.
    scene.paint();
    // The menu is never run. Building it is what tells the view which edge the command 8918 below
    // is for.
    std::unique_ptr<KitPopupMenu> edgeMenu = view().buildEdgeMenu(edgeTo(circle));
    EXPECT_TRUE(view().onCommand(8918));
    auto* editor = dynamic_cast<BaseClassRefEditor*>(circle->findBaseRef(shape)->editor());
    ASSERT_NE(editor, nullptr);
    // The check box becomes the link's flag and the radio button its access of 0, both tested on
    // the reloaded link.
    editor->checkBox494.click();
    editor->radioButton641.click();
    editor->okButton1.click();

    // Everything from here on is read from the saved file, so a change that reached only the open
    // model would fail.
    ProjectDocument& read = scene.reloaded();
    ModelClass* readShape = read.findClass("Shape");
    ModelClass* readCircle = read.findClass("Circle");
    ModelClass* readCanvas = read.findClass("Canvas");
    ASSERT_TRUE(readShape && readCircle && readCanvas);
    EXPECT_EQ(derivedNames(readShape), (Names{"Circle", "Square", "Canvas"}));
    EXPECT_EQ(baseNames(readCircle), (Names{"Shape", "Canvas"}));
    EXPECT_EQ(read.findClass("Square")->codeItems().count(), 2);
    ASSERT_NE(read.findClassCodeItem("helpers"), nullptr);
    EXPECT_EQ(std::string(read.findClassCodeItem("helpers")->firstText().chars()), "const");
    BaseClassRef* link = readCircle->findBaseRef(readShape);
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->isFlagged());
    EXPECT_EQ(link->access(), 0);
    // Runs the events that the closed dialogs may have left while the document they refer to still
    // exists.
    KitApplication::instance()->processPendingEvents();
}

// A double click opens what the item under it has: a code item its modules dialog,
// an edge its link's editor.
TEST_F(GraphCommandTest, DoubleClicksOpenTheItemsDialogs)
{
    auto* item = new ClassCodeItem("helpers");
    item->setOwnerClass(canvas);
    canvas->addCodeItem(item);
    scene.open();
    GraphNode* itemNode = view().graph()->nodeOfObject(item);
    GraphEdge* edge = edgeTo(square);
    ASSERT_TRUE(itemNode && edge);
    // The points are worked out here from the first layout, while opened is a function because the
    // dialogs do not exist before the double click.
    struct Case {
        const char* what;
        Point16 at;
        std::function<AppDialog*()> opened;
    } cases[] = {
        {"code item", gpt(itemNode->centreX(), itemNode->centreY()), [&] { return item->modulesDialog(); }},
        {"edge", gpt(edge->centreX(), edge->centreY()), [&] { return square->findBaseRef(shape)->editor(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pointer goes there first, as with a real mouse, so the view knows what lies under it
        // when the press comes.
        scene.move(c.at);
        // The last argument is the click count; 2 makes this press a double click.
        scene.press(MouseInput::leftButton, 0, c.at, 2);
        scene.release(MouseInput::leftButton, 0, c.at);
        ASSERT_NE(c.opened(), nullptr);
        EXPECT_TRUE(c.opened()->isShown());
        scene.paint();
    }
    // None of the double clicks was taken for one on empty space or on a class box that adds to
    // the model.
    EXPECT_EQ(scene.document->classes().count(), 4);
}

// F7 opens the hot row's editor window and F8 its property dialog, each once; without
// a hot row they open nothing.
TEST_F(GraphCommandTest, MemberWindowsOfTheHotRow)
{
    auto* run = addMember(canvas, "run");
    run->setTypeCode(MemberTypeCode::operation);
    scene.open();
    // The pointer has not been moved yet, so there is no hot row. F7 and F8, counted from F1 as +
    // 6 and + 7, are handled all the same and open nothing.
    EXPECT_EQ(view().accelerators().handleKey(KitKeyCode(KeyCodeScheme::f1 + 6, 0)), 1);
    EXPECT_EQ(view().accelerators().handleKey(KitKeyCode(KeyCodeScheme::f1 + 7, 0)), 1);
    for (ClassMember* member : {width, height, run}) {
        EXPECT_EQ(member->editorWindow(), nullptr);
        EXPECT_EQ(member->propertyDialog(), nullptr);
    }
    for (ClassMember* member : {width, run}) {
        SCOPED_TRACE(member->nameRef().chars());
        scene.paint();
        scene.move(scene.row(canvas, member));
        ASSERT_EQ(view().hotRow(), member);
        // The second round presses both keys while both windows already exist.
        for (int twice = 0; twice < 2; ++twice) {
            EXPECT_EQ(view().accelerators().handleKey(KitKeyCode(KeyCodeScheme::f1 + 6, 0)), 1);
            EXPECT_EQ(view().accelerators().handleKey(KitKeyCode(KeyCodeScheme::f1 + 7, 0)), 1);
        }
        auto* editor = dynamic_cast<KitWindow*>(member->editorWindow());
        auto* dialog = dynamic_cast<KitWindow*>(member->propertyDialog());
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(editor->isShown());
        EXPECT_TRUE(dialog->isShown());
        // The title has the qualified name, which tells members of the same name in different
        // classes apart.
        EXPECT_EQ(editor->title(), member->qualifiedName().toKitString());
    }
    // The attribute got the attribute dialog, the operation the operation dialog; the
    // windows still open go with the document's members.
    EXPECT_NE(dynamic_cast<MemberDialog*>(width->propertyDialog()), nullptr);
    EXPECT_NE(dynamic_cast<OperationDialog*>(run->propertyDialog()), nullptr);
    // The row of height was never hot, so the keys pressed for the other two must not have touched
    // it.
    EXPECT_EQ(height->editorWindow(), nullptr);
}

TEST_F(GraphCommandTest, RowClipboardAndDeletions)
{
    ModelClass* target = addGraphClass(*scene.document, "Target");
    Rights::own(target, "mine");
    target->setShowMembers(true);
    scene.open();
    scene.click(scene.row(canvas, width));
    EXPECT_TRUE(view().onCommand(658));
    // The text form has one name per line, with a line end after the last one too.
    EXPECT_STREQ(KitClipboard::text().chars(), "width\n");
    // A paste goes into the class under the pointer, so moving it is what chooses the target.
    // Canvas keeps its own width, as this is a copy.
    scene.move(scene.centre(target));
    EXPECT_TRUE(view().onCommand(659));
    EXPECT_EQ(memberNames(target), Names{"width"});
    // Paste into a class the user may not change: refused, with the notice.
    Rights::own(target, "high");
    int boxes = 0;
    {
        // Installed only for the refused paste, so a box that came up elsewhere in this test would
        // not be counted.
        KitScopedModalRunner runner([&](KitModal&) -> std::uint16_t {
            ++boxes;
            return resultOk;
        });
        scene.paint();
        scene.move(scene.centre(target));
        EXPECT_TRUE(view().onCommand(659));
    }
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(memberNames(target), Names{"width"});
    // Cut takes the selected rows out.
    scene.paint();
    // A plain click replaces the selection, so the cut takes height and leaves width, which was
    // selected before.
    scene.click(scene.row(canvas, height));
    EXPECT_TRUE(view().onCommand(657));
    EXPECT_EQ(memberNames(canvas), Names{"width"});
    // 8912 deletes the hot member; 666 the current class; both kept in the file.
    scene.paint();
    scene.move(scene.row(canvas, width));
    // The row is hot but was not clicked: 8912 works on the row under the pointer and needs no
    // selection.
    ASSERT_EQ(view().hotRow(), width);
    EXPECT_TRUE(view().onCommand(8912));
    EXPECT_EQ(memberNames(canvas), Names{});
    scene.paint();
    scene.move(scene.centre(square));
    EXPECT_TRUE(view().onCommand(666));
    EXPECT_EQ(scene.document->findClass("Square"), nullptr);
    scene.paint();
    ProjectDocument& copy = scene.reloaded();
    EXPECT_EQ(copy.findClass("Square"), nullptr);
    EXPECT_EQ(memberNames(copy.findClass("Canvas")), Names{});
}

TEST_F(GraphCommandTest, NewViewFromMarkedClassesTakesTheNextFreeName)
{
    scene.open();
    scene.click(scene.centre(shape));
    EXPECT_TRUE(view().onCommand(796));
    ASSERT_NE(view().viewDefinition(), nullptr);
    EXPECT_STREQ(view().viewDefinition()->nameRef().chars(), "New");
    // Command 796 switched the view to the new definition, so the whole document is shown again
    // before the second round starts from the same state.
    view().showViewDefinition(nullptr);
    scene.paint();
    scene.click(scene.centre(shape));
    EXPECT_TRUE(view().onCommand(796));
    // "New" is taken by the first definition, so the next one gets the number 1.
    EXPECT_STREQ(view().viewDefinition()->nameRef().chars(), "New1");
    // Only the marked class goes into the new definition, not the other three that were on view.
    EXPECT_EQ(view().viewDefinition()->classList().count(), 1);
    EXPECT_STREQ(view().title().chars(), "New1 - Class Diagram");
}

TEST_F(GraphCommandTest, PictureExportIsAnSvgThatXmllintAccepts)
{
    scene.open(Size16(400, 300));
    EXPECT_TRUE(view().onCommand(9182));
    const std::string svg = KitClipboard::pictureData();
    ASSERT_FALSE(svg.empty());
    const std::string path = scene.folder.file("graph.svg");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before xmllint reads it.
    std::ofstream(path, std::ios::binary) << svg;
    std::string output;
    // With --noout xmllint only parses the file, so an exit code of 0 means well-formed XML. The
    // program has to be installed where the test runs.
    EXPECT_EQ(runProgram({"xmllint", "--noout", path}, output), 0) << output;
    for (const char* name : {"Shape", "Circle", "Square", "Canvas", "width"})
        EXPECT_NE(svg.find(name), std::string::npos) << name;
    EXPECT_TRUE(view().onCommand(9181));
    // A PNG starts with one byte outside ASCII followed by the letters "PNG", hence the offset of
    // 1. With no data at all substr throws and the test fails.
    EXPECT_EQ(KitClipboard::bitmapData().substr(1, 3), "PNG");
}

TEST_F(GraphCommandTest, CommandsAreRefusedWhileBusy)
{
    scene.open();
    Application::instance().beginBusy();
    // An EXPECT and not an ASSERT, so endBusy is reached even when this fails; the application is
    // shared and would otherwise stay busy for later tests.
    EXPECT_FALSE(view().onCommand(708));
    Application::instance().endBusy();
    EXPECT_TRUE(view().onCommand(708));
    EXPECT_EQ(scene.marked().size(), 4u);
}

TEST_F(GraphCommandTest, ApplicationCommandsOpenTheWholeDocumentOrANamedView)
{
    // Appended out of alphabetical order, to show by which order a named view is picked.
    for (const char* name : {"Zeta", "Alpha"}) {
        auto* definition = new ViewDefinition(scene.document.get());
        definition->setName(name);
        scene.document->views().append(definition);
    }
    ProjectDocument& document = *scene.document;
    EXPECT_TRUE(onDocumentCommand(document, 9070));
    EXPECT_TRUE(onDocumentCommand(document, 9072));
    EXPECT_TRUE(onDocumentCommand(document, 9075));
    std::vector<std::string> shown;
    for (ItemListIter it(document.windows()); it.valid();)
        if (auto* graphView = dynamic_cast<GraphDiagramView*>(it.advance()))
            shown.push_back(graphView->viewDefinition() ? graphView->viewDefinition()->nameRef().chars() : "-");
    // Three commands leave two graph views: one of the whole document and one of "Zeta", which is
    // first in the document's list though not by name.
    EXPECT_EQ(shown, (std::vector<std::string>{"-", "Zeta"}));
}

}  // namespace
}  // namespace modelyard

namespace modelyard {
namespace {

// Delete takes the selected rows, or else the marked classes; rows the user may not
// change leave everything in place.
TEST_F(GraphCommandTest, DeleteTakesTheRowsOrTheMarkedClasses)
{
    int boxes = 0;
    KitScopedModalRunner runner([&](KitModal&) -> std::uint16_t {
        ++boxes;
        return resultOk;
    });
    scene.open();
    scene.click(scene.centre(square));
    Rights::own(canvas, "high");
    // Selecting a row leaves the class mark in place, so both kinds of selection exist at once and
    // the command has to choose.
    scene.click(scene.row(canvas, width));
    ASSERT_EQ(scene.marked(), Names{"Square"});
    ASSERT_EQ(scene.selectedRows(), Names{"width"});
    EXPECT_TRUE(view().onCommand(652));
    // The rows come first, and when they are refused the command stops with one notice; it does
    // not go on to the marked Square.
    EXPECT_EQ(boxes, 1);
    EXPECT_NE(scene.document->findClass("Square"), nullptr);
    EXPECT_EQ(memberNames(canvas), (Names{"width", "height"}));
    Rights::own(canvas, "mine");
    // The refusal left the selection as it was, so the same command works once the right is back.
    EXPECT_TRUE(view().onCommand(652));
    EXPECT_EQ(memberNames(canvas), Names{"height"});
    scene.paint();
    scene.click(scene.centre(square));
    // No row is selected any more, so this time the marked class is deleted.
    EXPECT_TRUE(view().onCommand(652));
    EXPECT_EQ(scene.document->findClass("Square"), nullptr);
    EXPECT_EQ(scene.reloaded().findClass("Square"), nullptr);
}

// Deleting the selected rows asks once, with the question of the command that
// deletes them, while deletions are confirmed.
TEST_F(GraphCommandTest, DeletingSelectedRowsAsksOnce)
{
    scene.document->setOption753(1);
    // The help id stands for the question: both commands delete the same kind of row but must ask
    // with different ones.
    struct Case {
        std::uint16_t command;
        std::int32_t helpId;
    } cases[] = {{8913, 3198}, {652, 3203}};
    scene.open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        std::vector<std::int32_t> asked;
        KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
            asked.push_back(modal.modalDialog()->helpId());
            return resultYes;
        });
        scene.paint();
        const Names before = memberNames(canvas);
        ASSERT_FALSE(before.empty());
        // The list counts from 1, so at(1) is the first member, and it is still there in the
        // second round when only one is left.
        scene.click(scene.row(canvas, static_cast<ClassMember*>(canvas->members().at(1))));
        // The selected row stays selected while the pointer moves to the middle of the box, so the
        // command has both a selection and Canvas as the current class.
        scene.move(scene.centre(canvas));
        EXPECT_TRUE(view().onCommand(c.command));
        EXPECT_EQ(asked, std::vector<std::int32_t>{c.helpId});
        // Two members become one in the first round and none in the second.
        EXPECT_EQ(memberNames(canvas).size(), before.size() - 1);
    }
}

// What is dropped on empty space is pasted, never the clipboard; items go into a
// class only while the user may change it.
TEST_F(GraphCommandTest, DropsPasteTheDroppedDataIntoClassesTheUserMayChange)
{
    std::string dropped;
    {
        // The class is made in a document of its own that ends with this block; the bytes are kept
        // as a string, so they outlive both it and the clipboard's next content.
        ProjectDocument scratch;
        ModelClass* modelClass = addGraphClass(scratch, "Dropped");
        ItemList classes;
        classes.append(modelClass);
        ASSERT_TRUE(copyClassesToClipboard(scratch, classes));
        classes.detachAll();
        dropped = KitClipboard::data(TransferFormat::id(ItemTransferFormat::classes));
    }
    scene.open();
    {
        // Puts a different class on the clipboard. If the drop pasted from there, "Circle_1" would
        // appear instead of "Dropped".
        ItemList classes;
        classes.append(circle);
        ASSERT_TRUE(copyClassesToClipboard(*scene.document, classes));
        classes.detachAll();
    }
    KitTransferData data;
    data.put(TransferFormat::id(ItemTransferFormat::classes), dropped);
    auto dropAt = [&](Point16 point, const KitTransferData& payload) {
        // The event gets the address of the payload, so the data has to outlive it. The position
        // is in pixels, as a drop would deliver it, and is converted from diagram coordinates
        // here.
        KitDropAction action;
        action.action = KitDropAction::copy;
        action.position = scene.pixel(point);
        return KitDropEvent(action, &payload);
    };
    KitDropEvent empty = dropAt(gpt(880, 680), data);
    EXPECT_TRUE(view().onQueryDrop(empty));
    EXPECT_TRUE(view().onDrop(empty));
    EXPECT_NE(scene.document->findClass("Dropped"), nullptr);
    EXPECT_EQ(scene.document->findClass("Circle_1"), nullptr);
    scene.paint();

    // Members into a class: refused while the class may not be changed.
    KitTransferData members;
    {
        ItemList list;
        list.append(width);
        ASSERT_TRUE(copyMembersToClipboard(*canvas, list));
        list.detachAll();
        itemTransferState().reset();
        members.put(TransferFormat::id(ItemTransferFormat::members),
                    KitClipboard::data(TransferFormat::id(ItemTransferFormat::members)));
    }
    // The refused group comes first, so Square is still empty when the accepted drop adds width to
    // it.
    for (auto [group, accepted] : {std::pair{"high", false}, {"mine", true}}) {
        SCOPED_TRACE(group);
        Rights::own(square, group);
        // Made anew in each pass, since the box may have moved when the view was painted.
        KitDropEvent event = dropAt(scene.centre(square), members);
        // The query and the drop test the right separately and must agree, so a drop that skips
        // the query is refused as well.
        EXPECT_EQ(view().onQueryDrop(event), accepted);
        EXPECT_EQ(view().onDrop(event), accepted);
        EXPECT_EQ(memberNames(square), accepted ? Names{"width"} : Names{});
        scene.paint();
    }
    // Members alone are not taken on empty space.
    KitDropEvent loose = dropAt(gpt(880, 680), members);
    EXPECT_FALSE(view().onQueryDrop(loose));
}

}  // namespace
}  // namespace modelyard

namespace modelyard {
namespace {

// The display commands change what the next layout shows.
TEST_F(GraphCommandTest, DisplayCommandsChangeTheGraph)
{
    scene.open();
    auto nodes = [&] {
        // The layout is made when the view is painted, so the count is right only after a paint.
        scene.paint();
        return view().graph()->nodes().count();
    };
    ASSERT_EQ(nodes(), 4);
    // The pointer over the class's box, in the graph as the last command left it.
    auto pointAt = [&](ModelClass* modelClass) {
        scene.paint();
        scene.move(scene.centre(modelClass));
    };
    pointAt(shape);
    EXPECT_TRUE(view().onCommand(757));
    EXPECT_TRUE(shape->isDerivedCollapsed());
    // Circle and Square disappear with Shape's derived classes hidden, which leaves Shape and
    // Canvas; 756 brings them back.
    EXPECT_EQ(nodes(), 2);
    pointAt(shape);
    EXPECT_TRUE(view().onCommand(756));
    EXPECT_EQ(nodes(), 4);
    pointAt(circle);
    EXPECT_TRUE(view().onCommand(754));
    EXPECT_TRUE(circle->showsMembers());
    pointAt(circle);
    EXPECT_TRUE(view().onCommand(755));
    EXPECT_FALSE(circle->showsMembers());
    // A new member of the current class becomes its hot row.
    pointAt(square);
    EXPECT_TRUE(view().onCommand(8909));
    ASSERT_EQ(memberNames(square), Names{"New"});
    // Square's rows were hidden, and the command shows them so that the new member can be seen.
    EXPECT_TRUE(square->showsMembers());
    EXPECT_EQ(view().hotRow(), static_cast<ClassMember*>(square->members().at(1)));
    // Every class is marked and the marked classes' rows are hidden.
    EXPECT_TRUE(view().onCommand(708));
    EXPECT_TRUE(view().onCommand(759));
    for (ModelClass* modelClass : {shape, circle, square, canvas})
        EXPECT_FALSE(modelClass->showsMembers()) << modelClass->name().chars();
    EXPECT_TRUE(view().onCommand(680));
    // Options 680 and 774 are switches that start at 1 and 0, so one command each turns the first
    // off and the second on.
    EXPECT_EQ(view().option680(), 0);
    EXPECT_TRUE(view().onCommand(774));
    EXPECT_EQ(view().option774(), 1);
    EXPECT_EQ(nodes(), 4);
}

}  // namespace
}  // namespace modelyard

namespace modelyard {
namespace {

// The right button opens the menu of what lies under it; the entry chosen runs at
// once, and the gesture leaves nothing held.
TEST_F(GraphCommandTest, ChosenMenuEntriesRunTheirCommands)
{
    scene.open();
    std::vector<Ids> shown;
    std::uint16_t choice = 0;
    // Stands in for the user at a popup menu: it records the ids shown and returns the id in
    // choice as the entry picked. Other modal runs get OK, so a notice does not block the test.
    KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
        if (modal.modalKind() != KitModalKind::popupMenu)
            return resultOk;
        if (auto* menu = dynamic_cast<KitPopupMenu*>(&modal))
            shown.push_back(menuIds(*menu));
        // Read by reference when the menu runs, so a test step only has to set choice before its
        // press.
        return choice;
    });
    // On the edge square of Shape to Circle: the link goes.
    GraphEdge* edge = edgeTo(circle);
    ASSERT_NE(edge, nullptr);
    // Kept as a point because the edge itself goes with the link that the chosen command removes.
    const Point16 square = gpt(edge->centreX(), edge->centreY());
    choice = 8919;
    scene.press(MouseInput::rightButton, 0, square);
    scene.release(MouseInput::rightButton, 0, square);
    EXPECT_EQ(baseNames(circle), Names{});
    // On a class box: 757 hides its derived classes.
    scene.paint();
    choice = 757;
    scene.move(scene.centre(shape));
    scene.press(MouseInput::rightButton, 0, scene.centre(shape));
    scene.release(MouseInput::rightButton, 0, scene.centre(shape));
    EXPECT_TRUE(shape->isDerivedCollapsed());
    // Exactly one menu per gesture; a menu opened again on release would make the count larger.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], (Ids{8918, 8919}));
    EXPECT_EQ(shown[1].front(), 8947);
    // Nothing of the gesture is left holding back an automatic save once the menu has closed.
    EXPECT_TRUE(Application::instance().isAutosaveAllowed());
    EXPECT_EQ(scene.reloaded().findClass("Circle")->baseRefs().count(), 0);
}

// A class box opens its class window by a double click and by 8947 (also Return).
TEST_F(GraphCommandTest, ADoubleClickOrTheClassWindowCommandOpensTheClassWindow)
{
    scene.open();
    scene.move(scene.centre(shape));
    scene.press(MouseInput::leftButton, 0, scene.centre(shape), 2);
    scene.release(MouseInput::leftButton, 0, scene.centre(shape));
    EXPECT_NE(shape->classWindow(), nullptr);
    scene.click(scene.centre(circle));
    // A single click only marks the class, so the window found below comes from the command.
    EXPECT_EQ(circle->classWindow(), nullptr);
    EXPECT_TRUE(view().onCommand(8947));
    EXPECT_NE(circle->classWindow(), nullptr);
}

// Class names dropped on a view of a definition join it; names it lists already are
// not taken, so a panel moving them here keeps them.
TEST_F(GraphCommandTest, DroppedClassNamesAreTakenOnlyWhenAClassComesIn)
{
    auto* definition = new ViewDefinition(scene.document.get());
    definition->setName("Shapes");
    scene.document->views().append(definition);
    // Only Shape is listed in the definition, so it stands for a name already there and Circle for
    // one that comes in.
    definition->addClass(shape, true);
    scene.open();
    view().showViewDefinition(definition);
    scene.paint();
    auto dropNames = [&](const std::vector<const char*>& names) {
        MemoryArchive archive;
        archive.beginWrite();
        // The data is written as the number of names followed by the names themselves, the form
        // the view reads back.
        archive.writeInt(std::int32_t(names.size()));
        for (const char* name : names)
            archive.writeKitString(KitString(name));
        // The size is read before transferBytes hands the buffer over to the caller.
        const std::uint32_t size = archive.usedSize();
        std::unique_ptr<char[]> bytes = archive.transferBytes();
        KitTransferData data;
        // The length is passed on because the bytes are binary and may contain zeros, at which a
        // plain C string would end.
        data.put(TransferFormat::id(DiagramWindow::classListFormat), std::string(bytes.get(), size));
        KitDropAction action;
        // In a move the source removes what was taken, so the result of onDrop decides whether it
        // loses its names.
        action.action = KitDropAction::move;
        action.position = scene.pixel(gpt(880, 680));
        KitDropEvent event(action, &data);
        // The query accepts even names that are all listed already; whether a class comes in is
        // decided in onDrop.
        EXPECT_TRUE(view().onQueryDrop(event));
        return view().onDrop(event);
    };
    EXPECT_FALSE(dropNames({"Shape"}));
    EXPECT_TRUE(definition->containsClass(shape));
    // One new class is enough for the drop to be taken, although Shape, dropped with it, is
    // already listed.
    EXPECT_TRUE(dropNames({"Shape", "Circle"}));
    EXPECT_TRUE(definition->containsClass(circle));
}

}  // namespace
}  // namespace modelyard
