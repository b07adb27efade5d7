#pragma once
// The base of every item of a diagram graph: a rectangle in diagram coordinates and
// the model object it stands for.

#include "foundation/ObjectBase.h"
#include "kit/Rect16.h"

#include <cstdint>

namespace modelyard {

class KitOutputDevice;

// What a graph item is: a class or entity box, a code item of the class graph, or a
// bend point of a connector. Edges and decorations are of kind box.
enum class GraphItemKind : std::int32_t { box = 0, codeItem = 1, junction = 2 };

class GraphItem : public ObjectBase {
public:
    GraphItem(GraphItemKind kind, ObjectBase* modelObject, std::int32_t key = 0)
        : key_(key), kind_(kind), modelObject_(modelObject)
    {
    }

    std::int32_t key() const { return key_; }
    GraphItemKind kind() const { return kind_; }
    ObjectBase* modelObject() const { return modelObject_; }
    void setModelObject(ObjectBase* object) { modelObject_ = object; }
    bool isMarked() const { return marked_ != 0; }
    std::uint8_t mark() const { return marked_; }
    void setMarkValue(std::uint8_t value) { marked_ = value; }
    // A work word of the algorithms: the arranger counts placements in it.
    std::int32_t scratch() const { return scratch_; }
    void setScratch(std::int32_t value) { scratch_ = value; }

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

    void setWidth(int width) { bounds_.right() = std::int16_t(left() + width); }
    void setHeight(int height) { bounds_.bottom() = std::int16_t(top() + height); }
    // Keeps the size.
    void moveTo(int x, int y);
    void moveBy(int dx, int dy);
    // A square of half-side h around the point.
    void setCentred(int x, int y, int h);
    bool contains(Point16 point) const { return bounds_.contains(point); }

    // A one-pixel frame just outside the item, in black when `black` is set, else in
    // the selection colour; the device's pen, brush and map mode are kept.
    void drawHighlight(KitOutputDevice& device, bool black) const;

private:
    std::int32_t key_;
    GraphItemKind kind_;
    Rect16 bounds_{0, 0, 0, 0};
    std::int32_t scratch_ = 0;
    ObjectBase* modelObject_;
    std::uint8_t marked_ = 0;
};

}  // namespace modelyard
