#pragma once
// A folder of the driver's own, holding copies of the tool's files from another folder, removed
// with everything in it when the copy goes. Showing the expected form model there leaves the
// tool's folder as the tool will find it: the form's show records the host file as taken
// (zt47-taken.txt), which would make the real tool's start one by hand.

#include <string>

namespace uidriver {

class FolderCopy {
public:
    // Copies JWC_TEMP.TXT, zt12.dat and the tool's own files of `folder` (those there are, with
    // their times); Path() is empty when no folder could be made.
    explicit FolderCopy(const std::u16string &folder);
    ~FolderCopy();
    FolderCopy(const FolderCopy &) = delete;
    FolderCopy &operator=(const FolderCopy &) = delete;

    // The copy's folder, with a trailing separator.
    const std::u16string &Path() const { return path_; }

private:
    std::u16string path_;
};

} // namespace uidriver
