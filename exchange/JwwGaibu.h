#pragma once
// TJGdata: the exchange object between the host CAD program and the tool. It reads the host's
// JWC_TEMP.TXT into a drawing state and entity tables, buffers the answer's command lines and
// writes the answer file.
//
// Implementation files, one per concern:
//   JwwData.cpp      records, defaults, table growth, colour and line-type mappings
//   JwwReader.cpp    OpenTempFile, the tokenizer and the non-entity records
//   JwwEntRecord.cpp the entity records of the host's file
//   JwwOutput.cpp    the output buffer, S_Init, S_Comment, S_Area, SaveTempFile
//   JwwAttrCmd.cpp   attribute commands (S_LGrp ... S_Attr)
//   JwwEntCmd.cpp    entity commands (S_Line ... S_SolidG)
//   JwwReemit.cpp    writing read entities back (S_EntLine ... S_EntAllp)
//   JwwAppend.cpp    appending entities in memory (A_LGrp ... A_SolidG)

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/JwwTable.h"

// Entity kind codes: the `yn` of a TJwwEntNo.
enum JwwKind : std::int32_t {
    kJwwLine = 1,
    kJwwCircle = 2,
    kJwwArc = 3,
    kJwwText = 4,
    kJwwPoint = 5,
    kJwwMark = 6,
    kJwwDim = 7,
    kJwwBlock = 8,
    kJwwSolid2 = 9,
    kJwwSolid3 = 10,
    kJwwSolid4 = 11,
    kJwwSolidC = 12,
    kJwwSolidE = 13,
    kJwwSolidO = 14,
    kJwwSolidG = 15,
};

struct TJwwIndPoint {
    bool flg = false;
    double x = 0, y = 0;
    std::int32_t sta = 0; // 0 plain, 1 "-", 2 "ln", 3 "ci", 4 "ch"
    bool operator==(const TJwwIndPoint &) const = default;
};

struct TJwwEntNo {
    std::int32_t yn = 0; // kind code
    std::int32_t no = 0; // 0-based index into the kind's table
    bool operator==(const TJwwEntNo &) const = default;
};

struct TJwwEntAttr {
    std::int32_t IPNo = 0, LGrp = 0, Lay = 0, Col = 0, Ltp = 0, Wid = 0, Attr = 0;
    bool operator==(const TJwwEntAttr &) const = default;
};

struct TJwwEntLine {
    TJwwEntAttr att;
    std::int32_t CrvNo = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const TJwwEntLine &) const = default;
};

struct TJwwEntCircle {
    TJwwEntAttr att;
    double cx = 0, cy = 0, cr = 0;
    bool operator==(const TJwwEntCircle &) const = default;
};

struct TJwwEntArc {
    TJwwEntAttr att;
    double cx = 0, cy = 0, cr = 0, sa = 0, ea = 0, he = 0, ka = 0;
    bool operator==(const TJwwEntArc &) const = default;
};

struct TJwwEntText {
    TJwwEntAttr att;
    std::int32_t no = 0, cc = 0, cn = 0;
    double mw = 0, mh = 0, md = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::u16string fo, st;
    bool operator==(const TJwwEntText &) const = default;
};

struct TJwwEntPnt {
    TJwwEntAttr att;
    double px = 0, py = 0;
    bool operator==(const TJwwEntPnt &) const = default;
};

struct TJwwEntMark {
    TJwwEntAttr att;
    double px = 0, py = 0, bai = 0, ang = 0;
    std::int32_t cod = 0;
    bool operator==(const TJwwEntMark &) const = default;
};

struct TJwwEntDim {
    TJwwEntAttr att;
    TJwwEntLine lin;
    TJwwEntText txt;
    bool operator==(const TJwwEntDim &) const = default;
};

struct TJwwEntBlk {
    TJwwEntAttr att;
    double px = 0, py = 0;
    std::u16string nam;
    bool operator==(const TJwwEntBlk &) const = default;
};

