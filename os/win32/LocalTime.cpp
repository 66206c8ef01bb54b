/*
 * Reads the local time from the system; GetLocalTime reports no failure, so the result is never
 * nullopt.
 */
#include "os/LocalTime.h"

#include <windows.h>

namespace os {

std::optional<CivilTime> LocalNow() {
    SYSTEMTIME local{};
    GetLocalTime(&local);
    return CivilTime{local.wYear, local.wMonth,  local.wDay,
                     local.wHour, local.wMinute, local.wSecond};
}

} // namespace os
