#pragma once

#include "os/TextFile.h"

#include <gtest/gtest.h>

namespace os_test {

// True when the ANSI code page is 932, the code page of the host's files: always on POSIX, and
// on Windows when the system runs with it (Wine: LC_ALL=ja_JP.UTF-8).
inline bool AnsiIsCodePage932() {
    return os::AnsiToUtf16("\x82\xA0\x90\xA1") == u"あ寸";
}

} // namespace os_test

#define SKIP_UNLESS_CODE_PAGE_932()                                                                \
    if (!os_test::AnsiIsCodePage932())                                                             \
    GTEST_SKIP() << "the ANSI code page is not 932"
