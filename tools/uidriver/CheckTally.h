#pragma once
// Counts the comparisons of a check run and prints each difference as
// "LABEL: WHAT: expected X, got Y".

#include <string>

namespace uidriver {

class CheckTally {
public:
    explicit CheckTally(std::string label) : label_(std::move(label)) {}

    void Same(const std::u16string &what, const std::u16string &expected,
              const std::u16string &actual);
    void Same(const std::u16string &what, int expected, int actual);
    void Same(const std::u16string &what, bool expected, bool actual);
    // The same within `tolerance` either way.
    void Near(const std::u16string &what, int expected, int actual, int tolerance);

    // Prints "LABEL: N checks, M differences"; returns whether there was none.
    bool Summarise() const;

private:
    std::string label_;
    int checks_ = 0;
    int differences_ = 0;
};

} // namespace uidriver
