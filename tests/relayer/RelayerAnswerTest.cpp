// The answer of the example transformation relayer: how it counts the selection, the note's text,
// and the lines it sends for the settings' choices of layer group, layer and colour.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "examples/relayer/RelayerAnswer.h"
#include "exchange/JwwGaibu.h"
#include "os/Keyboard.h"
#include "os/TextFile.h"
#include "tests/exchange/AnswerLines.h"
#include "tests/exchange/TempFolder.h"
#include "util/MyFunc.h"

namespace {

using Lines = std::vector<std::string>;

// An exchange object that has read `hostLines` as the host's file (UTF-8 with its mark) and been
// reset for writing, as relayer has it before it answers.
std::unique_ptr<TJGdata> ReadHostFile(const Lines &hostLines) {
    TempFolder folder;
    std::string bytes = "\xEF\xBB\xBF";
    for (const std::string &line : hostLines)
        bytes += line + "\r\n";
    folder.Write("JWC_TEMP.TXT", bytes);
    auto jg = std::make_unique<TJGdata>();
    EXPECT_TRUE(jg->OpenTempFile(folder.PathOf("JWC_TEMP.TXT")));
    jg->S_Init();
    return jg;
}

std::string Joined(const Lines &lines) {
    std::string text;
    for (const std::string &line : lines)
        text += (text.empty() ? "" : " | ") + line;
    return text;
}

struct CountCase {
    Lines entities;
    std::int32_t figures;
};

TEST(CountSelectedFigures, CountsEveryEntityWrittenBackAndAPolylineOnce) {
    const CountCase cases[] = {
        {{}, 0},
        {{"0 0 1 0", "0 1 1 1"}, 2},
        {{"pl", "0 0 1 0", "1 0 1 1", "1 1 0 0", "#"}, 1},
        {{"pl", "0 0 1 0", "1 0 1 1", "#", "5 5 6 6", "pl", "0 0 2 0", "2 0 2 2", "#"}, 3},
        {{"pl", "0 0 1 0", "#", "1 0 1 1"}, 2},
        {{"msg", "0 0 10 0", "cs 4 1 1 0 \"10"}, 1},
        {{"ci 0 0 5", "pt 1 1", "pt 2 2 1 0 3", "ch 0 0 1 0 \"A", "sl 0 0 1 0 1 1"}, 5},
        {{"BL 0 0 door", "ci 0 0 5"}, 1},
    };
    for (const CountCase &c : cases) {
        const auto jg = ReadHostFile(c.entities);
        EXPECT_EQ(CountSelectedFigures(*jg), c.figures) << Joined(c.entities);
    }
}

TEST(NoteText, ReplacesEveryPlaceholderWithTheCount) {
    const struct {
        std::u16string note;
        std::int32_t count;
        std::u16string text;
    } cases[] = {
        {u"図形数 {n}", 6, u"図形数 6"}, {u"{n}/{n}", 12, u"12/12"},      {u"{n}", 0, u"0"},
        {u"no count", 3, u"no count"},   {u"{N} {n {n", 2, u"{N} {n {n"}, {u"", 5, u""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(os::Utf16ToUtf8(NoteText(c.note, c.count)), os::Utf16ToUtf8(c.text))
            << os::Utf16ToUtf8(c.note) << " with " << c.count;
    }
}

// The host's current layer group 0 and layer 2, text type 1 and a font; two lines selected on
// layers 5 and 6 of group 0, in colours 2 and 3.
const Lines kTwoLines = {
    "lg0 1", "ly2 1", "lc1",      "lt1", "cn1", "cn\"$ＭＳ ゴシック",
    "ly5",   "lc2",   "0 0 10 0", "ly6", "lc3", "0 10 10 10",
};

Lines WithPoint(Lines lines) {
    lines.push_back("hp1 5 -5");
    return lines;
}

RelayerSettings Settings(LayerChoice group, LayerChoice layer, std::optional<std::int32_t> colour,
                         const std::u16string &note) {
    return RelayerSettings{group, layer, colour, note};
}

constexpr LayerChoice kCurrent{LayerChoice::Kind::Current, 0};
constexpr LayerChoice kKeep{LayerChoice::Kind::Keep, 0};

struct AnswerCase {
    const char *name;
    Lines host;
    RelayerSettings settings;
    Lines answer;
};

TEST(SendRelayerAnswer, SendsTheNoteThenTheSelectionOnTheChosenLayerAndColour) {
    const AnswerCase cases[] = {
        {"nothing selected: no line at all, not even the note",
         WithPoint({"lg0 1", "ly2 1", "lc1"}),
         Settings(LayerChoice{LayerChoice::Kind::Fixed, 1}, kKeep, 3, u"{n}"),
         {}},
        {"everything kept, no indicated point: the lines on their own layers, then the current "
         "layer again",
         kTwoLines,
         Settings(kKeep, kKeep, std::nullopt, u"図形数 {n}"),
         {"lg0", "ly5", "lc2", "lt1", "0 0 10 0", "ly6", "lc3", "0 10 10 10", "ly2"}},
        {"the defaults: the note and the lines on the current layer in their own colours",
         WithPoint(kTwoLines),
         RelayerSettings{},
         {"lg0", "ly2", "cn1", "cn\"$ＭＳ ゴシック", "ch 5 -5 1 0 \"図形数 2", "lc2", "lt1",
          "0 0 10 0", "lc3", "0 10 10 10"}},
        {"a fixed group, layer and colour, an empty note",
         WithPoint(kTwoLines),
         Settings(LayerChoice{LayerChoice::Kind::Fixed, 1},
                  LayerChoice{LayerChoice::Kind::Fixed, 11}, 7, u""),
         {"lg1", "lyB", "lc7", "lt1", "0 0 10 0", "0 10 10 10", "lg0", "ly2"}},
        {"a fixed group with the layers kept: the note on the current layer of that group",
         WithPoint(kTwoLines),
         Settings(LayerChoice{LayerChoice::Kind::Fixed, 4}, kKeep, std::nullopt, u"{n} 本"),
         {"lg4", "ly2", "cn1", "cn\"$ＭＳ ゴシック", "ch 5 -5 1 0 \"2 本", "ly5", "lc2", "lt1",
          "0 0 10 0", "ly6", "lc3", "0 10 10 10", "lg0", "ly2"}},
    };
    for (const AnswerCase &c : cases) {
        const auto jg = ReadHostFile(c.host);
        SendRelayerAnswer(*jg, c.settings, true);
        EXPECT_EQ(SentLines(*jg), c.answer) << c.name;
    }
}

// The host erases the whole selection and draws the answer instead: a block insertion, which the
// answer cannot carry, would be lost. So a selection with one gets the empty answer, and the
// drawing stays as it was.
TEST(SendRelayerAnswer, ASelectionWithABlockLeavesTheDrawingAsItWas) {
    struct Case {
        const char *name;
        Lines host;
        RelayerOutcome outcome;
    };
    const Case cases[] = {
        {"lines and a block", WithPoint({"lg0 1", "ly2 1", "0 0 10 0", "BL 0 0 door", "ci 0 0 5"}),
         RelayerOutcome::BlocksSelected},
        {"a block alone", WithPoint({"lg0 1", "ly2 1", "BL 5 5 door"}),
         RelayerOutcome::BlocksSelected},
        {"nothing", WithPoint({"lg0 1", "ly2 1"}), RelayerOutcome::NothingSelected},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto jg = ReadHostFile(c.host);
        EXPECT_EQ(SendRelayerAnswer(*jg, RelayerSettings{}, true), c.outcome);
        EXPECT_EQ(SentLines(*jg), Lines{});
    }
    const auto lines = ReadHostFile(WithPoint(kTwoLines));
    EXPECT_EQ(SendRelayerAnswer(*lines, RelayerSettings{}, true), RelayerOutcome::Moved);
    EXPECT_FALSE(SentLines(*lines).empty());
}

// A reading that was not whole, or a write-back stopped by Esc, would make the host erase part of
// the selection for good: the answer is the empty one, and the user is told why.
TEST(SendRelayerAnswer, AnIncompleteReadingLeavesTheDrawingAsItWas) {
    const auto jg = ReadHostFile(WithPoint(kTwoLines));
    EXPECT_EQ(SendRelayerAnswer(*jg, RelayerSettings{}, false), RelayerOutcome::ReadingIncomplete);
    EXPECT_EQ(SentLines(*jg), Lines{});
    EXPECT_EQ(OutcomeMessage(RelayerOutcome::ReadingIncomplete), kReadingIncompleteMessage);
    EXPECT_EQ(OutcomeMessage(RelayerOutcome::BlocksSelected), kBlocksSelectedMessage);
    EXPECT_EQ(OutcomeMessage(RelayerOutcome::Moved), nullptr);
    EXPECT_EQ(OutcomeMessage(RelayerOutcome::NothingSelected), nullptr);
}

TEST(SendRelayerAnswer, EscLeavesTheDrawingAsItWas) {
    const auto jg = ReadHostFile(WithPoint(kTwoLines));
    os::SetEscPressedForTesting(true);
    if (!EscPressed()) // Windows asks the real keyboard
        GTEST_SKIP() << "a test cannot hold the Esc key down here";
    const RelayerOutcome outcome = SendRelayerAnswer(*jg, RelayerSettings{}, true);
    os::SetEscPressedForTesting(false);
    EXPECT_EQ(outcome, RelayerOutcome::Stopped);
    EXPECT_EQ(SentLines(*jg), Lines{}) << "not even the note, sent before the write-back";
    EXPECT_EQ(OutcomeMessage(RelayerOutcome::Stopped), kStoppedMessage);
}

TEST(SendRelayerAnswer, WritesTheNoteAlongTheDrawingsAxis) {
    Lines host = WithPoint(kTwoLines);
    host.insert(host.begin(), "hk 90");
    const auto jg = ReadHostFile(host);
    SendRelayerAnswer(*jg, RelayerSettings{}, true);

    const Lines answer = SentLines(*jg);
    const auto note = std::find_if(answer.begin(), answer.end(),
                                   [](const std::string &line) { return line.starts_with("ch "); });
    ASSERT_NE(note, answer.end()) << Joined(answer);
    // "ch", x, y, then the direction: the unit vector turned by 90 degrees.
    std::vector<std::u16string> fields;
    for (std::size_t from = 0, space; fields.size() < 5; from = space + 1) {
        space = note->find(' ', from);
        fields.push_back(os::Utf8ToUtf16(note->substr(from, space - from)));
    }
    EXPECT_LT(std::fabs(StrToFloatZero(fields[3])), 1e-12) << *note;
    EXPECT_EQ(StrToFloatZero(fields[4]), 1.0) << *note;
}

} // namespace