struct TJwwEntSld2 {
    TJwwEntAttr att;
    std::int32_t Color = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const TJwwEntSld2 &) const = default;
};

struct TJwwEntSld3 {
    TJwwEntAttr att;
    std::int32_t Color = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    bool operator==(const TJwwEntSld3 &) const = default;
};

struct TJwwEntSld4 {
    TJwwEntAttr att;
    std::int32_t Color = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    bool operator==(const TJwwEntSld4 &) const = default;
};

struct TJwwEntSldC {
    TJwwEntAttr att;
    std::int32_t Color = 0;
    double cx = 0, cy = 0, cr = 0, he = 0, ka = 0, sa = 0, da = 0;
    std::int32_t fl = 0;
    bool operator==(const TJwwEntSldC &) const = default;
};

struct TJwwEntSldD {
    TJwwEntAttr att;
    std::int32_t Color = 0;
    double cx = 0, cy = 0, cr = 0, he = 0, ka = 0, sa = 0, da = 0;
    double ri = 0;
    bool operator==(const TJwwEntSldD &) const = default;
};

struct TJwwPLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const TJwwPLine &) const = default;
};

struct TJwwMojisyu {
    double W = 3.0, H = 3.0, D = 0.0;
    std::int32_t C = 2;
    bool operator==(const TJwwMojisyu &) const = default;
};

class TJGdata {
public:
    TJGdata(); // Create: runs DataInit
    // The same, with the tables' memory taken from `blocks` instead of the system's: a test's
    // source that counts the blocks or refuses them. The source must outlive the object.
    explicit TJGdata(os::BlockSource &blocks);
    ~TJGdata(); // Destroy: runs DataFree
    TJGdata(const TJGdata &) = delete;
    TJGdata &operator=(const TJGdata &) = delete;

    // ---- Data model ----
    void DataInit();
    void DataFree();
    void StopJwwGaibu();
    void SetEntNo(std::int32_t a_yn, std::int32_t a_no);
    void SetEntAttr(TJwwEntAttr &at) const;
    void CopyEntAttr(TJwwEntAttr &a1, const TJwwEntAttr &a2) const;
    std::int32_t GetColorItems(std::int32_t col) const;
    std::int32_t GetLtypeItems(std::int32_t ltp) const;
    std::int32_t GetColorDisp(std::int32_t col) const;

    // ---- Reader ----
    // Reads the host's file. True when it was read whole and every line parsed; false when it is
    // missing or unreadable, or when a read error or running out of memory cut the reading short.
    // What was read is kept in every case, with every table's count equal to its entries.
    bool OpenTempFile(const std::u16string &fn);
    // The bytes of a host's file already in memory, read as OpenTempFile reads the file: the same
    // mark detection, line splitting, decoding and parsing; false when memory ran out part way.
    bool ReadTempText(std::string_view bytes);

    // ---- Output buffer and answer file ----
    void S_Init();
    void SendMem(const std::u16string &s);
    void S_Comment(const std::u16string &s);
    void S_Area();
    bool SaveTempFile(const std::u16string &fn);

