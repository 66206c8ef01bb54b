#pragma once
// Test helpers for the reader: parse a few host lines into a fresh object, and check tables of
// cases, each a few lines and one value they must leave behind, with the lines in the message.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/JwwGaibu.h"
#include "os/TextFile.h"
#include "tests/exchange/TestAccess.h"

using Access = TJGdataTestAccess;

inline std::unique_ptr<TJGdata> ParseLines(const std::vector<std::u16string> &lines) {
    auto g = std::make_unique<TJGdata>();
    for (const std::u16string &line : lines)
        Access::ParseTempLine(*g, line);
    return g;
}

inline std::string Shown(const std::vector<std::u16string> &lines) {
    std::string shown;
    for (const std::u16string &line : lines)
        shown += (shown.empty() ? "[" : " | ") + os::Utf16ToUtf8(line);
    return shown + "]";
}

// A named reading of one value of the object (integers are exact as doubles).
struct Probe {
    const char *name;
    double (*read)(TJGdata &g);
};

// PROBE(g.CurCol) names and reads one value; PROBE(Access::w_Col(g)) one of the working state.
#define PROBE(expr)                                                                                \
    Probe {                                                                                        \
#expr, [](TJGdata & g) -> double { return (expr); }                                        \
    }
#define TEXT_PROBE(expr)                                                                           \
    TextProbe {                                                                                    \
#expr, [](TJGdata & g) -> std::u16string { return (expr); }                                \
    }

struct ValueCase {
    std::vector<std::u16string> lines;
    Probe probe;
    double expected;
};

inline void ExpectValues(std::span<const ValueCase> cases) {
    for (const ValueCase &c : cases) {
        auto g = ParseLines(c.lines);
        EXPECT_EQ(c.probe.read(*g), c.expected) << c.probe.name << " after " << Shown(c.lines);
    }
}

// A named reading of one text of the object.
struct TextProbe {
    const char *name;
    std::u16string (*read)(TJGdata &g);
};

struct TextCase {
    std::vector<std::u16string> lines;
    TextProbe probe;
    std::u16string expected;
};

inline void ExpectTexts(std::span<const TextCase> cases) {
    for (const TextCase &c : cases) {
        auto g = ParseLines(c.lines);
        EXPECT_EQ(os::Utf16ToUtf8(c.probe.read(*g)), os::Utf16ToUtf8(c.expected))
            << c.probe.name << " after " << Shown(c.lines);
    }
}
