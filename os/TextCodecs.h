#pragma once
// The text encodings of the files: the ANSI code page (os/posix, os/win32) and UTF-8
// (os/Utf8.cpp), both to and from UTF-16, and the surrogates of UTF-16. Private to os/.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace os::detail {

// ANSI code page to UTF-16, as the platform reads it: Windows' own conversion of its ANSI code
// page, code page 932 as Windows reads it elsewhere (AppendCp932AsUtf16). Set up once and used for
// many lines.
class AnsiDecoder {
public:
    AnsiDecoder();
    ~AnsiDecoder();
    AnsiDecoder(const AnsiDecoder &) = delete;
    AnsiDecoder &operator=(const AnsiDecoder &) = delete;

    // Appends the decoded `bytes` to `out`.
    void Append(std::string_view bytes, std::u16string &out);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// UTF-16 to the ANSI code page, as the platform writes it: a character the code page lacks becomes
// its look-alike of best fit (U+00A3 POUND SIGN the full-width pound of code page 932), or "?";
// each unit of a surrogate pair outside the code page becomes one "?".
class AnsiEncoder {
public:
    AnsiEncoder();
    ~AnsiEncoder();
    AnsiEncoder(const AnsiEncoder &) = delete;
    AnsiEncoder &operator=(const AnsiEncoder &) = delete;

    // Appends the encoded `text` to `out`.
    void Append(std::u16string_view text, std::string &out);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Code page 932 as Windows converts it, from a table made from Windows' own conversions
// (os/Cp932.cpp): the POSIX build's ANSI code page. A lead byte takes the byte after it unless that
// is 00; what the code page leaves undefined reads as Windows reads it (the bytes 80, A0 and FD to
// FF as U+0080 and U+F8F0 to U+F8F3, an undefined code or a lone lead byte as U+30FB). Writing
// takes each unit by itself, with Windows' best fit.
void AppendCp932AsUtf16(std::string_view bytes, std::u16string &out);
void AppendUtf16AsCp932(std::u16string_view text, std::string &out);

inline bool IsHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
inline bool IsLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// 2 when a surrogate pair starts at `i`, else 1.
inline std::size_t CharacterLength(std::u16string_view text, std::size_t i) {
    return IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]) ? 2 : 1;
}

// Appends UTF-8 `bytes` decoded to UTF-16; each maximal subpart of an invalid sequence becomes
// one U+FFFD.
void AppendUtf8AsUtf16(std::string_view bytes, std::u16string &out);

// Appends `text` as UTF-8; a lone surrogate becomes U+FFFD.
void AppendUtf16AsUtf8(std::u16string_view text, std::string &out);

} // namespace os::detail