    // ---- Attribute commands ----
    void S_LGrp(std::int32_t lgrp);
    void S_Lay(std::int32_t lay);
    void S_Col(std::int32_t col, std::int32_t mode);
    void S_Ltp(std::int32_t ltp, std::int32_t mode);
    void S_Wid(std::int32_t wid);
    void S_Mjs(std::int32_t mjs, double mw, double mh, double md, std::int32_t col,
               std::int32_t mode);
    void S_Mbs(std::int32_t mbs);
    void S_Font(const std::u16string &fnt);
    void S_PCol(std::int32_t col, std::int32_t mode);
    void S_SCol(std::int32_t col);
    void S_SColRGB(std::int32_t r, std::int32_t g, std::int32_t b);
    void S_Attr(std::int32_t att);
    void S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5);
    void S_Attr(std::int32_t at1, std::int32_t at2, std::int32_t at3, std::int32_t at4,
                std::int32_t at5);

    // ---- Entity commands ----
    void S_Line(double x1, double y1, double x2, double y2);
    void S_PLineStart();
    void S_PLineEnd();
    void S_PLineReset();
    void S_PLineSet(double px1, double py1, double px2, double py2);
    void S_PLine();
    void S_Ten(double x, double y);
    void S_Mark(double x, double y, double bai, double ang, std::int32_t cod);
    void S_Circle(double x, double y, double r);
    void S_Arc(double x, double y, double r, double sa, double ea, double h, double ka);
    void S_Text(std::int32_t no, double x1, double y1, double x2, double y2,
                const std::u16string &m);
    void S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
               double ty2, const std::u16string &m);
    void S_Solid2(double x1, double y1, double x2, double y2);
    void S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3);
    void S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                  double y4);
    void S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                  std::int32_t cod);
    void S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                  std::int32_t cod);
    void S_SolidO(double x, double y, double r, double h, double ka, double sa, double da,
                  double ri);
    void S_SolidG(double x, double y, double r, double h, double ka, double sa, double da,
                  double ri);

    // ---- Re-emitting read entities ----
    void S_EntLine(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                   std::int32_t a4, std::int32_t a5);
    void S_EntLine(std::int32_t i, std::int32_t j, std::int32_t &cn, std::int32_t a1,
                   std::int32_t a2, std::int32_t a3, std::int32_t a4, std::int32_t a5);
    void S_EntCircle(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                     std::int32_t a4, std::int32_t a5);
    void S_EntArc(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                  std::int32_t a4, std::int32_t a5);
    void S_EntTen(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                  std::int32_t a5);
    void S_EntMark(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                   std::int32_t a5);
    void S_EntText(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                   std::int32_t a4);
    void S_EntDim(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                  std::int32_t a4, std::int32_t a5, std::int32_t a6, std::int32_t a7);
    void S_EntSolid2(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                     std::int32_t a4, std::int32_t a5);
    void S_EntSolid3(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                     std::int32_t a4);
    void S_EntSolid4(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                     std::int32_t a4);
    void S_EntSolidC(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                     std::int32_t a4);
    void S_EntSolidD(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                     std::int32_t a4, std::int32_t a5);
    void S_EntSolidO(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                     std::int32_t a4);
    void S_EntSolidG(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                     std::int32_t a4);
    // Both return false when the user stopped them with Esc. The answer is then the empty answer
    // "hq" for good (see Aborted), so the host changes nothing in the drawing.
    bool S_EntAll(std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a4,
                  std::int32_t a5, std::int32_t a6, std::int32_t a7, std::int32_t a8);
    bool S_EntAllp(std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a4,
                   std::int32_t a5, std::int32_t a6, std::int32_t a7, std::int32_t a8);
    // True once Esc has stopped S_EntAll or S_EntAllp: the buffer was emptied, every line sent
    // since is dropped, and SaveTempFile writes "hq". DataInit clears it.
    bool Aborted() const { return aborted_; }

    // ---- Appending entities in memory ----
    void A_LGrp(std::int32_t lgrp);
    void A_Lay(std::int32_t lay);
    void A_Col(std::int32_t col, std::int32_t mode);
    void A_Ltp(std::int32_t ltp, std::int32_t mode);
    void A_Wid(std::int32_t wid);
    void A_Mjs(std::int32_t mjs, double mw, double mh, double md, std::int32_t col,
               std::int32_t mode);
    void A_Mbs(std::int32_t mbs);
    void A_Font(const std::u16string &fnt);
    void A_PCol(std::int32_t col, std::int32_t mode);
    void A_SCol(std::int32_t col);
    void A_SColRGB(std::int32_t r, std::int32_t g, std::int32_t b);
    void A_Attr(std::int32_t att);

    void A_Line(double ax1, double ay1, double ax2, double ay2);
    void A_Ten(double ax, double ay);
    void A_Mark(double ax, double ay, double abai, double aang, std::int32_t acod);
    void A_Circle(double ax, double ay, double ar);
    void A_Arc(double ax, double ay, double ar, double asa, double aea, double ah, double aka);
    void A_Text(std::int32_t ano, double ax1, double ay1, double ax2, double ay2,
                const std::u16string &am);
    void A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
               double ty2, const std::u16string &m);
    void A_Solid2(double ax1, double ay1, double ax2, double ay2);
    void A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3);
    void A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                  double ax4, double ay4);
    void A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                  std::int32_t acod);
    void A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                  std::int32_t acod);
    void A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                  double ari);
    void A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                  double ari);

    void A_Line(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2);
    void A_Ten(TJwwEntAttr at, double ax, double ay);
    void A_Mark(TJwwEntAttr at, double ax, double ay, double abai, double aang, std::int32_t acod);
    void A_Circle(TJwwEntAttr at, double ax, double ay, double ar);
    void A_Arc(TJwwEntAttr at, double ax, double ay, double ar, double asa, double aea, double ah,
               double aka);
    void A_Text(TJwwEntAttr at, std::int32_t ano, double ax1, double ay1, double ax2, double ay2,
                const std::u16string &am);
    void A_Dim(TJwwEntAttr at, double lx1, double ly1, double lx2, double ly2, double tx1,
               double ty1, double tx2, double ty2, const std::u16string &m);
    void A_Solid2(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2);
    void A_Solid3(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3,
                  double ay3);
    void A_Solid4(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3,
                  double ay3, double ax4, double ay4);
    void A_SolidC(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                  double asa, double ada, std::int32_t acod);
    void A_SolidD(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                  double asa, double ada, std::int32_t acod);
    void A_SolidO(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                  double asa, double ada, double ari);
    void A_SolidG(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                  double asa, double ada, double ari);

    // ---- Public fields ----
    bool MojiCode = false;
    double Jikukaku = 0;
    std::u16string ZumenFile;
    std::array<double, 16> LGrpScale{};
    double ZumenXsize = 0, ZumenYsize = 0;
    std::array<TJwwMojisyu, 11> Mojisyu{}; // entries 1 to 10; entry 0 unused
    std::array<std::int32_t, 356> RGB{};
    bool Zusun = false;
    double AreaX1 = 0, AreaY1 = 0, AreaX2 = 0, AreaY2 = 0;
    std::int32_t CurLGrp = 0, CurLay = 0, CurCol = 0, CurLtp = 0, CurWid = 0, CurMjs = 0;
    double CurMjsW = 0, CurMjsH = 0, CurMjsD = 0;
    std::int32_t CurMjsC = 0;
    std::u16string CurFont;
    std::vector<TJwwIndPoint> IPoints; // 100 entries; entry n is indicated point n
    std::int32_t IPointN = 0;
    bool WidF = false;
    std::vector<std::int32_t> LGrpStat;   // 16
    std::vector<std::u16string> LGrpName; // 16
    std::vector<std::int32_t> LayStat;    // 256, group * 16 + layer
    std::vector<std::u16string> LayName;  // 256

