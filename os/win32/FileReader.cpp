#include "os/Platform.h"
#include "os/win32/WidePath.h"

#include <algorithm>
#include <windows.h>

namespace os::detail {

struct FileReader::State {
    HANDLE file = INVALID_HANDLE_VALUE;
};

FileReader::FileReader(const std::u16string &path) : state_(std::make_unique<State>()) {
    if (!IsUsablePath(path))
        return;
    // A folder cannot be opened without FILE_FLAG_BACKUP_SEMANTICS, so it fails here.
    state_->file = CreateFileW(ToWidePath(path).c_str(), GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

FileReader::~FileReader() {
    if (state_->file != INVALID_HANDLE_VALUE)
        CloseHandle(state_->file);
}

bool FileReader::ok() const {
    return state_->file != INVALID_HANDLE_VALUE;
}

std::size_t FileReader::Read(char *buffer, std::size_t size) {
    DWORD read = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (state_->file == INVALID_HANDLE_VALUE ||
        !ReadFile(state_->file, buffer, want, &read, nullptr)) {
        return 0;
    }
    return read;
}

} // namespace os::detail
