#pragma once
// Writes large exchange files as the host would: a header, layer and attribute records, and then
// entities of every kind (lines, polylines, circles, arcs, Japanese texts, points, markers,
// dimensions, blocks, solids of two to four corners and arc solids), with attribute changes and
// picking points in between. The content depends only on the entity count.

#include <cstdint>
#include <string>

enum class HostFileEncoding {
    Utf8WithMark,
    Ansi, // code page 932, no mark
};

struct HostFileSummary {
    bool ok = false;
    std::int64_t entities = 0; // entities the reader will append
    std::int64_t lines = 0;
    std::int64_t bytes = 0;
};

HostFileSummary WriteHostFile(const std::string &path, std::int64_t entities,
                              HostFileEncoding encoding);
