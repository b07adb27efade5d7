#pragma once
// ProjectDocumentWindow: what a window that shows a project document gives the
// document, so that it can refresh it and keep its place in the layout file.

#include "foundation/ObjectBase.h"

#include <cstdint>

namespace modelyard {

class KitTopWindow;
class ModelClass;
class ViewDefinition;
class WindowLayoutWriter;

// Each window kind (class graph view, entity diagram view, model explorer, model
// browser) derives from it. The document owns its windows through this base; a
// window that closes on its own tells the document first (ProjectDocument::detachWindow).
class ProjectDocumentWindow : public ObjectBase {
public:
    // 0 for a class graph view, non-zero for an entity diagram view; the layout
    // file keeps it so that the right kind comes back.
    virtual std::int32_t layoutKind() const = 0;
    // The frame whose place and state the layout file keeps.
    virtual const KitTopWindow& frame() const = 0;
    // Mode 2 rebuilds the whole picture; lower modes redraw what changed.
    virtual void refresh(int mode) = 0;
    // The window titles itself again, as after the document got a new name.
    virtual void updateTitle() {}
    // The view definition the window shows, or none when it shows every class.
    virtual ViewDefinition* viewDefinition() const { return nullptr; }
    // True while the window lists the classes of its view definition only.
    virtual bool isViewApplied() const { return false; }
    // Writes the keys of the window kind after the common ones, into the window's
    // section of the layout file.
    virtual void writeLayout(WindowLayoutWriter& writer) const = 0;
};

}  // namespace modelyard
