#pragma once
// The text encodings of the files: the ANSI code page (os/posix, os/win32) and UTF-8
// (os/Utf8.cpp), both to and from UTF-16, and the surrogates of UTF-16. Private to os/.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace os::detail {

// ANSI code page to UTF-16. Set up once and used for many lines; an invalid byte sequence gives
// U+FFFD for its first byte and decoding goes on at the next byte.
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

// UTF-16 to the ANSI code page. A character without an exact equivalent (no look-alike
// substitutes), a lone surrogate, and a surrogate pair outside the code page each become one "?".
class AnsiEncoder {
public:
    AnsiEncoder();
    ~AnsiEncoder();
    AnsiEncoder(const AnsiEncoder &) = delete;
    AnsiEncoder &operator=(const AnsiEncoder &) = delete;

    // Appends the encoded `text` to `out`.
    void Append(std::u16string_view text, std::string &out);

private:
    // Appends the bytes of one character (a non-ASCII unit or a surrogate pair); false, appending
    // nothing, when it has no exact equivalent: when its bytes would not decode back to it.
    bool AppendExact(std::u16string_view character, std::string &out);

    struct State;
    std::unique_ptr<State> state_;
};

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
