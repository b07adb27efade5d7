#pragma once
// A connector as the user routed it by hand: its bend points and its labels.

#include "kit/Rect16.h"

#include <cstdint>
#include <vector>

namespace modelyard {

class GraphItem;
class RelationAttachment;

// The junction nodes of the connector in order from its first end, and the labels
// along it. A label follows the junction at its index, or none (-1) when it lies on
// the last segment.
struct ConnectorRoute {
    struct Label {
        std::int32_t followsJunction = -1;
        Point16 position;
    };

    std::vector<const GraphItem*> junctions;
    std::vector<Label> labels;
};

// The attachment takes the junction centres and the labels of the route, and is
// valid again.
void rebuildAttachment(RelationAttachment& attachment, const ConnectorRoute& route);

}  // namespace modelyard
