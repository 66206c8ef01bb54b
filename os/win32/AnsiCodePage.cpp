// The ANSI code page on Windows is the system's (CP_ACP), converted as the system converts it:
// what the code page leaves undefined reads as the system reads it, and a character it lacks is
// written as its look-alike of best fit, or "?". The POSIX build converts code page 932 by a table
// made from these same conversions (os/Cp932.cpp), so both read and write the same bytes.

#include "os/Platform.h"

#include <climits>

#include <windows.h>

namespace os::detail {
namespace {

// The system's calls take an int: a text longer than this (far longer than any line) goes in
// pieces, and a character cut at a piece's edge is then converted in halves.
constexpr std::size_t kLargestPiece = INT_MAX / 4;

} // namespace

struct AnsiDecoder::State {};

AnsiDecoder::AnsiDecoder() = default;
AnsiDecoder::~AnsiDecoder() = default;

void AnsiDecoder::Append(std::string_view bytes, std::u16string &out) {
    while (!bytes.empty()) {
        const std::string_view piece = bytes.substr(0, kLargestPiece);
        // No ANSI code page yields more UTF-16 units than it has bytes.
        const std::size_t start = out.size();
        out.resize(start + piece.size());
        const int units = MultiByteToWideChar(
            CP_ACP, 0, piece.data(), static_cast<int>(piece.size()),
            reinterpret_cast<wchar_t *>(out.data() + start), static_cast<int>(piece.size()));
        out.resize(start + static_cast<std::size_t>(units > 0 ? units : 0));
        bytes.remove_prefix(piece.size());
    }
}

struct AnsiEncoder::State {};

AnsiEncoder::AnsiEncoder() = default;
AnsiEncoder::~AnsiEncoder() = default;

void AnsiEncoder::Append(std::u16string_view text, std::string &out) {
    while (!text.empty()) {
        const std::u16string_view piece = text.substr(0, kLargestPiece);
        const auto *units = reinterpret_cast<const wchar_t *>(piece.data());
        const int count = static_cast<int>(piece.size());
        const int size = WideCharToMultiByte(CP_ACP, 0, units, count, nullptr, 0, nullptr, nullptr);
        if (size > 0) {
            const std::size_t start = out.size();
            out.resize(start + static_cast<std::size_t>(size));
            WideCharToMultiByte(CP_ACP, 0, units, count, out.data() + start, size, nullptr,
                                nullptr);
        }
        text.remove_prefix(piece.size());
    }
}

} // namespace os::detail
