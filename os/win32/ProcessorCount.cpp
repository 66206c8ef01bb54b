// The processors of os/Thread.h on Windows: those the process's affinity allows, in its
// processor group.
#include "os/Thread.h"

#include <bitset>

#include <windows.h>

namespace os {

unsigned ProcessorCount() {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system) || process == 0)
        return 1;
    return static_cast<unsigned>(std::bitset<sizeof process * 8>(process).count());
}

} // namespace os
