// The monitor and the worker thread of os/Concurrency.h: a handover of values between two threads
// in order, waiting for the other side, and a thread that is joined, by Join or by the destructor.

#include "os/Concurrency.h"
#include "tests/support/Threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

// A one-place mailbox between a producing and a consuming thread: each waits for the other.
class Mailbox {
public:
    void Put(int value) {
        os::MonitorLock held(monitor_);
        while (full_)
            monitor_.Wait();
        value_ = value;
        full_ = true;
        monitor_.Announce();
    }
    int Take() {
        os::MonitorLock held(monitor_);
        while (!full_)
            monitor_.Wait();
        full_ = false;
        monitor_.Announce();
        return value_;
    }

private:
    os::Monitor monitor_;
    int value_ = 0;
    bool full_ = false;
};

TEST(Concurrency, AHandoverThroughTheMonitorKeepsEveryValueInOrder) {
    Mailbox mailbox;
    constexpr int kValues = 20000;
    os::WorkerThread producer;
    ASSERT_TRUE(producer.Start([&mailbox] {
        for (int i = 0; i < kValues; ++i)
            mailbox.Put(i);
        mailbox.Put(-1);
    }));
    std::vector<int> taken;
    for (int value = mailbox.Take(); value != -1; value = mailbox.Take())
        taken.push_back(value);
    producer.Join();
    ASSERT_EQ(taken.size(), static_cast<std::size_t>(kValues));
    for (int i = 0; i < kValues; ++i)
        ASSERT_EQ(taken[static_cast<std::size_t>(i)], i);
}

TEST(Concurrency, NoThreadOutlivesItsWorker) {
    const int threads = os_test::ThreadsOfThisProcess();
    std::atomic<int> ran{0};
    {
        os::WorkerThread joinedByDestructor;
        ASSERT_TRUE(joinedByDestructor.Start([&ran] { ++ran; }));
    }
    os::WorkerThread joined;
    ASSERT_TRUE(joined.Start([&ran] { ++ran; }));
    joined.Join();
    joined.Join(); // a second Join waits for nothing
    EXPECT_EQ(ran.load(), 2);
    // Started again, it runs the new function on a new thread.
    ASSERT_TRUE(joined.Start([&ran] { ran += 10; }));
    joined.Join();
    EXPECT_EQ(ran.load(), 12);
    EXPECT_EQ(os_test::ThreadsOfThisProcess(), threads);
}

} // namespace
