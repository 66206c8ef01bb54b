// MakeRGB: the system's RGB colour form, red in the lowest byte.

#include <cstdint>

#include "util/MyFunc.h"

std::int32_t MakeRGB(int r, int g, int b) {
    // Unsigned arithmetic wraps instead of overflowing when a caller passes components beyond 255.
    const std::uint32_t packed = static_cast<std::uint32_t>(r) +
                                 static_cast<std::uint32_t>(g) * 256u +
                                 static_cast<std::uint32_t>(b) * 65536u;
    return static_cast<std::int32_t>(packed);
}
