#pragma once
// TJGdata: the exchange object between the host CAD program and a transformation. It reads the
// host's JWC_TEMP.TXT into a drawing state and entity tables, buffers the answer's command lines
// and writes the answer file. exchange/README.md tells how an answer is built and what the
// library guarantees; the comments here tell what each member is, its unit and what can fail.
//
// Units: coordinates, lengths and radii are the host's drawing units, the millimetres of the
// drawing at real size; after the record "bz" (Zusun) they are paper millimetres instead, which
// times the layer group's scale (LGrpScale) give real size. Angles are degrees, counter-clockwise,
// x to the right and y up. Text sizes (width, height, spacing) are paper millimetres. Texts are
// UTF-16.
//
// Failure: no member throws. A reading says whether it was whole and why not (OpenTempFile,
// Reading); a command that runs out of memory leaves the answer failed for good (AnswerState),
// and SaveTempFile then writes the empty answer "hq" and returns false.
//
// Implementation files, one per concern:
//   JwwData.cpp      records, defaults, table growth, colour and line-type mappings
//   JwwReader.cpp    OpenTempFile, the tokenizer and the non-entity records
//   JwwEntRecord.cpp the entity records of the host's file
//   JwwOutput.cpp    the output buffer, S_Init, S_Comment, S_Area, SaveTempFile
//   JwwAttrCmd.cpp   attribute commands (S_LGrp ... S_Attr)
//   JwwEntCmd.cpp    entity commands (S_Line ... S_SolidG)
//   JwwReemit.cpp    writing read entities back (S_EntLine ... S_EntAllp, WouldWriteBack)
//   JwwAppend.cpp    appending entities in memory (A_LGrp ... A_SolidG)

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/JwwTable.h"
#include "exchange/JwwVersion.h"

// Entity kind codes: the `yn` of a TJwwEntNo, naming the table that holds the entity.
enum JwwKind : std::int32_t {
    kJwwLine = 1,    // EntLine
    kJwwCircle = 2,  // EntCirc
    kJwwArc = 3,     // EntArc
    kJwwText = 4,    // EntText
    kJwwPoint = 5,   // EntPnt
    kJwwMark = 6,    // EntMark
    kJwwDim = 7,     // EntDim
    kJwwBlock = 8,   // EntBlk: read, never written back
    kJwwSolid2 = 9,  // EntSld2
    kJwwSolid3 = 10, // EntSld3
    kJwwSolid4 = 11, // EntSld4
    kJwwSolidC = 12, // EntSldC: arc solids of the record "sc"
    kJwwSolidE = 13, // EntSldE: arc solids of the record "se"
    kJwwSolidO = 14, // EntSldO: ring solids of the record "so"
    kJwwSolidG = 15, // EntSldG: ring solids of the record "sg"
};

// A point that the user indicated before the host started the tool (records "hp").
struct TJwwIndPoint {
    bool flg = false;     // the host gave this point
    double x = 0, y = 0;  // where, in drawing units
    std::int32_t sta = 0; // how it was indicated: 0 plain, 1 "-", 2 "ln", 3 "ci", 4 "ch"
    bool operator==(const TJwwIndPoint &) const = default;
};

// One entry of the entity index EntNo: which table holds the entity, and where.
struct TJwwEntNo {
    std::int32_t yn = 0; // kind code (JwwKind)
    std::int32_t no = 0; // 0-based index into the kind's table
    bool operator==(const TJwwEntNo &) const = default;
};

// The attributes of one entity, as the records before it in the host's file set them.
struct TJwwEntAttr {
    std::int32_t IPNo = 0; // the indicated point that picked it ("hhp"), 0 for none
    std::int32_t LGrp = 0; // layer group 0 to 15
    std::int32_t Lay = 0;  // layer 0 to 15 within the group
    std::int32_t Col = 0;  // colour code (10: the solid's RGB value in `Color`)
    std::int32_t Ltp = 0;  // line-type code
    std::int32_t Wid = 0;  // line width
    std::int32_t Attr = 0; // attribute bits 1, 2, 4, 8, 16 of the records "z1" to "z5"
    bool operator==(const TJwwEntAttr &) const = default;
};

// A line segment from (x1, y1) to (x2, y2).
struct TJwwEntLine {
    TJwwEntAttr att;
    std::int32_t CrvNo = 0; // the polyline ("pl" .. "#") it belongs to, 1, 2, ... in file order;
                            // 0 for none
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const TJwwEntLine &) const = default;
};

// A circle: centre (cx, cy), radius cr.
struct TJwwEntCircle {
    TJwwEntAttr att;
    double cx = 0, cy = 0, cr = 0;
    bool operator==(const TJwwEntCircle &) const = default;
};

