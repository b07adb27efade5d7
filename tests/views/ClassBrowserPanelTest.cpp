// The class browser panel: its rows, sorted without regard to case, follow the view's
// marks and mark the view, each way once and without a notice back; its commands,
// context menu, class-name drags and drops.

#include "EntityViewScene.h"
#include "app/Application.h"
#include "foundation/MemoryArchive.h"
#include "foundation/TransferFormat.h"
#include "kit/KitDrag.h"
#include "kit/KitMenu.h"
#include "kit/KitModalRunner.h"
#include "views/ClassBrowserPanel.h"
#include "views/ClassWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace modelyard {
namespace {

// Counts the view's element notices: those that mirror into the panel and those
// that do not.
class CountingView : public EntityDiagramView {
public:
    using EntityDiagramView::EntityDiagramView;
    // Counts by the mirror flag and then runs the inherited handling, so the view and its panel
    // behave as they would without the counting.
    void elementChanged(GraphItem* node, bool mirror) override
    {
        // The conditional yields the counter itself and not a copy, so the increment lands in
        // mirrored or in plain.
        ++(mirror ? mirrored : plain);
        EntityDiagramView::elementChanged(node, mirror);
    }
    int mirrored = 0;
    int plain = 0;
};

// Counts the list's selection events and passes them on to the panel.
struct SelectionCounter {
    // Takes the place of the panel's own handler on the list. Without the call to next, a click
    // would select the row but the panel would not hear of it and the view's marks would stay as
    // they were.
    long onSelect(ItemListControl* list)
    {
        ++count;
        return next.invoke(list);
    }
    // The handler that was on the list before; open() fills it with what the swap returns.
    Delegate next;
    int count = 0;
};

// The definition joins the document's views before it receives its classes. They are added in the
// order given, which need not be the order in which the panel lists them.
ViewDefinition* addDefinition(ProjectDocument& document, const char* name, std::initializer_list<ModelClass*> classes)
{
    auto* definition = new ViewDefinition(&document);
    definition->setName(name);
    document.views().append(definition);
    for (ModelClass* modelClass : classes)
        definition->addClass(modelClass, true);
    return definition;
}

// Reads the rows from top to bottom, so comparing the result checks the sorting as well as the
// contents.
std::vector<std::string> rowTexts(ClassBrowserPanel& panel)
{
    std::vector<std::string> texts;
    for (ItemListControl::Index row = 0; row < panel.list().rowCount(); ++row)
        texts.emplace_back(panel.list().textAt(row).chars());
    return texts;
}

// Here n counts through the selected rows and not through the list's rows. The texts come in row
// order: beta stands before Gamma even when Gamma was selected first.
std::vector<std::string> selectedTexts(ClassBrowserPanel& panel)
{
    std::vector<std::string> texts;
    for (ItemListControl::Index n = 0; n < panel.list().selectedCount(); ++n)
        texts.emplace_back(panel.list().selectedText(n).chars());
    return texts;
}

// The pixel in the middle of a row of the panel's list.
Point16 rowPixel(ClassBrowserPanel& panel, ItemListControl::Index row)
{
    // Row rectangles are in the list's logical coordinates while mouse input is in pixels, hence
    // the conversion at the end. A row from 18 to 34 gives the logical height (18 + 34) / 2 = 26.
    EditableItemList& list = panel.list();
    const Rect16 rect = list.rowRect(list.rowObjectAt(row));
    return list.logicToPixel(pt(10, (rect.getTop() + rect.getBottom()) / 2));
}

// Press and release share one point, computed before the press, so the pair is a click and does
// not count as the start of a drag.
void clickRow(ClassBrowserPanel& panel, ItemListControl::Index row, std::uint16_t modifiers = 0)
{
    const Point16 at = rowPixel(panel, row);
    panel.list().onMouseDown(MouseInput(at, MouseInput::leftButton, modifiers));
    panel.list().onMouseUp(MouseInput(at, MouseInput::leftButton, modifiers));
}

class ClassBrowserPanelTest : public ::testing::Test {
protected:
    ClassBrowserPanelTest()
    {
        alpha = addPlacedClass(*scene.document, "Alpha", 40, 40);
        // The one lower-case name. Sorted by character codes it would come last, since "b" follows
        // "G"; without regard to case it stands second, between Alpha and Delta.
        beta = addPlacedClass(*scene.document, "beta", 300, 40);
        gamma = addPlacedClass(*scene.document, "Gamma", 40, 300);
        delta = addPlacedClass(*scene.document, "Delta", 300, 300);
    }
    // A view of its own kind, sized, painted and with its panel shown.
    CountingView& open(ViewDefinition* definition = nullptr)
    {
        // The test makes the view itself, because the counting needs this derived class, and hands
        // it to the scene so that the scene's painting, box lookup and mouse helpers work on it.
        auto* view = new CountingView(*scene.document, nullptr);
        scene.view = view;
        view->setSize(Size16(900, 600));
        view->show();
        if (definition)
            view->showViewDefinition(definition);
        // Boxes follow the model when the view is painted, so this comes before the panel is
        // opened and before a test looks at marks.
        scene.paint();
        // Command 679 brings up the panel; browserPanel() is used from here on.
        view->onCommand(679);
        // One call puts the counter on the list and returns the panel's handler, which the counter
        // needs for passing events on. It has to follow the command above, which provides the
        // list.
        counter.next = view->browserPanel()->list().swapSelectHandler(Delegate::to<&SelectionCounter::onSelect>(&counter));
        // Opening and painting may have sent notices already; the tests count from here.
        view->mirrored = view->plain = 0;
        return *view;
    }
    // A class without a box in the view counts as unmarked. The first operand also keeps the
    // second from following a null box.
    bool marked(ModelClass* modelClass) { return scene.box(modelClass) && scene.box(modelClass)->isMarked(); }

