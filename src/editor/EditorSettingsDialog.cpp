/*
 * Edits a working copy of the style table, one style at a time, through a single shared set of
 * controls. Choosing another list entry first writes the controls back into the style shown so far
 * and then loads the chosen one; OK does the same write-back before the copy replaces the
 * settings' table. The window background is not part of the copy: its field is filled on
 * construction and read back on OK.
 */
#include "editor/EditorSettingsDialog.h"

#include "editor/EditorManager.h"
#include "foundation/StringCatalog.h"
#include "kit/KitTopWindow.h"

#include <array>

namespace modelyard {
namespace {

// Every style with a key, in kind order.
constexpr std::array<int, 13> listedStyles = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14};

}  // namespace

EditorSettingsDialog::EditorSettingsDialog(KitWindow* parent, EditorManager& manager)
    : ModalDialog(parent, ResId(resourceId)), kindsLabel(this, ResId(3)), styleGroup(this, ResId(4)),
      textColourLabel(this, ResId(5)), backColourLabel(this, ResId(6)), windowColourLabel(this, ResId(7)),
      kinds(this, ResId(10)),
      bold(this, ResId(11)), italic(this, ResId(12)), underlined(this, ResId(13)), struckOut(this, ResId(14)),
      textColour(this, ResId(15)), backColour(this, ResId(16)), windowColour(this, ResId(17)), ok(this, ResId(1)),
      cancel(this, ResId(2)), settings_(manager.settings()), working_(manager.settings().styles())
{
    KitResourceManager::instance().releaseResource(*this);
    // Inserted in listedStyles order, which styleOfEntry() relies on to turn a list position back
    // into a style.
    for (int style : listedStyles)
        kinds.insertText(StringCatalog::kitText(EditorSettings::styleKey(style)));
    // 16 is the highest entry number because 0 keeps the base font's colour: 16 stands for colour
    // code 15.
    for (KitNumberField* field : {&textColour, &backColour})
        field->setRange(0, 16);
    windowColour.setRange(0, 28);
    windowColour.setValue(settings_.background().colour().code());
    kinds.setSelectHandler(Delegate::to<&EditorSettingsDialog::onKind>(this));
    ok.setClickHandler(Delegate::to<&EditorSettingsDialog::onOk>(this));
    kinds.selectPos(0);
    showStyle(listedStyles[0]);
}

int EditorSettingsDialog::styleOfEntry(std::uint16_t position)
{
    // Position 12 gives style 14, as 13 has no key; a position past the list gives 0, which
    // onKind() takes as no style.
    return position < listedStyles.size() ? listedStyles[position] : 0;
}

void EditorSettingsDialog::showStyle(int style)
{
    shown_ = style;
    const StyleEntry& entry = working_[std::size_t(style)];
    bold.setChecked(entry.switchD != 0);
    italic.setChecked(entry.switchB != 0);
    underlined.setChecked(entry.switchA != 0);
    struckOut.setChecked(entry.switchC != 0);
    textColour.setValue(entry.textColour);
    backColour.setValue(entry.backColour);
}

void EditorSettingsDialog::keepStyle()
{
    // Until the first showStyle() the controls hold no style's values, so there is nothing to
    // keep.
    if (!shown_)
        return;
    StyleEntry& entry = working_[std::size_t(shown_)];
    entry.switchD = bold.isChecked();
    entry.switchB = italic.isChecked();
    entry.switchA = underlined.isChecked();
    entry.switchC = struckOut.isChecked();
    entry.textColour = static_cast<std::uint8_t>(textColour.value());
    entry.backColour = static_cast<std::uint8_t>(backColour.value());
}

long EditorSettingsDialog::onKind(KitListBox*)
{
    // The controls still hold the previous style here; showStyle() would overwrite its edits.
    keepStyle();
    int style = styleOfEntry(kinds.selectedPos());
    if (style)
        showStyle(style);
    return 0;
}

long EditorSettingsDialog::onOk(KitButton*)
{
    // The style on display has not been written back yet, since that otherwise happens on a change
    // of entry.
    keepStyle();
    settings_.styles() = working_;
    settings_.saveStyles();
    settings_.buildStyleFonts();
    settings_.setBackground(KitBrush(KitColour(windowColour.value())));
    settings_.saveBackground();
    endDialog(1);
    return 0;
}

}  // namespace modelyard
