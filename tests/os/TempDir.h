#pragma once
// A fresh folder for one test, removed with everything in it when the test ends.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace os_test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    std::filesystem::path Path(std::u16string_view name) const { return root_ / name; }
    // The name as the os layer takes it: a UTF-16 path.
    std::u16string File(std::u16string_view name) const { return Path(name).u16string(); }

    void Write(std::u16string_view name, std::string_view bytes) const;
    // The bytes of a file, or "<missing>" when there is none.
    std::string Read(std::u16string_view name) const;
    // Names of the entries in the folder, sorted.
    std::vector<std::u16string> Entries() const;

private:
    std::filesystem::path root_;
};

} // namespace os_test
