// exeinfo EXE
//
// Prints, in UTF-8, one fact a line, what EXE says of itself:
//   version: 1.0.0.0                         the fixed file and product version
//   0411 FileDescription: ...                each text of each language block, in the order
//                                            the translation table lists the blocks
//   manifest execution level: asInvoker      from the manifest (resource 1)
//   manifest supported systems: 4
//   manifest dpi aware: true/pm
//   manifest dpi awareness: PerMonitorV2, PerMonitor
//   manifest long path aware: true
//   icon 32x32 32-bit                        each image of the first icon group
// Exit status 0 when all three were found, 1 when one is missing or EXE cannot be read.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "os/TextFile.h"

namespace {

// Sends the bytes straight to the handle, so the C runtime neither converts the UTF-8 nor turns
// the newline into CR LF.
void Print(const std::string &line) {
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
              &written, nullptr);
}

// wchar_t is a 16-bit UTF-16 unit on Windows, so the cast changes only the type and not the data.
std::string Utf8(const wchar_t *text) {
    return os::Utf16ToUtf8(reinterpret_cast<const char16_t *>(text));
}

// Fills the text from the right, taking the low four bits each time, so 0x411 becomes "0411". Bits
// above the lowest sixteen are dropped.
std::string Hex4(unsigned value) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text(4, '0');
    for (int i = 3; i >= 0; --i, value >>= 4) {
        text[i] = digits[value & 0xF];
    }
    return text;
}

// Prints the fixed version and then the texts of each listed language block. The result depends on
// the version data and its translation table being readable; a single absent text is merely
// skipped.
bool PrintVersion(const wchar_t *exe) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(exe, &ignored);
    std::vector<std::uint8_t> data(size);
    if (size == 0 || !GetFileVersionInfoW(exe, 0, size, data.data())) {
        return false;
    }
    // VerQueryValueW hands back pointers into data, so fixed, table and value hold only while that
    // vector lives unchanged.
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    if (VerQueryValueW(data.data(), L"\\", reinterpret_cast<void **>(&fixed), &length) && fixed) {
        // Each DWORD packs two parts, the high word first: 0x00010002 prints as 1.2.
        Print("version: " + std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
              std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
              std::to_string(HIWORD(fixed->dwFileVersionLS)) + "." +
              std::to_string(LOWORD(fixed->dwFileVersionLS)));
    }
    // Mirrors one four-byte entry of the table. For this query length counts bytes, so a length of
    // 8 means two entries.
    struct Translation {
        WORD language, codePage;
    } *table = nullptr;
    if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation",
                        reinterpret_cast<void **>(&table), &length)) {
        return false;
    }
    const wchar_t *names[] = {L"CompanyName",  L"FileDescription", L"FileVersion",
                              L"InternalName", L"LegalCopyright",  L"OriginalFilename",
                              L"ProductName",  L"ProductVersion"};
    for (UINT i = 0; i < length / sizeof(Translation); ++i) {
        // A block is named by both numbers in hexadecimal: language 0x0411 with code page 0x04B0
        // gives "041104B0".
        const std::string block = Hex4(table[i].language) + Hex4(table[i].codePage);
        for (const wchar_t *name : names) {
            // The block name holds only hexadecimal digits, so widening it character by character
            // is exact.
            const std::wstring path =
                L"\\StringFileInfo\\" + std::wstring(block.begin(), block.end()) + L"\\" + name;
            wchar_t *value = nullptr;
            UINT chars = 0;
            if (VerQueryValueW(data.data(), path.c_str(), reinterpret_cast<void **>(&value),
                               &chars) &&
                value) {
                Print(Hex4(table[i].language) + " " + Utf8(name) + ": " + Utf8(value));
            }
        }
    }
    return true;
}

// Returns a view into the mapped module, not a copy, so it must not be used after FreeLibrary. A
// failure at any stage of the lookup gives an empty view.
std::string_view Resource(HMODULE module, LPCWSTR name, LPCWSTR type) {
    HRSRC found = FindResourceW(module, name, type);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void *bytes = loaded ? LockResource(loaded) : nullptr;
    return bytes ? std::string_view(static_cast<const char *>(bytes), SizeofResource(module, found))
                 : std::string_view();
}