// An arc of a circle or an ellipse: centre, radius, start and end angle (degrees), flatness (the
// ratio of the ellipse's axes, 1 for a circular arc) and the tilt of its axis (degrees).
struct TJwwEntArc {
    TJwwEntAttr att;
    double cx = 0, cy = 0, cr = 0, sa = 0, ea = 0, he = 0, ka = 0;
    bool operator==(const TJwwEntArc &) const = default;
};

// A text: it starts at (x1, y1) and runs in the direction of the vector (x2, y2).
struct TJwwEntText {
    TJwwEntAttr att;     // att.Col is the text type's colour
    std::int32_t no = 0; // text record code 0 to 9: "ch", "cv", "cs", "cr", "co", "cp", "ct",
                         // "ck", "cz", "c2"
    std::int32_t cc = 0; // text code 0 to 8 ("cc")
    std::int32_t cn = 0; // text type 1 to 10, or 0 for a free size
    double mw = 0, mh = 0, md = 0; // character width, height and spacing, paper mm
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::u16string fo; // font name, with its angle brackets ("<ＭＳ ゴシック>")
    std::u16string st; // the text, spaces kept
    bool operator==(const TJwwEntText &) const = default;
};

// A point at (px, py), in the point colour.
struct TJwwEntPnt {
    TJwwEntAttr att;
    double px = 0, py = 0;
    bool operator==(const TJwwEntPnt &) const = default;
};

// A marker at (px, py): size factor, angle (degrees) and marker code (-7 to 11).
struct TJwwEntMark {
    TJwwEntAttr att;
    double px = 0, py = 0, bai = 0, ang = 0;
    std::int32_t cod = 0;
    bool operator==(const TJwwEntMark &) const = default;
};

// A dimension ("msg", a line, a "cs" text): its line and its value text.
struct TJwwEntDim {
    TJwwEntAttr att;
    TJwwEntLine lin;
    TJwwEntText txt;
    bool operator==(const TJwwEntDim &) const = default;
};

// A block insertion ("BL"): where, and the block's name. No command writes one back.
struct TJwwEntBlk {
    TJwwEntAttr att;
    double px = 0, py = 0;
    std::u16string nam;
    bool operator==(const TJwwEntBlk &) const = default;
};

// A solid line of two points.
struct TJwwEntSld2 {
    TJwwEntAttr att;
    std::int32_t Color = 0; // the RGB value r + 256 g + 65536 b, used when att.Col is 10
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const TJwwEntSld2 &) const = default;
};

// A filled triangle.
struct TJwwEntSld3 {
    TJwwEntAttr att;
    std::int32_t Color = 0; // as in TJwwEntSld2
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    bool operator==(const TJwwEntSld3 &) const = default;
};

// A filled quadrilateral.
struct TJwwEntSld4 {
    TJwwEntAttr att;
    std::int32_t Color = 0; // as in TJwwEntSld2
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    bool operator==(const TJwwEntSld4 &) const = default;
};

// An arc solid ("sc", "se"): centre, radius, flatness, tilt (degrees), the solid's two angles
// (degrees) and its closing code.
struct TJwwEntSldC {
    TJwwEntAttr att;
    std::int32_t Color = 0; // as in TJwwEntSld2
    double cx = 0, cy = 0, cr = 0, he = 0, ka = 0, sa = 0, da = 0;
    std::int32_t fl = 0; // "sc": -1, 0, 5 or 100; "se": 0 or 100 (other codes are not written)
    bool operator==(const TJwwEntSldC &) const = default;
};

// A ring solid ("so", "sg"): as an arc solid, with the inner radius ri (0 < ri < cr).
struct TJwwEntSldD {
    TJwwEntAttr att;
    std::int32_t Color = 0; // as in TJwwEntSld2
    double cx = 0, cy = 0, cr = 0, he = 0, ka = 0, sa = 0, da = 0;
    double ri = 0;
    bool operator==(const TJwwEntSldD &) const = default;
};

// One segment collected by S_PLineSet.
struct TJwwPLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const TJwwPLine &) const = default;
};

// A text type of the drawing ("hcw", "hch", "hcd", "hcc").
struct TJwwMojisyu {
    double W = 3.0, H = 3.0, D = 0.0; // character width, height and spacing, paper mm
    std::int32_t C = 2;               // colour code
    bool operator==(const TJwwMojisyu &) const = default;
};

// Why a reading of the host's file ended as it did (TJwwReading).
enum class JwwReadReason : std::int32_t {
    NotRead,     // no reading since the object was made (or DataInit ran)
    Whole,       // every line was read and parsed
    Missing,     // no file of that name, or an empty name: nothing was read
    NotAFile,    // the name is a folder, a FIFO (named pipe) or a device: nothing was read
    Unreadable,  // the file is there but could not be opened (no permission, or another program
                 // holds it so that it may not be read): nothing was read
    ReadFailed,  // a read failed part way (a disk or network error): the lines before are kept
    OutOfMemory, // memory ran out part way: the lines before are kept
};

