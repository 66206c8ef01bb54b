#pragma once
// Extended-precision (80-bit) maths through the x87 instructions themselves, so that the Linux
// and the Windows builds share one implementation of every routine instead of two libm versions.

#include <cmath>
#include <limits>

#if !defined(__x86_64__) && !defined(__i386__)
#error "the extended-precision routines need the x87 unit"
#endif

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the 80-bit extended format with a 64-bit significand");

namespace ext {

// Remainder of x by y, rounded to the nearest multiple (fprem1), exact.
inline long double Remainder(long double x, long double y) {
    long double r;
    // fprem1 reduces by at most 2^63 per pass; C2 (0x400) stays set while more passes are needed.
    asm("1:\n\t"
        "fprem1\n\t"
        "fnstsw %%ax\n\t"
        "testw $0x400, %%ax\n\t"
        "jnz 1b"
        : "=t"(r)
        : "0"(x), "u"(y)
        : "ax", "cc");
    return r;
}

// fsin and fcos accept |x| < 2^63 only; larger arguments are first reduced by 2 pi (the x87
// constant), which keeps the result defined and the same on every platform.
inline long double ReduceForTrig(long double x) {
    constexpr long double limit = 0x1p63L;
    if (!std::isfinite(x) || (x < limit && x > -limit)) {
        return x;
    }
    long double twoPi;
    asm("fldpi" : "=t"(twoPi));
    return Remainder(x, twoPi * 2);
}

inline long double Sin(long double x) {
    long double r;
    asm("fsin" : "=t"(r) : "0"(ReduceForTrig(x)));
    return r;
}

inline long double Cos(long double x) {
    long double r;
    asm("fcos" : "=t"(r) : "0"(ReduceForTrig(x)));
    return r;
}

// Direction of (x, y) in (-pi, pi], as the two-argument arc tangent of y over x.
inline long double Atan2(long double y, long double x) {
    long double r;
    asm("fpatan" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
    return r;
}

inline long double Sqrt(long double x) {
    long double r;
    asm("fsqrt" : "=t"(r) : "0"(x));
    return r;
}

} // namespace ext
