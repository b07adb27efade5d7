// The entity view's commands, its four context menus and the menu bar states, the
// edit-right tests of cut, paste and drop, drops, and the clipboard pictures.

#include "EntityViewScene.h"
#include "ViewTestRights.h"
#include "app/Application.h"
#include "app/UserRecord.h"
#include "model/DiagramAnnotation.h"
#include "dialogs/NamePromptDialog.h"
#include "document/RelationListWindow.h"
#include "dialogs/RelationshipDialog.h"
#include "dialogs/ViewListDialog.h"
#include "dialogs/DiagramAnnotationDialog.h"
#include "document/ItemClipboard.h"
#include "foundation/MemoryArchive.h"
#include "foundation/TransferFormat.h"
#include "kit/KitClipboard.h"
#include "kit/KitMenu.h"
#include "kit/KitModalRunner.h"
#include "kit/KitTransferData.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/ModelRecords.h"
#include "support/RunProgram.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace modelyard {
namespace {

constexpr std::uint16_t left = MouseInput::leftButton;
constexpr std::uint16_t ctrl = KeyCodeScheme::ctrl;

// Every modal run answers the same.
struct Answer {
    explicit Answer(std::uint16_t code) : runner([code](KitModal&) { return code; }) {}
    KitScopedModalRunner runner;
};

// Separators come out as 0, so one vector compares both the order and the grouping: {845, 0, 9002}
// reads as item, separator, item.
std::vector<int> menuIds(const KitMenu& menu)
{
    std::vector<int> ids;
    for (std::uint16_t i = 0; i < menu.itemCount(); ++i)
        ids.push_back(menu.itemKind(i) == KitMenuItemKind::separator ? 0 : menu.itemId(i));
    return ids;
}

// Separators are skipped and the ids keep menu order, so an expected list must be written in the
// order of the menu, not sorted.
std::vector<int> disabledIds(const KitMenu& menu)
{
    std::vector<int> ids;
    for (std::uint16_t i = 0; i < menu.itemCount(); ++i)
        if (menu.itemKind(i) == KitMenuItemKind::item && !menu.isItemEnabled(menu.itemId(i)))
            ids.push_back(menu.itemId(i));
    return ids;
}

// The names keep the order of the document's list, so a comparison also shows where a class was
// added. advance() hands out the current item and steps on, which is why the loop has no step of
// its own.
std::vector<std::string> classNames(ProjectDocument& document)
{
    std::vector<std::string> names;
    for (ItemListIter it(document.classes()); it.valid();)
        names.push_back(static_cast<ModelClass*>(it.advance())->name().chars());
    return names;
}

// Press and release fall on the same point, so this is a click and not a drag. With ctrl the box
// joins those already marked; tests mark two classes by a plain click followed by a ctrl click.
void click(EntityViewScene& scene, ModelClass* modelClass, std::uint16_t modifiers = 0)
{
    scene.press(left, modifiers, scene.centre(modelClass));
    scene.release(left, modifiers, scene.centre(modelClass));
}

// Takes the midpoint of the straight line between the two ends, for example x 200 for ends at 100
// and 300, and pays no regard to bend points. A relation without an edge on the diagram gives (-1,
// -1), so the scene must be open and laid out first.
Point16 middleOf(EntityDiagramView& view, Relation* relation)
{
    for (ItemListIter it(view.diagram().edges()); it.valid();) {
        auto* edge = static_cast<GraphEdge*>(it.advance());
        if (edge->modelObject() == relation) {
            const Point16 a = view.diagram().edgeStart(*edge), b = view.diagram().edgeEnd(*edge);
            return pt((a.getX() + b.getX()) / 2, (a.getY() + b.getY()) / 2);
        }
    }
    return pt(-1, -1);
}

// Three classes, all changeable by the user at first: beta stands in alpha's row, gamma in alpha's
// column, and one relation joins alpha and beta. The align test relies on these shared
// coordinates. The scene is not opened here, so a test can add definitions, annotations or
// relations first and then call scene.open().
class EntityCommandTest : public ::testing::Test {
protected:
    EntityCommandTest()
    {
        registerTransferFormats();
        alpha = addPlacedClass(*scene.document, "Alpha", 40, 40);
        beta = addPlacedClass(*scene.document, "Beta", 300, 40);
        gamma = addPlacedClass(*scene.document, "Gamma", 40, 300);
        relation = addRelation(*scene.document, alpha, beta);
        // The tests use two groups: a class owned by "mine" may be changed, one owned by "high"
        // may not.
        for (ModelClass* modelClass : {alpha, beta, gamma})
            Rights::own(modelClass, "mine");
    }
    EntityDiagramView& view() { return *scene.view; }
    // Copies each class's place from the whole diagram into the definition, so a box sits at the
    // same point in both views. Needs classes that already have a whole placement, since
    // placementIn(nullptr) is dereferenced, and addClass must come first because the placement in
    // the definition is dereferenced too.
    ViewDefinition* addDefinition(const char* name, std::vector<ModelClass*> classes)
    {
        auto* definition = new ViewDefinition(scene.document.get());
        definition->setName(name);
        scene.document->views().append(definition);
        for (ModelClass* modelClass : classes) {
            definition->addClass(modelClass, true);
            ViewPlacement* whole = modelClass->placementIn(nullptr);
            modelClass->placementIn(definition)->x = whole->x;
            modelClass->placementIn(definition)->y = whole->y;
        }
        return definition;
    }

