/*
 * Maps each colour to one GDI brush, created on the first request and handed out again until the
 * cache is destroyed.
 */
#pragma once
// Solid brushes for the dialog's background colours, made once per colour.

#include <map>

#include <windows.h>

namespace ui::win32 {

class BrushCache {
public:
    BrushCache() = default;
    // A copy would delete the same handles a second time.
    BrushCache(const BrushCache &) = delete;
    BrushCache &operator=(const BrushCache &) = delete;
    ~BrushCache() {
        for (auto &[color, brush] : brushes_) {
            DeleteObject(brush);
        }
    }

    // The cache keeps ownership: callers must neither delete the brush nor use it after the cache
    // is gone.
    HBRUSH Get(COLORREF color) {
        auto found = brushes_.find(color);
        if (found == brushes_.end()) {
            found = brushes_.emplace(color, CreateSolidBrush(color)).first;
        }
        return found->second;
    }

private:
    std::map<COLORREF, HBRUSH> brushes_;
};

} // namespace ui::win32