private:
    // The memory of every table below, owned by this object alone: made before the tables and
    // freed after them, and holding nothing once they are empty (DataInit, DataFree).
    os::ChunkArena arena_;

public:
    std::int32_t EntN = 0;
    JwwTable<TJwwEntNo> EntNo{arena_};
    std::int32_t EntLineN = 0;
    JwwTable<TJwwEntLine> EntLine{arena_};
    TJwwEntLine EntSunLine;
    std::int32_t EntCircN = 0;
    JwwTable<TJwwEntCircle> EntCirc{arena_};
    std::int32_t EntArcN = 0;
    JwwTable<TJwwEntArc> EntArc{arena_};
    std::int32_t EntTextN = 0;
    JwwTable<TJwwEntText> EntText{arena_};
    std::int32_t EntPntN = 0;
    JwwTable<TJwwEntPnt> EntPnt{arena_};
    std::int32_t EntMarkN = 0;
    JwwTable<TJwwEntMark> EntMark{arena_};
    std::int32_t EntDimN = 0;
    JwwTable<TJwwEntDim> EntDim{arena_};
    std::int32_t EntBlkN = 0;
    JwwTable<TJwwEntBlk> EntBlk{arena_};
    std::int32_t EntSld2N = 0;
    JwwTable<TJwwEntSld2> EntSld2{arena_};
    std::int32_t EntSld3N = 0;
    JwwTable<TJwwEntSld3> EntSld3{arena_};
    std::int32_t EntSld4N = 0;
    JwwTable<TJwwEntSld4> EntSld4{arena_};
    std::int32_t EntSldCN = 0;
    JwwTable<TJwwEntSldC> EntSldC{arena_};
    std::int32_t EntSldEN = 0;
    JwwTable<TJwwEntSldC> EntSldE{arena_};
    std::int32_t EntSldON = 0;
    JwwTable<TJwwEntSldD> EntSldO{arena_};
    std::int32_t EntSldGN = 0;
    JwwTable<TJwwEntSldD> EntSldG{arena_};

    std::int32_t t_MemN = 0;
    JwwTable<std::u16string> t_Mem{arena_};
    std::int32_t t_PLineN = 0;
    std::vector<TJwwPLine> t_PLine;

    std::int32_t aCol = 0, aSCol = 0;

