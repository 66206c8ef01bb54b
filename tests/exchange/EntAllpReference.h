#pragma once
// The straightforward form of S_EntAllp, kept as the oracle that the real one must match byte for
// byte: a first pass writes every entity but the polyline lines, then every curve number 1 ... n
// walks the whole index again, looking ahead from each of its lines for the next one. Quadratic in
// the worst case. Shared by the tests and the benchmark.

#include <algorithm>
#include <cstdint>

#include "exchange/JwwGaibu.h"
#include "os/Keyboard.h"

inline void ReferenceEmitOther(TJGdata &g, const TJwwEntNo &e, std::int32_t a1, std::int32_t a2,
                               std::int32_t a3, std::int32_t a4, std::int32_t a5, std::int32_t a6,
                               std::int32_t a7, std::int32_t a8) {
    switch (e.yn) {
    case 2:
        g.S_EntCircle(e.no, a1, a2, a3, a4, a5);
        break;
    case 3:
        g.S_EntArc(e.no, a1, a2, a3, a4, a5);
        break;
    case 4:
        g.S_EntText(e.no, a1, a2, a6, a7);
        break;
    case 5:
        g.S_EntTen(e.no, a1, a2, a3, a5);
        break;
    case 6:
        g.S_EntMark(e.no, a1, a2, a3, a5);
        break;
    case 7:
        g.S_EntDim(e.no, a1, a2, a3, a4, a5, a6, a7);
        break;
    case 9:
        g.S_EntSolid2(e.no, a1, a2, a3, a8, a5);
        break;
    case 10:
        g.S_EntSolid3(e.no, a1, a2, a3, a8);
        break;
    case 11:
        g.S_EntSolid4(e.no, a1, a2, a3, a8);
        break;
    case 12:
        g.S_EntSolidC(e.no, a1, a2, a3, a8);
        break;
    case 13:
        g.S_EntSolidD(e.no, a1, a2, a3, a8, a5);
        break;
    case 14:
        g.S_EntSolidO(e.no, a1, a2, a3, a8);
        break;
    case 15:
        g.S_EntSolidG(e.no, a1, a2, a3, a8);
        break;
    default:
        break;
    }
}

inline bool ReferenceIsCurveLine(const TJGdata &g, std::int32_t p, std::int32_t c) {
    return g.EntNo[p].yn == 1 && g.EntLine[g.EntNo[p].no].CrvNo == c;
}

inline void ReferenceEntAllp(TJGdata &g, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                             std::int32_t a4, std::int32_t a5, std::int32_t a6, std::int32_t a7,
                             std::int32_t a8) {
    if (g.Zusun)
        g.SendMem(u"bz");
    bool aborted = false;
    std::int32_t n = 0;
    std::int32_t cn = 0;
    for (std::int32_t p = 0; p < g.EntN; ++p) {
        if (p % 100 == 0 && EscPressed()) {
            aborted = true;
            break;
        }
        const TJwwEntNo e = g.EntNo[p];
        if (e.yn != 1)
            ReferenceEmitOther(g, e, a1, a2, a3, a4, a5, a6, a7, a8);
        else if (g.EntLine[e.no].CrvNo > 0)
            n = std::max(n, g.EntLine[e.no].CrvNo);
        else
            g.S_EntLine(e.no, p, cn, a1, a2, a3, a4, a5);
    }
    for (std::int32_t c = 1; !aborted && c <= n; ++c) {
        if (EscPressed()) {
            aborted = true;
            break;
        }
        cn = 0;
        for (std::int32_t p = 0; p < g.EntN; ++p) {
            if (!ReferenceIsCurveLine(g, p, c))
                continue;
            std::int32_t j = g.EntN + 1;
            for (std::int32_t q = p + 1; q < g.EntN; ++q) {
                if (ReferenceIsCurveLine(g, q, c)) {
                    j = q - 1;
                    break;
                }
            }
            g.S_EntLine(g.EntNo[p].no, j, cn, a1, a2, a3, a4, a5);
        }
    }
    if (aborted) { // an answer stopped by Esc stays empty
        g.StopJwwGaibu();
        return;
    }
    g.S_LGrp(g.CurLGrp);
    g.S_Lay(g.CurLay);
}