// What the last reading (OpenTempFile, ReadTempText) tells: why it ended, and the first line that
// no record rule took. Such a line changes nothing; a host never writes one, so it tells that the
// file came from elsewhere or was cut.
struct TJwwReading {
    JwwReadReason reason = JwwReadReason::NotRead;
    // The number of that line, counted from 1 as an editor shows it (blank lines counted); 0 when
    // every line that was read was taken.
    std::int64_t skippedLine = 0;
    // Its fields as the reader split them, joined by single spaces (quotes and control characters
    // dropped).
    std::u16string skippedText;

    bool Whole() const noexcept { return reason == JwwReadReason::Whole; }
};

// Why the answer holds nothing but "hq" for good, if it does (AnswerState).
enum class JwwAnswerState : std::int32_t {
    Open,         // lines sent are kept
    StoppedByEsc, // the user stopped S_EntAll or S_EntAllp with Esc; SaveTempFile writes "hq" and
                  // returns true: the host leaves the drawing as it was
    OutOfMemory,  // memory ran out in a command; SaveTempFile writes "hq" and returns false
};

class TJGdata {
public:
    // Create: every field at its default (DataInit). Never throws: when even the defaults find no
    // memory, the object is empty (as after DataFree) and AnswerState() is OutOfMemory.
    TJGdata() noexcept;
    // Destroy: gives back every table and buffer.
    ~TJGdata();
    TJGdata(const TJGdata &) = delete;
    TJGdata &operator=(const TJGdata &) = delete;

    // ---- Data model ----

    // Every field to its default, every table and buffer empty, the reading NotRead and the answer
    // Open again (RGB keeps its values). Out of memory: as for the constructor.
    void DataInit() noexcept;
    // Gives back every growing table and buffer (the entity tables, EntNo, t_Mem, t_PLine), puts
    // every entry of the tables of a fixed size (IPoints, the layer tables) back to its default and
    // sets every count to 0 (EntN, the entity counts, IPointN, t_MemN, t_PLineN), and the reader's
    // context with them (a next reading numbers its polylines from 1). The object stays usable:
    // every command works on it, the readers refill it, and SaveTempFile writes "hq" until
    // something is sent. The drawing state, the working attributes and the answer's state stay.
    void DataFree() noexcept;
    // Empties the output buffer: the answer is "hq" unless something is sent after it.
    void StopJwwGaibu() noexcept;
    // Appends (a_yn, a_no) to the entity index EntNo. Out of memory: nothing is appended and the
    // answer fails (AnswerState).
    void SetEntNo(std::int32_t a_yn, std::int32_t a_no) noexcept;
    // Fills `at` with the working attributes, the ones the next appended entity takes.
    void SetEntAttr(TJwwEntAttr &at) const noexcept;
    // Copies all seven fields of `a2` into `a1`.
    void CopyEntAttr(TJwwEntAttr &a1, const TJwwEntAttr &a2) const noexcept;
    // The host's colour code of a position in its colour list: 0 or less CurCol, 1 to 9 the same,
    // 10 on 101 on (the extended colours).
    [[nodiscard]] std::int32_t GetColorItems(std::int32_t col) const noexcept;
    // The host's line-type code of a position in its list: 0 or less CurLtp, 1 to 9 the same,
    // 10 to 18 give 11 to 19, 19 on 31 on.
    [[nodiscard]] std::int32_t GetLtypeItems(std::int32_t ltp) const noexcept;
    // The screen colour of a colour code, r + 256 g + 65536 b; 0 for a code without one.
    [[nodiscard]] std::int32_t GetColorDisp(std::int32_t col) const noexcept;

    // ---- Reader ----

    // Reads the host's file `fn` (the tool's folder followed by "JWC_TEMP.TXT"): its drawing
    // state, indicated points and entities. True when it was read whole; false when it is missing,
    // no file or unreadable (nothing read), or when a read error or running out of memory cut the
    // reading short. What was read is kept in every case, with every table's count equal to its
    // entries; Reading() tells why it ended. A file of 256 KiB or more may be read on two threads
    // (exchange/README.md): no thread of the reading is left when it returns.
    [[nodiscard]] bool OpenTempFile(const std::u16string &fn) noexcept;
    // The bytes of a host's file already in memory, read as OpenTempFile reads the file: the same
    // mark detection, line splitting, decoding and parsing; false when memory ran out part way.
    [[nodiscard]] bool ReadTempText(std::string_view bytes) noexcept;
    // What the last reading tells: why it ended, and the first line no rule took.
    [[nodiscard]] const TJwwReading &Reading() const noexcept { return reading_; }

