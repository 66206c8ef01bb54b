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

// Sets the x87 unit to its 64-bit significand for the guard's life and puts the control word back
// after it. The unit computes long double in full only while its precision control says so: the
// MinGW-w64 start-up sets that for the program's main thread alone, and every other thread of a
// Windows process (one of the library's, one of a host program built with another compiler)
// starts at 53 bits, where every long double routine would quietly compute in double. Every
// routine that needs the extended significand holds one, whatever thread it runs on. Natively
// every thread starts at 64 bits, and the guard does nothing.
//
// The compiler knows nothing of the control word: it may compute with values it already holds
// before the switch, or finish a result after the switch back. So the guard takes the routine's
// arguments (`inputs`), which are then read anew after the switch, and the routine hands its
// result through Keep, which fixes it before the switch back. Values read from memory are read
// after the switch anyway, and what is stored to memory is stored before the switch back.
class ExtendedPrecision {
public:
    template <class... T> explicit ExtendedPrecision(T &...inputs) noexcept {
#ifdef _WIN32
        asm volatile("fnstcw %0" : "=m"(saved_) : : "memory");
        if ((saved_ & kPrecisionControl) != kPrecisionControl) {
            const unsigned short extended = saved_ | kPrecisionControl;
            asm volatile("fldcw %0" : : "m"(extended) : "memory");
        }
        (Pin(inputs), ...);
#else
        (static_cast<void>(inputs), ...);
#endif
    }
    ~ExtendedPrecision() {
#ifdef _WIN32
        if ((saved_ & kPrecisionControl) != kPrecisionControl)
            asm volatile("fldcw %0" : : "m"(saved_) : "memory");
#endif
    }
    ExtendedPrecision(const ExtendedPrecision &) = delete;
    ExtendedPrecision &operator=(const ExtendedPrecision &) = delete;

    // The routine's result, computed in full before the guard ends.
    template <class T> T Keep(T result) const noexcept {
        Pin(result);
        return result;
    }

private:
    // From here on the compiler must take `value` as changed: nothing computed from it before
    // stands.
    template <class T> static void Pin([[maybe_unused]] T &value) noexcept {
#ifdef _WIN32
        asm volatile("" : "+m"(value));
#endif
    }
#ifdef _WIN32
    static constexpr unsigned short kPrecisionControl = 0x0300; // bits 8 and 9: 64 bits
    unsigned short saved_ = 0;
#endif
};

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
