/*
 * Gives a test its own folder below the system's temporary one, with helpers to write, read and
 * list files there. Failed writes throw, while a failed removal is ignored.
 */
#include "TempDir.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

namespace os_test {

TempDir::TempDir() {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        root_ = fs::temp_directory_path() / ("zt47-os-test-" + std::to_string(random()));
        // False means the name already exists, so another random one is tried; other errors throw.
        if (fs::create_directory(root_))
            return;
    }
    throw std::runtime_error("no fresh temporary folder");
}

TempDir::~TempDir() {
    // With an error_code a failed removal cannot throw out of the destructor, which would end the
    // program.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

void TempDir::Write(std::u16string_view name, std::string_view bytes) const {
    std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write a test file");
}

std::string TempDir::Read(std::u16string_view name) const {
    std::ifstream in(Path(name), std::ios::binary);
    if (!in)
        return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::u16string> TempDir::Entries() const {
    std::vector<std::u16string> names;
    for (const fs::directory_entry &entry : fs::directory_iterator(root_)) {
        names.push_back(entry.path().filename().u16string());
    }
    // directory_iterator promises no order, so sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace os_test