    // ---- Output buffer and answer file ----

    // Turns the working attributes from the reader's state into the answer's: every attribute
    // command is due once after it. Call it after the reading and before the first command.
    void S_Init() noexcept;
    // Sends `s` unchanged as the next line of the answer: the one command that writes anything it
    // is given, NaN, infinity, a CR or LF (the line then ends there in the file) included.
    void SendMem(const std::u16string &s) noexcept;
    // Sends "h#" followed by `s`: a comment line.
    void S_Comment(const std::u16string &s) noexcept;
    // Sends "hn" and the area AreaX1, AreaY1, AreaX2, AreaY2; nothing when one is not finite.
    void S_Area() noexcept;
    // Writes the buffer as the answer file `fn`, replacing the host's file whole and atomically
    // (a temporary file beside it, renamed over it; a program that holds either file for a moment
    // is waited for about two seconds). An empty buffer is written as "hq", the empty answer. The
    // encoding follows the host's file: UTF-8 with its mark when MojiCode, else the ANSI code page
    // (a character it lacks is written as the platform converts it: a look-alike, or "?").
    // True when the answer was written. False when it could not be (a folder in its way, a full
    // disk, a file held longer or read-only): the file then keeps what it had, the host's own
    // file (whose "hq" draws nothing), and no temporary file is left. False as well after memory
    // ran out in a command (AnswerState): "hq" is then written in place of the answer. The buffer
    // is not changed.
    [[nodiscard]] bool SaveTempFile(const std::u16string &fn) noexcept;

    // ---- Attribute commands ----
    // Each writes its line only when the value differs from the one last written (or its resend
    // flag is set, as after S_Init), and nothing else: the entities sent after it take it.

