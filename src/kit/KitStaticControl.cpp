#include "kit/KitStaticControl.h"

#include "kit/KitControlPrivate.h"
#include "kit/KitQtConvert.h"

#include <QGroupBox>
#include <QLabel>
#include <QPixmap>

namespace modelyard {

KitLabel::KitLabel(KitWindow* parent, ResId id)
    : KitControl(kitMakeControl<QLabel>(parent, kitControlSpec(parent, controlKind, id)))
{
}

KitLabel::KitLabel(KitWindow* parent, std::uint32_t style)
    : KitControl(kitMakeControl<QLabel>(parent, kitControlSpec(controlKind, style)))
{
}

KitGroupBox::KitGroupBox(KitWindow* parent, ResId id)
    : KitControl(kitMakeControl<QGroupBox>(parent, kitControlSpec(parent, controlKind, id)))
{
}

KitGroupBox::KitGroupBox(KitWindow* parent, std::uint32_t style)
    : KitControl(kitMakeControl<QGroupBox>(parent, kitControlSpec(controlKind, style)))
{
}

KitImageControl::KitImageControl(KitWindow* parent, ResId id)
    : KitControl(kitMakeControl<QLabel>(parent, kitControlSpec(parent, controlKind, id)))
{
}

KitImageControl::KitImageControl(KitWindow* parent, std::uint32_t style)
    : KitControl(kitMakeControl<QLabel>(parent, kitControlSpec(controlKind, style)))
{
}

void KitImageControl::setImage(const KitBitmap& image)
{
    image_ = image;
    auto* label = kitWidget<QLabel>(*this);
    label->setPixmap(QPixmap::fromImage(kitqt::toQImage(image)));
    if (!isFromResource())
        label->resize(kitqt::toQSize(image.size()));
}

}  // namespace modelyard
