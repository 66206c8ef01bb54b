#pragma once
// What a test needs to see another thread's work: how many threads the process has, and a short
// pause between two looks at something another thread changes.

namespace os_test {

// The number of threads of this process, as the system counts them.
int ThreadsOfThisProcess();

// Gives up the processor for about a millisecond.
void PauseBriefly();

} // namespace os_test
