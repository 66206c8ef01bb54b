#pragma once
// What a test needs to see another thread's work: how many threads the process has, and a short
// pause between two looks at something another thread changes.

namespace os_test {

// The number of threads of this process, as the system counts them.
int ThreadsOfThisProcess();

// Gives up the processor for about a millisecond.
void PauseBriefly();

// The number of threads of this process once it has come down to `expected`, or after about a
// second: a thread whose join has returned may still be counted for a moment (Linux lists it
// until the system has reaped it), whereas a thread left running is counted still.
int ThreadsOnceSettledAt(int expected);

} // namespace os_test
