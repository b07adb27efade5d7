#pragma once
// The library's controls that only show something: fixed texts, group boxes
// and image controls.

#include "kit/KitControl.h"

namespace modelyard {

class KitLabel : public KitControl {
public:
    static constexpr KitControlKind controlKind = KitControlKind::label;

    KitLabel(KitWindow* parent, ResId id);
    KitLabel(KitWindow* parent, std::uint32_t style);
};

class KitGroupBox : public KitControl {
public:
    static constexpr KitControlKind controlKind = KitControlKind::groupBox;

    KitGroupBox(KitWindow* parent, ResId id);
    KitGroupBox(KitWindow* parent, std::uint32_t style);
};

// Shows a bitmap; built in code, it takes the bitmap's size.
class KitImageControl : public KitControl {
public:
    static constexpr KitControlKind controlKind = KitControlKind::imageControl;

    KitImageControl(KitWindow* parent, ResId id);
    KitImageControl(KitWindow* parent, std::uint32_t style);

    void setImage(const KitBitmap& image);
    const KitBitmap& image() const { return image_; }

private:
    KitBitmap image_;
};

}  // namespace modelyard
