/*
 * Compares expected with actual values, counts every comparison and prints those that differ. The
 * int and bool forms turn their values into text and go through the string form, so each counts
 * once, while Near does its own counting. Summarise only reads the counters, so it belongs after
 * the last comparison.
 */
#include "tools/uidriver/CheckTally.h"

#include "os/TextFile.h"
#include "tools/uidriver/Driver.h"

namespace uidriver {

namespace {

std::u16string Number(int value) {
    return os::Utf8ToUtf16(std::to_string(value));
}

} // namespace

void CheckTally::Same(const std::u16string &what, const std::u16string &expected,
                      const std::u16string &actual) {
    ++checks_;
    if (expected != actual) {
        ++differences_;
        PrintLine(label_, what + u": expected " + expected + u", got " + actual);
    }
}

void CheckTally::Same(const std::u16string &what, int expected, int actual) {
    Same(what, Number(expected), Number(actual));
}

void CheckTally::Same(const std::u16string &what, bool expected, bool actual) {
    // The explicit strings pick the string overload; a bare char16_t pointer would convert to bool
    // first and call this same function again.
    Same(what, std::u16string(expected ? u"yes" : u"no"), std::u16string(actual ? u"yes" : u"no"));
}

void CheckTally::Near(const std::u16string &what, int expected, int actual, int tolerance) {
    ++checks_;
    // Both ends pass: expected 100 with tolerance 2 accepts 98 to 102.
    if (actual < expected - tolerance || actual > expected + tolerance) {
        ++differences_;
        PrintLine(label_, what + u": expected " + Number(expected) + u" (within " +
                              Number(tolerance) + u"), got " + Number(actual));
    }
}

bool CheckTally::Summarise() const {
    PrintLine(label_, Number(checks_) + u" checks, " + Number(differences_) + u" differences");
    return differences_ == 0;
}

} // namespace uidriver