// The text between `open` and the next `close` after it; empty when absent.
std::string_view Between(std::string_view text, std::string_view open, std::string_view close) {
    const std::size_t start = text.find(open);
    if (start == std::string_view::npos) {
        return {};
    }
    const std::size_t from = start + open.size();
    // If `close` does not follow, npos - from is still more than what is left, and substr clips it
    // to the end of the text. PrintManifest relies on this when it looks for "<" in an element
    // whose closing tag has already been cut off.
    return text.substr(from, text.find(close, from) - from);
}

bool PrintManifest(HMODULE module) {
    const std::string_view manifest =
        Resource(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)); // RT_MANIFEST
    if (manifest.empty()) {
        return false;
    }
    std::size_t systems = 0;
    // The search omits the tag's ">" so that attributes may follow the name. Closing tags are not
    // counted, because their slash comes between "<" and the name.
    for (std::size_t at = manifest.find("<supportedOS"); at != std::string_view::npos;
         at = manifest.find("<supportedOS", at + 1)) {
        ++systems;
    }
    // The outer call isolates the opening tag, and the inner one takes the level attribute from
    // it. An absent element gives an empty value and the line is still printed.
    Print(
        "manifest execution level: " +
        std::string(Between(Between(manifest, "<requestedExecutionLevel", ">"), "level=\"", "\"")));
    Print("manifest supported systems: " + std::to_string(systems));
    // The outer call leaves the rest of the opening tag in front of the value, such as a namespace
    // attribute. Starting the inner search at ">" drops it: ` xmlns="...">true/pm` becomes
    // true/pm.
    Print("manifest dpi aware: " +
          std::string(Between(Between(manifest, "<dpiAware", "</dpiAware>"), ">", "<")));
    Print("manifest dpi awareness: " +
          std::string(Between(Between(manifest, "<dpiAwareness", "</dpiAwareness>"), ">", "<")));
    Print("manifest long path aware: " +
          std::string(Between(Between(manifest, "<longPathAware", "</longPathAware>"), ">", "<")));
    return true;
}

#pragma pack(push, 2)
// An entry takes 14 bytes in the resource. Without the two-byte packing the DWORD would pad the
// struct to 16, and each entry after the first would be read from the wrong place.
struct GroupIconEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

// Stores the first name through param and returns FALSE to end the enumeration. The name may be an
// integer identifier in pointer form, so it must not be read as text.
BOOL CALLBACK FirstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param) {
    *reinterpret_cast<LPCWSTR *>(param) = name;
    return FALSE;
}

bool PrintIcons(HMODULE module) {
    LPCWSTR group = nullptr;
    // Stopping early makes this call report failure, so success is judged by whether group was
    // set.
    EnumResourceNamesW(module, MAKEINTRESOURCEW(14), FirstName, // RT_GROUP_ICON
                       reinterpret_cast<LONG_PTR>(&group));
    const std::string_view directory =
        group ? Resource(module, group, MAKEINTRESOURCEW(14)) : std::string_view();
    // The directory starts with three WORDs, of which the last, at offset 4, is the image count.
    if (directory.size() < 6) {
        return false;
    }
    const WORD count = *reinterpret_cast<const WORD *>(directory.data() + 4);
    // The size test keeps a count larger than the data from reading past the end: three entries
    // need 6 + 3 * 14 = 48 bytes.
    for (WORD i = 0; i < count && 6 + (i + 1) * sizeof(GroupIconEntry) <= directory.size(); ++i) {
        const auto *entry = reinterpret_cast<const GroupIconEntry *>(directory.data() + 6) + i;
        // A side of 256 does not fit in a byte and is stored as 0.
        const int width = entry->width == 0 ? 256 : entry->width;
        const int height = entry->height == 0 ? 256 : entry->height;
        Print("icon " + std::to_string(width) + "x" + std::to_string(height) + " " +
              std::to_string(entry->bitCount) + "-bit");
    }
    return count > 0;
}

} // namespace

int wmain(int argc, wchar_t **argv) {
    if (argc != 2) {
        Print("usage: exeinfo EXE");
        return 1;
    }
    // Each part runs and stores its result before they are combined, so a missing version does not
    // stop the manifest and icons from being printed.
    const bool version = PrintVersion(argv[1]);
    // Maps EXE as data for its resources, without running its code or loading the libraries it
    // depends on.
    HMODULE module =
        LoadLibraryExW(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    const bool manifest = module && PrintManifest(module);
    const bool icons = module && PrintIcons(module);
    if (module) {
        // Comes after both print calls, since the views they work on point into this mapping.
        FreeLibrary(module);
    }
    return version && manifest && icons ? 0 : 1;
}