    EntityViewScene scene;
    SelectionCounter counter;
    ModelClass* alpha = nullptr;
    ModelClass* beta = nullptr;
    ModelClass* gamma = nullptr;
    ModelClass* delta = nullptr;
};

TEST_F(ClassBrowserPanelTest, ListsTheViewsClassesByNameWithoutRegardToCase)
{
    // Added after "Alpha" and before the panel opens, to give two names that differ in case alone.
    ModelClass* lowerAlpha = addPlacedClass(*scene.document, "alpha", 500, 40);
    CountingView& view = open();
    ClassBrowserPanel& panel = *view.browserPanel();
    EXPECT_STREQ(panel.title().chars(), "Classes - All Classes - Entity Diagram");
    // Names equal but for case keep the order in which they came.
    EXPECT_EQ(rowTexts(panel), (std::vector<std::string>{"Alpha", "alpha", "beta", "Delta", "Gamma"}));
    // The row's data is the class itself, which ties the second row to this object and not just to
    // its text.
    EXPECT_EQ(panel.list().dataAt(1), lowerAlpha);

    struct Case {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {{"Alpha", "alpha", 0}, {"alpha", "Beta", -1}, {"Gamma", "delta", 1}, {"A", "Ab", -1}};
    // The middle cases tell the two ways of comparing apart: by character codes "alpha" would
    // follow "Beta" and "Gamma" would precede "delta", the opposite of the signs listed. A name
    // that is the start of another comes first.
    for (const Case& c : cases) {
        ModelClass first(scene.document.get()), second(scene.document.get());
        first.setName(c.a);
        second.setName(c.b);
        const std::int32_t result = ClassBrowserPanel::compareClassNames(&first, &second, nullptr);
        // Reduces the result to its sign, as the size of the number is no part of the rule: 5
        // becomes 1 - 0 = 1, -3 becomes 0 - 1 = -1, and 0 stays 0.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " " << c.b;
    }
    // A missing class on either side compares as equal, so the comparison reads no name from a
    // null pointer.
    EXPECT_EQ(ClassBrowserPanel::compareClassNames(nullptr, alpha, nullptr), 0);
    EXPECT_EQ(ClassBrowserPanel::compareClassNames(alpha, nullptr, nullptr), 0);
}

TEST_F(ClassBrowserPanelTest, ADefinitionsViewListsItsClassesOrAllOnRequest)
{
    // Gamma goes in before Alpha, so the rows below show that the panel sorts and does not keep
    // the definition's order.
    ViewDefinition* definition = addDefinition(*scene.document, "Orders", {gamma, alpha});
    CountingView& view = open(definition);
    ClassBrowserPanel& panel = *view.browserPanel();
    EXPECT_EQ(rowTexts(panel), (std::vector<std::string>{"Alpha", "Gamma"}));
    // Command 8816 is a switch: this call lists the whole document's classes and the same command
    // further down returns to the definition's own.
    EXPECT_TRUE(panel.onClassBrowserCommand(8816));
    EXPECT_TRUE(panel.showsAllClasses());
    EXPECT_EQ(rowTexts(panel), (std::vector<std::string>{"Alpha", "beta", "Delta", "Gamma"}));
    // A class without a box in this view changes no mark when its row is chosen.
    const int plain = view.plain;
    // In the full list row 1 is beta, which "Orders" leaves out. The row can be selected all the
    // same.
    clickRow(panel, 1);
    EXPECT_EQ(selectedTexts(panel), std::vector<std::string>{"beta"});
    EXPECT_EQ(view.plain, plain);
    // Switching back drops beta's row although it is the selected one.
    EXPECT_TRUE(panel.onClassBrowserCommand(8816));
    EXPECT_EQ(rowTexts(panel), (std::vector<std::string>{"Alpha", "Gamma"}));
}

TEST_F(ClassBrowserPanelTest, RowsMarkTheViewOnceWithoutANoticeBack)
{
    CountingView& view = open();
    ClassBrowserPanel& panel = *view.browserPanel();
    ASSERT_EQ(rowTexts(panel), (std::vector<std::string>{"Alpha", "beta", "Delta", "Gamma"}));
    // The steps build on each other, so their order matters. Before the third, Alpha and Delta are
    // marked; a plain click on beta marks one box and unmarks two, which makes 3 notices. In the
    // fourth, Ctrl on a row already selected takes it out again, 1 notice.
    struct Step {
        const char* what;
        ItemListControl::Index row;
        std::uint16_t modifiers;
        std::vector<ModelClass*> marked;
        int notices;
    } steps[] = {
        {"a click on Delta", 2, 0, {delta}, 1},
        {"Ctrl and a click on Alpha", 0, KeyCodeScheme::ctrl, {alpha, delta}, 1},
        {"a click on beta alone", 1, 0, {beta}, 3},
        {"Ctrl and a click on beta again", 1, KeyCodeScheme::ctrl, {}, 1},
    };
    // The running total expected of the selection counter, which is not reset between steps: one
    // event for each click, however many rows change with it.
    int events = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The notice counters start afresh for each step, while the marks carry over from the step
        // before.
        view.plain = view.mirrored = 0;
        clickRow(panel, step.row, step.modifiers);
        ++events;
        EXPECT_EQ(counter.count, events);
        for (ModelClass* modelClass : {alpha, beta, gamma, delta}) {
            const bool expected = std::find(step.marked.begin(), step.marked.end(), modelClass) != step.marked.end();
            EXPECT_EQ(marked(modelClass), expected) << modelClass->fullName().chars();
        }
        // One notice for each box whose mark changed, none of them back to the panel.
        EXPECT_EQ(view.plain, step.notices);
        EXPECT_EQ(view.mirrored, 0);
    }
    // The current row's class is brought into view.
    view.setZoom(20);
    // Lets the view settle at the new zoom before the click asks it to bring a box into view.
    scene.paint();
    // Row 3 is Gamma, which lies low in the diagram, at 40, 300.
    clickRow(panel, 3);
    EXPECT_TRUE(view.visibleDiagramRect().contains(scene.centre(gamma)));
}

TEST_F(ClassBrowserPanelTest, TheViewsMarksSelectTheRowsWithoutASelectionEvent)
{
    CountingView& view = open();
    ClassBrowserPanel& panel = *view.browserPanel();
    // These steps carry over as well. Gamma and beta are marked when Alpha is clicked alone, so
    // two marks go and one comes: 3 notices. The selected names are listed in row order and not in
    // the order of the clicks.
    struct Step {
        const char* what;
        ModelClass* box;
        std::uint16_t modifiers;
        std::vector<std::string> selected;
        int notices;
    } steps[] = {
        {"a click on Gamma's box", gamma, 0, {"Gamma"}, 1},
        {"Ctrl and a click on beta's box", beta, KeyCodeScheme::ctrl, {"beta", "Gamma"}, 1},
        {"a click on Alpha's box alone", alpha, 0, {"Alpha"}, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        view.plain = view.mirrored = 0;
        scene.press(MouseInput::leftButton, step.modifiers, scene.centre(step.box));
        scene.release(MouseInput::leftButton, step.modifiers, scene.centre(step.box));
        EXPECT_EQ(selectedTexts(panel), step.selected);
        // One notice for each box whose mark changed, each mirrored once.
        EXPECT_EQ(view.mirrored, step.notices);
        EXPECT_EQ(view.plain, 0);
        // The panel selects rows from code here, and that must not raise the list's selection
        // event. If it did, the panel would answer by marking the view again.
        EXPECT_EQ(counter.count, 0);
    }
    // A refill after a relayout keeps the marks.
    scene.document->updateViews(0, nullptr, nullptr);
    // updateViews leaves the work to the next paint, which lays the view out and refills the
    // panel.
    scene.paint();
    EXPECT_TRUE(marked(alpha));
    EXPECT_EQ(selectedTexts(panel), std::vector<std::string>{"Alpha"});
    EXPECT_EQ(counter.count, 0);
}

TEST_F(ClassBrowserPanelTest, TheListFollowsTheModelAndTheShownDefinition)
{
    CountingView& view = open();
    ClassBrowserPanel& panel = *view.browserPanel();
    // Added while the panel is open, so the new row has to come from the refresh below.
    addPlacedClass(*scene.document, "Epsilon", 600, 300);
    scene.document->updateViews(0, nullptr, nullptr);
    scene.paint();
    EXPECT_EQ(rowTexts(panel), (std::vector<std::string>{"Alpha", "beta", "Delta", "Epsilon", "Gamma"}));
    ViewDefinition* definition = addDefinition(*scene.document, "Orders", {delta});
    view.showViewDefinition(definition);
    // Checked without painting first: changing the shown definition refills the list at once.
    EXPECT_EQ(rowTexts(panel), std::vector<std::string>{"Delta"});
    // Command 745 takes the view back to the whole document.
    EXPECT_TRUE(view.onCommand(745));
    scene.paint();
    // The four classes of the fixture and Epsilon.
    EXPECT_EQ(rowTexts(panel).size(), 5u);
}

TEST_F(ClassBrowserPanelTest, CommandsAddAndRemoveTheSelectedClasses)
{
    ViewDefinition* definition = addDefinition(*scene.document, "Orders", {alpha});
    CountingView& view = open(definition);
    ClassBrowserPanel& panel = *view.browserPanel();
    // Beta and Delta are not in the definition, so their rows exist only once the panel lists the
    // whole document. The order is then Alpha, beta, Delta, Gamma.
    panel.onClassBrowserCommand(8816);
    clickRow(panel, 1);                        // beta
    clickRow(panel, 2, KeyCodeScheme::ctrl);  // Delta
    // Command 8922 adds the selected rows' classes to the shown definition.
    EXPECT_TRUE(panel.onClassBrowserCommand(8922));
    EXPECT_TRUE(definition->containsClass(beta));
    EXPECT_TRUE(definition->containsClass(delta));
    // Membership is not enough: the class also gets a placement in the definition, the counterpart
    // of the one that removal takes away below.
    EXPECT_NE(beta->placementIn(definition), nullptr);
    // The command changes the model and asks for a refresh; beta's box is there after the next
    // paint.
    EXPECT_TRUE(view.isRefreshPending());
    scene.paint();
    EXPECT_NE(scene.box(beta), nullptr);

    panel.list().deselectAll();
    clickRow(panel, 0);  // Alpha
    clickRow(panel, 1, KeyCodeScheme::ctrl);
    // Command 8923 takes the selected classes out again, with their placements. Delta was
    // deselected before, so it stays.
    EXPECT_TRUE(panel.onClassBrowserCommand(8923));
    EXPECT_FALSE(definition->containsClass(alpha));
    EXPECT_FALSE(definition->containsClass(beta));
    EXPECT_EQ(alpha->placementIn(definition), nullptr);
    EXPECT_TRUE(definition->containsClass(delta));

    // Without a selection the commands are handled and change nothing; others go to
    // the view; nothing while the application is busy.
    panel.list().deselectAll();
    EXPECT_TRUE(panel.onClassBrowserCommand(8923));
    EXPECT_TRUE(definition->containsClass(delta));
    // The panel does not deal with 745 itself. The view does, and the missing definition
    // afterwards shows that the command arrived there.
    EXPECT_TRUE(panel.onClassBrowserCommand(745));
    EXPECT_EQ(view.viewDefinition(), nullptr);
    // An id that neither the panel nor the view knows comes back as unhandled.
    EXPECT_FALSE(panel.onClassBrowserCommand(9999));
    // The application object is shared by the whole test program, so the busy state has to be
    // ended again or it would reach into later tests.
    Application::instance().beginBusy();
    EXPECT_FALSE(panel.onClassBrowserCommand(8816));
    Application::instance().endBusy();
}

// The first selected row's class opens its class window, by 8947 or a double click,
// and its two dialogs.
TEST_F(ClassBrowserPanelTest, TheFirstSelectedClassOpensItsClassWindow)
{
    CountingView& view = open(nullptr);
    ClassBrowserPanel& panel = *view.browserPanel();
    // The command counts as handled even with no row selected; the result does not tell whether a
    // window opened.
    EXPECT_TRUE(panel.onClassBrowserCommand(8947));
    EXPECT_EQ(alpha->classWindow(), nullptr) << "nothing selected, nothing opens";
    clickRow(panel, 0);  // Alpha
    EXPECT_TRUE(panel.onClassBrowserCommand(8947));
    EXPECT_NE(alpha->classWindow(), nullptr);
    panel.list().deselectAll();
    clickRow(panel, 1);  // beta
    // Fetches the panel's double-click handler by swapping in an empty one, then calls it directly
    // with the list. The list is left without a handler, so a later double click in this test
    // would do nothing.
    panel.list().swapDoubleClickHandler(Delegate()).invoke(&panel.list());
    EXPECT_NE(beta->classWindow(), nullptr);
    // And its two dialogs.
    EXPECT_TRUE(panel.onClassBrowserCommand(663));
    // Beta is still the selected row, so both dialog commands apply to it.
    EXPECT_NE(beta->propertiesDialog(), nullptr);
    EXPECT_TRUE(panel.onClassBrowserCommand(718));
    EXPECT_NE(beta->secondaryDialog(), nullptr);
}

TEST_F(ClassBrowserPanelTest, TheContextMenuOffersWhatTheSelectionAndViewAllow)
{
    ViewDefinition* definition = addDefinition(*scene.document, "Orders", {alpha, beta});
    // A 0 among the items is the break between two groups. One selected row brings 8947, 663 and
    // 718; two rows drop them. Commands 8922 and 8923 need a definition and a selection, 8816 and
    // 745 need a definition, and 744 and 746 are offered in each case.
    struct Case {
        const char* what;
        bool withDefinition;
        std::vector<ItemListControl::Index> rows;
        bool showAll;
        std::vector<std::uint16_t> items;
    } cases[] = {
        {"no definition, nothing selected", false, {}, false, {744, 746}},
        {"no definition, one row", false, {0}, false, {8947, 663, 718, 0, 744, 746}},
        {"a definition, nothing selected", true, {}, false, {8816, 0, 744, 745, 746}},
        {"a definition, two rows", true, {0, 1}, false, {8922, 8923, 0, 8816, 0, 744, 745, 746}},
        {"a definition, one row, all classes", true, {0}, true, {8947, 663, 718, 0, 8922, 8923, 0, 8816, 0, 744, 745, 746}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new view for each case, so neither the selection nor the switch to the full list
        // carries over from the case before.
        CountingView& view = open(c.withDefinition ? definition : nullptr);
        ClassBrowserPanel& panel = *view.browserPanel();
        if (c.showAll)
            panel.onClassBrowserCommand(8816);
        // Selects from code, which adds one row after another without the Ctrl key a click would
        // need.
        for (ItemListControl::Index row : c.rows)
            panel.list().setRowSelectedAt(row, true);
        std::unique_ptr<KitPopupMenu> menu = panel.buildContextMenu();
        std::vector<std::uint16_t> items;
        for (std::uint16_t i = 0; i < menu->itemCount(); ++i)
            items.push_back(menu->itemId(i));
        EXPECT_EQ(items, c.items);
        // The expected list above settles which items are present; this checks that those present
        // can be chosen.
        for (std::uint16_t id : {8947, 663, 718}) {
            if (menu->holdsItem(id)) {
                EXPECT_TRUE(menu->isItemEnabled(id));
            }
        }
        if (menu->holdsItem(8816)) {
            // The check mark shows the state of the switch: set while the whole document's classes
            // are listed.
            EXPECT_EQ(menu->isItemChecked(8816), c.showAll);
        }
    }
}

}  // namespace
}  // namespace modelyard

namespace modelyard {
namespace {

// Two views of one document, each showing a definition (or the whole document) with
// its panel; drags between them run through the Kit's drag seam.
class PanelDragTest : public ::testing::Test {
protected:
    PanelDragTest()
    {
        // The program registers them at start-up.
        registerTransferFormats();
        alpha = addPlacedClass(*scene.document, "Alpha", 40, 40);
        beta = addPlacedClass(*scene.document, "Beta", 300, 40);
        gamma = addPlacedClass(*scene.document, "Gamma", 40, 300);
        delta = addPlacedClass(*scene.document, "Delta", 300, 300);
        // The two definitions share no class at first, so a move shows up in both name lists and a
        // copy in one.
        here = addDefinition(*scene.document, "Here", {alpha, beta, gamma});
        there = addDefinition(*scene.document, "There", {delta});
    }
    // A test may open several views on the one document, even on the same definition. A null
    // definition gives a view of the whole document.
    EntityDiagramView& open(ViewDefinition* definition)
    {
        auto* view = new EntityDiagramView(*scene.document, nullptr);
        view->setSize(Size16(800, 500));
        view->show();
        view->showViewDefinition(definition);
        view->onCommand(679);
        return *view;
    }
    // Presses on the first selected row and moves past the drag distance with the
    // button held; the runner drops the data on the target's first row, or on empty
    // space of a view's canvas.
    std::uint16_t dragFrom(ClassBrowserPanel& source, ClassBrowserPanel& target, std::int32_t action)
    {
        // Aims at the target's row 0, so the target's list must have at least one row.
        return dragFrom(source, target.list(), rowPixel(target, 0), action);
    }
    std::uint16_t dragFrom(ClassBrowserPanel& source, EntityDiagramView& target, std::int32_t action)
    {
        return dragFrom(source, target.diagramCanvas(), pt(600, 400), action);
    }
    std::uint16_t dragFrom(ClassBrowserPanel& source, KitWindow& target, Point16 pixel, std::int32_t action)
    {
        // Keeps this value if the mouse events start no drag, so such a run is not taken for the
        // result of a drop.
        std::uint16_t result = 0xFFFF;
        // Stands in for the drag's own loop: it is called when the source starts the drag, drops
        // at the given point and returns the outcome, from which the source learns whether to give
        // up its classes. Other modal runs are answered with 0.
        KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
            if (modal.modalKind() != KitModalKind::drag)
                return 0;
            auto& drag = static_cast<KitDrag&>(modal);
            // Noted before the drop, so a test can check which pointers were offered even when the
            // target refuses.
            pointers = {drag.movePointer().style(), drag.copyPointer().style()};
            result = drag.dropOn(target, pixel, action);
            return result;
        });
        // The press falls on a row that is already selected, which leaves a selection of several
        // rows whole for the drag.
        const Point16 at = rowPixel(source, source.list().selectedRow(0));
        source.list().onMouseDown(MouseInput(at, MouseInput::leftButton, 0));
        // Ten pixels down is beyond the drag distance. The drop runs inside these mouse calls, so
        // the result is set by the time they return.
        source.list().onMouseMove(MouseInput(pt(at.getX(), at.getY() + 10), MouseInput::leftButton, 0, 1, 2));
        source.list().onMouseUp(MouseInput(at, MouseInput::leftButton, 0));
        return result;
    }
    static std::vector<std::string> names(ViewDefinition* definition)
    {
        std::vector<std::string> list;
        // advance() hands out the current class and steps on, which is why the loop has no step of
        // its own.
        for (ItemListIter it(definition->classList()); it.valid();)
            list.emplace_back(static_cast<ModelClass*>(it.advance())->fullName().chars());
        // Sorted, so the comparison does not depend on the order in which drops added the classes.
        std::sort(list.begin(), list.end());
        return list;
    }

