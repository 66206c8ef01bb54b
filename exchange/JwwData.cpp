// The exchange object's data model: defaults, table growth, the index of entities and the
// mappings of colour and line-type codes.

#include "exchange/JwwGaibu.h"

#include "exchange/JwwEntityTables.h"

namespace {

constexpr int kLayerGroups = 16;
constexpr int kLayers = 256;
constexpr int kIndicatedPoints = 100;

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
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

struct ScreenColour {
    std::int32_t code;
    int r, g, b;
};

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

TJGdata::TJGdata() : TJGdata(os::SystemBlocks()) {}

TJGdata::TJGdata(os::BlockSource &blocks) : arena_(blocks) {
    DataInit();
}

TJGdata::~TJGdata() {
    DataFree();
}

void TJGdata::DataInit() {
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

    LGrpStat.assign(kLayerGroups, 0);
    LGrpName.assign(kLayerGroups, std::u16string());
    LayStat.assign(kLayers, 0);
    LayName.assign(kLayers, std::u16string());
    IPoints.assign(kIndicatedPoints, TJwwIndPoint{});
    IPointN = 0;
    WidF = false;

    // The attribute state and its flags start as the answer assumes them before anything is
    // written; the reader's context starts empty.
    S_Init();
    w_IPNo = 0;
    w_Attr = 0;
    w_CrvNo = 0;
    w_CrvFl = false;
    w_DimFl = false;

    EntSunLine = DefaultSunLine();
    EntN = 0;
    EntNo.Clear();
    ForEachTable([this](JwwKind, const char *, auto count, auto table) {
        this->*count = 0;
        (this->*table).Clear();
    });
    t_MemN = 0;
    t_Mem.Clear();
    aborted_ = false;
    t_PLineN = 0;
    t_PLine.clear();
    aCol = 0;
    aSCol = 0;
}

void TJGdata::DataFree() {
    LGrpStat.clear();
    LGrpName.clear();
    LayStat.clear();
    LayName.clear();
    IPoints.clear();
    EntNo.Clear();
    ForEachTable([this](JwwKind, const char *, auto, auto table) { (this->*table).Clear(); });
    t_Mem.Clear();
    t_PLine.clear();
}

void TJGdata::StopJwwGaibu() {
    t_MemN = 0;
    t_Mem.Clear();
}

void TJGdata::SetEntNo(std::int32_t a_yn, std::int32_t a_no) {
    TJwwEntNo &entry = AppendEntry(EntN, EntNo);
    entry.yn = a_yn;
    entry.no = a_no;
}

void TJGdata::SetEntAttr(TJwwEntAttr &at) const {
    at.IPNo = w_IPNo;
    at.LGrp = w_LGrp;
    at.Lay = w_Lay;
    at.Col = w_Col;
    at.Ltp = w_Ltp;
    at.Wid = w_Wid;
    at.Attr = w_Attr;
}

void TJGdata::CopyEntAttr(TJwwEntAttr &a1, const TJwwEntAttr &a2) const {
    a1 = a2;
}

std::int32_t TJGdata::GetColorItems(std::int32_t col) const {
    if (col <= 0)
        return CurCol;
    if (col <= 9)
        return col;
    return WrapAdd(col, 91);
}

std::int32_t TJGdata::GetLtypeItems(std::int32_t ltp) const {
    if (ltp <= 0)
        return CurLtp;
    if (ltp <= 9)
        return ltp;
    if (ltp <= 18)
        return ltp + 1;
    return WrapAdd(ltp, 12);
}

std::int32_t TJGdata::GetColorDisp(std::int32_t col) const {
    for (const ScreenColour &c : kScreenColours)
        if (c.code == col)
            return c.r + 256 * c.g + 65536 * c.b;
    return 0;
}
