// The exchange object's data model: defaults, table growth, the index of entities and the
// mappings of colour and line-type codes.

#include "exchange/JwwGaibu.h"

#include <algorithm>

namespace {

constexpr std::size_t kLayerGroups = 16;
constexpr std::size_t kLayers = 256;
constexpr std::size_t kIndicatedPoints = 100;

// A unit line from (0, 0) to (1, 0) with colour 1 and line type 1. It stands in EntSunLine until a
// plain line is read inside a dimension, so a dimension text that arrives without its line still
// copies a line of non-zero length.
TJwwEntLine DefaultSunLine() {
    TJwwEntLine line;
    line.att = TJwwEntAttr{0, 0, 0, 1, 1, 0, 0};
    line.CrvNo = 0;
    line.x1 = 0;
    line.y1 = 0;
    line.x2 = 1;
    line.y2 = 0;
    return line;
}

// Two's-complement addition, so that codes near the top of the range wrap instead of overflowing.
std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    // The sum is formed in unsigned arithmetic, where wrapping is defined, and the cast back is
    // modulo 2^32: INT32_MAX + 1 gives INT32_MIN.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Empties `v` and gives its memory back.
template <class T> void Release(std::vector<T> &v) {
    std::vector<T>().swap(v);
}

// Puts every entry of `v` back to its default, giving back what an entry held; allocates nothing.
template <class T> void ResetEntries(std::vector<T> &v) {
    for (T &entry : v)
        T().swap(entry);
}
void ResetEntries(std::vector<std::int32_t> &v) {
    std::fill(v.begin(), v.end(), 0);
}
void ResetEntries(std::vector<TJwwIndPoint> &v) {
    std::fill(v.begin(), v.end(), TJwwIndPoint{});
}

struct ScreenColour {
    std::int32_t code;
    int r, g, b;
};

// Codes 1 to 9 and 101 to 116, the same numbering GetColorItems produces for items 1 to 25.
// GetColorDisp searches by code, so the order of the rows does not matter.
constexpr ScreenColour kScreenColours[] = {
    {1, 0, 192, 192},     {2, 0, 0, 0},       {3, 0, 192, 0},      {4, 192, 192, 0},
    {5, 192, 0, 192},     {6, 0, 0, 255},     {7, 0, 128, 128},    {8, 255, 0, 128},
    {9, 255, 128, 255},   {101, 0, 0, 0},     {102, 255, 0, 0},    {103, 0, 255, 0},
    {104, 0, 0, 255},     {105, 255, 255, 0}, {106, 255, 0, 255},  {107, 0, 255, 255},
    {108, 0, 0, 0},       {109, 192, 0, 128}, {110, 192, 128, 64}, {111, 255, 128, 0},
    {112, 128, 192, 128}, {113, 0, 128, 255}, {114, 128, 64, 255}, {115, 192, 192, 192},
    {116, 128, 128, 128},
};

} // namespace

TJGdata::TJGdata() noexcept {
    DataInit();
}

TJGdata::~TJGdata() {
    DataFree();
}

void TJGdata::DataInit() noexcept try {
    DataFree(); // every table and buffer empty, every count 0
    reading_ = TJwwReading{};
    answer_ = JwwAnswerState::Open;
    dropped_ = 0;
    MojiCode = false;
    Jikukaku = 0;
    ZumenFile.clear();
    LGrpScale.fill(1.0);
    ZumenXsize = 1189.0;
    ZumenYsize = 841.0;
    for (int k = 1; k <= 10; ++k)
        Mojisyu[k] = TJwwMojisyu{3.0, 3.0, 0.0, 2};
    Zusun = false;
    AreaX1 = AreaY1 = AreaX2 = AreaY2 = 0;

    CurLGrp = 0;
    CurLay = 0;
    CurCol = 1;
    CurLtp = 1;
    CurWid = 0;
    CurMjs = 1;
    CurMjsW = 2.0;
    CurMjsH = 2.0;
    CurMjsD = 0.0;
    CurMjsC = 1;
    CurFont.clear();

    SizeFixedTables();
    WidF = false;

    // The attribute state and its flags start as the answer assumes them before anything is
    // written (the reader's context is empty: DataFree).
    S_Init();

    EntSunLine = DefaultSunLine();
    aCol = 0;
    aSCol = 0;
} catch (...) {
    DataFree(); // no table half made
    FailForMemory();
}

