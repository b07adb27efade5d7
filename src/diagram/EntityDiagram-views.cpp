// The view-definition commands of the entity diagram: related classes brought in on
// rings of free cells, and marked classes taken out.

#include "diagram/DiagramNode.h"
#include "diagram/DiagramView.h"
#include "diagram/EntityDiagram.h"
#include "document/ModelDocument.h"
#include "model/ModelClass.h"
#include "model/Relation.h"
#include "model/ViewDefinition.h"

#include <algorithm>
#include <vector>

namespace modelyard {

Point16 EntityDiagram::placementPoint(ModelClass* modelClass, ViewDefinition* definition)
{
    ViewPlacement* placement = modelClass ? modelClass->placementIn(definition) : nullptr;
    return placement ? Point16(std::int16_t(placement->x), std::int16_t(placement->y)) : Point16(0, 0);
}

void EntityDiagram::setPlacementPoint(ModelClass* modelClass, ViewDefinition* definition, Point16 point)
{
    if (ViewPlacement* placement = modelClass ? modelClass->placementIn(definition) : nullptr) {
        placement->x = point.getX();
        placement->y = point.getY();
    }
}

bool EntityDiagram::isCellFree(ViewDefinition* definition, Point16 point)
{
    if (!definition)
        return true;
    const int w = cellWidth();
    const int h = cellHeight();
    const Rect16 cell(std::int16_t(point.getX() - w / 2), std::int16_t(point.getY() - h / 2),
                      std::int16_t(point.getX() + w / 2), std::int16_t(point.getY() + h / 2));
    for (ItemListIter it(definition->classList()); it.valid();) {
        ViewPlacement* placement = static_cast<ModelClass*>(it.advance())->placementIn(definition);
        if (!placement)
            continue;
        const Rect16 box = Rect16::fromPosSize(Point16(std::int16_t(placement->x), std::int16_t(placement->y)),
                                               Size16(std::int16_t(w), std::int16_t(h)));
        if (cell.intersects(box))
            return false;
    }
    return true;
}

void EntityDiagram::addRelatedClasses(ModelClass* modelClass)
{
    DiagramView* view = ownerView();
    ViewDefinition* definition = view ? view->currentViewDefinition() : nullptr;
    auto* document = dynamic_cast<ModelDocument*>(view ? view->document() : nullptr);
    if (!modelClass || !definition || !document)
        return;
    std::vector<ModelClass*> candidates;
    for (ItemListIter it(document->relations()); it.valid();) {
        auto* relation = static_cast<Relation*>(it.advance());
        ModelClass* other = relation->firstClass() == modelClass    ? relation->secondClass()
                            : relation->secondClass() == modelClass ? relation->firstClass()
                                                                    : nullptr;
        if (other && !definition->containsClass(other) &&
            std::find(candidates.begin(), candidates.end(), other) == candidates.end())
            candidates.push_back(other);
    }
    const Point16 s = placementPoint(modelClass, definition);
    const int w = cellWidth();
    const int h = cellHeight();
    int r = 2;
    int i = 0;
    auto position = [&]() {
        int x = 0;
        int y = 0;
        if (i < 2 * r) {
            x = s.getX() + r * w;
            y = s.getY() - r * h + i * h;
        } else if (i < 4 * r) {
            x = s.getX() + r * w - (i - 2 * r) * w;
            y = s.getY() + r * h;
        } else if (i < 6 * r) {
            x = s.getX() - r * w;
            y = s.getY() + r * h - (i - 4 * r) * h;
        } else {
            x = s.getX() - r * w + (i - 6 * r) * w;
            y = s.getY() - r * h;
        }
        return Point16(std::int16_t(x), std::int16_t(y));
    };
    auto advance = [&]() {
        if (++i == 8 * r) {
            ++r;
            i = 0;
        }
    };
    for (ModelClass* candidate : candidates) {
        // The rings grow until a cell is free; far out, 16-bit places would wrap.
        while (!isCellFree(definition, position()) && r < 2000)
            advance();
        const Point16 place = position();
        advance();
        definition->addClass(candidate, true);
        setPlacementPoint(candidate, definition, place);
        classesToSelect().append(candidate);
    }
}

void EntityDiagram::addRelatedClassesOfMarked()
{
    std::vector<ModelClass*> marked;
    for (ItemListIter it(nodes()); it.valid();) {
        auto* node = static_cast<GraphNode*>(it.advance());
        if (node->kind() == GraphItemKind::box && node->isMarked() && node->modelObject()) {
            node->setMarkValue(0);
            marked.push_back(static_cast<ModelClass*>(node->modelObject()));
        }
    }
    for (ModelClass* modelClass : marked)
        addRelatedClasses(modelClass);
}

void EntityDiagram::removeMarkedClassesFromView()
{
    DiagramView* view = ownerView();
    ViewDefinition* definition = view ? view->currentViewDefinition() : nullptr;
    if (!definition)
        return;
    for (ItemListIter it(nodes()); it.valid();) {
        auto* node = static_cast<GraphNode*>(it.advance());
        if (node->kind() == GraphItemKind::box && node->isMarked() && node->modelObject())
            definition->removeClass(static_cast<ModelClass*>(node->modelObject()));
    }
}

}  // namespace modelyard
