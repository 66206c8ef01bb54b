#pragma once
// GoogleTest's customisation point, found before its own empty version in the Windows test
// builds. The win32 thread model of MinGW-w64 has no std::mutex or std::condition_variable, on
// which GoogleTest builds its Notification; this one waits on an atomic flag instead. GoogleTest
// uses it only to start threads of its own thread tests.

#if defined(_WIN32) && !defined(GTEST_HAS_NOTIFICATION_)
#define GTEST_HAS_NOTIFICATION_ 1

#include <atomic>

namespace testing::internal {

class Notification {
public:
    Notification() = default;
    Notification(const Notification &) = delete;
    Notification &operator=(const Notification &) = delete;

    void Notify() { notified_.store(true); }

    void WaitForNotification() {
        while (!notified_.load()) {
        }
    }

private:
    std::atomic<bool> notified_{false};
};

} // namespace testing::internal

#endif
