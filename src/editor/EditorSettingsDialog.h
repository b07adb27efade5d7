#pragma once
// EditorSettingsDialog: the look of each token kind and the background of the
// editor windows, edited on a copy and stored on OK.

#include "editor/EditorSettings.h"
#include "kit/KitButton.h"
#include "kit/KitListBox.h"
#include "kit/KitStaticControl.h"
#include "kit/KitTextField.h"
#include "ui/ModalDialog.h"

#include <cstdint>

namespace modelyard {

class EditorManager;

// The colours are the settings' numbers: 0 keeps the base font's, n is colour
// code n - 1. OK stores the styles, rebuilds their fonts and stores the
// background; the caller then applies them to the open views.
class EditorSettingsDialog : public ModalDialog {
public:
    static constexpr std::uint16_t resourceId = 4104;

    EditorSettingsDialog(KitWindow* parent, EditorManager& manager);

    // The style numbers in the list's order.
    static int styleOfEntry(std::uint16_t position);

    KitLabel kindsLabel;
    KitGroupBox styleGroup;
    KitLabel textColourLabel;
    KitLabel backColourLabel;
    KitLabel windowColourLabel;
    KitListBox kinds;
    KitCheckBox bold;
    KitCheckBox italic;
    KitCheckBox underlined;
    KitCheckBox struckOut;
    KitNumberField textColour;
    KitNumberField backColour;
    KitNumberField windowColour;
    KitOkButton ok;
    KitCancelButton cancel;

private:
    long onKind(KitListBox* list);
    long onOk(KitButton* button);
    void showStyle(int style);
    void keepStyle();

    EditorSettings& settings_;
    EditorSettings::StyleTable working_;
    int shown_ = 0;
};

}  // namespace modelyard