    // Layer group 0 to 15 ("lg" + one hexadecimal digit); a new group sends its layer again.
    void S_LGrp(std::int32_t lgrp) noexcept;
    // Layer 0 to 15 within the group ("ly" + one hexadecimal digit).
    void S_Lay(std::int32_t lay) noexcept;
    // Line colour: the host's code with `mode` 0, a list position with 1 (GetColorItems).
    void S_Col(std::int32_t col, std::int32_t mode) noexcept;
    // Line type: the host's code with `mode` 0, a list position with 1 (GetLtypeItems).
    void S_Ltp(std::int32_t ltp, std::int32_t mode) noexcept;
    // Line width 0 to 30000 (others: 0), -1 for the host's (CurWid); only when the host's file
    // carried a width (WidF), else nothing.
    void S_Wid(std::int32_t wid) noexcept;
    // Text type 1 to 10 ("cn" + digits), or 0 for a free size of width `mw`, height `mh` and
    // spacing `md` (paper mm) in colour `col` ("cn0 "); `mode` 1 takes `col` as a list position. A
    // type outside 0 to 10 means the host's (CurMjs, and its free size). A free size that is not
    // finite writes nothing.
    void S_Mjs(std::int32_t mjs, double mw, double mh, double md, std::int32_t col,
               std::int32_t mode) noexcept;
    // Text code 0 to 8 (others: 0).
    void S_Mbs(std::int32_t mbs) noexcept;
    // Font name, with its angle brackets; empty or "<>" for the host's (CurFont).
    void S_Font(const std::u16string &fnt) noexcept;
    // Point colour of points and markers: as S_Col.
    void S_PCol(std::int32_t col, std::int32_t mode) noexcept;
    // Solid colour as an RGB value r + 256 g + 65536 b (outside 0 to 0xFFFFFF: 0), with line
    // colour 10 ("lc10 ").
    void S_SCol(std::int32_t col) noexcept;
    // The same from its three components 0 to 255 (others: 0).
    void S_SColRGB(std::int32_t r, std::int32_t g, std::int32_t b) noexcept;
    // Attribute flags of the next entity only, written every time: bits 1, 2, 4, 8 and 16 give
    // "z1" to "z5" (8 is left out when 16 is set).
    void S_Attr(std::int32_t att) noexcept;
    void S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5) noexcept;
    void S_Attr(std::int32_t at1, std::int32_t at2, std::int32_t at3, std::int32_t at4,
                std::int32_t at5) noexcept; // non-zero: set

    // ---- Entity commands ----
    // Each writes one entity with the attributes current in the answer. It writes nothing for what
    // the host cannot draw: degenerate geometry (points that coincide within 1e-10 in both
    // coordinates, a radius or flatness of 1e-10 or less, a text with no direction or a blank
    // text) and any number that is not finite (NaN, infinity). WouldWriteBack tells it for an
    // entity of the tables.

    // A line segment (a line of four numbers).
    void S_Line(double x1, double y1, double x2, double y2) noexcept;
    // "pl" and "#": the lines sent between them form one polyline.
    void S_PLineStart() noexcept;
    void S_PLineEnd() noexcept;
    // Empties the collection of S_PLineSet.
    void S_PLineReset() noexcept;
    // Adds a segment to the collection (t_PLine); sends nothing.
    void S_PLineSet(double px1, double py1, double px2, double py2) noexcept;
    // Sends the collection: one segment as a plain line, two or more as a polyline; zero-length
    // segments are left out. The collection stays.
    void S_PLine() noexcept;
    // A point.
    void S_Ten(double x, double y) noexcept;
    // A marker: size factor (|bai| <= 1e-10 gives 1), angle in degrees, code -7 to 11 (others:
    // -3).
    void S_Mark(double x, double y, double bai, double ang, std::int32_t cod) noexcept;
    // A circle of radius r > 1e-10.
    void S_Circle(double x, double y, double r) noexcept;
    // An arc: radius, start and end angle (degrees), flatness h (|h| > 1e-10; 1 for a circular
    // arc) and tilt ka (degrees).
    void S_Arc(double x, double y, double r, double sa, double ea, double h, double ka) noexcept;
    // A text `m` starting at (x1, y1) in the direction of the vector (x2, y2), with the keyword of
    // record code `no` (1 to 9; any other gives "ch"). `m` is written unstripped; one that is blank
    // (spaces, full-width spaces, control characters only) writes nothing.
    void S_Text(std::int32_t no, double x1, double y1, double x2, double y2,
                const std::u16string &m) noexcept;
    // A dimension: "msg", its line from (lx1, ly1) to (lx2, ly2), and its value text in the
    // direction (tx2, ty2) from (tx1, ty1) as a "cs" text. A blank `m` writes the line's length,
    // rounded to ten decimals; a length that overflows writes nothing.
    void S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
               double ty2, const std::u16string &m) noexcept;
    // Solids: a line of two points, a triangle, a quadrilateral (two coincident corners make it
    // the triangle of the others, or nothing when they are opposite).
    void S_Solid2(double x1, double y1, double x2, double y2) noexcept;
    void S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3) noexcept;
    void S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                  double y4) noexcept;
    // Arc solids "sc" (cod -1, 0, 5 or 100) and "se" (cod 0 or 100): centre, radius r > 1e-10,
    // flatness h (|h| > 1e-10), tilt ka and the two angles sa, da (degrees).
    void S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                  std::int32_t cod) noexcept;
    void S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                  std::int32_t cod) noexcept;
    // Ring solids "so" and "sg": as above with the inner radius ri, 1e-10 < ri < r - 1e-10.
    void S_SolidO(double x, double y, double r, double h, double ka, double sa, double da,
                  double ri) noexcept;
    void S_SolidG(double x, double y, double r, double h, double ka, double sa, double da,
                  double ri) noexcept;

    // ---- Re-emitting read entities ----
    // Each writes entity `i` of its table with the attribute commands before it and the entity
    // command above. The overrides: `a1` layer group and `a2` layer (outside 0 to 15: the
    // entity's own), `a3` colour (point colour for points and markers, solid colour for solids,
    // with 10 the RGB value `a4`), `a4` line type, `a5` width; for texts `a3` the colour of the
    // text type (the text becomes a free size of its own) and `a4` the text code; -1 keeps the
    // entity's own. An `i` outside the table writes nothing; an entity the entity command drops
    // still has its attribute lines written.

    void S_EntLine(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                   std::int32_t a4, std::int32_t a5) noexcept;
    // The polyline-aware form S_EntAllp uses: `j` the entity's position in EntNo (or the one
    // before the next line of its polyline), `cn` the polyline open in the answer (0: none).
    void S_EntLine(std::int32_t i, std::int32_t j, std::int32_t &cn, std::int32_t a1,
                   std::int32_t a2, std::int32_t a3, std::int32_t a4, std::int32_t a5) noexcept;
    void S_EntCircle(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                     std::int32_t a4, std::int32_t a5) noexcept;
    void S_EntArc(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                  std::int32_t a4, std::int32_t a5) noexcept;
    void S_EntTen(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                  std::int32_t a5) noexcept;
    void S_EntMark(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                   std::int32_t a5) noexcept;
    void S_EntText(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                   std::int32_t a4) noexcept;
    // A dimension: `a3` to `a5` for its line, `a6` (colour of the text type) and `a7` (text
    // code) for its value.
    void S_EntDim(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                  std::int32_t a4, std::int32_t a5, std::int32_t a6, std::int32_t a7) noexcept;
    void S_EntSolid2(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                     std::int32_t a4, std::int32_t a5) noexcept;
    void S_EntSolid3(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                     std::int32_t a4) noexcept;
    void S_EntSolid4(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                     std::int32_t a4) noexcept;
    void S_EntSolidC(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                     std::int32_t a4) noexcept;
    void S_EntSolidD(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                     std::int32_t a4, std::int32_t a5) noexcept;
    void S_EntSolidO(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                     std::int32_t a4) noexcept;
    void S_EntSolidG(std::int32_t i, std::int32_t a1, std::int32_t a2, std::int32_t a3,
                     std::int32_t a4) noexcept;
    // Every entity of EntNo in file order ("bz" first when Zusun), then the host's current layer
    // group and layer again. Overrides: `a1` layer group, `a2` layer, `a3` colour (point colour,
    // solid colour), `a4` line type, `a5` width, `a6` colour of the text type of texts and
    // dimension values, `a7` text code, `a8` the RGB value of solids when the colour is 10. Block
    // insertions are not written (nor any entity WouldWriteBack is false for): DroppedByWriteBack
    // tells how many. S_EntAllp writes the lines of each polyline as one polyline again, after all
    // other entities, polyline by polyline.
    // True when it ran to the end. False when the user held Esc (tested at every 100th entity):
    // the answer is then "hq" for good (AnswerState StoppedByEsc), so the host changes nothing;
    // false too when memory ran out (AnswerState OutOfMemory).
    [[nodiscard]] bool S_EntAll(std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a4,
                                std::int32_t a5, std::int32_t a6, std::int32_t a7,
                                std::int32_t a8) noexcept;
    [[nodiscard]] bool S_EntAllp(std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a4,
                                 std::int32_t a5, std::int32_t a6, std::int32_t a7,
                                 std::int32_t a8) noexcept;
    // Whether the write-back writes entity `e` (a kind and an index into its table): false for a
    // block insertion, an unknown kind or an index outside the table, and for an entity that its
    // entity command drops (degenerate geometry, a number that is not finite, an arc solid's
    // unknown code, a dimension whose length overflows).
    [[nodiscard]] bool WouldWriteBack(const TJwwEntNo &e) const noexcept;
    // How many entities of EntNo the last S_EntAll or S_EntAllp did not write, those for which
    // WouldWriteBack is false; after Esc, of the entities before the stop. 0 before any.
    [[nodiscard]] std::int32_t DroppedByWriteBack() const noexcept { return dropped_; }
    // True once Esc has stopped S_EntAll or S_EntAllp: the buffer was emptied, every line sent
    // since is dropped, and SaveTempFile writes "hq". DataInit clears it.
    [[nodiscard]] bool Aborted() const noexcept { return answer_ == JwwAnswerState::StoppedByEsc; }
    // Whether lines sent are kept, or why the answer is "hq" for good (Esc, or memory ran out in a
    // command: every line sent after it is dropped). DataInit makes it Open again.
    [[nodiscard]] JwwAnswerState AnswerState() const noexcept { return answer_; }

    // ---- Appending entities in memory ----
    // The A_ family changes the object and writes nothing. The setters change the working
    // attributes (with the same value rules as the attribute commands, but no resend flag), which
    // the next attribute command then counts as written. The appenders add an entity to its table
    // and to EntNo as the reader does, with the working attributes, or with `at` in the second
    // form; what the entity command would drop for its geometry is not appended (A_Arc takes a
    // flatness of 0 as 1). Out of memory: the answer fails (AnswerState) and the tables keep
    // their counts equal to their entries.

    void A_LGrp(std::int32_t lgrp) noexcept;
    void A_Lay(std::int32_t lay) noexcept;
    void A_Col(std::int32_t col, std::int32_t mode) noexcept; // aCol: its screen colour
    void A_Ltp(std::int32_t ltp, std::int32_t mode) noexcept;
    void A_Wid(std::int32_t wid) noexcept; // whether or not the host's file carried a width
    void A_Mjs(std::int32_t mjs, double mw, double mh, double md, std::int32_t col,
               std::int32_t mode) noexcept; // aCol: the screen colour of `col`
    void A_Mbs(std::int32_t mbs) noexcept;
    void A_Font(const std::u16string &fnt) noexcept;
    void A_PCol(std::int32_t col, std::int32_t mode) noexcept; // aCol: its screen colour
    void A_SCol(std::int32_t col) noexcept;                    // aSCol: the RGB value
    void A_SColRGB(std::int32_t r, std::int32_t g, std::int32_t b) noexcept; // aSCol likewise
    void A_Attr(std::int32_t att) noexcept; // the bits of the next appended entity

    void A_Line(double ax1, double ay1, double ax2, double ay2) noexcept;
    void A_Ten(double ax, double ay) noexcept;
    void A_Mark(double ax, double ay, double abai, double aang, std::int32_t acod) noexcept;
    void A_Circle(double ax, double ay, double ar) noexcept;
    void A_Arc(double ax, double ay, double ar, double asa, double aea, double ah,
               double aka) noexcept;
    void A_Text(std::int32_t ano, double ax1, double ay1, double ax2, double ay2,
                const std::u16string &am) noexcept;
    // The value text is `m`, or the length of the line when `m` is blank (nothing is appended
    // when that length overflows).
    void A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
               double ty2, const std::u16string &m) noexcept;
    void A_Solid2(double ax1, double ay1, double ax2, double ay2) noexcept;
    void A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3) noexcept;
    void A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                  double ax4, double ay4) noexcept;
    void A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                  std::int32_t acod) noexcept;
    void A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                  std::int32_t acod) noexcept;
    void A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                  double ari) noexcept;
    void A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                  double ari) noexcept;

    // The same with the attributes `at` in place of the working ones. A text takes the colour of
    // `at`; a dimension's value keeps its text type's colour; points and markers take the colour
    // of `at`; solids keep the working solid colour in `Color`.
    void A_Line(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2) noexcept;
    void A_Ten(TJwwEntAttr at, double ax, double ay) noexcept;
    void A_Mark(TJwwEntAttr at, double ax, double ay, double abai, double aang,
                std::int32_t acod) noexcept;
    void A_Circle(TJwwEntAttr at, double ax, double ay, double ar) noexcept;
    void A_Arc(TJwwEntAttr at, double ax, double ay, double ar, double asa, double aea, double ah,
               double aka) noexcept;
    void A_Text(TJwwEntAttr at, std::int32_t ano, double ax1, double ay1, double ax2, double ay2,
                const std::u16string &am) noexcept;
    void A_Dim(TJwwEntAttr at, double lx1, double ly1, double lx2, double ly2, double tx1,
               double ty1, double tx2, double ty2, const std::u16string &m) noexcept;
    void A_Solid2(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2) noexcept;
    void A_Solid3(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3,
                  double ay3) noexcept;
    // Four points that make a triangle append it to EntSld3, with `at` as well.
    void A_Solid4(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3,
                  double ay3, double ax4, double ay4) noexcept;
    void A_SolidC(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                  double asa, double ada, std::int32_t acod) noexcept;
    void A_SolidD(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                  double asa, double ada, std::int32_t acod) noexcept;
    void A_SolidO(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                  double asa, double ada, double ari) noexcept;
    void A_SolidG(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                  double asa, double ada, double ari) noexcept;

    // ---- Public fields: the drawing state as the host's file gave it ----

    bool MojiCode = false;    // the file was UTF-8 (with its mark): the answer is written so too
    double Jikukaku = 0;      // the drawing's axis angle, degrees ("hk")
    std::u16string ZumenFile; // the drawing's file name as the host gives it ("file=")
    // The scale of each layer group 0 to 15 as its denominator: 50 for 1:50 ("hs").
    std::array<double, 16> LGrpScale{};
    double ZumenXsize = 0, ZumenYsize = 0; // sheet width and height, paper mm ("hzs")
    std::array<TJwwMojisyu, 11> Mojisyu{}; // text types 1 to 10; entry 0 unused
    std::array<std::int32_t, 356> RGB{};   // the numbers of the colour record "hrgb", in order
    bool Zusun = false; // the file carried "bz": coordinates are paper mm, and the write-back
                        // (S_EntAll, S_EntAllp) begins with "bz" too
    // The area the host passes with "hn", drawing units; S_Area writes it back.
    double AreaX1 = 0, AreaY1 = 0, AreaX2 = 0, AreaY2 = 0;
    // The host's current attributes: the first layer group, layer, colour, line type, width and
    // text type (0 for a free size) of the file.
    std::int32_t CurLGrp = 0, CurLay = 0, CurCol = 0, CurLtp = 0, CurWid = 0, CurMjs = 0;
    // The free size (width, height, spacing in paper mm, colour) that came with a current text
    // type of 0 ("cn0 W H D C"); 2, 2, 0, 1 otherwise. For a CurMjs of 1 to 10 the current size
    // is Mojisyu[CurMjs].
    double CurMjsW = 0, CurMjsH = 0, CurMjsD = 0;
    std::int32_t CurMjsC = 0;
    std::u16string CurFont;            // the first font name of the file, with its angle brackets
    std::vector<TJwwIndPoint> IPoints; // 100 entries: entry n is indicated point n (1 to 99)
    std::int32_t IPointN = 0;          // indicated-point records read (a point given twice counts
                                       // twice)
    bool WidF = false; // the file carried a width record: only then S_Wid writes a width
    std::vector<std::int32_t> LGrpStat;   // 16: the state number of each layer group ("lgX S")
    std::vector<std::u16string> LGrpName; // 16: the name of each layer group ("lgn")
    std::vector<std::int32_t> LayStat;    // 256, group * 16 + layer: each layer's state ("lyX S")
    std::vector<std::u16string> LayName;  // 256, group * 16 + layer: each layer's name ("lyn")

    // The entity tables: a count of valid entries (the field ending in N) and the table, whose
    // Length() may be larger. EntNo lists every entity in file order (then the appended ones).
    std::int32_t EntN = 0;
    JwwTable<TJwwEntNo> EntNo;
    std::int32_t EntLineN = 0;
    JwwTable<TJwwEntLine> EntLine;
    // The reader's hold for the line of a dimension between "msg" and its "cs" text; no entity.
    TJwwEntLine EntSunLine;
    std::int32_t EntCircN = 0;
    JwwTable<TJwwEntCircle> EntCirc;
    std::int32_t EntArcN = 0;
    JwwTable<TJwwEntArc> EntArc;
    std::int32_t EntTextN = 0;
    JwwTable<TJwwEntText> EntText;
    std::int32_t EntPntN = 0;
    JwwTable<TJwwEntPnt> EntPnt;
    std::int32_t EntMarkN = 0;
    JwwTable<TJwwEntMark> EntMark;
    std::int32_t EntDimN = 0;
    JwwTable<TJwwEntDim> EntDim;
    std::int32_t EntBlkN = 0;
    JwwTable<TJwwEntBlk> EntBlk;
    std::int32_t EntSld2N = 0;
    JwwTable<TJwwEntSld2> EntSld2;
    std::int32_t EntSld3N = 0;
    JwwTable<TJwwEntSld3> EntSld3;
    std::int32_t EntSld4N = 0;
    JwwTable<TJwwEntSld4> EntSld4;
    std::int32_t EntSldCN = 0;
    JwwTable<TJwwEntSldC> EntSldC;
    std::int32_t EntSldEN = 0;
    JwwTable<TJwwEntSldC> EntSldE;
    std::int32_t EntSldON = 0;
    JwwTable<TJwwEntSldD> EntSldO;
    std::int32_t EntSldGN = 0;
    JwwTable<TJwwEntSldD> EntSldG;

    // The answer's lines sent so far, in order.
    std::int32_t t_MemN = 0;
    JwwTable<std::u16string> t_Mem;
    // The segments collected by S_PLineSet.
    std::int32_t t_PLineN = 0;
    std::vector<TJwwPLine> t_PLine;

    // The screen colours (r + 256 g + 65536 b) of the colour last set by A_Col, A_PCol or A_Mjs,
    // and of the solid colour last set by A_SCol or A_SColRGB.
    std::int32_t aCol = 0, aSCol = 0;

