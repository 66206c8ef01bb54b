/*
 * Builds a unique path from the running test's name and a random number, creates the folder there,
 * and deletes it in the destructor. The helpers take bare file names and resolve them against that
 * folder. Contents go in and out in binary, so line ends and encodings stay byte for byte.
 */
#pragma once
// A folder of its own for one test, under the system's temporary folder, removed with its
// contents when the test ends.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

class TempFolder {
public:
    TempFolder() {
        // There is no current test outside a running one, so the object must be made in a test or
        // its fixture.
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '-'); // parameterised names hold a slash
        path_ = std::filesystem::temp_directory_path() /
                ("zt47-" + test + "-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // With an error code remove_all reports failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    const std::filesystem::path &Path() const { return path_; }
    std::u16string PathOf(const std::string &name) const { return (path_ / name).u16string(); }

    std::string Bytes(const std::string &name) const {
        // A file that cannot be opened reads as empty.
        std::ifstream in(path_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void Write(const std::string &name, const std::string &bytes) const {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }

    // The names in the folder, sorted.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};
