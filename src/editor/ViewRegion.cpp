/*
 * Turns a range of text into screen rectangles, at most one for each line in view, and hands them
 * out through first and next. They are computed once, at construction, from the view's origin and
 * sizes at that moment, so later scrolling does not move them. For that, shifted derives a second
 * region by moving and clipping the finished rectangles.
 */
#include "editor/ViewRegion.h"

#include "editor/EditorView.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace modelyard {
namespace {

// The counterpart of the new in add, given to the list with each rectangle.
int disposeRect(void* rect)
{
    delete static_cast<Rect16*>(rect);
    return 1;
}

}  // namespace

ViewRegion::ViewRegion(EditorView& view) : view_(&view) {}

ViewRegion::ViewRegion(EditorView& view, TextPosition from, TextPosition to) : ViewRegion(view, from, to, nullptr) {}

ViewRegion::ViewRegion(EditorView& view, TextPosition from, TextPosition to, const TextPosition* origin)
    : view_(&view), from_(from), to_(to)
{
    if (origin) {
        explicitOrigin_ = true;
        origin_ = *origin;
    }
    build();
}

ViewRegion ViewRegion::withOrigin(EditorView& view, TextPosition from, TextPosition to, TextPosition origin)
{
    return ViewRegion(view, from, to, &origin);
}

ViewRegion ViewRegion::empty(EditorView& view)
{
    return ViewRegion(view);
}

void ViewRegion::add(const Rect16& rect)
{
    auto* copy = new (std::nothrow) Rect16(rect);
    // If the append fails, the copy still belongs to this method and is freed. Without memory the
    // rectangle is left out silently.
    if (copy && !regionList_.append(copy, disposeRect))
        delete copy;
}

void ViewRegion::build()
{
    EditorView& view = *view_;
    TextStore& store = view.textStore();
    TextPosition from = from_, to = to_;
    if (to < from)
        std::swap(from, to);
    // An invalid start on an existing line falls back to that line's beginning before the columns
    // are converted.
    if (!store.isValid(from) && from.line < store.lineCount())
        from.column = 0;
    store.toDisplayColumn(from.line, from);
    store.toDisplayColumn(to.line, to);
    TextPosition o = explicitOrigin_ ? origin_ : view.topLeft();
    const Rect16& area = view.textArea();
    std::int32_t columns = view.visibleColumnCount();
    std::int32_t lines = view.visibleLineCount();
    std::int32_t width = view.charWidth();
    std::int32_t height = view.lineHeight();
    // Origin column 10 with 80 visible columns gives 92. An end cut to this edge is drawn to the
    // area's right side.
    std::int32_t edge = o.column + columns + 2;
    for (std::int32_t l = from.line; l <= to.line; ++l) {
        if (l < o.line || l > o.line + lines)
            continue;
        bool hasStart = l == from.line;
        bool hasEnd = l == to.line;
        std::int32_t c = hasStart ? std::max<std::int32_t>(from.column, o.column) : 0;
        std::int32_t e = hasEnd ? std::min<std::int32_t>(to.column, edge) : 0;
        if (hasStart && (c < o.column || c >= edge))
            continue;
        if (hasEnd && (e < o.column || e > edge))
            continue;
        auto x = [&](std::int32_t column) {
            return static_cast<std::int16_t>(view.textOrigin().getX() + (column - o.column) * width);
        };
        // Only the first and last lines have sides of their own; those between span the area. With
        // origin column 10 and characters 8 wide, column 15 lies 40 pixels right of the text
        // origin.
        std::int16_t left = hasStart ? x(c) : area.getLeft();
        std::int16_t right = !hasEnd || e == edge ? area.getRight() : x(e);
        auto top = static_cast<std::int16_t>((l - o.line) * height + area.getTop());
        // The bottom is the line's own last pixel row: top 32 and height 16 give 47, so
        // neighbouring lines do not overlap.
        auto bottom = l == o.line + lines ? area.getBottom() : static_cast<std::int16_t>(top + height - 1);
        add(Rect16(left, top, right, bottom));
    }
}

const Rect16* ViewRegion::first()
{
    rewound_ = false;
    return static_cast<Rect16*>(regionList_.first());
}

const Rect16* ViewRegion::next()
{
    if (rewound_)
        return first();
    return static_cast<Rect16*>(regionList_.next());
}

// Positive columns and lines move the rectangles left and up. The text range is copied unchanged.
std::unique_ptr<ViewRegion> ViewRegion::shifted(std::int16_t columns, std::int32_t lines) const
{
    EditorView& view = *view_;
    const Rect16& area = view.textArea();
    std::unique_ptr<ViewRegion> result(new ViewRegion(view));
    result->from_ = from_;
    result->to_ = to_;
    // An area from 0 to 649 with 80 columns of 8 gives 649 - 648 = 1. A rectangle reaching the
    // right side is first drawn in by slack + 1, here to 647, and then moved.
    std::int32_t slack = area.getRight() - area.getLeft() - (view.visibleColumnCount() + 1) * view.charWidth();
    if (slack == 0)
        slack = view.charWidth();
    // The list's cursor is this region's own business: walk the nodes afresh.
    auto& list = const_cast<EditorList&>(regionList_);
    for (void* data = list.first(); data; data = list.next()) {
        Rect16 rect = *static_cast<Rect16*>(data);
        std::int32_t left = rect.getLeft(), top = rect.getTop(), right = rect.getRight(), bottom = rect.getBottom();
        if (columns != 0) {
            if (right >= area.getRight())
                right -= slack + 1;
            left -= columns * view.charWidth();
            right -= columns * view.charWidth();
        }
        if (lines != 0) {
            top -= lines * view.lineHeight();
            bottom -= lines * view.lineHeight();
        }
        // Rectangles wholly outside are dropped. The sides stay in 32 bits until they are cut to
        // the area, which makes them fit 16 bits again.
        if (right < area.getLeft() || left > area.getRight() || bottom < area.getTop() || top > area.getBottom())
            continue;
        result->add(Rect16(static_cast<std::int16_t>(std::max<std::int32_t>(left, area.getLeft())),
                           static_cast<std::int16_t>(std::max<std::int32_t>(top, area.getTop())),
                           static_cast<std::int16_t>(std::min<std::int32_t>(right, area.getRight())),
                           static_cast<std::int16_t>(std::min<std::int32_t>(bottom, area.getBottom()))));
    }
    return result;
}

}  // namespace modelyard
