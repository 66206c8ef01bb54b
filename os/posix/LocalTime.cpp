/*
 * Breaks the current time down in the local time zone.
 */
#include "os/LocalTime.h"

#include <ctime>

namespace os {

std::optional<CivilTime> LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &local))
        return std::nullopt;
    // tm counts years from 1900 and months from 0, so 124 and 0 become January 2024.
    return CivilTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     local.tm_hour,        local.tm_min,     local.tm_sec};
}

} // namespace os
