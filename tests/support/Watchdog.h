#pragma once
// A bound on a step of a test that could hang, such as reading something that never ends: when the
// step has not come back within the bound, the test program prints what hung and ends with a
// failure, instead of blocking the whole run. The bound is generous; it is no time measurement.

#include <memory>
#include <string>

namespace os_test {

class Watchdog {
public:
    Watchdog(std::string what, int seconds);
    ~Watchdog(); // the step came back: stops watching
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace os_test
