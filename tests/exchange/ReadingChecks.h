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
    const std::int32_t counts[] = {g.EntLineN, g.EntCircN, g.EntArcN,  g.EntTextN, g.EntPntN,
                                   g.EntMarkN, g.EntDimN,  g.EntBlkN,  g.EntSld2N, g.EntSld3N,
                                   g.EntSld4N, g.EntSldCN, g.EntSldEN, g.EntSldON, g.EntSldGN};
    const int lengths[] = {g.EntLine.Length(), g.EntCirc.Length(), g.EntArc.Length(),
                           g.EntText.Length(), g.EntPnt.Length(),  g.EntMark.Length(),
                           g.EntDim.Length(),  g.EntBlk.Length(),  g.EntSld2.Length(),
                           g.EntSld3.Length(), g.EntSld4.Length(), g.EntSldC.Length(),
                           g.EntSldE.Length(), g.EntSldO.Length(), g.EntSldG.Length()};
    if (g.EntN < 0 || g.EntN > g.EntNo.Length())
        return "EntN lies outside its table";
    std::int32_t seen[16] = {};
    for (std::int32_t i = 0; i < g.EntN; ++i) {
        const TJwwEntNo &e = g.EntNo[i];
        if (e.yn < 1 || e.yn > 15 || e.no != seen[e.yn]++)
            return "EntNo[" + std::to_string(i) + "] names no entity in its order";
    }
    for (int kind = 1; kind <= 15; ++kind) {
        if (seen[kind] != counts[kind - 1] || counts[kind - 1] > lengths[kind - 1])
            return "the count of kind " + std::to_string(kind) + " disagrees with its table";
    }
    if (g.IPoints.size() != 100 || g.IPoints[0].flg || g.LGrpName.size() != 16 ||
        g.LayName.size() != 256)
        return "a fixed table has the wrong size";
    return {};
}

class Differences {
public:
    template <class T> void Same(const char *what, const T &a, const T &b) {
        if (first_.empty() && !(a == b))
            first_ = what;
    }
    template <class T>
    void SameTable(const char *what, std::int32_t countA, const T &a, std::int32_t countB,
                   const T &b) {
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
    d.Same("Area", std::vector<double>{a.AreaX1, a.AreaY1, a.AreaX2, a.AreaY2},
           std::vector<double>{b.AreaX1, b.AreaY1, b.AreaX2, b.AreaY2});
    d.Same("RGB", a.RGB, b.RGB);
    d.Same("current attributes",
           std::vector<std::int32_t>{a.CurLGrp, a.CurLay, a.CurCol, a.CurLtp, a.CurWid, a.CurMjs,
                                     a.CurMjsC},
           std::vector<std::int32_t>{b.CurLGrp, b.CurLay, b.CurCol, b.CurLtp, b.CurWid, b.CurMjs,
                                     b.CurMjsC});
    d.Same("CurMjs size", std::vector<double>{a.CurMjsW, a.CurMjsH, a.CurMjsD},
           std::vector<double>{b.CurMjsW, b.CurMjsH, b.CurMjsD});
    d.Same("CurFont", a.CurFont, b.CurFont);
    d.Same("IPoints", a.IPoints, b.IPoints);
    d.Same("IPointN", a.IPointN, b.IPointN);
    d.Same("WidF", a.WidF, b.WidF);
    d.Same("LGrpStat", a.LGrpStat, b.LGrpStat);
    d.Same("LGrpName", a.LGrpName, b.LGrpName);
    d.Same("LayStat", a.LayStat, b.LayStat);
    d.Same("LayName", a.LayName, b.LayName);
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
    d.Same("EntSunLine", a.EntSunLine, b.EntSunLine);
    d.Same("working flags",
           std::vector<bool>{Access::w_FlgLGrp(a), Access::w_FlgLay(a), Access::w_FlgCol(a),
                             Access::w_FlgLtp(a), Access::w_FlgWid(a), Access::w_FlgMjs(a),
                             Access::w_FlgMbs(a), Access::w_FlgFont(a), Access::w_FlgPCol(a),
                             Access::w_FlgSCol(a), Access::w_CrvFl(a), Access::w_DimFl(a)},
           std::vector<bool>{Access::w_FlgLGrp(b), Access::w_FlgLay(b), Access::w_FlgCol(b),
                             Access::w_FlgLtp(b), Access::w_FlgWid(b), Access::w_FlgMjs(b),
                             Access::w_FlgMbs(b), Access::w_FlgFont(b), Access::w_FlgPCol(b),
                             Access::w_FlgSCol(b), Access::w_CrvFl(b), Access::w_DimFl(b)});
    d.Same("working values",
           std::vector<std::int32_t>{Access::w_IPNo(a), Access::w_LGrp(a), Access::w_Lay(a),
                                     Access::w_Col(a), Access::w_Ltp(a), Access::w_Wid(a),
                                     Access::w_Mjs(a), Access::w_MjsC(a), Access::w_Mbs(a),
                                     Access::w_Attr(a), Access::w_CrvNo(a), Access::w_PtCol(a),
                                     Access::w_SlCol(a)},
           std::vector<std::int32_t>{Access::w_IPNo(b), Access::w_LGrp(b), Access::w_Lay(b),
                                     Access::w_Col(b), Access::w_Ltp(b), Access::w_Wid(b),
                                     Access::w_Mjs(b), Access::w_MjsC(b), Access::w_Mbs(b),
                                     Access::w_Attr(b), Access::w_CrvNo(b), Access::w_PtCol(b),
                                     Access::w_SlCol(b)});
    d.Same("working size",
           std::vector<double>{Access::w_MjsW(a), Access::w_MjsH(a), Access::w_MjsD(a)},
           std::vector<double>{Access::w_MjsW(b), Access::w_MjsH(b), Access::w_MjsD(b)});
    d.Same("w_Font", Access::w_Font(a), Access::w_Font(b));
    return d.First();
}

} // namespace reading_test
