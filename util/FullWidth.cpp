// ToFullWidth: printable ASCII and half-width katakana turned into full-width characters.

#include "util/MyFunc.h"

namespace {

// Two-character entries: a half-width kana with its voiced or semi-voiced mark.
constexpr std::u16string_view voicedPairs = u"ｳﾞｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ";
constexpr std::u16string_view voicedFull = u"ヴガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポ";

// U+FF61 to U+FF9F in order, and their full-width forms (the semi-voiced mark becomes a degree
// sign).
constexpr std::u16string_view halfKana =
    u"｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝﾞﾟ";
constexpr std::u16string_view fullKana =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホ"
    u"マミムメモヤユヨラリルレロワン゛°";

static_assert(voicedPairs.size() == 2 * voicedFull.size());
static_assert(halfKana.size() == 63 && fullKana.size() == halfKana.size());

constexpr char16_t asciiToFullOffset = 0xFEE0;

// The entry of the pairs table that the two characters form, or npos.
std::size_t VoicedEntry(char16_t kana, char16_t mark) {
    for (std::size_t k = 0; k < voicedFull.size(); ++k) {
        if (voicedPairs[2 * k] == kana && voicedPairs[2 * k + 1] == mark) {
            return k;
        }
    }
    return std::u16string_view::npos;
}

char16_t FullOfAscii(char16_t c) {
    switch (c) {
    case u' ':
        return u'\u3000';
    case u'"':
        return u'\u201D';
    case u'\'':
        return u'\u2019';
    case u'\\':
        return u'\uFFE5';
    default:
        return static_cast<char16_t>(c + asciiToFullOffset);
    }
}

char16_t FullOf(char16_t c) {
    if (c >= u' ' && c <= u'~') {
        return FullOfAscii(c);
    }
    const auto kana = halfKana.find(c);
    return kana == std::u16string_view::npos ? c : fullKana[kana];
}

} // namespace

std::u16string ToFullWidth(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t p = 0;
    while (p < text.size()) {
        if (p + 1 < text.size()) {
            const auto entry = VoicedEntry(text[p], text[p + 1]);
            if (entry != std::u16string_view::npos) {
                out += voicedFull[entry];
                p += 2;
                continue;
            }
        }
        out += FullOf(text[p]);
        ++p;
    }
    return out;
}