    // Declared before the scene, so the rights are set up before the document and its view are
    // made and are taken down after them.
    Rights rights;
    EntityViewScene scene;
    // These pointers name items in the document's lists. A command that deletes an item does not
    // reset them, so a test must not use them after that.
    ModelClass* alpha;
    ModelClass* beta;
    ModelClass* gamma;
    Relation* relation;
};

TEST_F(EntityCommandTest, ContextMenusWithTheirEnableStates)
{
    ViewDefinition* definition = addDefinition("Orders", {alpha, beta, gamma});
    auto* note = new DiagramAnnotation(scene.document.get(), definition);
    // Covers x 200 to 260 and y 200 to 240, so the point (220, 215) of the annotation row falls
    // inside it. The note belongs to the definition, hence that row shows the definition.
    note->setBounds(Rect16::fromPosSize(pt(200, 200), Size16(60, 40)));
    scene.document->annotations().append(note);
    scene.open();
    struct Case {
        const char* name;
        bool withDefinition;
        // Runs after the view is painted and unmarked, so its clicks meet boxes that are laid out
        // and are the sole source of marks in the row.
        std::function<void()> prepare;
        // A function and not a fixed point, because box centres and connector middles are known
        // only once the row's view is laid out.
        std::function<Point16()> at;
        EntityMenuKind kind;
        std::vector<int> ids;
        // Losing the right to a class greys 844 and 666 in its box menu and 9002 on a connector
        // that ends at it; the other entries of those menus stay enabled.
        std::vector<int> disabled;
    } cases[] = {
        {"box", false, [] {}, [&] { return scene.centre(alpha); }, EntityMenuKind::box,
         {8947, 663, 718, 0, 844, 0, 666}, {}},
        {"box of a class the user may not change", false, [&] { Rights::own(alpha, "high"); },
         [&] { return scene.centre(alpha); }, EntityMenuKind::box, {8947, 663, 718, 0, 844, 0, 666},
         {844, 666}},
        {"box with two marked boxes in a definition", true,
         [&] {
             // Compared with the plain box row, this one adds 796, 9003, 9099 and 9098 to the
             // menu.
             click(scene, alpha);
             click(scene, beta, ctrl);
         },
         [&] { return scene.centre(alpha); }, EntityMenuKind::box,
         {8947, 663, 718, 0, 844, 0, 666, 0, 796, 0, 9003, 0, 9099, 9098}, {}},
        {"annotation", true, [] {}, [] { return pt(220, 215); }, EntityMenuKind::annotation, {9000, 9001}, {}},
        {"connector", false, [] {}, [&] { return middleOf(view(), relation); }, EntityMenuKind::connector,
         {845, 0, 9002}, {}},
        {"connector with a marked box", false, [&] { click(scene, gamma); },
         [&] { return middleOf(view(), relation); }, EntityMenuKind::connector, {845, 0, 9002, 0, 9003}, {}},
        {"connector to a class the user may not change", false, [&] { Rights::own(beta, "high"); },
         [&] { return middleOf(view(), relation); }, EntityMenuKind::connector, {845, 0, 9002}, {9002}},
        {"background", false, [] {}, [] { return pt(600, 500); }, EntityMenuKind::background,
         {656, 0, 744, 746, 0, 8999}, {}},
        {"background in a definition", true, [] {}, [] { return pt(600, 500); }, EntityMenuKind::background,
         {656, 0, 744, 745, 746, 0, 8999}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows that hand a class to "high" would otherwise grey entries in the rows after them,
        // such as 9002 on the connector once beta is locked.
        for (ModelClass* modelClass : {alpha, beta, gamma})
            Rights::own(modelClass, "mine");
        view().showViewDefinition(c.withDefinition ? definition : nullptr);
        scene.paint();
        // Marks left from the row before would add the 9003 entry, as the row with a marked box
        // shows for the connector menu.
        view().diagram().unmarkAll();
        c.prepare();
        scene.paint();
        // Preset to background, so in the box, annotation and connector rows the comparison fails
        // unless buildContextMenu really writes the kind.
        EntityMenuKind kind = EntityMenuKind::background;
        std::unique_ptr<KitPopupMenu> menu = view().buildContextMenu(c.at(), &kind);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(menuIds(*menu), c.ids);
        EXPECT_EQ(disabledIds(*menu), c.disabled);
    }
}

TEST_F(EntityCommandTest, ChosenMenuEntryRunsItsCommand)
{
    // The route data has to exist before the command runs, because the check further down
    // dereferences what the lookup with false returns.
    relation->attachmentFor(nullptr, true);
    scene.open();
    click(scene, alpha);
    click(scene, beta, ctrl);
    // The background menu offers the reset of routes while boxes are marked; the
    // user chooses it.
    KitScopedModalRunner choose([](KitModal& modal) {
        // The code returned for a popup menu is the id of the chosen entry. Another kind of modal
        // would get 0, and the run count of 1 below proves that the menu was the sole modal run.
        return modal.modalKind() == KitModalKind::popupMenu ? std::uint16_t(9003) : std::uint16_t(0);
    });
    scene.press(MouseInput::rightButton, 0, pt(600, 500));
    scene.release(MouseInput::rightButton, 0, pt(600, 500));
    EXPECT_EQ(choose.runCount(), 1);
    EXPECT_TRUE(relation->attachmentFor(nullptr, false)->isInvalid());
    // The menu opens in the middle of mouse handling, so the view must be back in its idle state
    // and autosave allowed again once the command has run.
    EXPECT_EQ(view().mouseState(), EntityMouseState::idle);
    EXPECT_TRUE(Application::instance().isAutosaveAllowed());

    // The relation window entry shows the document's relation window, once.
    ASSERT_TRUE(view().onCommand(746));
    RelationListWindow* relations = scene.document->relationWindow();
    ASSERT_NE(relations, nullptr);
    EXPECT_TRUE(view().onCommand(746));
    EXPECT_EQ(scene.document->relationWindow(), relations);
}

TEST_F(EntityCommandTest, MenuBarStates)
{
    ViewDefinition* definition = addDefinition("Orders", {alpha, beta});
    scene.open();
    // A bare menu holding just the ids under test; updateMenus finds the items by id, so their
    // text does not matter.
    auto menu = std::make_unique<KitPopupMenu>();
    for (std::uint16_t id : {828, 829, 830, 798, 745, 796, 797, 674, 679, 659, 657, 658, 660, 869, 8962, 8963})
        menu->appendItem(id, KitString("x"));
    // The rows separate what each entry depends on. A definition alone enables 745, 796 and 8962;
    // a marked box alone enables 657, 658, 660, 869 and 8963; 797 is off with either one alone and
    // on in the row that has both. Paste, 659, is on only in the row that fills the clipboard.
    struct Case {
        bool withDefinition;
        bool marked;
        bool clipboard;
        std::vector<int> disabled;
    } cases[] = {
        {false, false, false, {745, 796, 797, 659, 657, 658, 660, 869, 8962, 8963}},
        {true, false, false, {797, 659, 657, 658, 660, 869, 8963}},
        {true, true, true, {}},
        {false, true, false, {745, 796, 797, 659, 8962}},
    };
    for (const Case& c : cases) {
        view().showViewDefinition(c.withDefinition ? definition : nullptr);
        scene.paint();
        view().diagram().unmarkAll();
        if (c.marked)
            click(scene, alpha);
        // The third row leaves classes on the clipboard, which would enable 659 in the fourth.
        KitClipboard::clear();
        if (c.clipboard) {
            ItemList classes;
            classes.append(gamma);
            ASSERT_TRUE(copyClassesToClipboard(*scene.document, classes));
            // The list merely borrows gamma, which belongs to the document, so it lets go of it
            // before it is destroyed. The other lists built for a copy do the same.
            classes.detachAll();
        }
        view().updateMenus(*menu);
        EXPECT_EQ(disabledIds(*menu), c.disabled) << c.withDefinition << c.marked << c.clipboard;
    }
    // Switches off one relation kind directly on the diagram. Check marks follow at the next
    // updateMenus call: 829 loses its mark, while 828 and 798 keep theirs.
    view().diagram().setShowRelationsKind1(false);
    view().updateMenus(*menu);
    EXPECT_TRUE(menu->isItemChecked(828));
    EXPECT_FALSE(menu->isItemChecked(829));
    EXPECT_TRUE(menu->isItemChecked(798));
}

// Paste on the diagram takes classes into the shown definition, or free data types;
// members alone need a class and leave Paste disabled.
TEST_F(EntityCommandTest, PasteTakesClassesIntoTheDefinitionOrDataTypes)
{
    ProjectDocument& document = *scene.document;
    document.setOption753(0);
    // Gamma stays outside the definition, so the last checks can tell the pasted copy, which joins
    // it, from the copied class, which does not.
    ViewDefinition* definition = addDefinition("Orders", {alpha});
    auto* member = new ClassMember(alpha);
    member->setName("quantity");
    auto* type = new DataTypeItem(&document);
    type->setName("Amount");
    document.dataTypes().append(type);
    scene.open();
    view().showViewDefinition(definition);
    auto menu = std::make_unique<KitPopupMenu>();
    menu->appendItem(659, KitString("x"));
    struct Case {
        const char* name;
        std::function<bool()> copy;
        bool enabled;
        // Expected growth against counts taken just before the row's paste, so what an earlier row
        // pasted does not matter.
        std::int32_t newClasses;
        std::int32_t newDataTypes;
    } cases[] = {
        {"members",
         [&] {
             ItemList members;
             members.append(member);
             const bool put = copyMembersToClipboard(*alpha, members);
             members.detachAll();
             return put;
         },
         false, 0, 0},
        {"data types",
         [&] {
             ItemList types;
             types.append(type);
             const bool put = copyDataTypesToClipboard(types);
             types.detachAll();
             return put;
         },
         true, 0, 1},
        {"classes",
         [&] {
             ItemList classes;
             classes.append(gamma);
             const bool put = copyClassesToClipboard(document, classes);
             classes.detachAll();
             return put;
         },
         true, 1, 0},
    };
    const std::int32_t members = alpha->members().count();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitClipboard::clear();
        ASSERT_TRUE(c.copy());
        view().updateMenus(*menu);
        EXPECT_EQ(menu->isItemEnabled(659), c.enabled);
        const std::int32_t classes = document.classes().count();
        const std::int32_t dataTypes = document.dataTypes().count();
        // True means that the view handled the command, not that something was pasted: the members
        // row also returns true and leaves the counts as they were.
        EXPECT_TRUE(view().onCommand(659));
        EXPECT_EQ(document.classes().count(), classes + c.newClasses);
        EXPECT_EQ(document.dataTypes().count(), dataTypes + c.newDataTypes);
        EXPECT_EQ(alpha->members().count(), members);
        scene.paint();
    }
    // List positions count from 1. The fixture's classes hold 1 to 3, so the one pasted class is
    // at 4.
    auto* pasted = static_cast<ModelClass*>(document.classes().at(4));
    // Gamma is still in the document, so the copy must take a different name.
    EXPECT_NE(pasted->name().chars(), std::string("Gamma"));
    EXPECT_TRUE(definition->containsClass(pasted));
    EXPECT_FALSE(definition->containsClass(gamma));
}

TEST_F(EntityCommandTest, ShowFlagCommandsToggleAndRepaint)
{
    scene.open();
    struct Case {
        std::uint16_t id;
        // A pointer to the getter lets one loop read four different flags and compare each with
        // its own value before the command.
        bool (EntityDiagram::*flag)() const;
    } cases[] = {{798, &EntityDiagram::showLabels},
                 {828, &EntityDiagram::showRelationsKind0},
                 {829, &EntityDiagram::showRelationsKind1},
                 {830, &EntityDiagram::showRelationsKind2}};
    for (const Case& c : cases) {
        const bool before = (view().diagram().*c.flag)();
        EXPECT_TRUE(view().onCommand(c.id));
        EXPECT_NE((view().diagram().*c.flag)(), before);
        EXPECT_EQ(view().pendingMode(), 1);
        scene.paint();
    }
}

TEST_F(EntityCommandTest, CutDeletesOnlyWhenEveryMarkedClassMayChange)
{
    scene.open();
    // One locked class among the marked ones stops the whole cut: alpha stays although it may be
    // changed, and nothing reaches the clipboard.
    Rights::own(beta, "high");
    click(scene, alpha);
    click(scene, beta, ctrl);
    KitClipboard::clear();
    EXPECT_TRUE(view().onCommand(657));
    EXPECT_EQ(classNames(*scene.document), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_FALSE(KitClipboard::holdsFormat(TransferFormat::id(2)));

    // No new clicks follow, so the second cut works on the marks that the refused one left in
    // place.
    Rights::own(beta, "mine");
    scene.paint();
    Answer yes(resultYes);
    EXPECT_TRUE(view().onCommand(657));
    EXPECT_EQ(classNames(*scene.document), (std::vector<std::string>{"Gamma"}));
    // The relation goes with its classes, although it was not marked itself.
    EXPECT_EQ(scene.document->relations().count(), 0);
    scene.paint();
    EXPECT_EQ(view().diagram().nodes().count(), 1);
    // What was cut comes back with Paste.
    EXPECT_TRUE(view().onCommand(659));
    // Pasted classes are appended, so they now follow Gamma. Their old names are free again after
    // the cut and are kept, unlike in the paste test, where the copied class still exists.
    EXPECT_EQ(classNames(*scene.document), (std::vector<std::string>{"Gamma", "Alpha", "Beta"}));
}

TEST_F(EntityCommandTest, DeleteAsksAndNoKeepsTheModel)
{
    // Without a definition the note belongs to the diagram of all classes, which is the view shown
    // after open().
    auto* note = new DiagramAnnotation(scene.document.get(), nullptr);
    note->setBounds(Rect16::fromPosSize(pt(200, 200), Size16(60, 40)));
    scene.document->annotations().append(note);
    scene.open();
    click(scene, gamma);
    // The frame starts on empty space and encloses the whole note: 190 to 280 around 200 to 260
    // across, 190 to 260 around 200 to 240 down. Ctrl keeps gamma marked, so one delete covers a
    // class and an annotation.
    scene.drag(left, ctrl, pt(190, 190), pt(280, 260));
    {
        // The braces end this runner before the next one is installed, so each delete meets
        // exactly one answer.
        Answer no(resultNo);
        view().onCommand(660);
    }
    EXPECT_EQ(classNames(*scene.document), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(scene.document->annotations().count(), 1);
    {
        Answer yes(resultYes);
        view().onCommand(660);
    }
    EXPECT_EQ(classNames(*scene.document), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(scene.document->annotations().count(), 0);
    // A marked connector goes alone.
    scene.paint();
    // Looked up after the paint, since the deletion changed the diagram and the edges are read
    // from its current layout.
    const Point16 middle = middleOf(view(), relation);
    scene.press(left, 0, middle);
    scene.release(left, 0, middle);
    {
        Answer yes(resultYes);
        view().onCommand(660);
    }
    EXPECT_EQ(scene.document->relations().count(), 0);
    EXPECT_EQ(classNames(*scene.document), (std::vector<std::string>{"Alpha", "Beta"}));
}

TEST_F(EntityCommandTest, BoxAndConnectorCommandsOpenTheDialogsOfTheirItems)
{
    scene.open();
    // The menu itself is dropped at once. The call matters because it makes alpha the item that
    // the following box commands act on.
    view().buildContextMenu(scene.centre(alpha));
    EXPECT_TRUE(view().onCommand(663));
    ASSERT_NE(alpha->propertiesDialog(), nullptr);
    EXPECT_TRUE(view().onCommand(718));
    ASSERT_NE(alpha->secondaryDialog(), nullptr);
    view().buildContextMenu(middleOf(view(), relation));
    EXPECT_TRUE(view().onCommand(845));
    ASSERT_NE(relation->editor(), nullptr);
    // Closed first, so that a non-null editor after the double click must have been opened by that
    // double click.
    relation->closeEditor();
    // A double click on the connector opens the same editor.
    scene.press(left, 0, middleOf(view(), relation), 2);
    scene.release(left, 0, middleOf(view(), relation));
    EXPECT_NE(relation->editor(), nullptr);
    // A new relation from the box: the other class chosen, then its editor.
    KitScopedModalRunner choose([&](KitModal& modal) -> std::uint16_t {
        auto* dialog = dynamic_cast<RelationshipDialog*>(modal.modalDialog());
        // An ASSERT cannot stand here, because it returns without a value and this lambda must
        // return a code; hence EXPECT plus an explicit return.
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return 0;
        dialog->listBox843.control().chooseEntry(dialog->listBox843.entryPos(KitString("Gamma")));
        // The click on OK ends the dialog, so its end code can be read only afterwards. That code
        // is what the view receives as the result of the run.
        dialog->okButton1.click();
        return dialog->endCode();
    });
    const std::int32_t before = scene.document->relations().count();
    // The last menu built was the connector's, so the box is chosen again to make alpha the first
    // class of the new relation.
    view().buildContextMenu(scene.centre(alpha));
    EXPECT_TRUE(view().onCommand(844));
    ASSERT_EQ(scene.document->relations().count(), before + 1);
    Relation* made = nullptr;
    // Looks for the new relation by its two classes and not by its position. The fixture's own
    // relation runs from alpha to beta and cannot match.
    for (ItemListIter it(scene.document->relations()); it.valid();) {
        auto* listed = static_cast<Relation*>(it.advance());
        if (listed->firstClass() == alpha && listed->secondClass() == gamma)
            made = listed;
    }
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->editor(), nullptr);
}

TEST_F(EntityCommandTest, DeletingTheContextBoxNeedsTheRight)
{
    scene.open();
    Answer yes(resultYes);
    // Here left is the number of classes expected to remain and hides the mouse button constant.
    // The refused case must come first, because the second one deletes alpha: three classes stay
    // with "high", two with "mine".
    for (auto [group, left] : {std::pair{"high", 3}, {"mine", 2}}) {
        Rights::own(alpha, group);
        scene.paint();
        view().buildContextMenu(scene.centre(alpha));
        EXPECT_TRUE(view().onCommand(666));
        EXPECT_EQ(scene.document->classes().count(), left);
    }
    // The deleted box must not remain as the context item, or the next box command would act on a
    // class that is gone.
    EXPECT_EQ(view().contextBox(), nullptr);
}

TEST_F(EntityCommandTest, NewViewTakesTheNextFreeNumber)
{
    // New, New1 and New2 are taken, so the next view made must be called New3 and the one after it
    // New4.
    for (const char* name : {"New", "New1", "New2"})
        addDefinition(name, {});
    scene.open();
    // Without marked classes nothing is made.
    EXPECT_TRUE(view().onCommand(797));
    EXPECT_EQ(scene.document->views().count(), 3);
    click(scene, alpha);
    // 796 makes a definition from the marked classes and shows it. Their places are carried over
    // from the whole diagram, so alpha is again at (40, 40).
    EXPECT_TRUE(view().onCommand(796));
    ASSERT_NE(view().viewDefinition(), nullptr);
    EXPECT_STREQ(view().viewDefinition()->name().chars(), "New3");
    EXPECT_TRUE(view().viewDefinition()->containsClass(alpha));
    EXPECT_FALSE(view().viewDefinition()->containsClass(beta));
    EXPECT_EQ(EntityViewScene::placement(alpha, view().viewDefinition()), pt(40, 40));

    // Back to all classes, so that 797 has the unmarked ones to choose from. It takes the
    // complement of the marks: with alpha marked, gamma is in New4 and alpha is not.
    view().showViewDefinition(nullptr);
    scene.paint();
    view().diagram().unmarkAll();
    click(scene, alpha);
    EXPECT_TRUE(view().onCommand(797));
    ASSERT_NE(view().viewDefinition(), nullptr);
    EXPECT_STREQ(view().viewDefinition()->name().chars(), "New4");
    EXPECT_FALSE(view().viewDefinition()->containsClass(alpha));
    EXPECT_TRUE(view().viewDefinition()->containsClass(gamma));
}

TEST_F(EntityCommandTest, AlignChangesOnlyTheDefinitionsPlacements)
{
    ViewDefinition* definition = addDefinition("Orders", {alpha, beta, gamma});
    scene.open();
    view().showViewDefinition(definition);
    scene.paint();
    click(scene, beta);
    click(scene, gamma, ctrl);
    // Without a context box nothing moves.
    EXPECT_TRUE(view().onCommand(9098));
    EXPECT_EQ(EntityViewScene::placement(gamma, definition), pt(40, 300));
    view().buildContextMenu(scene.centre(alpha));
    // 9098 gives the marked boxes the y of the context box: gamma moves from (40, 300) to (40,
    // 40), while beta already has y 40 and stays. The placement in the whole diagram keeps its
    // 300.
    EXPECT_TRUE(view().onCommand(9098));
    EXPECT_EQ(EntityViewScene::placement(gamma, definition), pt(40, 40));
    EXPECT_EQ(EntityViewScene::placement(beta, definition), pt(300, 40));
    EXPECT_EQ(EntityViewScene::placement(gamma), pt(40, 300));
    // The relayout after a change takes the context box with the old boxes.
    EXPECT_EQ(view().contextBox(), nullptr);
    scene.paint();
    // Gamma now has alpha's position, so whichever of the two boxes is hit, the x to align to is
    // 40. The marks outlived the relayout, and 9099 moves beta from x 300 to 40.
    view().buildContextMenu(scene.centre(alpha));
    EXPECT_TRUE(view().onCommand(9099));
    EXPECT_EQ(EntityViewScene::placement(beta, definition), pt(40, 40));
}

TEST_F(EntityCommandTest, ResetRoutesFlagsTheRoutesOfMarkedClassPairs)
{
    // Gives the relation a route with a bend in the whole diagram, so there is something to reset.
    // The command is checked by the invalid flag, not by the bend points being removed.
    relation->attachmentFor(nullptr, true)->bendPoints().append(new RelationLinkPair(170, 200));
    scene.open();
    click(scene, alpha);
    click(scene, beta, ctrl);
    EXPECT_TRUE(view().onCommand(9003));
    EXPECT_TRUE(relation->attachmentFor(nullptr, false)->isInvalid());
}

TEST_F(EntityCommandTest, CommandsAreRefusedWhileBusy)
{
    scene.open();
    Application::instance().beginBusy();
    // The same command succeeds after endBusy, so the refusal comes from the busy state alone. The
    // application object is shared, so the state must be ended here or it would carry over into
    // later tests of the same process.
    EXPECT_FALSE(view().onCommand(869));
    Application::instance().endBusy();
    EXPECT_TRUE(view().onCommand(869));
}

TEST_F(EntityCommandTest, TitleNamesTheDefinition)
{
    ViewDefinition* definition = addDefinition("Orders", {alpha});
    scene.open();
    EXPECT_STREQ(view().title().chars(), "All Classes - Entity Diagram");
    view().showViewDefinition(definition);
    EXPECT_STREQ(view().title().chars(), "Orders - Entity Diagram");
}

// Dropped and pasted items go into a class only while the user may change it, and a
// drop pastes what was dropped, never the clipboard.
class EntityDropTest : public EntityCommandTest {
protected:
    // The class archive of a class named so, made in a document of its own.
    static std::string classBytes(const char* name)
    {
        // The class is built in a document that ends with this call, so the bytes are all that
        // remains of it and the name cannot clash with the test's own document.
        ProjectDocument scratch;
        auto* modelClass = new ModelClass(&scratch);
        scratch.addItem(modelClass);
        modelClass->setName(name);
        ItemList classes;
        classes.append(modelClass);
        EXPECT_TRUE(copyClassesToClipboard(scratch, classes));
        classes.detachAll();
        // The bytes are made by a real copy, so calling this replaces whatever the clipboard held.
        // A test that needs other clipboard content must set it afterwards.
        return KitClipboard::data(TransferFormat::id(2));
    }
    static std::string memberBytes(const char* name)
    {
        MemoryArchive archive;
        archive.beginWrite();
        // The number of members comes first in the archive, then the members themselves, here a
        // single one.
        archive.writeInt(1);
        ProjectDocument scratch;
        auto* owner = new ModelClass(&scratch);
        scratch.addItem(owner);
        auto* member = new ClassMember(owner);
        member->setName(name);
        // Writing a member also asks for these two archives and a class number table. They are
        // left out of the returned bytes, which hold the member archive alone.
        MemoryArchive dataTypes, nested;
        const ClassNumberTable table;
        writeMemberToArchive(*member, archive, dataTypes, nested, table);
        std::unique_ptr<char[]> bytes = archive.transferBytes();
        // The length is passed along because the bytes are binary and may contain zeros, at which
        // a plain C string would end.
        return std::string(bytes.get(), archive.usedSize());
    }
    // The event holds a pointer to the data, not a copy made here, so the data must outlive it.
    // The point is given in diagram coordinates and turned into a pixel position, as a real drop
    // would report.
    KitDropEvent dropAt(Point16 diagramPoint, const KitTransferData& data)
    {
        KitDropAction action;
        action.action = KitDropAction::copy;
        action.position = scene.pixel(diagramPoint);
        return KitDropEvent(action, &data);
    }
};

TEST_F(EntityDropTest, DropOnEmptySpacePastesTheDroppedClasses)
{
    scene.open();
    KitTransferData data;
    data.put(TransferFormat::id(2), classBytes("Dropped"));
    {
        // Filled after classBytes, which overwrites the clipboard. With gamma lying there, a drop
        // that pasted from the clipboard would add a copy of gamma instead of the class Dropped.
        ItemList classes;
        classes.append(gamma);
        copyClassesToClipboard(*scene.document, classes);
        classes.detachAll();
    }
    KitDropEvent event = dropAt(pt(600, 500), data);
    EXPECT_TRUE(view().onQueryDrop(event));
    EXPECT_TRUE(view().onDrop(event));
    EXPECT_EQ(classNames(*scene.document), (std::vector<std::string>{"Alpha", "Beta", "Gamma", "Dropped"}));
}

TEST_F(EntityDropTest, ItemsGoIntoAClassOnlyWhileItMayChange)
{
    scene.open();
    KitTransferData data;
    data.put(TransferFormat::id(1), memberBytes("quantity"));
    // The refused case comes first, so the member count can be checked as an absolute number: 0
    // while alpha is locked, then 1.
    for (auto [group, accepted] : {std::pair{"high", false}, {"mine", true}}) {
        SCOPED_TRACE(group);
        Rights::own(alpha, group);
        KitDropEvent event = dropAt(scene.centre(alpha), data);
        EXPECT_EQ(view().onQueryDrop(event), accepted);
        // Asked even after the query said no: the drop has to check the right itself and must not
        // count on the query having been respected.
        EXPECT_EQ(view().onDrop(event), accepted);
        EXPECT_EQ(alpha->members().count(), accepted ? 1 : 0);
        scene.paint();
    }
    // Paste into a class follows the same rule.
    Rights::own(beta, "high");
    MemoryArchive members;
    const std::string bytes = memberBytes("total");
    members.loadTransfer(bytes.data(), std::uint32_t(bytes.size()));
    MemoryArchive noClasses, noTypes;
    // Called directly, without the view, and with empty class and type archives, so the refusal
    // can come only from the right to change beta.
    EXPECT_FALSE(pasteItems(dropCopyAction, *beta, noClasses, noTypes, members, nullptr, 0));
    EXPECT_EQ(beta->members().count(), 0);
    // Members alone are not taken on empty space.
    KitDropEvent empty = dropAt(pt(600, 500), data);
    EXPECT_FALSE(view().onQueryDrop(empty));
}

TEST_F(EntityDropTest, ViewNameAndClassListDrops)
{
    ViewDefinition* definition = addDefinition("Orders", {alpha});
    scene.open();
    MemoryArchive name;
    name.beginWrite();
    name.writeKitString(KitString("Orders"));
    std::unique_ptr<char[]> nameBytes = name.transferBytes();
    KitTransferData viewData;
    viewData.put(TransferFormat::id(6), std::string(nameBytes.get(), name.usedSize()));
    KitDropEvent viewDrop = dropAt(pt(600, 500), viewData);
    EXPECT_TRUE(view().onQueryDrop(viewDrop));
    EXPECT_TRUE(view().onDrop(viewDrop));
    EXPECT_EQ(view().viewDefinition(), definition);

    MemoryArchive list;
    list.beginWrite();
    // The list holds a count and then that many names. "Nowhere" matches no class; it is passed
    // over and does not spoil the drop, since Gamma is still added.
    list.writeInt(2);
    list.writeKitString(KitString("Gamma"));
    list.writeKitString(KitString("Nowhere"));
    std::unique_ptr<char[]> listBytes = list.transferBytes();
    KitTransferData listData;
    listData.put(TransferFormat::id(5), std::string(listBytes.get(), list.usedSize()));
    // Depends on the drop before it, which made Orders the shown definition; the listed classes go
    // into the definition on display.
    KitDropEvent listDrop = dropAt(pt(600, 500), listData);
    EXPECT_TRUE(view().onQueryDrop(listDrop));
    EXPECT_TRUE(view().onDrop(listDrop));
    EXPECT_TRUE(definition->containsClass(gamma));
    EXPECT_FALSE(definition->containsClass(beta));
}

TEST_F(EntityCommandTest, PictureCopyIsAnSvgWithEveryEntityName)
{
    // The extra classes stand at x 900, 1050 and so on up to 1650, all at y 700, well outside the
    // 500 by 400 view. Finding their names in the picture proves that it covers the whole diagram.
    for (int i = 0; i < 6; ++i)
        addPlacedClass(*scene.document, ("Far" + std::to_string(i)).c_str(), 900 + i * 150, 700);
    scene.open(Size16(500, 400));
    EXPECT_TRUE(view().onCommand(9182));
    const std::string svg = KitClipboard::pictureData();
    ASSERT_FALSE(svg.empty());
    const std::string path = scene.folder.file("diagram.svg");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the program below opens the file.
    std::ofstream(path, std::ios::binary) << svg;
    std::string output;
    // Needs xmllint on the machine. With --noout it prints no document and merely reports whether
    // the file is well-formed XML, by exit code 0.
    EXPECT_EQ(runProgram({"xmllint", "--noout", path}, output), 0) << output;
    for (ItemListIter it(scene.document->classes()); it.valid();) {
        const std::string name = static_cast<ModelClass*>(it.advance())->name().chars();
        EXPECT_NE(svg.find(name), std::string::npos) << name;
    }
}

TEST_F(EntityCommandTest, BitmapCopyIsAPngOfTheVisiblePart)
{
    scene.open(Size16(500, 400));
    EXPECT_TRUE(view().onCommand(9181));
    const std::string png = KitClipboard::bitmapData();
    // The size fields read below end at byte 23, so more than 24 bytes keep each access within the
    // string.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // PNG stores numbers with the highest byte first: 00 00 01 F4 gives 256 + 244 = 500. Each char
    // goes through uint8_t because a signed char of 0x80 or more would otherwise fill the upper
    // bits with ones.
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t(std::uint8_t(png[at])) << 24) | (std::uint32_t(std::uint8_t(png[at + 1])) << 16) |
               (std::uint32_t(std::uint8_t(png[at + 2])) << 8) | std::uint32_t(std::uint8_t(png[at + 3]));
    };
    const Rect16 visible = view().visibleRect();
    // In a PNG file the width is at byte 16 and the height at byte 20, right after the signature
    // and the head of the first chunk.
    EXPECT_EQ(be32(16), std::uint32_t(visible.getWidth()));
    EXPECT_EQ(be32(20), std::uint32_t(visible.getHeight()));
}

}  // namespace
}  // namespace modelyard