void TJGdata::SizeFixedTables() {
    LGrpStat.assign(kLayerGroups, 0);
    LGrpName.assign(kLayerGroups, std::u16string());
    LayStat.assign(kLayers, 0);
    LayName.assign(kLayers, std::u16string());
    IPoints.assign(kIndicatedPoints, TJwwIndPoint{});
}

bool TJGdata::FixedTablesSized() const noexcept {
    return LGrpStat.size() == kLayerGroups && LGrpName.size() == kLayerGroups &&
           LayStat.size() == kLayers && LayName.size() == kLayers &&
           IPoints.size() == kIndicatedPoints;
}

// Every growing table and buffer goes, and every count with it, so that a command or a save after
// it finds an empty object instead of counts that name entries no longer there. The tables of a
// fixed size keep their size, every entry back at its default, so that an author's IPoints[1]
// still names a point.
void TJGdata::DataFree() noexcept {
    // The reader's context names polylines and a dimension of tables that are gone.
    w_IPNo = w_Attr = w_CrvNo = 0;
    w_CrvFl = w_DimFl = false;
    EntN = IPointN = 0;
    EntLineN = EntCircN = EntArcN = EntTextN = EntPntN = EntMarkN = EntDimN = EntBlkN = 0;
    EntSld2N = EntSld3N = EntSld4N = EntSldCN = EntSldEN = EntSldON = EntSldGN = 0;
    t_MemN = t_PLineN = 0;
    ResetEntries(LGrpStat);
    ResetEntries(LGrpName);
    ResetEntries(LayStat);
    ResetEntries(LayName);
    ResetEntries(IPoints);
    EntNo.Clear();
    EntLine.Clear();
    EntCirc.Clear();
    EntArc.Clear();
    EntText.Clear();
    EntPnt.Clear();
    EntMark.Clear();
    EntDim.Clear();
    EntBlk.Clear();
    EntSld2.Clear();
    EntSld3.Clear();
    EntSld4.Clear();
    EntSldC.Clear();
    EntSldE.Clear();
    EntSldO.Clear();
    EntSldG.Clear();
    t_Mem.Clear();
    Release(t_PLine);
}

void TJGdata::StopJwwGaibu() noexcept {
    t_MemN = 0;
    t_Mem.Clear();
}

void TJGdata::SetEntNo(std::int32_t a_yn, std::int32_t a_no) noexcept try {
    AppendEntry(EntN, EntNo) = TJwwEntNo{a_yn, a_no};
} catch (...) {
    FailForMemory();
}

void TJGdata::SetEntAttr(TJwwEntAttr &at) const noexcept {
    at.IPNo = w_IPNo;
    at.LGrp = w_LGrp;
    at.Lay = w_Lay;
    at.Col = w_Col;
    at.Ltp = w_Ltp;
    at.Wid = w_Wid;
    at.Attr = w_Attr;
}

void TJGdata::CopyEntAttr(TJwwEntAttr &a1, const TJwwEntAttr &a2) const noexcept {
    a1 = a2;
}

std::int32_t TJGdata::GetColorItems(std::int32_t col) const noexcept {
    if (col <= 0)
        return CurCol;
    if (col <= 9)
        return col;
    return WrapAdd(col, 91);
}

std::int32_t TJGdata::GetLtypeItems(std::int32_t ltp) const noexcept {
    if (ltp <= 0)
        return CurLtp;
    if (ltp <= 9)
        return ltp;
    if (ltp <= 18)
        return ltp + 1;
    return WrapAdd(ltp, 12);
}

std::int32_t TJGdata::GetColorDisp(std::int32_t col) const noexcept {
    for (const ScreenColour &c : kScreenColours)
        if (c.code == col)
            return c.r + 256 * c.g + 65536 * c.b;
    return 0;
}
