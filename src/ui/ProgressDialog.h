#pragma once
// ProgressDialog: the small modeless dialog in which the busy indicator shows an
// operation's title and progress, with a Cancel button when the operation can stop.

#include "kit/KitButton.h"
#include "kit/KitStaticControl.h"
#include "ui/AppDialog.h"

#include <cstdint>

namespace modelyard {

class ProgressDialog : public AppDialog {
public:
    static constexpr std::uint16_t resourceId = 315;

    // Shown at once; Cancel asks the busy indicator to cancel, and is hidden when
    // the running operation cannot be cancelled.
    explicit ProgressDialog(KitWindow* owner);

    void setFirstLine(const KitString& text) { firstLine_.setText(text); }
    void setSecondLine(const KitString& text) { secondLine_.setText(text); }
    KitString firstLine() const { return firstLine_.text(); }
    KitString secondLine() const { return secondLine_.text(); }
    KitCancelButton& cancelButton() { return cancel_; }

private:
    long onCancel(KitButton* button);

    KitLabel firstLine_;
    KitLabel secondLine_;
    KitCancelButton cancel_;
    KitGroupBox frame_;
};

}  // namespace modelyard
