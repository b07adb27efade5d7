// The view-definition commands of the entity diagram: related classes brought in on
// rings of free cells, marked classes taken out, and two relations joined into a pair.

#include "diagram/DiagramNode.h"
#include "diagram/DiagramView.h"
#include "diagram/EntityDiagram.h"
#include "diagram/EntityRelations.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "model/ClassMember.h"
#include "model/DocumentBase.h"
#include "model/ModelClass.h"
#include "model/Relation.h"
#include "model/ViewDefinition.h"
#include "ui/MessageBox.h"

#include <algorithm>
#include <vector>

namespace modelyard {

// (0, 0) stands both for a class placed at the origin and for a class that is null or has no
// placement in the definition, so a caller that must tell these apart has to ask placementIn
// itself.
Point16 EntityDiagram::placementPoint(ModelClass* modelClass, ViewDefinition* definition)
{
    ViewPlacement* placement = modelClass ? modelClass->placementIn(definition) : nullptr;
    return placement ? Point16(std::int16_t(placement->x), std::int16_t(placement->y)) : Point16(0, 0);
}

// Changes an existing placement and never makes one. For a class without a placement in the
// definition the call does nothing, which is why addRelatedClasses calls addClass first.
void EntityDiagram::setPlacementPoint(ModelClass* modelClass, ViewDefinition* definition, Point16 point)
{
    if (ViewPlacement* placement = modelClass ? modelClass->placementIn(definition) : nullptr) {
        placement->x = point.getX();
        placement->y = point.getY();
    }
}

bool EntityDiagram::isCellFree(ViewDefinition* definition, Point16 point)
{
    // Without a definition there are no placements to meet, so every cell counts as free.
    if (!definition)
        return true;
    const int w = cellWidth();
    const int h = cellHeight();
    const Rect16 cell(std::int16_t(point.getX() - w / 2), std::int16_t(point.getY() - h / 2),
                      std::int16_t(point.getX() + w / 2), std::int16_t(point.getY() + h / 2));
    // Each placement is read as the top-left corner of a box of the current cell size. The boxes
    // on screen are not consulted, so a class added a moment ago already blocks its cell before
    // any rebuild has made its box.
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

// Works in two stages: the classes at the other ends of the relations are gathered first, then
// each gets a place on the rings around modelClass. A missing class, definition or document of
// relations ends the call with nothing changed.
void EntityDiagram::addRelatedClasses(ModelClass* modelClass)
{
    DiagramView* view = ownerView();
    ViewDefinition* definition = view ? view->currentViewDefinition() : nullptr;
    auto* document = dynamic_cast<EntityRelations*>(view ? view->document() : nullptr);
    if (!modelClass || !definition || !document)
        return;
    std::vector<ModelClass*> candidates;
    for (ItemListIter it(document->relations()); it.valid();) {
        auto* relation = static_cast<Relation*>(it.advance());
        // The class at the far end, whichever way the relation points, or null when it does not
        // touch modelClass. A relation of the class with itself gives modelClass, which
        // containsClass filters out once the definition lists it.
        ModelClass* other = relation->firstClass() == modelClass    ? relation->secondClass()
                            : relation->secondClass() == modelClass ? relation->firstClass()
                                                                    : nullptr;
        // Two relations may lead to the same class. The search through the candidates keeps it
        // from being placed twice, since it joins the definition only later.
        if (other && !definition->containsClass(other) &&
            std::find(candidates.begin(), candidates.end(), other) == candidates.end())
            candidates.push_back(other);
    }
    const Point16 s = placementPoint(modelClass, definition);
    const int w = cellWidth();
    const int h = cellHeight();
    // r is the ring and i the cell on it. Both live outside the loop over the candidates, so each
    // search goes on where the last one ended instead of testing the inner cells again.
    int r = 2;
    int i = 0;
    // Walks a ring from its top right corner: down the right side, left along the bottom, up the
    // left side and right along the top, 2 * r cells each. With s = (500, 300), w = 100, h = 40
    // and r = 2, i = 0 gives (700, 220), i = 4 gives (700, 380), i = 8 gives (300, 380) and i = 12
    // gives (300, 220).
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
        return boxPlaceInRange(x, y);
    };
    auto advance = [&]() {
        // Four sides of 2 * r cells make 8 * r: ring 2 has 16 cells, so after i = 15 the walk goes
        // on at cell 0 of ring 3.
        if (++i == 8 * r) {
            ++r;
            i = 0;
        }
    };
    for (ModelClass* candidate : candidates) {
        // The rings grow until a cell is free; far out, the places stay at the range's edge.
        while (!isCellFree(definition, position()) && r < 2000)
            advance();
        // The place is taken before advance moves r and i on, because position reads both. If the
        // search ended at ring 2000, this cell is used even when it is not free.
        const Point16 place = position();
        advance();
        // The class must join the definition before its point is set, as setPlacementPoint writes
        // only to a placement that exists.
        definition->addClass(candidate, true);
        setPlacementPoint(candidate, definition, place);
        classesToSelect().append(candidate);
    }
}

// Marks are carried over into a rebuild, so the starting boxes are unmarked here and the selection
// can pass to the classes that were added.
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
    // A class brought in for an earlier marked class is in the definition by now, so a later one
    // related to it does not place it again.
    for (ModelClass* modelClass : marked)
        addRelatedClasses(modelClass);
}

