#pragma once
// A free text in a rectangle of an entity diagram, in its own font, and its record.

#include "foundation/DynString.h"
#include "foundation/ObjectBase.h"
#include "kit/KitFont.h"
#include "kit/Rect16.h"

namespace modelyard {

class DocumentBase;
class FileStream;
class KitOutputDevice;
class ViewDefinition;

// Kept in the document's annotation list, which owns it. It belongs to one view
// definition, or to none and then shows in the diagram of all classes.
class DiagramAnnotation : public ObjectBase {
public:
    // Empty text and bounds, the Kit's default font.
    DiagramAnnotation(DocumentBase* document, ViewDefinition* view);

    ViewDefinition* viewDefinition() const { return view_; }
    void setViewDefinition(ViewDefinition* view) { view_ = view; }
    DocumentBase* document() const { return document_; }

    const Rect16& bounds() const { return bounds_; }
    void setBounds(const Rect16& bounds) { bounds_ = bounds; }
    Point16 position() const { return bounds_.topLeft(); }
    void moveTo(const Point16& position) { bounds_.moveTo(position); }
    Size16 size() const { return bounds_.getSize(); }
    void resize(const Size16& size) { bounds_.resize(size); }

    // Lines are separated by CR LF.
    DynString text() const { return text_; }
    void setText(const char* text) { text_.assignChars(text); }
    KitFont font() const { return font_; }
    void setFont(const KitFont& font) { font_ = font; }

    // The text wrapped into the bounds in the annotation's font, framed with the solid
    // pen when asked; the device's pen, brush and font are kept.
    void draw(KitOutputDevice& device, bool framed) const;

    // The record of the entity/relationship part: view name (a fixed text for none),
    // text, the four sides, the font's name and height, its colour's three components
    // and six attributes, each an int16. Reading looks the view up by name in the
    // document; an unknown name gives none. Damage is left to the stream's reader.
    void write(FileStream& stream) const;
    void read(FileStream& stream);

private:
    ViewDefinition* view_;
    Rect16 bounds_;
    DynString text_;
    KitFont font_;
    DocumentBase* document_;
};

}  // namespace modelyard