namespace modelyard {
namespace {

// The document's dialogs the view's commands run, played as the user: the name prompt
// gets the typed names, the view list picks its second entry, the annotation dialog
// ends with the answer, error boxes are counted and closed.
class EntityDialogCommandTest : public EntityCommandTest {
protected:
    // The lambda reads typed and answer at the moment a dialog runs, so a test can change them
    // between commands without installing another runner.
    EntityDialogCommandTest()
        : runner_([this](KitModal& modal) -> std::uint16_t {
              KitDialog* dialog = modal.modalDialog();
              if (auto* prompt = dynamic_cast<NamePromptDialog*>(dialog)) {
                  prompt->field().enterText(KitString(typed.c_str()));
                  return answer;
              }
              if (auto* views = dynamic_cast<ViewListDialog*>(dialog)) {
                  if (answer == 0)
                      return 0;
                  // List box positions count from 0, so 1 is the second entry, unlike the
                  // positions of an ItemList.
                  if (views->list().entryCount() > 1)
                      views->list().selectPos(1);
                  views->okButton1.click();
                  // If OK did not end the dialog, its end code would mean nothing, so the run then
                  // counts as cancelled.
                  return views->isEnded() ? views->endCode() : 0;
              }
              if (dynamic_cast<AnnotationDialog*>(dialog))
                  return answer;
              if (dynamic_cast<ErrorBox*>(dialog)) {
                  ++errors;
                  return 1;
              }
              // A modal of another kind, or one without a dialog, falls through all the casts and
              // fails the test instead of being answered unnoticed.
              ADD_FAILURE() << "an unexpected modal run";
              return 0;
          })
    {
    }
    std::string typed;
    std::uint16_t answer = 1;
    int errors = 0;

private:
    // Declared last, so it is gone before the fields its lambda reads are destroyed.
    KitScopedModalRunner runner_;
};

TEST_F(EntityDialogCommandTest, NewClassesByNameGoIntoTheShownDefinition)
{
    ViewDefinition* definition = addDefinition("Orders", {alpha});
    scene.open();
    view().showViewDefinition(definition);
    struct Case {
        const char* typed;
        std::uint16_t answer;
        std::vector<std::string> names;
    } cases[] = {
        {"Delta, Epsilon", 0, {"Alpha", "Beta", "Gamma"}},
        {"Delta, Epsilon", 1, {"Alpha", "Beta", "Gamma", "Delta", "Epsilon"}},
    };
    for (const Case& c : cases) {
        typed = c.typed;
        answer = c.answer;
        EXPECT_TRUE(view().onCommand(656));
        EXPECT_EQ(classNames(*scene.document), c.names);
    }
    EXPECT_TRUE(definition->containsClass(scene.document->findClass("Delta")));
    scene.paint();
    // Alpha, Delta and Epsilon: beta and gamma are in the document but not in the shown
    // definition.
    EXPECT_EQ(view().diagram().nodes().count(), 3);
}

TEST_F(EntityDialogCommandTest, StoredViewShowsTheDefinitionChosen)
{
    addDefinition("Orders", {alpha});
    addDefinition("Stock", {beta, gamma});
    scene.open();
    answer = 0;
    EXPECT_TRUE(view().onCommand(744));
    EXPECT_EQ(view().viewDefinition(), nullptr);
    answer = 1;
    EXPECT_TRUE(view().onCommand(744));
    ASSERT_NE(view().viewDefinition(), nullptr);
    EXPECT_STREQ(view().title().chars(), "Stock - Entity Diagram");
    scene.paint();
    EXPECT_EQ(view().diagram().nodes().count(), 2);
}

TEST_F(EntityDialogCommandTest, AnnotationsAreMadeAndEditedOnlyOnOk)
{
    ViewDefinition* definition = addDefinition("Orders", {alpha, beta, gamma});
    scene.open();
    view().showViewDefinition(definition);
    scene.paint();
    // The code is both the dialog's answer and the expected number of annotations: 0 leaves none,
    // 1 makes one.
    for (std::uint16_t code : {std::uint16_t(0), std::uint16_t(1)}) {
        answer = code;
        scene.document->setModified(false);
        // The point of this menu is kept for the command that follows, which places the new
        // annotation there, at (600, 500).
        view().buildContextMenu(pt(600, 500), nullptr);
        EXPECT_TRUE(view().onCommand(8999));
        EXPECT_EQ(scene.document->annotations().count(), code);
        EXPECT_EQ(scene.document->isModified(), code == 1);
    }
    auto* note = static_cast<DiagramAnnotation*>(scene.document->annotations().at(1));
    EXPECT_EQ(note->viewDefinition(), definition);
    EXPECT_EQ(note->position(), pt(600, 500));
    EXPECT_EQ(note->size().getWidth(), 2 * view().diagram().cellWidth());
    EXPECT_EQ(note->size().getHeight(), 2 * view().diagram().cellHeight());

    scene.paint();
    const Point16 inside = pt(600 + note->size().getWidth() / 2, 500 + note->size().getHeight() / 2);
    for (std::uint16_t code : {std::uint16_t(0), std::uint16_t(1)}) {
        answer = code;
        // Cleared in each pass, so the flag shows what this edit did and not what an earlier pass
        // left behind.
        scene.document->setModified(false);
        EntityMenuKind kind = EntityMenuKind::background;
        view().buildContextMenu(inside, &kind);
        // Stops here if the point missed the note, since the edit command would then have no
        // annotation to work on.
        ASSERT_EQ(kind, EntityMenuKind::annotation);
        EXPECT_TRUE(view().onCommand(9000));
        EXPECT_EQ(scene.document->isModified(), code == 1);
    }
}

TEST_F(EntityDialogCommandTest, ConnectorDroppedOnTheOppositeOneMakesAPair)
{
    // Runs from beta to alpha, the reverse of the fixture's relation, so the two can form a pair.
    // The relation from alpha to gamma joins other classes and is the target that must be refused
    // with one error box.
    Relation* back = addRelation(*scene.document, beta, alpha);
    Relation* other = addRelation(*scene.document, alpha, gamma);
    scene.open();
    struct Case {
        const char* name;
        Relation* onto;
        int errors;
        bool paired;
    } cases[] = {
        {"to another pair of classes", other, 1, false},
        {"the opposite relation", back, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.paint();
        errors = 0;
        scene.drag(left, 0, middleOf(view(), relation), middleOf(view(), c.onto));
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(relation->oppositeRelation() != nullptr, c.paired);
        EXPECT_EQ(view().mouseState(), EntityMouseState::idle);
    }
    // Three relations were in the list before. After pairing, two remain: the pair takes a single
    // entry and the refused target keeps its own.
    EXPECT_EQ(scene.document->relations().count(), 2);
}

}  // namespace
}  // namespace modelyard
