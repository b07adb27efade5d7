/*
 * Writes dates and clock times as text in a German or an English style. The constructor has
 * already turned other language ids into English, so one test against German settles each format.
 */
#include "kit/KitInternational.h"

#include <cstdio>

namespace modelyard {

KitString KitInternational::formatDate(PackedDate date) const
{
    char text[32];
    if (languageId_ == german)
        std::snprintf(text, sizeof text, "%02d.%02d.%04d", date.day(), date.month(), date.year());
    else
        std::snprintf(text, sizeof text, "%d/%d/%04d", date.month(), date.day(), date.year());
    return KitString(text);
}

KitString KitInternational::formatTime(int hour, int minute, int second, bool withSeconds) const
{
    char text[32];
    int shownHour = hour;
    const char* suffix = "";
    if (languageId_ != german) {
        suffix = hour < 12 ? " AM" : " PM";
        // Hours on the 12-hour clock: 0 shows as 12 AM, 12 as 12 PM and 15 as 3 PM.
        shownHour = hour % 12 == 0 ? 12 : hour % 12;
    }
    const char* format = languageId_ == german ? "%02d:%02d" : "%d:%02d";
    int length = std::snprintf(text, sizeof text, format, shownHour, minute);
    // length is the offset of the terminating zero, where the next part continues.
    if (withSeconds)
        length += std::snprintf(text + length, sizeof text - length, ":%02d", second);
    std::snprintf(text + length, sizeof text - length, "%s", suffix);
    return KitString(text);
}

}  // namespace modelyard
