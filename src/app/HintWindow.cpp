/*
 * Shows a sequence of hint pictures in a single modeless window and remembers the position between
 * runs. Opening reads the profile, the constructor loads the picture list, the buttons move the
 * index, and the destructor writes the profile back. A file-wide pointer to the open window ties
 * these together: the constructor sets it, and closing or destroying the window clears it.
 */
#include "app/HintWindow.h"

#include "app/Application.h"
#include "app/MainWindow.h"
#include "kit/KitProfile.h"
#include "kit/KitResourceModule.h"

#include <charconv>
#include <limits>

namespace modelyard {
namespace {

// Null while no window is open. A closed window that still awaits deletion is not recorded here.
HintDialog* openDialog = nullptr;

constexpr std::int32_t defaultShowAtStart = 1;
constexpr std::int32_t defaultIndex = 0;

KitProfile* hintProfile()
{
    // The section is selected on every use because the profile is shared and other code may have
    // selected another. Null without a profile: opening then uses the defaults and closing stores
    // nothing.
    KitProfile* profile = Application::instance().programProfile();
    if (profile)
        profile->selectSection(KitString(HintDialog::profileSection));
    return profile;
}

std::int32_t readNumber(const KitProfile& profile, const char* key, std::int32_t defaultValue)
{
    return profile.readKey(KitString(key), KitString::fromNumber(defaultValue)).toInt32();
}

// The next word of the text, skipping blanks, line ends and '#' comment lines.
std::string_view nextWord(std::string_view& text)
{
    for (;;) {
        std::size_t start = text.find_first_not_of(" \t\r\n");
        if (start == std::string_view::npos) {
            text = {};
            return {};
        }
        // A '#' at the start of any word begins a comment, not just one at the start of a line:
        // "12 # x" yields 12 and skips the rest, while "12#" is one word, which readInt16 refuses.
        text.remove_prefix(start);
        if (text.front() != '#')
            break;
        std::size_t end = text.find('\n');
        text.remove_prefix(end == std::string_view::npos ? text.size() : end);
    }
    std::size_t end = text.find_first_of(" \t\r\n");
    std::string_view word = text.substr(0, end);
    text.remove_prefix(word.size());
    return word;
}

// An int16 as the hint list holds its numbers.
bool readInt16(std::string_view word, std::int32_t& value)
{
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be digits with an optional minus sign; "12x" stops early and fails.
    return error == std::errc() && end == word.data() + word.size() && !word.empty() &&
           value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max();
}

}  // namespace

std::optional<HintPictureList> HintPictureList::load()
{
    const KitResourceModule& module = KitResourceModule::defaultModule();
    if (!module.holdsResource(KitResourceKind::hintList, ResId(resourceId)))
        return std::nullopt;
    // Reading copies the ids into the list, so the resource text is not needed afterwards.
    return read(module.loadResource(KitResourceKind::hintList, ResId(resourceId)));
}

std::optional<HintPictureList> HintPictureList::read(std::string_view text)
{
    std::int32_t count = 0;
    // A text "2 10 11" gives two ids, "3 10 11" fails for want of a third, and "1 10 11" ignores
    // the last word.
    if (!readInt16(nextWord(text), count) || count < 0)
        return std::nullopt;
    HintPictureList list;
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t id = 0;
        if (!readInt16(nextWord(text), id) || id <= 0)
            return std::nullopt;
        list.ids_.push_back(static_cast<std::uint16_t>(id));
    }
    return list;
}

KitBitmap HintPictureList::picture(int index, Size16 size) const
{
    if (index < 0 || index >= count())
        return KitBitmap();
    return KitBitmap(ResId(ids_[static_cast<std::size_t>(index)]), size);
}

HintDialog* HintDialog::open(bool force)
{
    if (openDialog) {
        if (openDialog->hasHints()) {
            openDialog->show();
            openDialog->toTop();
        }
        return openDialog->hasHints() ? openDialog : nullptr;
    }
    std::int32_t showAtStart = defaultShowAtStart;
    std::int32_t index = defaultIndex;
    if (KitProfile* profile = hintProfile()) {
        showAtStart = readNumber(*profile, showAtStartKey, defaultShowAtStart);
        index = readNumber(*profile, indexKey, defaultIndex);
    }
    // A forced opening passes this test even when the stored switch is off.
    if (showAtStart == 0 && !force)
        return nullptr;
    auto* dialog = new HintDialog(Application::instance().mainWindow(), index);
    // The constructor has already arranged the deletion of a window without hints, so it must not
    // be deleted here.
    if (!dialog->hasHints())
        return nullptr;
    // Shows the stored switch even on a forced opening; the destructor saves the box, so the
    // user's choice survives.
    dialog->checkBox9192.setChecked(showAtStart != 0);
    dialog->show();
    return dialog;
}

HintDialog* HintDialog::instance()
{
    return openDialog;
}

void HintDialog::closeInstance()
{
    // The destructor clears openDialog itself; deleting null does nothing.
    delete openDialog;
}

HintDialog::HintDialog(KitWindow* parent, int startIndex)
    : HintDialogLayout(parent, ResId(resourceId), true), hints_(HintPictureList::load())
{
    openDialog = this;
    if (!hints_) {
        closeWindow();
        return;
    }
    last_ = hints_->count() - 1;
    // With five hints last_ is 4; closing on the last one stores 5, which is brought back to 4
    // here.
    current_ = startIndex > last_ ? last_ : startIndex;
    showPicture();
    pushButton9183.setClickHandler(Delegate::to<&HintDialog::onNext>(this));
    pushButton9184.setClickHandler(Delegate::to<&HintDialog::onPrevious>(this));
    pushButton9191.setClickHandler(Delegate::to<&HintDialog::onClose>(this));
}

HintDialog::~HintDialog()
{
    // A window without hints never showed the stored settings, so it must not overwrite them.
    if (hints_) {
        if (KitProfile* profile = hintProfile()) {
            profile->writeKey(KitString(showAtStartKey), KitString::fromNumber(checkBox9192.isChecked() ? 1 : 0));
            profile->writeKey(KitString(indexKey), KitString::fromNumber(current_ + 1));
        }
    }
    // A window closed earlier may be deleted after a new one has opened; the test keeps the new
    // one's entry.
    if (openDialog == this)
        openDialog = nullptr;
}

bool HintDialog::close()
{
    return closeWindow();
}

long HintDialog::onNext(KitButton*)
{
    if (current_ < last_) {
        ++current_;
        showPicture();
    }
    return 0;
}

long HintDialog::onPrevious(KitButton*)
{
    if (current_ >= 1) {
        --current_;
        showPicture();
    }
    return 0;
}

long HintDialog::onClose(KitButton*)
{
    closeWindow();
    return 0;
}

bool HintDialog::closeWindow()
{
    // A closed window waiting to be deleted is no longer the open one.
    if (openDialog == this)
        openDialog = nullptr;
    // Deletion is deferred because the call can come from the window's own button handler or
    // constructor.
    return closeLater();
}

void HintDialog::showPicture()
{
    imageControl9187.setImage(hints_->picture(current_, imageControl9187.size()));
}

void showHintWindow(bool force)
{
    HintDialog::open(force);
}

}  // namespace modelyard
