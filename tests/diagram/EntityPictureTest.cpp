/*
 * Builds a grid of thirty placed classes joined by forty relations, lets the entity diagram lay
 * them out and checks the picture in two ways. One test looks at the geometry, end markers and
 * labels of the rebuilt graph and writes it as a PNG and an SVG; the other compares a whole
 * drawing, pixel by pixel, with one pieced together from clipped tiles. The scene must be complete
 * before the rebuild, which makes the boxes, edges and labels from it. Marks and label offsets are
 * set on those items afterwards, before drawing.
 */
#include "EntityScene.h"
#include "diagram/DiagramNode.h"
#include "diagram/DiagramView.h"
#include "diagram/EntityDiagram.h"
#include "model/DiagramAnnotation.h"
#include "document/ProjectDocument.h"
#include "kit/KitBitmapPixels.h"
#include "kit/KitImageDevice.h"
#include "kit/KitPictureDevice.h"
#include "kit/KitRecordingDevice.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"
#include "model/Relation.h"
#include "model/ViewDefinition.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace modelyard {
namespace {

constexpr int columns = 6;
constexpr int rows = 5;
constexpr int pitchX = 260;
constexpr int pitchY = 200;

class EntityPictureTest : public ::testing::Test {
protected:
    EntityPictureTest()
    {
        view.setDocument(&document);
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                // Numbered row by row, in the order at() relies on: Entity8 is column 2 of row 1,
                // so its box starts at 40 + 2 * 260 = 560 across and 80 + 200 = 280 down.
                const std::string name = "Entity" + std::to_string(row * columns + column);
                grid.push_back(addPlacedClass(document, name.c_str(), 40 + column * pitchX, 80 + row * pitchY));
            }
    }
    ModelClass* at(int column, int row) { return grid[std::size_t(row * columns + column)]; }
    // A relation implemented by a member of the first class: its multiplicity and
    // whether it is mandatory choose the first end marker.
    Relation* relate(ModelClass* first, ModelClass* second, RelationKind kind, const char* multiplicity,
                     bool mandatory)
    {
        Relation* relation = nullptr;
        if (kind == RelationKind::inheritance) {
            relation = new Relation(first, second, kind, nullptr);
        } else {
            auto* member = new ClassMember(first);
            member->setMultiplicity(multiplicity);
            member->setLength(mandatory ? 1 : 0);
            relation = new Relation(first, second, kind, member);
        }
        document.appendRelation(relation);
        return relation;
    }

    // Forty relations of every kind and end marker between neighbours, two
    // self-loops and a two-way pair.
    std::vector<Relation*> relateForty()
    {
        struct Kind {
            RelationKind kind;
            const char* multiplicity;
            bool mandatory;
        } kinds[] = {
            {RelationKind::classMember, "1", true},      // bar
            {RelationKind::classMember, "*", true},      // crow's foot and bar
            {RelationKind::classReference, "1", false},  // bar and circle
            {RelationKind::classMember, "*", false},     // crow's foot and circle
            {RelationKind::inheritance, "", true},       // none
        };
        std::vector<Relation*> relations;
        // k runs on over both directions, so each kind turns up among the horizontal and among the
        // vertical neighbours. Rows 0 to 2 give ten relations each and row 3 stops after its
        // fourth horizontal one: 30 + 7 = 37, which the two self-loops and the pair bring to 40.
        int k = 0;
        // Neighbours along the rows and down the columns.
        for (int row = 0; row < rows && relations.size() < 37; ++row)
            for (int column = 0; column + 1 < columns && relations.size() < 37; ++column) {
                const Kind& kind = kinds[k++ % 5];
                relations.push_back(relate(at(column, row), at(column + 1, row), kind.kind, kind.multiplicity,
                                           kind.mandatory));
                if (row + 1 < rows && relations.size() < 37) {
                    const Kind& down = kinds[k++ % 5];
                    relations.push_back(relate(at(column, row + 1), at(column, row), down.kind, down.multiplicity,
                                               down.mandatory));
                }
            }
        // Two self-loops and a pair of two-way relations.
        relations.push_back(relate(at(5, 0), at(5, 0), RelationKind::classMember, "*", false));
        relations.push_back(relate(at(2, 4), at(2, 4), RelationKind::classReference, "1", true));
        Relation* there = relate(at(5, 2), at(5, 3), RelationKind::classMember, "*", true);
        // The way back is tied to the first relation by the two opposite links. It is neither
        // appended to the document here nor returned, so the pair counts as one of the forty.
        Relation* back = new Relation(at(5, 3), at(5, 2), RelationKind::classMember, nullptr);
        there->setOppositeRelation(back);
        back->setOppositeRelation(there);
        back->setOptionFlag(true);
        relations.push_back(there);
        return relations;
    }

    ProjectDocument document;
    DiagramView view;
    std::vector<ModelClass*> grid;
};

