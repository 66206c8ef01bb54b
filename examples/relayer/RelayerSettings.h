#pragma once
// The settings of relayer: where the selected entities go, and the note that counts them. They
// come from the text file relayer.txt beside the program (UTF-8 with its mark, or the system's
// code page), one `name=value` a line:
//
//   group=2           layer group 0 to F, `keep` (each entity keeps its own) or `current`
//   layer=A           layer 0 to F, `keep` or `current`
//   colour=3          line colour 1 to 9, or `keep`
//   note=図形数 {n}    the note written at indicated point 1, {n} standing for the count;
//                     empty: no note
//
// Spaces around a name or a value do not count; blank lines and lines that begin with # are
// skipped. An unknown name, and a value that is none of the above, change nothing. What no line
// sets keeps its default: the drawing's current layer group and layer, each entity's own colour,
// and the note "図形数 {n}".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Where the selection goes on one level: the layer group, or the layer within it.
struct LayerChoice {
    enum class Kind {
        Current, // the drawing's current layer group (layer) as the host reports it
        Keep,    // each entity stays where it is
        Fixed,   // `value`, 0 to 15
    };
    Kind kind = Kind::Current;
    std::int32_t value = 0;

    bool operator==(const LayerChoice &) const = default;
};

struct RelayerSettings {
    LayerChoice group;
    LayerChoice layer;
    std::optional<std::int32_t> colour; // none: each entity keeps its own
    std::u16string note = u"図形数 {n}";

    bool operator==(const RelayerSettings &) const = default;
};

// The settings that the lines of a settings file give, later lines overriding earlier ones.
RelayerSettings ParseRelayerSettings(const std::vector<std::u16string> &lines);

// The settings of the file at `path`; a missing or unreadable file gives the defaults.
RelayerSettings LoadRelayerSettings(const std::u16string &path);
