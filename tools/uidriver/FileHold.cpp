#include "tools/uidriver/FileHold.h"

namespace uidriver {

bool ParseHold(const std::u16string &name, const std::u16string &sharing,
               const std::u16string &when, HoldRequest &request) {
    if (name.empty() || (sharing != u"none" && sharing != u"read-write") ||
        (when != u"start" && when != u"ok")) {
        return false;
    }
    request.name = name;
    request.sharing = sharing == u"none" ? HoldSharing::None : HoldSharing::ReadWrite;
    request.fromStart = when == u"start";
    return true;
}

FileHold::~FileHold() {
    if (file_ != INVALID_HANDLE_VALUE) {
        CloseHandle(file_);
    }
}

bool FileHold::Open(const std::u16string &path, HoldSharing sharing) {
    const DWORD share = sharing == HoldSharing::None ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE;
    file_ = CreateFileW(reinterpret_cast<const wchar_t *>(path.c_str()), GENERIC_READ, share,
                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return file_ != INVALID_HANDLE_VALUE;
}

} // namespace uidriver
