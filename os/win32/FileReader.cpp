#include "os/Platform.h"
#include "os/win32/WidePath.h"

#include <algorithm>
#include <windows.h>

namespace os::detail {

struct FileReader::State {
    HANDLE file = INVALID_HANDLE_VALUE;
    bool failed = false;
    ReadProblem problem = ReadProblem::Missing;
};

namespace {

// A name that leads nowhere is missing. A folder cannot be opened as a file (access denied), so
// its attributes tell it from a file that may not be read.
ReadProblem ProblemOfOpen(DWORD error, const std::wstring &path) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_INVALID_DRIVE:
        return ReadProblem::Missing;
    default: {
        const DWORD attributes = GetFileAttributesW(path.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)
                   ? ReadProblem::NotAFile
                   : ReadProblem::Unreadable;
    }
    }
}

} // namespace

// Only a disk file is read. A folder cannot be opened without FILE_FLAG_BACKUP_SEMANTICS, so it
// fails at once; a named pipe, a console or a device such as NUL opens, is found to be no disk file
// and is closed again unread (a read from a pipe would wait for its other end forever).
FileReader::FileReader(const std::u16string &path) : state_(std::make_unique<State>()) {
    if (!IsUsablePath(path))
        return;
    const std::wstring wide = ToWidePath(path);
    state_->file = CreateFileW(wide.c_str(), GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (state_->file == INVALID_HANDLE_VALUE) {
        state_->problem = ProblemOfOpen(GetLastError(), wide);
        return;
    }
    if (GetFileType(state_->file) != FILE_TYPE_DISK) {
        CloseHandle(state_->file);
        state_->file = INVALID_HANDLE_VALUE;
        state_->problem = ReadProblem::NotAFile;
        return;
    }
    state_->problem = ReadProblem::None;
}

FileReader::~FileReader() {
    if (state_->file != INVALID_HANDLE_VALUE)
        CloseHandle(state_->file);
}

bool FileReader::ok() const {
    return state_->file != INVALID_HANDLE_VALUE;
}

ReadProblem FileReader::OpenProblem() const {
    return state_->problem;
}

std::size_t FileReader::Read(char *buffer, std::size_t size) {
    DWORD read = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (state_->file == INVALID_HANDLE_VALUE)
        return 0;
    if (!ReadFile(state_->file, buffer, want, &read, nullptr)) {
        state_->failed = true;
        return 0;
    }
    return read;
}

bool FileReader::failed() const {
    return state_->failed;
}

std::uint64_t FileReader::Size() const {
    LARGE_INTEGER size{};
    if (state_->file == INVALID_HANDLE_VALUE || !GetFileSizeEx(state_->file, &size))
        return 0;
    return static_cast<std::uint64_t>(size.QuadPart);
}

} // namespace os::detail
