#include "ui/win32/Fonts.h"

#include <array>
#include <vector>

#include "ui/Dpi.h"
#include "ui/win32/WideText.h"

namespace ui::win32 {

namespace {

// Stand-ins by kind: a proportional gothic for the dialog's face, a fixed-pitch gothic for the
// fixed-pitch Japanese face. The last entries are the IPA fonts that a Linux machine running the
// tool under Wine usually has.
const std::vector<std::u16string> kProportionalStandIns = {u"MS UI Gothic", u"IPAPGothic",
                                                           u"IPAGothic"};
const std::vector<std::u16string> kFixedStandIns = {u"MS Gothic", u"IPAGothic"};

// Only these two spellings count as fixed-pitch; any other face gets the proportional list.
const std::vector<std::u16string> &StandInsFor(const std::u16string &face) {
    const bool fixedPitch = face == u"ＭＳ ゴシック" || face == u"MS Gothic";
    return fixedPitch ? kFixedStandIns : kProportionalStandIns;
}

int CALLBACK NoteFamily(const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM found) {
    *reinterpret_cast<bool *>(found) = true;
    // Returning 0 ends the enumeration, since one match is enough.
    return 0;
}

bool IsInstalled(HDC dc, const std::u16string &face) {
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    // The copy stops one short of the field, and the zeroed struct supplies the terminator.
    face.copy(reinterpret_cast<char16_t *>(query.lfFaceName), LF_FACESIZE - 1);
    bool found = false;
    EnumFontFamiliesExW(dc, &query, NoteFamily, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

HFONT MakeFont(const std::u16string &face, int pixelHeight) {
    LOGFONTW spec{};
    // A negative height asks for the character height without internal leading; a positive one
    // would mean the whole cell and give smaller letters.
    spec.lfHeight = -pixelHeight;
    spec.lfWeight = FW_NORMAL;
    spec.lfCharSet = DEFAULT_CHARSET;
    spec.lfQuality = DEFAULT_QUALITY;
    face.copy(reinterpret_cast<char16_t *>(spec.lfFaceName), LF_FACESIZE - 1);
    return CreateFontIndirectW(&spec);
}

// True when the face itself has a glyph for each character of a Japanese sample.
bool DrawsJapanese(HDC dc, const std::u16string &face) {
    static constexpr wchar_t kSample[] = L"寸法値の精度キャンセル（）";
    constexpr int kLength = static_cast<int>(std::size(kSample)) - 1;
    HFONT font = MakeFont(face, 13);
    HGDIOBJ previous = SelectObject(dc, font);
    std::array<WORD, kLength> glyphs{};
    const DWORD done =
        GetGlyphIndicesW(dc, kSample, kLength, glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
    // A font must not be deleted while it is selected, so the earlier one goes back first.
    SelectObject(dc, previous);
    DeleteObject(font);
    if (done == GDI_ERROR) {
        return false;
    }
    for (WORD glyph : glyphs) {
        // This is the mark that GGI_MARK_NONEXISTING_GLYPHS puts in place of a missing glyph; one
        // is enough to reject the face.
        if (glyph == 0xFFFF) {
            return false;
        }
    }
    return true;
}

} // namespace

std::u16string ResolveFace(const std::u16string &requested) {
    std::vector<std::u16string> candidates{requested};
    const auto &standIns = StandInsFor(requested);
    candidates.insert(candidates.end(), standIns.begin(), standIns.end());
    HDC dc = GetDC(nullptr);
    std::u16string chosen = requested;
    for (const std::u16string &face : candidates) {
        if (IsInstalled(dc, face) && DrawsJapanese(dc, face)) {
            chosen = face;
            break;
        }
    }
    ReleaseDC(nullptr, dc);
    return chosen;
}

FontCache::~FontCache() {
    for (auto &[key, font] : fonts_) {
        DeleteObject(font);
    }
}

HFONT FontCache::Get(const TFont &font, int dpi) {
    // The key holds the requested face and the scaled height, so sizes that scale to the same
    // pixels share one font.
    const auto key = std::make_pair(font.Name, ScaleToDpi(font.Height, dpi));
    auto found = fonts_.find(key);
    if (found != fonts_.end()) {
        return found->second;
    }
    HFONT made = MakeFont(ResolveFace(font.Name), key.second);
    fonts_.emplace(key, made);
    return made;
}

} // namespace ui::win32
