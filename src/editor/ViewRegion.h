#pragma once
// ViewRegion: the rectangles of the text area that a text range covers, the
// region to repaint or to invert for a selection.

#include "editor/EditorList.h"
#include "editor/TextStore.h"
#include "kit/Rect16.h"

#include <memory>

namespace modelyard {

class EditorView;

class ViewRegion {
public:
    // The positions are character positions; the region is computed in the
    // view's display columns as the view stands (or as it stood at origin).
    ViewRegion(EditorView& view, TextPosition from, TextPosition to);
    static ViewRegion withOrigin(EditorView& view, TextPosition from, TextPosition to, TextPosition origin);
    static ViewRegion empty(EditorView& view);

    // Rewinds: the first rectangle, or none.
    const Rect16* first();
    const Rect16* next();
    std::int32_t count() const { return regionList_.count(); }
    bool isEmpty() const { return regionList_.count() == 0; }

    // The region after the text area scrolled by columns and lines.
    std::unique_ptr<ViewRegion> shifted(std::int16_t columns, std::int32_t lines) const;

private:
    ViewRegion(EditorView& view, TextPosition from, TextPosition to, const TextPosition* origin);
    explicit ViewRegion(EditorView& view);
    void build();
    void add(const Rect16& rect);

    EditorList regionList_;
    EditorView* view_;
    TextPosition from_;
    TextPosition to_;
    bool rewound_ = true;
    bool explicitOrigin_ = false;
    TextPosition origin_;
};

}  // namespace modelyard
