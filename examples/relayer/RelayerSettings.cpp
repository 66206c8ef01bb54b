/*
 * Builds a RelayerSettings value from text lines, starting from the defaults. Blank lines and #
 * lines are dropped; any other line is cut at its first '=' into a name and a value, and the name
 * decides which field the value may change. Lines apply in file order, so a later accepted value
 * replaces an earlier one, while a refused value leaves what was set before. No step reports a
 * problem to the caller.
 */
#include "RelayerSettings.h"

#include <string_view>

#include "os/TextFile.h"

namespace {

// The result is a view into the caller's text, so it must not outlive that text.
std::u16string_view TrimSpaces(std::u16string_view text) {
    constexpr std::u16string_view spaces = u" \t";
    const std::size_t first = text.find_first_not_of(spaces);
    // With nothing but spaces, `first` is npos and the substr below would throw.
    if (first == std::u16string_view::npos)
        return {};
    // For " a b " first is 1 and the last match 3, so the length is 3 and the inner space stays.
    return text.substr(first, text.find_last_not_of(spaces) - first + 1);
}

// 0 to 15 for one hexadecimal digit, as the host names layer groups and layers; else -1.
std::int32_t HexDigit(std::u16string_view text) {
    if (text.size() != 1)
        return -1;
    const char16_t c = text[0];
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

void SetLayerChoice(std::u16string_view value, LayerChoice &choice) {
    if (value == u"current") {
        choice = {LayerChoice::Kind::Current, 0};
    } else if (value == u"keep") {
        choice = {LayerChoice::Kind::Keep, 0};
    } else if (const std::int32_t digit = HexDigit(value); digit >= 0) {
        // "b" gives 11; "12" has two characters, so HexDigit answers -1 and the choice keeps its
        // earlier value.
        choice = {LayerChoice::Kind::Fixed, digit};
    }
}

// The host's basic line colours are 1 to 9.
void SetColour(std::u16string_view value, std::optional<std::int32_t> &colour) {
    if (value == u"keep") {
        colour.reset();
    } else if (value.size() == 1 && value[0] >= u'1' && value[0] <= u'9') {
        colour = value[0] - u'0';
    }
}

void ApplySetting(std::u16string_view line, RelayerSettings &settings) {
    const std::size_t equals = line.find(u'=');
    if (equals == std::u16string_view::npos)
        return;
    // Only the first '=' separates, so "note=a=b" sets the note "a=b".
    const std::u16string_view name = TrimSpaces(line.substr(0, equals));
    const std::u16string_view value = TrimSpaces(line.substr(equals + 1));
    if (name == u"group")
        SetLayerChoice(value, settings.group);
    else if (name == u"layer")
        SetLayerChoice(value, settings.layer);
    else if (name == u"colour")
        SetColour(value, settings.colour);
    else if (name == u"note")
        settings.note = value;
}

} // namespace

RelayerSettings ParseRelayerSettings(const std::vector<std::u16string> &lines) {
    RelayerSettings settings;
    for (const std::u16string &line : lines) {
        const std::u16string_view trimmed = TrimSpaces(line);
        // The empty test comes first because trimmed[0] needs at least one character.
        if (trimmed.empty() || trimmed[0] == u'#')
            continue;
        ApplySetting(trimmed, settings);
    }
    return settings;
}

RelayerSettings LoadRelayerSettings(const std::u16string &path) {
    const os::LoadedText file = os::LoadTextFile(path);
    return file.ok ? ParseRelayerSettings(file.lines) : RelayerSettings{};
}
