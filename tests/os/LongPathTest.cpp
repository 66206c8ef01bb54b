// The "\\?\" form that the Windows build gives long absolute paths.

#include "os/Platform.h"

#include <gtest/gtest.h>

namespace {

using os::detail::LongPathForm;

// `prefix` followed by as many "x" as make `length` units in all.
std::u16string OfLength(std::u16string prefix, std::size_t length) {
    prefix.resize(length, u'x');
    return prefix;
}

struct LongPathCase {
    const char *name;
    std::u16string path;
    std::u16string form;
};

TEST(LongPathForm, PrefixesAbsolutePathsOfMaxPathUnitsOrMore) {
    const std::u16string exact259 = OfLength(u"C:\\tool\\", 259);
    const std::u16string drive260 = OfLength(u"C:\\tool\\", 260);
    const std::u16string unc260 = OfLength(u"\\\\server\\share\\tool\\", 260);
    const std::u16string relative300 = OfLength(u"tool\\", 300);
    const LongPathCase cases[] = {
        {"short drive path", u"C:\\tool\\JWC_TEMP.TXT", u"C:\\tool\\JWC_TEMP.TXT"},
        {"short UNC path", u"\\\\server\\share\\zt12.dat", u"\\\\server\\share\\zt12.dat"},
        {"drive path of 259 units (the plain limit)", exact259, exact259},
        {"drive path of 260 units", drive260, u"\\\\?\\" + drive260},
        {"UNC path of 260 units", unc260, u"\\\\?\\UNC" + unc260.substr(1)},
        {"relative path", relative300, relative300},
        {"rooted on the current drive", OfLength(u"\\tool\\", 300), OfLength(u"\\tool\\", 300)},
        {"already in the long form", u"\\\\?\\" + drive260, u"\\\\?\\" + drive260},
        {"device form", OfLength(u"\\\\.\\pipe\\", 300), OfLength(u"\\\\.\\pipe\\", 300)},
    };
    for (const LongPathCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LongPathForm(c.path), c.form);
    }
}

// The long form takes the path as it stands: no "/" for "\", no "." or "..", so they are made
// plain first, as the system would.
TEST(LongPathForm, MakesSeparatorsAndDotsPlain) {
    const std::u16string tail = OfLength(u"", 256);
    const LongPathCase cases[] = {
        {"forward slashes", u"C:/a/b/" + tail, u"\\\\?\\C:\\a\\b\\" + tail},
        {"dot and doubled separators", u"C:\\a\\.\\\\b\\" + tail, u"\\\\?\\C:\\a\\b\\" + tail},
        {"dot-dot", u"C:\\a\\b\\..\\c\\" + tail, u"\\\\?\\C:\\a\\c\\" + tail},
        {"dot-dot above the root", u"c:\\..\\..\\a\\" + tail, u"\\\\?\\c:\\a\\" + tail},
        {"trailing separator kept", u"C:\\" + tail + u"\\", u"\\\\?\\C:\\" + tail + u"\\"},
        {"UNC with slashes", u"//server/share/" + tail, u"\\\\?\\UNC\\server\\share\\" + tail},
    };
    for (const LongPathCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LongPathForm(c.path), c.form);
    }
}

} // namespace
