#pragma once
// The base of every item of a diagram graph: a rectangle in diagram coordinates and
// the model object it stands for.

#include "foundation/ObjectBase.h"
#include "kit/Rect16.h"

#include <cstdint>

namespace modelyard {

// What a graph item is: a class or entity box, a code item of the class graph, or a
// bend point of a connector.
enum class GraphItemKind : std::int32_t { box = 0, codeItem = 1, junction = 2 };

class GraphItem : public ObjectBase {
public:
    GraphItem(GraphItemKind kind, ObjectBase* modelObject) : kind_(kind), modelObject_(modelObject) {}

    GraphItemKind kind() const { return kind_; }
    ObjectBase* modelObject() const { return modelObject_; }
    // A new item's bounds are (0, 0, 0, 0), not the empty rectangle.
    const Rect16& bounds() const { return bounds_; }
    void setBounds(const Rect16& bounds) { bounds_ = bounds; }

    int left() const { return bounds_.getLeft(); }
    int top() const { return bounds_.getTop(); }
    int right() const { return bounds_.getRight(); }
    int bottom() const { return bounds_.getBottom(); }
    // Without the +1 of Rect16's own width and height.
    int width() const { return right() - left(); }
    int height() const { return bottom() - top(); }
    // Truncated toward zero.
    int centreX() const { return (left() + right()) / 2; }
    int centreY() const { return (top() + bottom()) / 2; }

private:
    GraphItemKind kind_;
    Rect16 bounds_{0, 0, 0, 0};
    ObjectBase* modelObject_;
};

}  // namespace modelyard
