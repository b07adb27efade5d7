// What the entity view lays out again before a paint: nothing when nothing changed,
// the whole diagram after a change notice, so that every model change shows; and a
// placement at the end of the 16-bit range read from a model file and drawn.

#include "EntityViewScene.h"
#include "kit/KitInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace modelyard {
namespace {

struct Pair {
    explicit Pair(EntityViewScene& scene)
    {
        alpha = addPlacedClass(*scene.document, "Alpha", 40, 40);
        beta = addPlacedClass(*scene.document, "Beta", 300, 40);
        gamma = addPlacedClass(*scene.document, "Gamma", 40, 300);
        addRelation(*scene.document, alpha, beta);
    }
    ModelClass* alpha;
    ModelClass* beta;
    ModelClass* gamma;
};

std::int32_t connectorsOf(EntityDiagram& diagram, ModelClass* first, ModelClass* second)
{
    std::int32_t count = 0;
    for (ItemListIter it(diagram.edges()); it.valid();) {
        auto* relation = static_cast<Relation*>(static_cast<GraphEdge*>(it.advance())->modelObject());
        count += relation->firstClass() == first && relation->secondClass() == second;
    }
    return count;
}

TEST(EntityViewRefreshTest, APaintWithNothingChangedRebuildsNothing)
{
    EntityViewScene scene;
    Pair pair(scene);
    EntityDiagramView& view = scene.open();
    const std::int64_t rebuilds = view.diagram().rebuildCount();
    for (int i = 0; i < 3; ++i)
        scene.paint();
    view.setZoom(50);
    scene.paint();
    view.setZoom(100);
    scene.paint();
    EXPECT_EQ(view.diagram().rebuildCount(), rebuilds);
}

// Each change reaches the view as the document's notice; the next paint lays the
// diagram out once and shows it.
TEST(EntityViewRefreshTest, EveryChangeFromTheModelShowsAtTheNextPaint)
{
    struct Case {
        const char* name;
        std::function<void(EntityViewScene&, Pair&)> change;
        std::function<void(EntityViewScene&, Pair&)> check;
    } cases[] = {
        {"class renamed to a longer name: the cells widen to it",
         [](EntityViewScene& s, Pair& p) {
             p.gamma->setName("GammaWithAMuchLongerName");
             s.document->notifyClassChanged(p.gamma, false);
         },
         [](EntityViewScene& s, Pair& p) {
             const Size16 name =
                 s.view->canvasDevice().textSize(KitString("GammaWithAMuchLongerName"));
             EXPECT_EQ(s.box(p.alpha)->width(), name.getWidth() + 12);
         }},
        {"relation added: its connector is made",
         [](EntityViewScene& s, Pair& p) {
             addRelation(*s.document, p.beta, p.gamma);
             s.document->updateViews(0, p.beta, p.gamma);
         },
         [](EntityViewScene& s, Pair& p) { EXPECT_GT(connectorsOf(s.view->diagram(), p.beta, p.gamma), 0); }},
        {"class placed elsewhere: its box moves",
         [](EntityViewScene& s, Pair& p) {
             p.gamma->placementIn(nullptr)->x = 500;
             p.gamma->placementIn(nullptr)->y = 400;
             s.document->notifyClassChanged(p.gamma, false);
         },
         [](EntityViewScene& s, Pair& p) { EXPECT_EQ(s.box(p.gamma)->bounds().topLeft(), pt(500, 400)); }},
        {"name font grown: the cells are measured in it",
         [](EntityViewScene& s, Pair&) {
             KitFont font = s.view->nameFont();
             font.setSize(Size16(0, std::int16_t(font.size().getHeight() * 2)));
             s.view->setNameFont(font);
             s.document->updateViews(0, nullptr, nullptr);
         },
         [](EntityViewScene& s, Pair& p) {
             KitOutputDevice& canvas = s.view->canvasDevice();
             canvas.setFont(s.view->nameFont());
             int widest = 0;
             for (const char* name : {"Alpha", "Beta", "Gamma"})
                 widest = std::max<int>(widest, canvas.textSize(KitString(name)).getWidth());
             EXPECT_EQ(s.box(p.alpha)->width(), widest + 12);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntityViewScene scene;
        Pair pair(scene);
        EntityDiagramView& view = scene.open();
        const std::int64_t rebuilds = view.diagram().rebuildCount();
        c.change(scene, pair);
        scene.paint();
        scene.paint();
        EXPECT_EQ(view.diagram().rebuildCount(), rebuilds + 1);
        c.check(scene, pair);
    }
}

// A paint visits only what may reach the visible area, yet a label the user moved
// far from its connector is painted, and found under the pointer, where it stands;
// labels grown by a new label font or shown again follow at the next repaint.
TEST(EntityViewRefreshTest, ALabelFarFromItsConnectorIsPaintedWhereItStands)
{
    EntityViewScene scene;
    ModelClass* east = addPlacedClass(*scene.document, "East", 2000, 40);
    ModelClass* farEast = addPlacedClass(*scene.document, "FarEast", 2400, 40);
    Relation* relation = addRelation(*scene.document, east, farEast);
    relation->setName("named");
    RelationAttachment* route = relation->attachmentFor(nullptr, true);
    route->bendPoints().append(new RelationLinkPair(2300, 55));
    route->decorations().append(new RelationDecorationPoint(0, pt(-1800, 300)));
    EntityDiagramView& view = scene.open();
    ASSERT_FALSE(view.visibleDiagramRect().intersects(scene.box(east)->bounds()));

    auto labelOf = [&]() -> DecorationItem* {
        for (ItemListIter it(view.diagram().decorations()); it.valid();) {
            auto* item = static_cast<DecorationItem*>(it.advance());
            if (item->modelObject() == relation)
                return item;
        }
        return nullptr;
    };
    DecorationItem* label = labelOf();
    ASSERT_NE(label, nullptr);
    const Rect16 placed = label->bounds();
    EXPECT_TRUE(view.visibleDiagramRect().intersects(placed));
    const Point16 middle = pt((placed.getLeft() + placed.getRight()) / 2, (placed.getTop() + placed.getBottom()) / 2);
    EXPECT_EQ(view.diagram().decorationAt(middle), label);

    const KitFont original = view.labelFont();
    KitFont font = original;
    font.setSize(Size16(0, 30));
    view.setLabelFont(font);
    view.refresh(1);
    scene.paint();
    EXPECT_GT(labelOf()->bounds().getWidth(), placed.getWidth());

    view.diagram().setShowLabels(false);
    view.refresh(1);
    scene.paint();
    view.diagram().setShowLabels(true);
    view.setLabelFont(original);
    view.refresh(1);
    scene.paint();
    EXPECT_EQ(labelOf()->bounds().getWidth(), placed.getWidth());
}

// A model file keeps placements in 16 bits and may hold one at the far end: read
// back, the box is drawn inside the range with its sides in order, and a drag
// further out keeps it there.
TEST(EntityViewRefreshTest, APlacementAtTheEndOfTheRangeIsReadAndDrawnInsideIt)
{
    EntityViewScene scene;
    ModelClass* near = addPlacedClass(*scene.document, "Near", 40, 40);
    ModelClass* far = addPlacedClass(*scene.document, "Far", 32767, 32767);
    addRelation(*scene.document, near, far);
    ProjectDocument& copy = scene.reloaded();
    ModelClass* read = copy.findClass("Far");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(EntityViewScene::placement(read), pt(32767, 32767));

    scene.document = std::move(scene.copy);
    EntityDiagramView& view = scene.open();
    DiagramNode* box = scene.box(read);
    ASSERT_NE(box, nullptr);
    EXPECT_LT(box->left(), box->right());
    EXPECT_LT(box->top(), box->bottom());
    EXPECT_EQ(box->right(), 32767);
    EXPECT_EQ(box->bottom(), 32767);
    EXPECT_EQ(EntityViewScene::placement(read), pt(box->left(), box->top()));
    const Rect16& extent = view.extent();
    EXPECT_LT(extent.getLeft(), extent.getRight());
    EXPECT_LT(extent.getTop(), extent.getBottom());

    // Shown and dragged further toward the end of the range.
    ASSERT_TRUE(view.scrollToObject(read));
    scene.paint();
    const Point16 from = scene.centre(read);
    scene.drag(MouseInput::rightButton, KeyCodeScheme::ctrl, from, pt(from.getX() + 30, from.getY() + 30));
    scene.paint();
    box = scene.box(read);
    ASSERT_NE(box, nullptr);
    EXPECT_LT(box->left(), box->right());
    EXPECT_LT(box->top(), box->bottom());
    EXPECT_LE(box->right(), 32767);
    EXPECT_LE(box->bottom(), 32767);
    const Point16 stored = EntityViewScene::placement(read);
    EXPECT_LE(stored.getX() + box->width(), 32767);
    EXPECT_LE(stored.getY() + box->height(), 32767);
}

}  // namespace
}  // namespace modelyard
