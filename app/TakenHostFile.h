#pragma once
// The host file that a run started by the host has already taken. The host writes JWC_TEMP.TXT
// anew for every run; a run that ends without an answer (Cancel, the close box, a refusal, a run
// ended hard) leaves that file in the folder, points and all. Its stamp, remembered in a small file
// of the tool's own at every start by the host, tells such a leftover from a file the host has
// just written, even one with the same bytes (it has a new last-write time).

#include <optional>
#include <string>

#include "os/FileStamp.h"

inline constexpr char16_t kTakenFileName[] = u"zt47-taken.txt";

// What the remembered stamp says of a host file with `stamp` (nothing: it could not be stamped).
enum class HostFileTaken {
    New,     // not the file an earlier run took
    Taken,   // the very file an earlier run took: a leftover
    Unknown, // the record or the file could not be read: nothing can be told
};

// `recordPath` is the tool's own record, `stamp` that of the host file now.
HostFileTaken CheckHostFileTaken(const std::u16string &recordPath,
                                 const std::optional<os::FileStamp> &stamp);

// Remembers `stamp` as the host file this run takes; false when the record could not be written.
bool RememberTakenHostFile(const std::u16string &recordPath, const os::FileStamp &stamp);
