// The status bar's fields: their widths from sample texts, and the clock.
#include "app/ClockStatusBar.h"

#include "foundation/TimeClock.h"
#include "foundation/StringCatalog.h"
#include "kit/KitApplication.h"
#include "kit/KitFileEntry.h"
#include "kit/KitInternational.h"
#include "kit/KitProfile.h"

#include <ctime>
#include <string>

namespace modelyard {
namespace {

constexpr std::uint32_t styleStatusBar = 5;
constexpr std::uint32_t textClockSection = 11176;
constexpr std::uint32_t textSecondsKey = 11177;
constexpr std::uint16_t fieldSpacing = 5;
// As wide as the widest short name.
constexpr const char* nameSample = "WWWWWWWW";

KitInternational international()
{
    KitApplication* library = KitApplication::instance();
    return library ? library->international() : KitInternational();
}

std::tm localTime(std::int32_t seconds)
{
    std::time_t time = seconds;
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

}  // namespace

ClockStatusBar::ClockStatusBar(KitWindow* parent, KitProfile* profile) : KitStatusBar(parent, styleStatusBar)
{
    if (profile) {
        profile->selectSection(StringCatalog::kitText(textClockSection));
        withSeconds_ = profile->readKey(StringCatalog::kitText(textSecondsKey), KitString("1")).toInt32() != 0;
    }
    const KitInternational settings = international();
    // The sample and 2 pixels inside the field's sunken frame and its inner
    // margins, which take a letter's width and 2 pixels a side.
    const std::int16_t frame = static_cast<std::int16_t>(textSize(KitString("x")).getWidth() + 4);
    auto width = [this, frame](const KitString& sample) {
        return static_cast<std::uint16_t>(textSize(sample).getWidth() + 2 + frame);
    };
    appendField(nameField, width(KitString(nameSample)), fieldSpacing);
    appendField(dateField, width(settings.formatDate(PackedDate(11, 11, 1111))), fieldSpacing);
    appendField(timeField, width(settings.formatTime(11, 11, 11, withSeconds_)), fieldSpacing);
    updateClockFields();
    timer_.setTimeout(withSeconds_ ? tickWithSeconds : tickWithoutSeconds);
    timer_.setTimeoutHandler(Delegate::to<&ClockStatusBar::onClockTimer>(this));
    timer_.start();
}

KitString ClockStatusBar::shortDocumentName(const KitString& fileName)
{
    std::string name = KitFileEntry(fileName).name().chars();
    name = name.substr(0, name.rfind('.'));
    return KitString(name.substr(0, nameLength).c_str());
}

void ClockStatusBar::showDocumentName(const KitString& fileName)
{
    setFieldText(nameField, shortDocumentName(fileName));
}

void ClockStatusBar::updateClockFields()
{
    const std::tm local = localTime(currentTime());
    const KitInternational settings = international();
    setFieldText(dateField, settings.formatDate(PackedDate(static_cast<std::uint16_t>(local.tm_mday),
                                                           static_cast<std::uint16_t>(local.tm_mon + 1),
                                                           static_cast<std::uint16_t>(local.tm_year + 1900))));
    setFieldText(timeField, settings.formatTime(local.tm_hour, local.tm_min, local.tm_sec, withSeconds_));
}

long ClockStatusBar::onClockTimer(KitTimer* timer)
{
    updateClockFields();
    timer->start();
    return 0;
}

}  // namespace modelyard
