// The "\\?\" form that the Windows build gives paths whose full form is long: the choice and the
// prefix in both builds, and the system's full form under Windows.

#include "os/PathForms.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include "TempDir.h"
#include "os/win32/WidePath.h"

#include <filesystem>
#include <windows.h>
#endif

namespace {

using os::detail::LongPathForm;
using os::detail::PathForSystem;

// `prefix` followed by as many "x" as make `length` units in all.
std::u16string OfLength(std::u16string prefix, std::size_t length) {
    prefix.resize(length, u'x');
    return prefix;
}

struct FormCase {
    const char *name;
    std::u16string path;
    std::u16string form;
};

TEST(LongPathForm, PrefixesFullDriveAndUncPathsOnly) {
    const FormCase cases[] = {
        {"drive path", u"C:\\tool\\zt12.dat", u"\\\\?\\C:\\tool\\zt12.dat"},
        {"drive root", u"C:\\", u"\\\\?\\C:\\"},
        {"UNC path", u"\\\\server\\share\\zt12.dat", u"\\\\?\\UNC\\server\\share\\zt12.dat"},
        {"already in the long form", u"\\\\?\\C:\\a", u"\\\\?\\C:\\a"},
        {"device form", u"\\\\.\\pipe\\a", u"\\\\.\\pipe\\a"},
        {"relative (no full form)", u"tool\\a", u"tool\\a"},
        {"drive without its root", u"C:a", u"C:a"},
    };
    for (const FormCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LongPathForm(c.path), c.form);
    }
}

TEST(IsDevicePath, TakesEitherSlash) {
    EXPECT_TRUE(os::detail::IsDevicePath(u"\\\\?\\C:\\a"));
    EXPECT_TRUE(os::detail::IsDevicePath(u"//./pipe/a"));
    EXPECT_FALSE(os::detail::IsDevicePath(u"\\\\server\\share"));
    EXPECT_FALSE(os::detail::IsDevicePath(u"\\\\?"));
}

struct ChoiceCase {
    const char *name;
    std::u16string path, full; // the path given, and the system's full form of it
    std::u16string chosen;
};

// The length that counts is the full form's: that is what the system works on.
TEST(PathForSystem, TakesTheLongFormWhenTheFullFormReachesMaxPath) {
    const std::u16string full259 = OfLength(u"C:\\tool\\", 259);
    const std::u16string full260 = OfLength(u"C:\\tool\\", 260);
    const std::u16string unc260 = OfLength(u"\\\\server\\share\\tool\\", 260);
    const std::u16string relative = OfLength(u"tool\\", 100);
    const std::u16string climbing = OfLength(u"C:\\", 280) + u"\\..";
    const ChoiceCase cases[] = {
        {"short path", u"C:/tool/./zt12.dat", u"C:\\tool\\zt12.dat", u"C:/tool/./zt12.dat"},
        {"full form of 259 units (the plain limit)", full259, full259, full259},
        {"full form of 260 units", full260, full260, u"\\\\?\\" + full260},
        {"UNC full form of 260 units", unc260, unc260, u"\\\\?\\UNC" + unc260.substr(1)},
        {"short relative path, long full form", relative, OfLength(u"C:\\d\\", 300),
         u"\\\\?\\" + OfLength(u"C:\\d\\", 300)},
        {"long path, short full form", climbing, u"C:\\", u"C:\\"},
        {"long path, no full form", full260, u"", full260},
        {"long device path", u"\\\\?\\" + full260, u"", u"\\\\?\\" + full260},
    };
    for (const ChoiceCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PathForSystem(c.path, c.full), c.chosen);
    }
}

#ifdef _WIN32

std::u16string FromWide(const std::wstring &text) {
    return std::u16string(text.begin(), text.end());
}

// The current folder of the process, with a trailing separator.
std::u16string CurrentFolder() {
    std::wstring folder(GetCurrentDirectoryW(0, nullptr), L'\0');
    folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
    if (folder.back() != L'\\')
        folder += L'\\';
    return FromWide(folder);
}

