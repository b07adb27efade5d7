#pragma once
// SplashWindow: the picture that start-up shows while it prepares.

#include "kit/KitStaticControl.h"
#include "kit/KitTopWindow.h"

namespace modelyard {

// A window without parent holding the splash image at its own size, centred on the
// screen, shown and painted at once.
class SplashWindow : public KitTopWindow {
public:
    SplashWindow();

    KitImageControl& image() { return image_; }

private:
    KitImageControl image_;
};

// Whether the start shows its own windows (the splash, the hints): not in
// scripted runs, where a test answers every dialog, nor without a screen.
bool showsStartWindows();

}  // namespace modelyard
