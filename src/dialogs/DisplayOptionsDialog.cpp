/*
 * Lets the user edit the flags, notation and member order of a ViewSettings object. Three tables
 * tie the controls to stored values, and both the constructor and onOk go through them, so loading
 * and saving follow the same mapping. The settings are read at construction and written only in
 * onOk; any click in between just enables OK.
 */
#include "dialogs/DisplayOptionsDialog.h"

#include "model/ViewSettings.h"

#include <memory>

namespace modelyard {

// The member kinds, then the visibilities (0 private, 1 public, 2 protected, 3 none).
const std::array<DisplayOptionsDialog::FlagBox, 10> DisplayOptionsDialog::flagBoxes = {{
    {&DisplayOptionsDialog::checkBox434, 1},
    {&DisplayOptionsDialog::checkBox435, 2},
    {&DisplayOptionsDialog::checkBox8948, 4},
    {&DisplayOptionsDialog::checkBox8949, 8},
    {&DisplayOptionsDialog::checkBox8950, 16},
    {&DisplayOptionsDialog::checkBox444, ViewSettings::inheritedBit},
    {&DisplayOptionsDialog::checkBox436, 64},
    {&DisplayOptionsDialog::checkBox437, 128},
    {&DisplayOptionsDialog::checkBox438, 256},
    {&DisplayOptionsDialog::checkBox9217, 512},
}};

// In the order of the member order codes.
const std::array<KitRadioButton DisplayOptionsDialog::*, 5> DisplayOptionsDialog::orderButtons = {
    &DisplayOptionsDialog::radioButton439, &DisplayOptionsDialog::radioButton440,
    &DisplayOptionsDialog::radioButton441, &DisplayOptionsDialog::radioButton442,
    &DisplayOptionsDialog::radioButton443,
};

// The position in the table is the notation code, 0 to 2, both when the settings are loaded and
// when they are stored. Reordering the buttons would change the meaning of saved settings.
const std::array<KitRadioButton DisplayOptionsDialog::*, 3> DisplayOptionsDialog::notationButtons = {
    &DisplayOptionsDialog::radioButton617, &DisplayOptionsDialog::radioButton618,
    &DisplayOptionsDialog::radioButton619,
};

DisplayOptionsDialog::DisplayOptionsDialog(KitWindow* parent, ViewSettings& settings)
    : DisplayOptionsDialogLayout(parent, ResId(resourceId), true), settings_(settings)
{
    // One handler serves every check box and radio button, since a click only has to enable OK.
    const Delegate change = Delegate::to<&DisplayOptionsDialog::onChange>(this);
    for (const FlagBox& flag : flagBoxes) {
        (this->*flag.box).setChecked((settings.flags() & flag.bit) != 0);
        (this->*flag.box).setClickHandler(change);
    }
    // The box is hidden but not left out: it was set from the flags above, so onOk writes its bit
    // back as it was.
    if (!settings.hasValue())
        checkBox444.hide();
    // An order code outside the table selects the first button. A stored 7 shows as order 0, and
    // OK then stores 0.
    const std::int32_t order = settings.scope();
    (this->*orderButtons[order >= 0 && std::size_t(order) < orderButtons.size() ? order : 0]).setChecked(true);
    (this->*notationButtons[settings.notation()]).setChecked(true);
    for (auto button : orderButtons)
        (this->*button).setClickHandler(change);
    for (auto button : notationButtons)
        (this->*button).setClickHandler(change);
    okButton1.disable();
    okButton1.setClickHandler(Delegate::to<&DisplayOptionsDialog::onOk>(this));
}

long DisplayOptionsDialog::onChange(KitWindow*)
{
    okButton1.enable();
    return 1;
}

long DisplayOptionsDialog::onOk(KitWindow*)
{
    // Starting from the current flags keeps the bits that have no box. With flags 5, clearing the
    // box for 1 and ticking the one for 2 gives 5, then 4, then 6; the bit 4 stays set because its
    // box is still ticked.
    std::int32_t flags = settings_.flags();
    for (const FlagBox& flag : flagBoxes)
        flags = (this->*flag.box).isChecked() ? flags | flag.bit : flags & ~flag.bit;
    settings_.setFlags(flags);
    // The notation is stored only for a checked button, so with none checked the old notation
    // remains.
    for (std::size_t code = 0; code < notationButtons.size(); ++code)
        if ((this->*notationButtons[code]).isChecked())
            settings_.setNotation(std::int32_t(code));
    // Unlike the notation, the order is always written, and is 0 if no button is checked.
    std::int32_t order = 0;
    for (std::size_t code = 0; code < orderButtons.size(); ++code)
        if ((this->*orderButtons[code]).isChecked())
            order = std::int32_t(code);
    settings_.setScope(order);
    endDialog(1);
    return 1;
}

bool runDisplayOptions(ViewSettings& settings, KitWindow* parent)
{
    // The caller needs only the result: on true the settings already hold the new values.
    auto dialog = std::make_unique<DisplayOptionsDialog>(parent, settings);
    return dialog->execute() == 1;
}

}  // namespace modelyard
