#pragma once
// Checks of what a reading of a host's file left: whether its tables agree with their index, and
// whether two readings left the same object (every field of the drawing state, every table entry
// up to its count, the index, the indicated points and the private working state that carries
// from line to line), which holds the two-stage reading to the reading on one thread.

#include <sstream>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "tests/exchange/TestAccess.h"

namespace reading_test {

// Every index entry names an entity of its kind's table, each entity exactly once and in order;
// every count lies within its table. Empty when so, else what is wrong.
inline std::string TablesDisagree(const TJGdata &g) {
    // Position decides the kind: counts[kind - 1] and lengths[kind - 1] belong to the kind number
    // found in EntNo's yn, so both lists must keep the same order and follow those numbers.
    const std::int32_t counts[] = {g.EntLineN, g.EntCircN, g.EntArcN,  g.EntTextN, g.EntPntN,
                                   g.EntMarkN, g.EntDimN,  g.EntBlkN,  g.EntSld2N, g.EntSld3N,
                                   g.EntSld4N, g.EntSldCN, g.EntSldEN, g.EntSldON, g.EntSldGN};
    const int lengths[] = {g.EntLine.Length(), g.EntCirc.Length(), g.EntArc.Length(),
                           g.EntText.Length(), g.EntPnt.Length(),  g.EntMark.Length(),
                           g.EntDim.Length(),  g.EntBlk.Length(),  g.EntSld2.Length(),
                           g.EntSld3.Length(), g.EntSld4.Length(), g.EntSldC.Length(),
                           g.EntSldE.Length(), g.EntSldO.Length(), g.EntSldG.Length()};
    // Comes first because the loop below reads EntNo up to EntN.
    if (g.EntN < 0 || g.EntN > g.EntNo.Length())
        return "EntN lies outside its table";
    // Sixteen places so that kinds 1 to 15 can index it directly; place 0 stays unused.
    std::int32_t seen[16] = {};
    for (std::int32_t i = 0; i < g.EntN; ++i) {
        const TJwwEntNo &e = g.EntNo[i];
        // The range of yn is tested before it is used as an index. Each kind numbers its own
        // entities from 0: index entries of kinds 1, 2, 1 must carry no 0, 0, 1. A skipped or
        // repeated number fails at once.
        if (e.yn < 1 || e.yn > 15 || e.no != seen[e.yn]++)
            return "EntNo[" + std::to_string(i) + "] names no entity in its order";
    }
    for (int kind = 1; kind <= 15; ++kind) {
        // An entity that no index entry names makes the count larger than seen, and a negative
        // count can never equal it.
        if (seen[kind] != counts[kind - 1] || counts[kind - 1] > lengths[kind - 1])
            return "the count of kind " + std::to_string(kind) + " disagrees with its table";
    }
    // The size is tested first, so entry 0 is read only when it exists; its flg must be clear.
    if (g.IPoints.size() != 100 || g.IPoints[0].flg || g.LGrpName.size() != 16 ||
        g.LayName.size() != 256)
        return "a fixed table has the wrong size";
    return {};
}

// Remembers the name of the first mismatch. Once one is recorded, later calls compare nothing, so
// the order of the calls decides which difference is reported.
class Differences {
public:
    // Needs nothing but operator== of the type. A NaN never equals itself, so a field holding one
    // is reported even when both sides hold it.
    template <class T> void Same(const char *what, const T &a, const T &b) {
        if (first_.empty() && !(a == b))
            first_ = what;
    }
    // The counts are passed separately because a table may be longer than the entries in use, and
    // what lies beyond the count is not compared.
    template <class T>
    void SameTable(const char *what, std::int32_t countA, const T &a, std::int32_t countB,
                   const T &b) {
        // Unequal counts are recorded under the bare table name and keep the loop from running: 5
        // lines against 4 gives EntLine, while a differing fourth line gives EntLine[3].
        Same(what, countA, countB);
        for (std::int32_t i = 0; first_.empty() && i < countA && i < countB; ++i) {
            if (!(a[i] == b[i])) {
                std::ostringstream entry;
                entry << what << "[" << i << "]";
                first_ = entry.str();
            }
        }
    }
    const std::string &First() const { return first_; }

private:
    std::string first_;
};

// The entity index and every entity table, entry for entry up to the counts.
inline void SameTables(Differences &d, const TJGdata &a, const TJGdata &b) {
    d.SameTable("EntNo", a.EntN, a.EntNo, b.EntN, b.EntNo);
    d.SameTable("EntLine", a.EntLineN, a.EntLine, b.EntLineN, b.EntLine);
    d.SameTable("EntCirc", a.EntCircN, a.EntCirc, b.EntCircN, b.EntCirc);
    d.SameTable("EntArc", a.EntArcN, a.EntArc, b.EntArcN, b.EntArc);
    d.SameTable("EntText", a.EntTextN, a.EntText, b.EntTextN, b.EntText);
    d.SameTable("EntPnt", a.EntPntN, a.EntPnt, b.EntPntN, b.EntPnt);
    d.SameTable("EntMark", a.EntMarkN, a.EntMark, b.EntMarkN, b.EntMark);
    d.SameTable("EntDim", a.EntDimN, a.EntDim, b.EntDimN, b.EntDim);
    d.SameTable("EntBlk", a.EntBlkN, a.EntBlk, b.EntBlkN, b.EntBlk);
    d.SameTable("EntSld2", a.EntSld2N, a.EntSld2, b.EntSld2N, b.EntSld2);
    d.SameTable("EntSld3", a.EntSld3N, a.EntSld3, b.EntSld3N, b.EntSld3);
    d.SameTable("EntSld4", a.EntSld4N, a.EntSld4, b.EntSld4N, b.EntSld4);
    d.SameTable("EntSldC", a.EntSldCN, a.EntSldC, b.EntSldCN, b.EntSldC);
    d.SameTable("EntSldE", a.EntSldEN, a.EntSldE, b.EntSldEN, b.EntSldE);
    d.SameTable("EntSldO", a.EntSldON, a.EntSldO, b.EntSldON, b.EntSldO);
    d.SameTable("EntSldG", a.EntSldGN, a.EntSldG, b.EntSldGN, b.EntSldG);
}

// The name of the first entity table in which the two differ; empty when they hold the same.
inline std::string FirstTableDifference(const TJGdata &a, const TJGdata &b) {
    Differences d;
    SameTables(d, a, b);
    return d.First();
}

// The name of the first field in which the two differ; empty when they are the same.
inline std::string FirstDifference(TJGdata &a, TJGdata &b) {
    using Access = TJGdataTestAccess;
    Differences d;
    d.Same("MojiCode", a.MojiCode, b.MojiCode);
    d.Same("Jikukaku", a.Jikukaku, b.Jikukaku);
    d.Same("ZumenFile", a.ZumenFile, b.ZumenFile);
    d.Same("LGrpScale", a.LGrpScale, b.LGrpScale);
    d.Same("ZumenXsize", a.ZumenXsize, b.ZumenXsize);
    d.Same("ZumenYsize", a.ZumenYsize, b.ZumenYsize);
    d.Same("Mojisyu", a.Mojisyu, b.Mojisyu);
    d.Same("Zusun", a.Zusun, b.Zusun);
    auto area = [](const TJGdata &g) {
        return std::vector<double>{g.AreaX1, g.AreaY1, g.AreaX2, g.AreaY2};
    };
    d.Same("Area", area(a), area(b));
    d.Same("RGB", a.RGB, b.RGB);
    auto current = [](const TJGdata &g) {
        return std::vector<std::int32_t>{g.CurLGrp, g.CurLay, g.CurCol, g.CurLtp,
                                         g.CurWid,  g.CurMjs, g.CurMjsC};
    };
    d.Same("current attributes", current(a), current(b));
    auto currentSize = [](const TJGdata &g) {
        return std::vector<double>{g.CurMjsW, g.CurMjsH, g.CurMjsD};
    };
    d.Same("CurMjs size", currentSize(a), currentSize(b));
    d.Same("CurFont", a.CurFont, b.CurFont);
    d.Same("IPoints", a.IPoints, b.IPoints);
    d.Same("IPointN", a.IPointN, b.IPointN);
    d.Same("WidF", a.WidF, b.WidF);
    d.Same("LGrpStat", a.LGrpStat, b.LGrpStat);
    d.Same("LGrpName", a.LGrpName, b.LGrpName);
    d.Same("LayStat", a.LayStat, b.LayStat);
    d.Same("LayName", a.LayName, b.LayName);
    SameTables(d, a, b);
    d.Same("EntSunLine", a.EntSunLine, b.EntSunLine);
    auto flags = [](TJGdata &g) {
        return std::vector<bool>{Access::w_FlgLGrp(g), Access::w_FlgLay(g),  Access::w_FlgCol(g),
                                 Access::w_FlgLtp(g),  Access::w_FlgWid(g),  Access::w_FlgMjs(g),
                                 Access::w_FlgMbs(g),  Access::w_FlgFont(g), Access::w_FlgPCol(g),
                                 Access::w_FlgSCol(g), Access::w_CrvFl(g),   Access::w_DimFl(g)};
    };
    d.Same("working flags", flags(a), flags(b));
    auto values = [](TJGdata &g) {
        return std::vector<std::int32_t>{Access::w_IPNo(g), Access::w_LGrp(g),  Access::w_Lay(g),
                                         Access::w_Col(g),  Access::w_Ltp(g),   Access::w_Wid(g),
                                         Access::w_Mjs(g),  Access::w_MjsC(g),  Access::w_Mbs(g),
                                         Access::w_Attr(g), Access::w_CrvNo(g), Access::w_PtCol(g),
                                         Access::w_SlCol(g)};
    };
    d.Same("working values", values(a), values(b));
    auto size = [](TJGdata &g) {
        return std::vector<double>{Access::w_MjsW(g), Access::w_MjsH(g), Access::w_MjsD(g)};
    };
    d.Same("working size", size(a), size(b));
    d.Same("w_Font", Access::w_Font(a), Access::w_Font(b));
    return d.First();
}

} // namespace reading_test
