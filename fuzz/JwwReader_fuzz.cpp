// Feeds arbitrary bytes through the whole reading of the host's file, from memory: ReadTempText
// takes them as a file's bytes, so the byte-order mark at their start picks the encoding (UTF-8,
// UTF-16 either way round, or the ANSI code page), and the lines are split, decoded and parsed by
// the code that OpenTempFile uses for a file. Afterwards the object's tables must agree with each
// other; a disagreement aborts like a crash.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "exchange/JwwGaibu.h"

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

std::int32_t CountOf(const TJGdata &g, std::int32_t kind) {
    const std::int32_t counts[] = {g.EntLineN, g.EntCircN, g.EntArcN,  g.EntTextN, g.EntPntN,
                                   g.EntMarkN, g.EntDimN,  g.EntBlkN,  g.EntSld2N, g.EntSld3N,
                                   g.EntSld4N, g.EntSldCN, g.EntSldEN, g.EntSldON, g.EntSldGN};
    return kind >= 1 && kind <= 15 ? counts[kind - 1] : -1;
}

// Every index entry names an existing entity, each entity exactly once, in order per kind.
void CheckTables(const TJGdata &g) {
    std::int32_t seen[16] = {};
    for (int i = 0; i < g.EntN; ++i) {
        const TJwwEntNo &e = g.EntNo[i];
        Check(e.yn >= 1 && e.yn <= 15);
        Check(e.no == seen[e.yn]++);
    }
    for (std::int32_t kind = 1; kind <= 15; ++kind)
        Check(seen[kind] == CountOf(g, kind));
    Check(g.IPoints.size() == 100 && !g.IPoints[0].flg);
    Check(g.LGrpName.size() == 16 && g.LayName.size() == 256);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    TJGdata g;
    g.ReadTempText(std::string_view(reinterpret_cast<const char *>(data), size));
    CheckTables(g);
    return 0;
}
