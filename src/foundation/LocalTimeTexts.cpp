/*
 * Splits a count of seconds into local calendar fields and hands them to the Kit formatter. Both
 * text functions go through the same conversion and fetch the formatter afresh on each call.
 */
#include "foundation/LocalTimeTexts.h"

#include "kit/KitApplication.h"

#include <ctime>

namespace modelyard {
namespace {

std::tm localTime(std::int32_t seconds)
{
    std::time_t time = seconds;
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

}  // namespace

KitInternational programInternational()
{
    KitApplication* library = KitApplication::instance();
    return library ? library->international() : KitInternational();
}

KitString localDateText(std::int32_t seconds)
{
    const std::tm local = localTime(seconds);
    // The C library counts months from 0 and years from 1900, so March 2024 arrives as 2 and 124
    // and leaves as 3 and 2024.
    return programInternational().formatDate(PackedDate(static_cast<std::uint16_t>(local.tm_mday),
                                                        static_cast<std::uint16_t>(local.tm_mon + 1),
                                                        static_cast<std::uint16_t>(local.tm_year + 1900)));
}

KitString localTimeText(std::int32_t seconds, bool withSeconds)
{
    const std::tm local = localTime(seconds);
    return programInternational().formatTime(local.tm_hour, local.tm_min, local.tm_sec, withSeconds);
}

}  // namespace modelyard
