#pragma once
// What a test needs to see another thread's work: how many threads the process has, and a short
// pause between two looks at something another thread changes.

namespace os_test {

// The number of threads of this process that the system still runs, or may run: a thread that has
// begun to end is not counted. On Linux a joined thread stays listed for a moment after the join
// has returned, while the kernel finishes its end: counting it would make a test that compares
// counts before and after a join fail now and then.
int ThreadsOfThisProcess();

// Gives up the processor for about a millisecond.
void PauseBriefly();

} // namespace os_test
