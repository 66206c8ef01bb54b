#pragma once
// Fonts for the dialog's windows, made once per face and height and kept until the cache goes.

#include <map>
#include <string>
#include <utility>

#include <windows.h>

#include "ui/Controls.h"

namespace ui::win32 {

class FontCache {
public:
    FontCache() = default;
    FontCache(const FontCache &) = delete;
    FontCache &operator=(const FontCache &) = delete;
    ~FontCache();

    // A font for the model's face and pixel height, the height scaled from 96 dpi to `dpi`. When
    // the face is missing, or cannot draw Japanese by itself, a Japanese face of the same kind
    // stands in (see ResolveFace).
    HFONT Get(const TFont &font, int dpi);

private:
    std::map<std::pair<std::u16string, int>, HFONT> fonts_;
};

// The face actually used for `requested`: the first of the requested face and its stand-ins that
// is installed and has glyphs for Japanese text; the requested face itself when none has.
std::u16string ResolveFace(const std::u16string &requested);

} // namespace ui::win32