private:
    friend struct TJGdataTestAccess; // unit tests read and set the working state

    void ParseTempLine(std::u16string_view line);
    // Sets MojiCode from the encoding of a host's file (os::RawTextFile or os::RawText) and parses
    // every line of it; for OpenTempFile and ReadTempText only (JwwReader.cpp).
    // True when every line was parsed.
    template <class Raw> bool ParseTempLines(const Raw &raw);

    // Private helpers, one block per implementation file (add yours in your file's block only).
    // -- JwwReader.cpp, JwwEntRecord.cpp --
    friend struct JwwRecordRules; // the record rules of the host's file (JwwRecordRules.h)
    // -- JwwOutput.cpp, JwwAttrCmd.cpp, JwwEntCmd.cpp --
    // The value text of a dimension: `m`, or, when `m` is blank, the length of the dimension
    // line rounded to ten decimals.
    static std::u16string DimValueText(const std::u16string &m, double lx1, double ly1, double lx2,
                                       double ly2);
    // -- JwwReemit.cpp, JwwAppend.cpp --
    // Text code, text type, size and colour of a text appended or read now, from the working
    // state.
    void A_TextType(TJwwEntText &t) const;
    // Esc stopped a write-back: the answer is emptied and stays empty.
    void AbortAnswer();
    bool aborted_ = false;

    // Working state: the reader's parse state while reading, the answer's last written values
    // (with resend flags) while writing.
    bool w_FlgLGrp = true, w_FlgLay = true, w_FlgCol = true, w_FlgLtp = true, w_FlgWid = true,
         w_FlgMjs = true, w_FlgMbs = true, w_FlgFont = true, w_FlgPCol = true, w_FlgSCol = true;
    std::int32_t w_IPNo = 0;
    std::int32_t w_LGrp = 0, w_Lay = 0, w_Col = 1, w_Ltp = 1, w_Wid = 0, w_Mjs = 1;
    double w_MjsW = 2.0, w_MjsH = 2.0, w_MjsD = 0.0;
    std::int32_t w_MjsC = 1;
    std::int32_t w_Mbs = 0;
    std::u16string w_Font;
    std::int32_t w_Attr = 0;
    std::int32_t w_CrvNo = 0;
    bool w_CrvFl = false, w_DimFl = false;
    std::int32_t w_PtCol = 1;
    std::int32_t w_SlCol = 0;
};
