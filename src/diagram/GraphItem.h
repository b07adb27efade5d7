#pragma once
// The base of every item of a diagram graph: a rectangle in diagram coordinates and
// the model object it stands for.

#include "foundation/ObjectBase.h"
#include "diagram/DiagramRect.h"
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

    // The rectangle is kept in 32 bits: a class graph may stand far beyond the 16-bit
    // range. bounds() is its 16-bit form for what stores or draws in 16 bits, each
    // side clamped at the limit. A new item's rectangle is (0, 0, 0, 0).
    const DiagramRect& area() const { return area_; }
    void setArea(const DiagramRect& area) { area_ = area; }
    Rect16 bounds() const { return area_.clamped16(); }
    void setBounds(const Rect16& bounds) { area_ = DiagramRect::of(bounds); }

    std::int32_t left() const { return area_.left; }
    std::int32_t top() const { return area_.top; }
    std::int32_t right() const { return area_.right; }
    std::int32_t bottom() const { return area_.bottom; }
    // Without the +1 of Rect16's own width and height.
    std::int32_t width() const { return right() - left(); }
    std::int32_t height() const { return bottom() - top(); }
    // Truncated toward zero.
    std::int32_t centreX() const { return (left() + right()) / 2; }
    std::int32_t centreY() const { return (top() + bottom()) / 2; }

    void setWidth(std::int32_t width) { area_.right = left() + width; }
    void setHeight(std::int32_t height) { area_.bottom = top() + height; }
    // Keeps the size.
    void moveTo(std::int32_t x, std::int32_t y) { area_ = area_.movedBy(x - left(), y - top()); }
    void moveBy(std::int32_t dx, std::int32_t dy) { area_ = area_.movedBy(dx, dy); }
    // A square of half-side h around the point.
    void setCentred(std::int32_t x, std::int32_t y, std::int32_t h) { area_ = {x - h, y - h, x + h, y + h}; }
    bool contains(Point16 point) const { return bounds().contains(point); }
    bool contains(DiagramPoint point) const { return area_.contains(point); }

    // A one-pixel frame just outside the item, in black when `black` is set, else in
    // the selection colour; the device's pen, brush and map mode are kept. The device's
    // logical units are diagram units less the base.
    void drawHighlight(KitOutputDevice& device, bool black, DiagramPoint base = {}) const;

private:
    std::int32_t key_;
    GraphItemKind kind_;
    DiagramRect area_;
    std::int32_t scratch_ = 0;
    ObjectBase* modelObject_;
    std::uint8_t marked_ = 0;
};

}  // namespace modelyard
