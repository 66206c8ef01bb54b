/*
 * Formats a calendar time, given or current, as plain text; a failed step gives an empty string.
 */
#include "os/LocalTime.h"

#include <cstdio>

namespace os {

std::u16string DateTimeText(const CivilTime &time) {
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.year,
                                     time.month, time.day, time.hour, time.minute, time.second);
    // snprintf returns the length it needed, so 64 or more means the text was cut.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof text)
        return {};
    return std::u16string(text, text + length);
}

std::u16string LocalDateTimeText() {
    const std::optional<CivilTime> now = LocalNow();
    return now ? DateTimeText(*now) : std::u16string();
}

} // namespace os
