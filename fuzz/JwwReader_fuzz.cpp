// Feeds arbitrary bytes through the whole reading of the host's file, from memory: ReadTempText
// takes them as a file's bytes, so the byte-order mark at their start picks the encoding (UTF-8,
// UTF-16 either way round, or the ANSI code page), and the lines are split, decoded and parsed by
// the code that OpenTempFile uses for a file. Every input is read twice, on one thread and on two
// (the two-stage reading, whatever the input's size). Afterwards each object's tables must agree
// with each other, and the two objects must be the same in every field and say the same of their
// reading; a disagreement aborts like a crash.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "exchange/JwwGaibu.h"
#include "exchange/JwwReadStages.h"
#include "tests/exchange/ReadingChecks.h"

namespace {

void Check(const std::string &problem) {
    if (!problem.empty()) {
        std::fprintf(stderr, "JwwReader_fuzz: %s\n", problem.c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    TJGdata oneThread, twoStages;
    jww::SetTwoStageThreshold(std::numeric_limits<std::uint64_t>::max());
    const bool wholeOnOne = oneThread.ReadTempText(bytes);
    jww::SetTwoStageThreshold(0);
    const bool wholeInTwo = twoStages.ReadTempText(bytes);
    Check(reading_test::TablesDisagree(oneThread));
    Check(reading_test::TablesDisagree(twoStages));
    Check(wholeOnOne == wholeInTwo ? std::string() : "the readings differ in being whole");
    const TJwwReading &one = oneThread.Reading(), &two = twoStages.Reading();
    Check(one.reason == two.reason && one.skippedLine == two.skippedLine &&
                  one.skippedText == two.skippedText
              ? std::string()
              : "the readings differ in what they tell of themselves");
    Check(reading_test::FirstDifference(oneThread, twoStages));
    return 0;
}
