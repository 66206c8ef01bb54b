#include "os/Platform.h"
#include "os/win32/WidePath.h"

#include <algorithm>
#include <windows.h>

namespace os::detail {
namespace {

// Fills `bytes` (sized to what the file's size said) and reads on to the end of the file, growing
// or shrinking it when the file turns out to be another length.
bool ReadToEnd(HANDLE file, std::string &bytes) {
    constexpr DWORD kChunk = 1u << 20;
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size())
            bytes.resize(got + kChunk);
        const DWORD room = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - got, kChunk));
        DWORD read = 0;
        if (!ReadFile(file, bytes.data() + got, room, &read, nullptr))
            return false;
        if (read == 0)
            break;
        got += read;
    }
    bytes.resize(got);
    return true;
}

} // namespace

bool ReadWholeFile(const std::u16string &path, std::string &bytes) {
    if (!IsUsablePath(path))
        return false;
    HANDLE file = CreateFileW(ToWidePath(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(file, &size) != 0;
    if (ok) {
        bytes.assign(static_cast<std::size_t>(size.QuadPart), '\0');
        ok = ReadToEnd(file, bytes);
    }
    CloseHandle(file);
    return ok;
}

} // namespace os::detail
