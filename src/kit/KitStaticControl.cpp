/*
 * Builds the controls that only display something on top of QLabel and QGroupBox. Each class has
 * two constructors that differ in the plan they pass to kitMakeControl: one is planned from the
 * parent and a resource id, the other from a bare style. A label gets its wrapping as soon as it
 * exists, while an image control stays without a picture until setImage is called.
 */
#include "kit/KitStaticControl.h"

#include "kit/KitControlPrivate.h"
#include "kit/KitQtConvert.h"

#include <QGroupBox>
#include <QLabel>
#include <QPixmap>

namespace modelyard {
namespace {

// Fixed texts break at words and start at the top left of their box, so a long text
// in a tall box reads as a paragraph.
void wrapText(KitControl& label)
{
    auto* widget = kitWidget<QLabel>(label);
    widget->setWordWrap(true);
    widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

}  // namespace

KitLabel::KitLabel(KitWindow* parent, ResId id)
    : KitControl(kitMakeControl<QLabel>(parent, kitControlPlan(parent, controlKind, id)))
{
    wrapText(*this);
}

KitLabel::KitLabel(KitWindow* parent, std::uint32_t style)
    : KitControl(kitMakeControl<QLabel>(parent, kitControlPlan(controlKind, style)))
{
    wrapText(*this);
}

KitGroupBox::KitGroupBox(KitWindow* parent, ResId id)
    : KitControl(kitMakeControl<QGroupBox>(parent, kitControlPlan(parent, controlKind, id)))
{
}

KitGroupBox::KitGroupBox(KitWindow* parent, std::uint32_t style)
    : KitControl(kitMakeControl<QGroupBox>(parent, kitControlPlan(controlKind, style)))
{
}

KitImageControl::KitImageControl(KitWindow* parent, ResId id)
    : KitControl(kitMakeControl<QLabel>(parent, kitControlPlan(parent, controlKind, id)))
{
}

KitImageControl::KitImageControl(KitWindow* parent, std::uint32_t style)
    : KitControl(kitMakeControl<QLabel>(parent, kitControlPlan(controlKind, style)))
{
}

void KitImageControl::setImage(const KitBitmap& image)
{
    // The control keeps its own KitBitmap, so image() never refers to the caller's object.
    image_ = image;
    auto* label = kitWidget<QLabel>(*this);
    label->setPixmap(QPixmap::fromImage(kitqt::toQImage(image)));
    // A control placed by a resource keeps its size there, whatever the bitmap measures.
    if (!isFromResource())
        label->resize(kitqt::toQSize(image.size()));
}

}  // namespace modelyard
