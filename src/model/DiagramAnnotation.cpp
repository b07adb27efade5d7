/*
 * Draws a diagram annotation and moves its record to and from a stream. Drawing borrows the
 * device: each pen, brush or font it sets is exchanged for the previous one, which goes back
 * before the method returns. Writing and reading are mirror images, field by field with no tags
 * between, so a change to the order or width in one must be made in the other.
 */
#include "model/DiagramAnnotation.h"

#include "model/DocumentBase.h"
#include "foundation/BinaryIo.h"
#include "foundation/FileStream.h"
#include "kit/KitOutputDevice.h"
#include "model/ModelTexts.h"
#include "model/ViewDefinition.h"
#include "ui/WrappedText.h"
#include "ui/DrawingResources.h"

namespace modelyard {
namespace {

// Drawn, not only measured: the layout reads no other bit of these.
constexpr std::uint32_t annotationTextFlags = 528;

// Keeps the low 16 bits with their sign: a value written as 40000 comes back as -25536.
std::int16_t readWord(FileStream& stream)
{
    std::int32_t value = 0;
    binReadInt16(stream, value);
    return std::int16_t(value);
}

}  // namespace

DiagramAnnotation::DiagramAnnotation(DocumentBase* document, ViewDefinition* view) : view_(view), document_(document)
{
}

void DiagramAnnotation::draw(KitOutputDevice& device, bool framed) const
{
    if (framed) {
        const KitBrush brush = device.setBrush(KitBrush::empty());
        const KitPen pen = device.setPen(drawingResources().solidPen);
        device.drawRect(bounds_);
        device.setPen(pen);
        device.setBrush(brush);
    }
    // Like its hollow frame, the text leaves the diagram under it showing.
    KitFont shown = font_;
    // Set on a copy, so that the annotation's own font, which is also what gets written, keeps its
    // setting.
    shown.setTransparent(true);
    const KitFont font = device.setFont(shown);
    drawWrappedText(device, text_.chars(), std::int32_t(text_.length()), bounds_, annotationTextFlags);
    device.setFont(font);
}

void DiagramAnnotation::write(FileStream& stream) const
{
    binWriteString(stream, view_ ? view_->nameRef() : DynString::fromChars(ModelText::noViewName));
    binWriteString(stream, text_);
    binWriteInt16(stream, bounds_.getLeft());
    binWriteInt16(stream, bounds_.getTop());
    binWriteInt16(stream, bounds_.getRight());
    binWriteInt16(stream, bounds_.getBottom());
    binWriteString(stream, DynString::fromKitString(font_.name()));
    binWriteInt16(stream, font_.size().getHeight());
    const KitColour colour = font_.colour();
    binWriteInt16(stream, colour.red());
    binWriteInt16(stream, colour.green());
    binWriteInt16(stream, colour.blue());
    // Wider attributes keep their low 16 bits.
    for (std::int32_t attribute : {std::int32_t(font_.byteAttr()), font_.intAttrB(), font_.intAttrC(), font_.intAttrD(),
                                   std::int32_t(font_.byteAttrB()), std::int32_t(font_.byteAttrC())})
        binWriteInt16(stream, attribute);
}

void DiagramAnnotation::read(FileStream& stream)
{
    const DynString viewName = binReadText(stream);
    // The view is found by name only, so the document must already hold its views when annotations
    // are read.
    view_ = document_ ? document_->findViewByName(viewName.chars()) : nullptr;
    binReadString(stream, text_);
    // One statement for each side: as arguments of a single call the reads could run in any order
    // and mix up the sides.
    const std::int16_t left = readWord(stream);
    const std::int16_t top = readWord(stream);
    const std::int16_t right = readWord(stream);
    const std::int16_t bottom = readWord(stream);
    bounds_.set(left, top, right, bottom);
    font_.setName(binReadText(stream).toKitString());
    // Only the height is in the record; the width is set to 0.
    font_.setSize(Size16(0, readWord(stream)));
    // Separate reads again, to keep red, green and blue in stream order.
    const std::int16_t red = readWord(stream);
    const std::int16_t green = readWord(stream);
    const std::int16_t blue = readWord(stream);
    font_.setColour(KitColour::fromComponents(red, green, blue));
    // The byte attributes were widened to a word when written; the cast takes them back, so 200
    // returns as 200.
    font_.setByteAttr(std::uint8_t(readWord(stream)));
    font_.setIntAttrB(readWord(stream));
    font_.setIntAttrC(readWord(stream));
    font_.setIntAttrD(readWord(stream));
    font_.setByteAttrB(std::uint8_t(readWord(stream)));
    font_.setByteAttrC(std::uint8_t(readWord(stream)));
}

}  // namespace modelyard
