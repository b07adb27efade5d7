/*
 * Rewrites a relation's stored attachment from a hand-routed connector: both lists are emptied,
 * then refilled junction by junction, and the flag is cleared last.
 */
#include "diagram/ConnectorRoute.h"

#include "diagram/GraphItem.h"
#include "model/Relation.h"

namespace modelyard {

void rebuildAttachment(RelationAttachment& attachment, const ConnectorRoute& route)
{
    ItemList& bends = attachment.bendPoints();
    ItemList& decorations = attachment.decorations();
    bends.deleteAll();
    decorations.deleteAll();
    const auto junctions = std::int32_t(route.junctions.size());
    for (std::int32_t k = 0; k < junctions; ++k) {
        const GraphItem* junction = route.junctions[std::size_t(k)];
        bends.append(new RelationLinkPair(junction->centreX(), junction->centreY()));
        for (const ConnectorRoute::Label& label : route.labels) {
            if (label.followsJunction == k)
                decorations.append(new RelationDecorationPoint(k, label.position));
        }
    }
    // A label whose index fits no junction, -1 included, goes after the others with the junction
    // count as its number: with 2 junctions, both -1 and 5 are stored as 2.
    for (const ConnectorRoute::Label& label : route.labels) {
        if (label.followsJunction < 0 || label.followsJunction >= junctions)
            decorations.append(new RelationDecorationPoint(junctions, label.position));
    }
    attachment.setFlag(false);
}

}  // namespace modelyard
