// The settings file of the example transformation relayer: what each line sets, what it leaves
// alone, and reading the file in either encoding.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "examples/relayer/RelayerSettings.h"
#include "os/TextFile.h"
#include "tests/exchange/TempFolder.h"

namespace {

using Kind = LayerChoice::Kind;

// The number is printed only for Fixed, because Current and Keep make no use of their value.
std::string Describe(const LayerChoice &choice) {
    switch (choice.kind) {
    case Kind::Current:
        return "current";
    case Kind::Keep:
        return "keep";
    case Kind::Fixed:
        return std::to_string(choice.value);
    }
    // Reached when kind holds none of the values above; without this return the function would run
    // off its end, which is undefined behaviour.
    return "?";
}

// Failure messages need char text, so the UTF-16 note is turned into UTF-8. Numbers come out in
// decimal: the settings read from "layer=a" print as "layer 10".
std::string Describe(const RelayerSettings &s) {
    return "group " + Describe(s.group) + ", layer " + Describe(s.layer) + ", colour " +
           (s.colour ? std::to_string(*s.colour) : "keep") + ", note \"" + os::Utf16ToUtf8(s.note) +
           "\"";
}

std::vector<std::u16string> Lines(const std::vector<std::string> &utf8) {
    std::vector<std::u16string> lines;
    for (const std::string &line : utf8)
        lines.push_back(os::Utf8ToUtf16(line));
    return lines;
}

// The default note comes from a default RelayerSettings, so cases that are not about the note keep
// passing if its wording changes. Only the "no lines" case below spells the text out and has to
// follow such a change.
RelayerSettings With(LayerChoice group, LayerChoice layer, std::optional<std::int32_t> colour,
                     const std::u16string &note = RelayerSettings{}.note) {
    return RelayerSettings{group, layer, colour, note};
}

constexpr LayerChoice kCurrent{Kind::Current, 0};
constexpr LayerChoice kKeep{Kind::Keep, 0};
constexpr LayerChoice Fixed(std::int32_t value) {
    return {Kind::Fixed, value};
}

struct SettingsCase {
    const char *name;
    std::vector<std::string> lines;
    RelayerSettings expected;
};

TEST(ParseRelayerSettings, SetsWhatEachLineNamesAndLeavesTheRestAtItsDefault) {
    // Several cases set a value before the lines that must not count. With "group=3" first, a
    // refused "group=10" has to leave 3, not fall back to current; "colour=2" likewise has to
    // survive the bad colours on both sides of it. Letter case matters in names and in "keep", but
    // not in the digits, where both "a" and "F" are read.
    const SettingsCase cases[] = {
        {"no lines", {}, With(kCurrent, kCurrent, std::nullopt, u"図形数 {n}")},
        {"hexadecimal digits", {"group=2", "layer=a"}, With(Fixed(2), Fixed(10), std::nullopt)},
        {"the ends of the range", {"group=F", "layer=0"}, With(Fixed(15), Fixed(0), std::nullopt)},
        {"keep", {"group=keep", "layer=keep"}, With(kKeep, kKeep, std::nullopt)},
        {"a later line wins",
         {"group=3", "group=current", "colour=3", "colour=keep"},
         With(kCurrent, kCurrent, std::nullopt)},
        {"colours 1 and 9", {"colour=1", "colour=9"}, With(kCurrent, kCurrent, 9)},
        {"values out of range change nothing",
         {"group=3", "group=10", "group=G", "group=", "layer=-1", "colour=2", "colour=0",
          "colour=10", "colour=x", "colour=Keep"},
         With(Fixed(3), kCurrent, 2)},
        {"spaces and tabs around names and values",
         {"  group = 4 ", "\tnote =  移動 {n} 本 \t"},
         With(Fixed(4), kCurrent, std::nullopt, u"移動 {n} 本")},
        {"comments, unknown names, no equals sign",
         {"# group=5", "  # layer=5", "Group=5", "group 5", "width=3", "", "   "},
         With(kCurrent, kCurrent, std::nullopt)},
        {"a note holding an equals sign",
         {"note=a=b {n}"},
         With(kCurrent, kCurrent, std::nullopt, u"a=b {n}")},
        {"an empty note", {"note="}, With(kCurrent, kCurrent, std::nullopt, u"")},
    };
    for (const SettingsCase &c : cases) {
        const RelayerSettings settings = ParseRelayerSettings(Lines(c.lines));
        EXPECT_EQ(settings, c.expected)
            << c.name << ": got " << Describe(settings) << ", expected " << Describe(c.expected);
    }
}

TEST(LoadRelayerSettings, AMissingFileGivesTheDefaults) {
    TempFolder folder;
    EXPECT_EQ(LoadRelayerSettings(folder.PathOf("relayer.txt")), RelayerSettings{});
}

// The layer line stands first on purpose: a mark left in the text would become part of that name,
// and an unknown name is ignored, so layer would stay at current instead of 7.
TEST(LoadRelayerSettings, ReadsUtf8WithItsMarkAndTheAnsiCodePage) {
    // A hexadecimal escape swallows any hexadecimal digits that follow it. The "l" of "layer" ends
    // \xBF, but a first line beginning with "colour" would need the literal split after the mark.
    TempFolder folder;
    // "note=移動 {n}" with CR LF, once in UTF-8 with its mark, once in code page 932.
    folder.Write("utf8.txt", "\xEF\xBB\xBFlayer=7\r\nnote=\xE7\xA7\xBB\xE5\x8B\x95 {n}\r\n");
    folder.Write("cp932.txt", "layer=7\r\nnote=\x88\xDA\x93\xAE {n}\r\n");
    const RelayerSettings expected = With(kCurrent, Fixed(7), std::nullopt, u"移動 {n}");
    for (const char *name : {"utf8.txt", "cp932.txt"}) {
        const RelayerSettings settings = LoadRelayerSettings(folder.PathOf(name));
        EXPECT_EQ(settings, expected) << name << ": got " << Describe(settings);
    }
}

#ifdef ZT47_RELAYER_SAMPLE
// The sample settings file shipped beside the example names the defaults it documents.
TEST(LoadRelayerSettings, TheShippedSampleSpellsOutTheDefaults) {
    // A default changed in RelayerSettings has to be changed in the sample too, or this comparison
    // fails.
    EXPECT_EQ(LoadRelayerSettings(os::Utf8ToUtf16(ZT47_RELAYER_SAMPLE)), RelayerSettings{});
}
#endif

} // namespace
