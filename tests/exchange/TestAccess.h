/*
 * Static functions that forward to members of the TJGdata passed in and keep no state themselves.
 * The accessors hand out references, so a test's assignment changes the object at once, with no
 * check or setter between, and a reference must not outlive its object.
 */
#pragma once
// Lets unit tests read and set the private working state of TJGdata.

#include "exchange/JwwGaibu.h"

// Private members are reachable here only while TJGdata names this struct as a friend, so renaming
// it or moving it into a namespace breaks that access.
struct TJGdataTestAccess {
    static bool &w_FlgLGrp(TJGdata &g) { return g.w_FlgLGrp; }
    static bool &w_FlgLay(TJGdata &g) { return g.w_FlgLay; }
    static bool &w_FlgCol(TJGdata &g) { return g.w_FlgCol; }
    static bool &w_FlgLtp(TJGdata &g) { return g.w_FlgLtp; }
    static bool &w_FlgWid(TJGdata &g) { return g.w_FlgWid; }
    static bool &w_FlgMjs(TJGdata &g) { return g.w_FlgMjs; }
    static bool &w_FlgMbs(TJGdata &g) { return g.w_FlgMbs; }
    static bool &w_FlgFont(TJGdata &g) { return g.w_FlgFont; }
    static bool &w_FlgPCol(TJGdata &g) { return g.w_FlgPCol; }
    static bool &w_FlgSCol(TJGdata &g) { return g.w_FlgSCol; }
    // A non-const reference binds only to the exact type, so changing a member's type in TJGdata
    // means changing its accessor too.
    static std::int32_t &w_IPNo(TJGdata &g) { return g.w_IPNo; }
    static std::int32_t &w_LGrp(TJGdata &g) { return g.w_LGrp; }
    static std::int32_t &w_Lay(TJGdata &g) { return g.w_Lay; }
    static std::int32_t &w_Col(TJGdata &g) { return g.w_Col; }
    static std::int32_t &w_Ltp(TJGdata &g) { return g.w_Ltp; }
    static std::int32_t &w_Wid(TJGdata &g) { return g.w_Wid; }
    static std::int32_t &w_Mjs(TJGdata &g) { return g.w_Mjs; }
    static double &w_MjsW(TJGdata &g) { return g.w_MjsW; }
    static double &w_MjsH(TJGdata &g) { return g.w_MjsH; }
    static double &w_MjsD(TJGdata &g) { return g.w_MjsD; }
    static std::int32_t &w_MjsC(TJGdata &g) { return g.w_MjsC; }
    static std::int32_t &w_Mbs(TJGdata &g) { return g.w_Mbs; }
    static std::u16string &w_Font(TJGdata &g) { return g.w_Font; }
    static std::int32_t &w_Attr(TJGdata &g) { return g.w_Attr; }
    static std::int32_t &w_CrvNo(TJGdata &g) { return g.w_CrvNo; }
    static bool &w_CrvFl(TJGdata &g) { return g.w_CrvFl; }
    static bool &w_DimFl(TJGdata &g) { return g.w_DimFl; }
    static std::int32_t &w_PtCol(TJGdata &g) { return g.w_PtCol; }
    static std::int32_t &w_SlCol(TJGdata &g) { return g.w_SlCol; }
    // The view must stay valid for the whole call.
    static void ParseTempLine(TJGdata &g, std::u16string_view line) { g.ParseTempLine(line); }
    // Returns a snapshot by value: call it again after the tables change.
    static os::ChunkArena::Usage TableMemory(const TJGdata &g) { return g.arena_.CurrentUsage(); }
};
