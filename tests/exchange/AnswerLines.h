#pragma once
// Test helpers for the answer's command lines: the output buffer as UTF-8 lines (so a failure
// prints readable text), and a runner for tables of command sequences.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/JwwGaibu.h"
#include "os/TextFile.h"

inline std::vector<std::string> SentLines(const TJGdata &g) {
    std::vector<std::string> lines;
    for (int i = 0; i < g.t_MemN; ++i)
        lines.push_back(os::Utf16ToUtf8(g.t_Mem[i]));
    return lines;
}

inline std::u16string U16(const std::string &utf8) {
    return os::Utf8ToUtf16(utf8);
}

// One case: what to send on an object just reset for writing, and every line it must send.
struct CommandCase {
    const char *name;
    std::function<void(TJGdata &)> send;
    std::vector<std::string> lines;
};

// Runs every case on its own new object, after `prepare` (host state such as CurCol or WidF)
// and S_Init, and compares the whole buffer.
inline void ExpectLines(const std::vector<CommandCase> &cases,
                        const std::function<void(TJGdata &)> &prepare = {}) {
    for (const CommandCase &c : cases) {
        TJGdata g;
        if (prepare)
            prepare(g);
        g.S_Init();
        c.send(g);
        EXPECT_EQ(SentLines(g), c.lines) << "case: " << c.name;
    }
}