    EntityViewScene scene;
    ModelClass* alpha = nullptr;
    ModelClass* beta = nullptr;
    ModelClass* gamma = nullptr;
    ModelClass* delta = nullptr;
    ViewDefinition* here = nullptr;
    ViewDefinition* there = nullptr;
    // Styles of the last drag's pointers: the move pointer first, then the copy pointer.
    std::pair<int, int> pointers;
};

TEST_F(PanelDragTest, MovingTwoClassesToAnotherViewsPanelTakesThemOutOfThisOne)
{
    ClassBrowserPanel& source = *open(here).browserPanel();
    ClassBrowserPanel& target = *open(there).browserPanel();
    ASSERT_EQ(rowTexts(source), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    clickRow(source, 0);
    clickRow(source, 1, KeyCodeScheme::ctrl);
    EXPECT_EQ(dragFrom(source, target, KitDropAction::move), KitDrag::moved);
    // Two classes travel, so both pointers are the ones for several; a single class gets the "One"
    // pair.
    EXPECT_EQ(pointers, std::make_pair(int(KitPointer::dragMoveSeveral), int(KitPointer::dragCopySeveral)));
    EXPECT_EQ(names(there), (std::vector<std::string>{"Alpha", "Beta", "Delta"}));
    EXPECT_EQ(names(here), std::vector<std::string>{"Gamma"});
    EXPECT_EQ(alpha->placementIn(here), nullptr);
    EXPECT_NE(alpha->placementIn(there), nullptr);
    // Both views lay themselves out again, and their panels follow.
    for (ItemListIter it(scene.document->windows()); it.valid();) {
        // The cast holds because the test opened nothing but entity views on this document.
        auto* view = static_cast<EntityDiagramView*>(it.advance());
        view->diagramCanvas().update();
    }
    // Compared after the update above, because the panels refill when their views are laid out
    // again.
    EXPECT_EQ(rowTexts(source), std::vector<std::string>{"Gamma"});
    EXPECT_EQ(rowTexts(target), (std::vector<std::string>{"Alpha", "Beta", "Delta"}));
}

TEST_F(PanelDragTest, ACopyAddsThereAndKeepsHere)
{
    ClassBrowserPanel& source = *open(here).browserPanel();
    ClassBrowserPanel& target = *open(there).browserPanel();
    // Row 2 is Gamma.
    clickRow(source, 2);
    EXPECT_EQ(dragFrom(source, target, KitDropAction::copy), KitDrag::copied);
    EXPECT_EQ(pointers, std::make_pair(int(KitPointer::dragMoveOne), int(KitPointer::dragCopyOne)));
    EXPECT_EQ(names(there), (std::vector<std::string>{"Delta", "Gamma"}));
    EXPECT_EQ(names(here), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
}

TEST_F(PanelDragTest, MovingClassesOntoTheirOwnDefinitionLosesNone)
{
    EntityDiagramView& view = open(here);
    ClassBrowserPanel& source = *view.browserPanel();
    // A second view on the same definition: another panel, but the same list of classes behind it.
    ClassBrowserPanel& twin = *open(here).browserPanel();
    clickRow(source, 0);
    for (ClassBrowserPanel* target : {&source, &twin}) {
        // Alpha is already in the target's definition, so nothing comes in and the drop reports
        // none. Had it reported a move, the source would take Alpha out of the very definition
        // that was to receive it, and the class would be gone from both panels.
        EXPECT_EQ(dragFrom(source, *target, KitDropAction::move), KitDrag::none);
        EXPECT_EQ(names(here), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
        EXPECT_NE(alpha->placementIn(here), nullptr);
    }
}

TEST_F(PanelDragTest, MovingClassesOntoADiagramFollowsTheSameRule)
{
    EntityDiagramView& own = open(here);
    EntityDiagramView& other = open(there);
    ClassBrowserPanel& source = *own.browserPanel();
    clickRow(source, 0);
    EXPECT_EQ(dragFrom(source, own, KitDropAction::move), KitDrag::none);
    EXPECT_EQ(names(here), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    // Alpha's row is still selected, as the refused move changed nothing, so the same drag can be
    // repeated on the other view.
    EXPECT_EQ(dragFrom(source, other, KitDropAction::move), KitDrag::moved);
    EXPECT_EQ(names(here), (std::vector<std::string>{"Beta", "Gamma"}));
    EXPECT_EQ(names(there), (std::vector<std::string>{"Alpha", "Delta"}));
}

TEST_F(PanelDragTest, AWholeDocumentPanelOffersCopiesAndTakesNoClassNames)
{
    EntityDiagramView& whole = open(nullptr);
    ClassBrowserPanel& source = *whole.browserPanel();
    ClassBrowserPanel& target = *open(there).browserPanel();
    clickRow(source, 0);
    EXPECT_EQ(dragFrom(source, target, KitDropAction::move), KitDrag::moved);
    // The drop asks for a move and is reported as one, but the pointer for moving is the copy
    // pointer as well: a whole document has no definition that could lose the class.
    EXPECT_EQ(pointers, std::make_pair(int(KitPointer::dragCopyOne), int(KitPointer::dragCopyOne)));
    EXPECT_EQ(names(there), (std::vector<std::string>{"Alpha", "Delta"}));
    // Nothing to take it out of; and the whole document's panel refuses class names.
    EXPECT_EQ(rowTexts(source).size(), 4u);
    target.list().deselectAll();
    clickRow(target, 1);
    // The same pair the other way round. Without a definition there is nothing to add a class to,
    // so even a copy ends as none.
    EXPECT_EQ(dragFrom(target, source, KitDropAction::copy), KitDrag::none);
}

TEST_F(PanelDragTest, DroppedViewNamesAndDamagedNameListsAreRead)
{
    EntityDiagramView& view = open(here);
    ClassBrowserPanel& panel = *view.browserPanel();
    // Drops data written by hand from the view's canvas onto the panel.
    auto dropBytes = [&](int format, const std::function<void(MemoryArchive&)>& write) {
        // The data is written in full before it becomes the drag data, under the id of the given
        // format: 5 carries class names, 6 a view name.
        MemoryArchive archive;
        archive.beginWrite();
        write(archive);
        // Removes what an earlier drop left behind, so the panel can find nothing but the format
        // set next.
        KitDrag::clearData();
        EXPECT_TRUE(archive.setDragData(TransferFormat::id(format)));
        KitScopedModalRunner runner([&](KitModal& modal) -> std::uint16_t {
            return modal.modalKind() == KitModalKind::drag
                       ? static_cast<KitDrag&>(modal).dropOn(panel.list(), pt(5, 5), KitDropAction::copy)
                       : 0;
        });
        // Starts the drag directly, without mouse events. The runner answers it with the drop on
        // the panel, and that outcome is what start returns.
        return KitDrag::start(view.diagramCanvas(), KitPointer(), KitPointer(), KitDrag::everyAction);
    };
    // The count is written ahead of the names and may disagree with them: 40 with one name must
    // end where the data ends, and -3 reads none, so Delta stays out. The cases share the
    // definition: the fourth adds Delta, and the fifth therefore finds both its names listed.
    struct Case {
        const char* what;
        std::vector<std::string> written;
        std::int32_t count;
        std::uint16_t result;
        std::vector<std::string> listed;
    } cases[] = {
        // Nothing came in, so nothing was taken.
        {"an unknown name", {"Nowhere"}, 1, KitDrag::none, {"Alpha", "Beta", "Gamma"}},
        {"a count beyond the names", {"Nowhere"}, 40, KitDrag::none, {"Alpha", "Beta", "Gamma"}},
        {"a negative count", {"Delta"}, -3, KitDrag::none, {"Alpha", "Beta", "Gamma"}},
        {"an unknown and a known name", {"Nowhere", "Delta"}, 2, KitDrag::copied, {"Alpha", "Beta", "Delta", "Gamma"}},
        {"names listed already", {"Delta", "Alpha"}, 2, KitDrag::none, {"Alpha", "Beta", "Delta", "Gamma"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Writes the layout the panel reads: the count, then the names one after another.
        const std::uint16_t result = dropBytes(5, [&](MemoryArchive& archive) {
            archive.writeInt(c.count);
            for (const std::string& name : c.written)
                archive.writeChars(name.c_str());
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(names(here), c.listed);
    }
    // A view name makes the view show that definition.
    EXPECT_EQ(dropBytes(6, [](MemoryArchive& archive) { archive.writeChars("There"); }), KitDrag::copied);
    EXPECT_EQ(view.viewDefinition(), there);
    EXPECT_TRUE(view.isViewApplied());
    // An unknown view name changes nothing.
    EXPECT_EQ(dropBytes(6, [](MemoryArchive& archive) { archive.writeChars("Elsewhere"); }), KitDrag::copied);
    // Unlike class names that bring nothing in, an unknown view name is still reported as copied,
    // while the shown definition stays.
    EXPECT_EQ(view.viewDefinition(), there);
}

}  // namespace
}  // namespace modelyard
