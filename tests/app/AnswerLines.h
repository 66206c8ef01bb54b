#pragma once
// Comparing buffered answer lines: keywords and texts exactly, numbers within a tolerance.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "os/TextFile.h"

inline std::vector<std::string> BufferedLines(const TJGdata &jg) {
    std::vector<std::string> lines;
    for (int i = 0; i < jg.t_MemN; ++i) {
        lines.push_back(os::Utf16ToUtf8(jg.t_Mem[i]));
    }
    return lines;
}

// True when the two lines have the same fields, numbers compared within 1e-9 (relative to 1 or
// their size) and everything else, the text after a double quote included, exactly.
inline bool SameAnswerLine(const std::string &actual, const std::string &expected) {
    const auto split = [](const std::string &line, std::string &text) {
        const std::size_t quote = line.find('"');
        text = quote == std::string::npos ? "" : line.substr(quote);
        std::istringstream in(line.substr(0, quote));
        std::vector<std::string> fields;
        for (std::string field; in >> field;) {
            fields.push_back(field);
        }
        return fields;
    };
    std::string actualText, expectedText;
    const std::vector<std::string> a = split(actual, actualText);
    const std::vector<std::string> e = split(expected, expectedText);
    if (a.size() != e.size() || actualText != expectedText) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        char *endA = nullptr;
        char *endE = nullptr;
        const double x = std::strtod(a[i].c_str(), &endA);
        const double y = std::strtod(e[i].c_str(), &endE);
        const bool numbers = *endA == '\0' && *endE == '\0' && !a[i].empty();
        if (numbers ? std::fabs(x - y) > 1e-9 * std::fmax(1.0, std::fabs(y)) : a[i] != e[i]) {
            return false;
        }
    }
    return true;
}

// A line segment's answer line with every digit a double has.
inline std::string SegmentLine(double x1, double y1, double x2, double y2) {
    std::ostringstream out;
    out.precision(17);
    out << x1 << " " << y1 << " " << x2 << " " << y2;
    return out.str();
}

inline void ExpectAnswerLines(const std::vector<std::string> &actual,
                              const std::vector<std::string> &expected) {
    ASSERT_EQ(actual.size(), expected.size()) << "got:\n" << ::testing::PrintToString(actual);
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_TRUE(SameAnswerLine(actual[i], expected[i]))
            << "line " << i << ": got \"" << actual[i] << "\", expected \"" << expected[i] << "\"";
    }
}
