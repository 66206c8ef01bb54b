#pragma once
// The local date and time, as a person reads it.

#include <optional>
#include <string>

namespace os {

// A date and a time of day on the calendar: month and day from 1, hour 0 to 23.
struct CivilTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// Now, in the user's time zone; nothing when the system cannot tell.
std::optional<CivilTime> LocalNow();

// "YYYY-MM-DD hh:mm:ss".
std::u16string DateTimeText(const CivilTime &time);

// Now, in the user's time zone, as DateTimeText writes it; empty when the system cannot tell.
std::u16string LocalDateTimeText();

} // namespace os