private:
    friend struct TJGdataTestAccess; // unit tests read and set the working state

    void ParseTempLine(std::u16string_view line);
    // Sets MojiCode from the encoding of a host's file (os::RawTextFile or os::RawText) and parses
    // every line of it; for OpenTempFile and ReadTempText only (JwwReader.cpp).
    template <class Raw> JwwReadReason ParseTempLines(const Raw &raw);

    // Private helpers, one block per implementation file (add yours in your file's block only).
    // -- JwwReader.cpp, JwwEntRecord.cpp --
    friend struct JwwRecordRules; // the record rules of the host's file (JwwRecordRules.h)
    // Starts a reading: MojiCode false, the reading's report empty.
    void BeginReading();
    // -- JwwData.cpp --
    // The tables of a fixed size (LGrpStat, LGrpName, LayStat, LayName, IPoints) at their size,
    // every entry at its default; throws std::bad_alloc. A reading makes them where a failed
    // DataInit left them unmade.
    void SizeFixedTables();
    bool FixedTablesSized() const noexcept;
    TJwwReading reading_;
    // -- JwwOutput.cpp, JwwAttrCmd.cpp, JwwEntCmd.cpp --
    // Memory ran out in a command: the answer is emptied and stays empty, and SaveTempFile
    // reports it.
    void FailForMemory() noexcept;
    JwwAnswerState answer_ = JwwAnswerState::Open;
    // -- JwwReemit.cpp, JwwAppend.cpp --
    // Text code, text type, size and colour of a text appended now, from the working state.
    void A_TextType(TJwwEntText &t) const;
    // Esc stopped a write-back: the answer is emptied and stays empty.
    void AbortAnswer() noexcept;
    std::int32_t dropped_ = 0;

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