// Whether the axis-parallel segment runs through the inside of the rectangle.
bool crossesInside(Point16 s, Point16 e, const Rect16& r)
{
    // An axis-parallel segment is its own bounding box, so comparing ranges is exact and its
    // direction does not matter. The strict comparisons let a segment run along a side: with a
    // right side at 160, a vertical line at x = 160 does not cross, while one at 159 within the
    // box's height does.
    const int x0 = std::min(s.getX(), e.getX()), x1 = std::max(s.getX(), e.getX());
    const int y0 = std::min(s.getY(), e.getY()), y1 = std::max(s.getY(), e.getY());
    return x1 > r.getLeft() && x0 < r.getRight() && y1 > r.getTop() && y0 < r.getBottom();
}

TEST_F(EntityPictureTest, ThirtyEntitiesAndFortyRelations)
{
    const std::vector<Relation*> relations = relateForty();
    ASSERT_EQ(relations.size(), 40u);
    // A stored route with two bends in the gap between two rows.
    RelationAttachment* route = relations[1]->attachmentFor(nullptr, true);
    // The relation runs from Entity6, whose top is at 280, up to Entity0, whose cell ends near
    // 130. Bends at y = 250 lie in that gap, and 90 and 110 fall within the width of both boxes,
    // 40 to 160, so each piece of the route is straight.
    route->bendPoints().append(new RelationLinkPair(90, 250));
    route->bendPoints().append(new RelationLinkPair(110, 250));

    // A plain note above the first row and a selected one, framed, below the last.
    auto* title = new DiagramAnnotation(&document, nullptr);
    title->setBounds(Rect16(40, 6, 640, 70));
    title->setText("Thirty entities, forty relations:\r\nevery end marker, two self-loops and a two-way pair");
    title->setFont(KitFont(KitString("Sans"), Size16(0, 16)));
    document.annotations().append(title);
    auto* selected = new DiagramAnnotation(&document, nullptr);
    selected->setBounds(Rect16(700, 990, 1100, 1060));
    selected->setText("A selected annotation is framed.");
    document.annotations().append(selected);

    EntityDiagram diagram(&view);
    KitRecordingDevice measure;
    measure.setFont(view.nameFont());
    diagram.computeCellSizes(measure);
    // Set after the measuring, so that this fixed cell is the one the rebuild uses and the gaps
    // between the boxes do not depend on font metrics.
    diagram.setCellSize(120, 50);
    diagram.rebuild();
    // One pass and a route still valid mean that the stored bends were accepted; a refused route
    // costs a further pass.
    EXPECT_EQ(diagram.lastRebuildPasses(), 1);
    EXPECT_FALSE(route->isInvalid());

    std::set<int> codes;
    int checked = 0;
    for (ItemListIter it(diagram.edges()); it.valid();) {
        auto* edge = static_cast<GraphEdge*>(it.advance());
        auto* relation = static_cast<Relation*>(edge->modelObject());
        codes.insert(relation->firstEndMarker());
        codes.insert(relation->secondEndMarker());
        const Point16 s = diagram.edgeStart(*edge);
        const Point16 e = diagram.edgeEnd(*edge);
        EXPECT_TRUE(s.getX() == e.getX() || s.getY() == e.getY()) << "a slanted segment";
        const GraphNode* first = diagram.boxOfObject(relation->firstClass());
        const GraphNode* second = diagram.boxOfObject(relation->secondClass());
        for (ItemListIter n(diagram.nodes()); n.valid();) {
            auto* node = static_cast<GraphNode*>(n.advance());
            // Bends are nodes too and are skipped, as are the relation's own boxes, which its
            // connector has to touch.
            if (node->kind() != GraphItemKind::box || node == first || node == second)
                continue;
            EXPECT_FALSE(crossesInside(s, e, node->bounds()))
                << "segment " << s.getX() << "," << s.getY() << " to " << e.getX() << "," << e.getY()
                << " crosses the box at " << node->left() << "," << node->top();
            ++checked;
        }
    }
    // Thirty boxes less the two ends make 28 checks for an edge, 29 for one of a self-loop. A
    // single edge for each relation would already give 38 * 28 + 2 * 29 = 1122, so 1120 or less
    // means that connectors are missing.
    EXPECT_GT(checked, 40 * 28);
    EXPECT_EQ(codes, (std::set<int>{0, 1, 2, 3, 4}));
    // Every connector has its label.
    for (Relation* relation : relations)
        EXPECT_TRUE(diagram.decorationOfObject(relation)) << relation->firstClass()->qualifiedName().chars();

    // Lists count from one, so this is the third edge. Marks go on the items the rebuild made and
    // before both drawings; the second note gets its frame that way.
    static_cast<GraphEdge*>(diagram.edges().at(3))->setMarkValue(1);
    diagram.boxOfObject(at(1, 1))->setMarkValue(1);
    diagram.decorationOfObject(selected)->setMarkValue(1);
    const Rect16 extent = diagram.extentRef();
    // This gives 1640 by 1080, enough for the last row, which starts at 880, and for the note
    // below it, which ends at 1060.
    const Size16 size(std::int16_t(columns * pitchX + 80), std::int16_t(rows * pitchY + 80));
    ASSERT_GT(extent.getRight(), 0);
    const std::filesystem::path folder = screenshotFolder();
    std::filesystem::create_directories(folder);
    const std::filesystem::path png = folder / "entity-diagram.png";
    const std::filesystem::path svg = folder / "entity-diagram.svg";
    const Rect16 all(0, 0, size.getWidth(), size.getHeight());
    {
        KitImageDevice image(size);
        diagram.draw(image, false, all);
        ASSERT_TRUE(image.writePng(KitFileEntry(KitString(png.string().c_str()))));
    }
    {
        KitPictureDevice picture(KitFileEntry(KitString(svg.string().c_str())), size, KitString("Entities"));
        diagram.draw(picture, false, all);
        ASSERT_TRUE(picture.finish());
    }
    std::cout << "screenshot: " << png.string() << "\n";
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
    if (std::system("command -v xmllint > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xmllint is not installed";
    EXPECT_EQ(std::system(("xmllint --noout '" + svg.string() + "'").c_str()), 0);
}

// A paint of part of the diagram leaves out what lies wholly outside it. Painted
// tile by tile, each tile clipped to itself, the picture must come out as when
// drawn whole: no end marker, arrow or label that reaches into a tile from a
// connector outside it may be missed. Labels moved away from their segment test
// the labels' own reach; the bounds the hit tests use are taken either way.
TEST_F(EntityPictureTest, PaintedTileByTileTheDiagramIsAsDrawnWhole)
{
    const std::vector<Relation*> relations = relateForty();
    EntityDiagram diagram(&view);
    KitRecordingDevice measure;
    measure.setFont(view.nameFont());
    diagram.computeCellSizes(measure);
    diagram.setCellSize(120, 50);
    diagram.rebuild();
    // Counts the labels that hang on an edge, not the ones shifted. The test of edge() comes
    // first, so free decorations do not count, and labels 0, 3, 6 and so on are shifted. More than
    // ten labels therefore mean at least four shifted ones.
    int moved = 0;
    for (ItemListIter it(diagram.decorations()); it.valid();)
        if (auto* label = static_cast<DecorationItem*>(it.advance()); label->edge() && moved++ % 3 == 0)
            label->setOffset(label->offsetX() + 110, label->offsetY() + 90);
    static_cast<GraphEdge*>(diagram.edges().at(3))->setMarkValue(1);
    const Size16 size(std::int16_t(columns * pitchX + 80), std::int16_t(rows * pitchY + 80));
    const Rect16 all(0, 0, size.getWidth(), size.getHeight());
    KitImageDevice whole(size);
    diagram.draw(whole, false, all);
    std::vector<Rect16> bounds;
    for (ItemListIter it(diagram.edges()); it.valid();)
        bounds.push_back(static_cast<GraphEdge*>(it.advance())->bounds());
    for (ItemListIter it(diagram.decorations()); it.valid();)
        bounds.push_back(static_cast<DecorationItem*>(it.advance())->bounds());

    // Neither size divides the width of 1640, so the last column of tiles reaches past the image.
    // Tiles of 37 are also smaller than a box of 120 by 50 in both directions.
    for (const int tile : {37, 90}) {
        KitImageDevice tiled(size);
        for (int top = 0; top < size.getHeight(); top += tile)
            for (int left = 0; left < size.getWidth(); left += tile) {
                // The sides are inclusive, hence the - 1: with tiles of 37 the first covers 0 to
                // 36 and the next starts at 37, without gap or overlap.
                const Rect16 area(std::int16_t(left), std::int16_t(top), std::int16_t(left + tile - 1),
                                  std::int16_t(top + tile - 1));
                tiled.setClipRect(area);
                diagram.draw(tiled, false, area);
            }
        EXPECT_TRUE(kitSamePixels(tiled.bitmap(), whole.bitmap())) << "tiles of " << tile;
        std::vector<Rect16> after;
        for (ItemListIter it(diagram.edges()); it.valid();)
            after.push_back(static_cast<GraphEdge*>(it.advance())->bounds());
        for (ItemListIter it(diagram.decorations()); it.valid();)
            after.push_back(static_cast<DecorationItem*>(it.advance())->bounds());
        EXPECT_EQ(after, bounds) << "tiles of " << tile;
    }
    EXPECT_GT(moved, 10);
    EXPECT_EQ(relations.size(), 40u);
}

}  // namespace
}  // namespace modelyard
