/*
 * Draws the text cursor over its window and, on erase, puts back the bitmap that was saved just
 * before drawing.
 */
#include "ui/Caret.h"

#include "kit/KitPen.h"
#include "kit/KitWindow.h"

namespace modelyard {

Caret::~Caret()
{
    // The base destructor cannot reach this class's erase() any more.
    hide();
}

Rect16 Caret::logicalRect() const
{
    return window()->pixelToLogic(Rect16::fromPosSize(position(), size()));
}

void Caret::draw()
{
    KitWindow* owner = window();
    if (!owner || !owner->isShown())
        return;
    Rect16 area = logicalRect();
    // Copied before the line is drawn; a later copy would contain the caret itself, and erase()
    // would paint it back.
    saved_ = owner->copyToBitmap(area);
    KitPen oldPen = owner->setPen(KitPen(KitColour(0)));
    KitRasterOp oldOp = owner->setRasterOp(KitRasterOp::overpaint);
    owner->drawLine(area.topLeft(), area.bottomLeft());
    owner->setRasterOp(oldOp);
    owner->setPen(oldPen);
}

void Caret::erase()
{
    KitWindow* owner = window();
    if (!owner || !owner->isShown() || saved_.isNull())
        return;
    owner->drawBitmap(logicalRect().topLeft(), saved_);
}

}  // namespace modelyard
