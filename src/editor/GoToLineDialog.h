#pragma once
// GoToLineDialog: asks for the number of the line the cursor goes to.

#include "kit/KitButton.h"
#include "kit/KitStaticControl.h"
#include "kit/KitTextField.h"
#include "ui/ModalDialog.h"

#include <cstdint>

namespace modelyard {

// Ends with 1 and the chosen line (1 to lineCount), or with 0 when cancelled.
// A number it refuses gets a notice and the dialog stays, as typed.
class GoToLineDialog : public ModalDialog {
public:
    static constexpr std::uint16_t resourceId = 4102;
    static constexpr std::uint16_t emptyText = 12000;
    static constexpr std::int32_t emptyHelp = 3083;
    static constexpr std::uint16_t notDigitsText = 12001;
    static constexpr std::int32_t notDigitsHelp = 3084;
    static constexpr std::uint16_t outOfRangeText = 12002;
    static constexpr std::int32_t outOfRangeHelp = 3085;

    GoToLineDialog(KitWindow* parent, std::int32_t lineCount);

    std::int32_t chosenLine() const { return chosenLine_; }
    bool mayClose() const { return mayClose_ != 0; }

    bool onCloseRequest() override;

    KitGroupBox group;
    KitLabel label;
    KitTextField number;
    KitPushButton go;
    KitCancelButton cancel;

private:
    long onGo(KitButton* button);
    long onCancel(KitButton* button);
    void refuse(std::uint16_t text, std::int32_t helpId, const KitString& suffix = KitString());

    std::int32_t chosenLine_ = 0;
    std::int32_t lineCount_;
    std::uint8_t mayClose_ = 1;
};

}  // namespace modelyard