// Makes `folder` the current one for the scope.
class CurrentFolderFor {
public:
    explicit CurrentFolderFor(const std::filesystem::path &folder) : earlier_(CurrentFolder()) {
        SetCurrentDirectoryW(folder.c_str());
    }
    ~CurrentFolderFor() {
        SetCurrentDirectoryW(reinterpret_cast<const wchar_t *>(earlier_.c_str()));
    }
    CurrentFolderFor(const CurrentFolderFor &) = delete;
    CurrentFolderFor &operator=(const CurrentFolderFor &) = delete;

private:
    std::u16string earlier_;
};

std::u16string ToWidePath(const std::u16string &path) {
    return FromWide(os::detail::ToWidePath(path));
}

// What the wide-character functions get, from the system's own full form: separators and dots
// made plain, and where a hand-made resolver went wrong: ".." never climbs over a UNC path's
// server and share, a drive's root keeps its separator, trailing dots and spaces of the last name
// go, and a relative path counts by its full length.
TEST(ToWidePath, TakesTheSystemsFullFormBeforeThePrefix) {
    const std::u16string tail = OfLength(u"", 256);
    const std::u16string drive260 = OfLength(u"C:\\tool\\", 260);
    const FormCase cases[] = {
        {"short drive path", u"C:\\tool\\JWC_TEMP.TXT", u"C:\\tool\\JWC_TEMP.TXT"},
        {"short UNC path", u"\\\\server\\share\\zt12.dat", u"\\\\server\\share\\zt12.dat"},
        {"drive path of 259 units", OfLength(u"C:\\tool\\", 259), OfLength(u"C:\\tool\\", 259)},
        {"drive path of 260 units", drive260, u"\\\\?\\" + drive260},
        {"already in the long form", u"\\\\?\\" + drive260, u"\\\\?\\" + drive260},
        {"device form", OfLength(u"\\\\.\\pipe\\", 300), OfLength(u"\\\\.\\pipe\\", 300)},
        {"forward slashes", u"C:/a/b/" + tail, u"\\\\?\\C:\\a\\b\\" + tail},
        {"dot and doubled separators", u"C:\\a\\.\\\\b\\" + tail, u"\\\\?\\C:\\a\\b\\" + tail},
        {"dot-dot", u"C:\\a\\b\\..\\c\\" + tail, u"\\\\?\\C:\\a\\c\\" + tail},
        {"dot-dot above the root", u"c:\\..\\..\\a\\" + tail, u"\\\\?\\c:\\a\\" + tail},
        {"trailing separator kept", u"C:\\" + tail + u"\\", u"\\\\?\\C:\\" + tail + u"\\"},
        {"UNC with slashes", u"//server/share/" + tail, u"\\\\?\\UNC\\server\\share\\" + tail},
        {"dot-dot in a UNC path stops at the share", u"\\\\server\\share\\..\\..\\other\\" + tail,
         u"\\\\?\\UNC\\server\\share\\other\\" + tail},
        {"a long path that comes to a drive's root", u"C:\\" + tail + u"\\..", u"C:\\"},
        {"trailing dots and spaces of the last name", u"C:\\a\\" + tail + u" .. .",
         u"\\\\?\\C:\\a\\" + tail},
    };
    for (const FormCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToWidePath(c.path), c.form);
    }
}

// A short relative name in a deep current folder: the temporary file beside it is long.
TEST(ToWidePath, ARelativePathCountsByItsFullLength) {
    os_test::TempDir dir;
    const std::u16string folderName = OfLength(u"deep", 200);
    std::filesystem::create_directory(dir.Path(folderName));
    CurrentFolderFor current(dir.Path(folderName));
    const std::u16string folder = CurrentFolder();
    ASSERT_GE(folder.size(), 200u);
    const std::u16string relative = OfLength(u".zt12.dat.", 70);
    EXPECT_EQ(ToWidePath(relative), u"\\\\?\\" + folder + relative);
    EXPECT_EQ(ToWidePath(u"zt12.dat"), u"zt12.dat");
}

#endif

} // namespace
