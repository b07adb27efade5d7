// The status bar's fields: their widths from sample texts, and the clock.
#include "app/ClockStatusBar.h"

#include "foundation/LocalTimeTexts.h"
#include "foundation/TimeClock.h"
#include "foundation/StringCatalog.h"
#include "kit/KitFileEntry.h"
#include "kit/KitInternational.h"
#include "kit/KitProfile.h"

#include <string>

namespace modelyard {
namespace {

// Sizes the status bar's name, date and time fields from sample texts, then keeps date and time
// current from a timer. The constructor settles the seconds setting first, because both the time
// field's width and the tick length depend on it. Each tick refills the two clock fields and
// starts the timer again; the name changes only through showDocumentName.
constexpr std::uint32_t styleStatusBar = 5;
constexpr std::uint32_t textClockSection = 11176;
constexpr std::uint32_t textSecondsKey = 11177;
constexpr std::uint16_t fieldSpacing = 5;
// As wide as the widest short name.
constexpr const char* nameSample = "WWWWWWWW";

}  // namespace

ClockStatusBar::ClockStatusBar(KitWindow* parent, KitProfile* profile) : KitStatusBar(parent, styleStatusBar)
{
    // Without a profile the member's default stands, so seconds show.
    if (profile) {
        profile->selectSection(StringCatalog::kitText(textClockSection));
        withSeconds_ = profile->readKey(StringCatalog::kitText(textSecondsKey), KitString("1")).toInt32() != 0;
    }
    const KitInternational settings = programInternational();
    // The sample and 2 pixels inside the field's sunken frame and its inner
    // margins, which take a letter's width and 2 pixels a side.
    const std::int16_t frame = static_cast<std::int16_t>(textSize(KitString("x")).getWidth() + 4);
    // With an "x" 7 wide, frame is 11, and a sample 64 wide gives a field of 64 + 2 + 11 = 77.
    auto width = [this, frame](const KitString& sample) {
        return static_cast<std::uint16_t>(textSize(sample).getWidth() + 2 + frame);
    };
    appendField(nameField, width(KitString(nameSample)), fieldSpacing);
    appendField(dateField, width(settings.formatDate(PackedDate(11, 11, 1111))), fieldSpacing);
    appendField(timeField, width(settings.formatTime(11, 11, 11, withSeconds_)), fieldSpacing);
    // Filled before the timer starts, else the fields would stay empty until the first tick, 29 s
    // without seconds.
    updateClockFields();
    timer_.setTimeout(withSeconds_ ? tickWithSeconds : tickWithoutSeconds);
    timer_.setTimeoutHandler(Delegate::to<&ClockStatusBar::onClockTimer>(this));
    timer_.start();
}

KitString ClockStatusBar::shortDocumentName(const KitString& fileName)
{
    std::string name = KitFileEntry(fileName).name().chars();
    // With no '.', rfind gives npos and substr keeps the whole name.
    name = name.substr(0, name.rfind('.'));
    return KitString(name.substr(0, nameLength).c_str());
}

void ClockStatusBar::showDocumentName(const KitString& fileName)
{
    setFieldText(nameField, shortDocumentName(fileName));
}

void ClockStatusBar::updateClockFields()
{
    // Read once, so that date and time cannot fall on different sides of midnight.
    const std::int32_t now = currentTime();
    setFieldText(dateField, localDateText(now));
    setFieldText(timeField, localTimeText(now, withSeconds_));
}

long ClockStatusBar::onClockTimer(KitTimer* timer)
{
    updateClockFields();
    timer->start();
    return 0;
}

}  // namespace modelyard
