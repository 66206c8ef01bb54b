// The processors of os/Thread.h on POSIX: those the process's affinity allows where the system
// tells them (Linux), else those online.
#include "os/Thread.h"

#include <unistd.h>

#ifdef __linux__
#include <sched.h>
#endif

namespace os {

unsigned ProcessorCount() {
#ifdef __linux__
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return static_cast<unsigned>(CPU_COUNT(&allowed));
#endif
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<unsigned>(online) : 1;
}

} // namespace os
