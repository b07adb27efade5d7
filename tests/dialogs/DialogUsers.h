#pragma once
// The people and views the dialog tests of many items need: the group rights of
// support/GroupRights.h, and a diagram view whose marked classes are given.

#include "diagram/DiagramView.h"
#include "support/GroupRights.h"

#include <vector>

namespace modelyard {

// A view whose marked boxes are the given objects.
class MarkedView : public DiagramView {
public:
    std::vector<ObjectBase*> marked;
    std::vector<ObjectBase*> collectMarkedObjects() const override { return marked; }
};

}  // namespace modelyard