void EntityDiagram::removeMarkedClassesFromView()
{
    DiagramView* view = ownerView();
    ViewDefinition* definition = view ? view->currentViewDefinition() : nullptr;
    if (!definition)
        return;
    // Only the definition is told. This method deletes no box and starts no rebuild itself, and
    // junctions are passed over by their kind.
    for (ItemListIter it(nodes()); it.valid();) {
        auto* node = static_cast<GraphNode*>(it.advance());
        if (node->kind() == GraphItemKind::box && node->isMarked() && node->modelObject())
            definition->removeClass(static_cast<ModelClass*>(node->modelObject()));
    }
}

namespace {

// Each reason for a refusal has a catalog text and a help id. joinRelations passes them in pairs,
// so a new reason needs both.
constexpr std::int32_t textJoinInheritance = 1205;
constexpr std::int32_t textJoinTwoWayAlready = 1206;
constexpr std::int32_t textJoinNotOpposite = 1221;
constexpr std::int32_t helpJoinInheritance = 3105;
constexpr std::int32_t helpJoinTwoWayAlready = 3106;
constexpr std::int32_t helpJoinNotOpposite = 3107;

// Returns false in every case, which lets joinRelations show the box and refuse in one statement.
bool refuseJoin(std::int32_t text, std::int32_t help)
{
    ErrorBox box(KitApplication::instance()->mainWindow(), 16, StringCatalog::kitText(text));
    box.setHelpId(help);
    box.execute();
    return false;
}

}  // namespace

bool EntityDiagram::joinRelations(DiagramView& /*view*/, GraphEdge& first, GraphEdge& second, DocumentBase& document)
{
    auto* r1 = static_cast<Relation*>(first.modelObject());
    auto* r2 = static_cast<Relation*>(second.modelObject());
    // Segments of one connector can carry the same relation, so dropping a connector on itself
    // ends here. This refusal, like the one for an edge without a relation, shows no message.
    if (!r1 || !r2 || r1 == r2)
        return false;
    if (r1->kind() == RelationKind::inheritance || r2->kind() == RelationKind::inheritance)
        return refuseJoin(textJoinInheritance, helpJoinInheritance);
    if (r1->oppositeRelation() || r2->oppositeRelation())
        return refuseJoin(textJoinTwoWayAlready, helpJoinTwoWayAlready);
    // Each relation must start where the other ends. A to B with B to A passes; A to B with
    // another A to B is refused.
    if (r1->firstClass() != r2->secondClass() || r2->firstClass() != r1->secondClass())
        return refuseJoin(textJoinNotOpposite, helpJoinNotOpposite);
    pairRelations(r1, r2, document);
    return true;
}

// Links the two relations and their members both ways, picks the primary and takes the secondary
// out of the document's list. It repeats none of the checks of joinRelations, so a direct caller
// must have made them.
void EntityDiagram::pairRelations(Relation* first, Relation* second, DocumentBase& document)
{
    ClassMember* firstMember = first->linkedMember();
    ClassMember* secondMember = second->linkedMember();
    // A relation without a linked member counts as not default, the same as one whose member has
    // another multiplicity.
    const bool firstDefault = firstMember && firstMember->isDefaultMultiplicity();
    const bool secondDefault = secondMember && secondMember->isDefaultMultiplicity();
    first->setOppositeRelation(second);
    first->setOptionFlag(false);
    if (firstMember)
        firstMember->setPartnerMember(secondMember);
    second->setOptionFlag(true);
    second->setOppositeRelation(first);
    if (secondMember)
        secondMember->setPartnerMember(firstMember);
    // With one default end, the primary is the relation whose member has another
    // multiplicity.
    Relation* primary = first;
    Relation* secondary = second;
    // The option flag ends up set on the secondary and clear on the primary, so both flags are
    // turned over together with the swap. With both ends default, or neither, first stays the
    // primary.
    if (firstDefault && !secondDefault) {
        first->setOptionFlag(true);
        second->setOptionFlag(false);
        std::swap(primary, secondary);
    }
    // The mode is the number of default ends, 0 to 2. If first is default and second is not,
    // second becomes the primary with mode 1.
    primary->setPairMode(int(firstDefault) + int(secondDefault));
    auto* layer = dynamic_cast<EntityRelations*>(&document);
    // The secondary is detached, not deleted: the primary still refers to it as its opposite.
    if (layer && layer->relations().find(secondary))
        layer->relations().detachCurrent();
    document.setModified(true);
    document.updateViews(0, primary->firstClass(), primary->secondClass());
}

}  // namespace modelyard
