// A host file read, all its entities written back with S_EntAll or S_EntAllp, the answer saved and
// read again: the same entities with the same attributes come back, in the same order (with
// S_EntAllp the polyline lines last, as polylines).

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "exchange/JwwGaibu.h"
#include "os/TextFile.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// A host file with every kind of entity the tool writes back, a block insertion (never written
// back), two polylines between other entities, attribute bits, two solid colours, a free text
// size and a text type from the drawing's table.
const std::vector<std::u16string> kHostFile = {
    u"hk 0",
    u"hs 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100",
    u"hcw 1 2 2.5 3 4 5 6 7 8 10",
    u"hch 1 2 2.5 3 4 5 6 7 8 10",
    u"hcd 0 0 0.5 0 0 0 0 0 0 1",
    u"hcc 1 1 3 1 1 1 1 1 1 9",
    u"bz",
    u"lg1",
    u"ly2",
    u"lc3",
    u"lt1",
    u"lw2",
    u"cn\"$<ＭＳ 明朝>",
    u"cn3",
    u"cc0",
    u"pn4",
    u"hp1 10 20",
    u"hp2 30 40",
    u"0 0 10 0",
    u"z1",
    u"z3",
    u"10 0 10 10",
    u"ci 5 5 2",
    u"ci 5 5 3 0 90 1 0",
    u"pl",
    u"0 0 1 0",
    u"z2",
    u"1 0 1 1",
    u"1 1 0 0",
    u"#",
    u"lc10 255",
    u"sl 0 0 1 0 1 1",
    u"sl 0 0 1 0 1 1 0 1",
    u"sl 0 0 5 5",
    u"lc5",
    u"ch 0 0 1 0 \"hello  world",
    u"pt 1 1",
    u"pt 2 2 1.5 45 3",
    u"lc6",
    u"lt2",
    u"pl",
    u"5 5 6 6",
    u"6 6 7 5",
    u"#",
    u"msg",
    u"0 20 30 20",
    u"cs 15 21 1 0 \"30",
    u"cn0 2.5 2.5 0.5 7",
    u"cc2",
    u"cv 3 3 0 1 \"縦書き",
    u"ly3",
    u"lc10 65280",
    u"sc 0 0 5 1 0 0 90 5",
    u"se 0 0 5 1 0 0 90 100",
    u"so 0 0 5 1 0 0 90 2",
    u"sg 0 0 5 1 0 0 90 2",
    u"BL 0 0 block",
    u"sl 0 0 2 0 2 2 0 2",
    u"lg0",
    u"ly0",
    u"lc1",
    u"lt1",
    u"lw0",
    u"-3 -3 3 3",
};

template <class... T> std::string Fields(const T &...values) {
    std::ostringstream os;
    // Seventeen significant digits tell any two different doubles apart, so a coordinate that
    // changed in its last bit gives a different text. The default of six would hide it.
    os.precision(17);
    ((os << ' ' << values), ...);
    return os.str();
}

// The quotes show where a string begins and ends, so that an empty font or the two spaces in
// "hello  world" stay visible in a failure message.
std::string Text(const std::u16string &s) {
    return "\"" + os::Utf16ToUtf8(s) + "\"";
}

// The curve number is left out here, since it belongs to lines alone and is not always compared.
std::string Describe(const TJwwEntAttr &a) {
    return " att" + Fields(a.IPNo, a.LGrp, a.Lay, a.Col, a.Ltp, a.Wid, a.Attr) + ";";
}

std::string Describe(const TJwwEntText &t) {
    return Describe(t.att) + Fields(t.no, t.cc, t.cn, t.mw, t.mh, t.md, t.x1, t.y1, t.x2, t.y2) +
           Fields(Text(t.fo), Text(t.st));
}

// One entity of the index as text; the curve number of lines only when `curves`.
std::string Describe(const TJGdata &g, const TJwwEntNo &e, bool curves) {
    // The index entry holds a kind and a position in that kind's own table, so e.no means nothing
    // without e.yn.
    const int i = e.no;
    switch (e.yn) {
    case kJwwLine: {
        const TJwwEntLine &l = g.EntLine[i];
        return "line" + Describe(l.att) + Fields(l.x1, l.y1, l.x2, l.y2) +
               (curves ? Fields("curve", l.CrvNo) : "");
    }
    case kJwwCircle: {
        const TJwwEntCircle &c = g.EntCirc[i];
        return "circle" + Describe(c.att) + Fields(c.cx, c.cy, c.cr);
    }
    case kJwwArc: {
        const TJwwEntArc &a = g.EntArc[i];
        return "arc" + Describe(a.att) + Fields(a.cx, a.cy, a.cr, a.sa, a.ea, a.he, a.ka);
    }
    case kJwwText:
        return "text" + Describe(g.EntText[i]);
    case kJwwPoint: {
        const TJwwEntPnt &p = g.EntPnt[i];
        return "point" + Describe(p.att) + Fields(p.px, p.py);
    }
    case kJwwMark: {
        const TJwwEntMark &m = g.EntMark[i];
        return "marker" + Describe(m.att) + Fields(m.px, m.py, m.bai, m.ang, m.cod);
    }
    case kJwwDim: {
        const TJwwEntDim &d = g.EntDim[i];
        const TJwwEntLine &l = d.lin;
        // A dimension carries three sets of attributes: its own, its line's and its text's. All
        // are compared, and here the line's curve number is included whatever `curves` says.
        return "dim" + Describe(d.att) + " line" + Describe(l.att) +
               Fields(l.CrvNo, l.x1, l.y1, l.x2, l.y2) + " text" + Describe(d.txt);
    }
    case kJwwSolid2: {
        const TJwwEntSld2 &s = g.EntSld2[i];
        return "solid2" + Describe(s.att) + Fields(s.Color, s.x1, s.y1, s.x2, s.y2);
    }
    case kJwwSolid3: {
        const TJwwEntSld3 &s = g.EntSld3[i];
        return "solid3" + Describe(s.att) + Fields(s.Color, s.x1, s.y1, s.x2, s.y2, s.x3, s.y3);
    }
    case kJwwSolid4: {
        const TJwwEntSld4 &s = g.EntSld4[i];
        return "solid4" + Describe(s.att) +
               Fields(s.Color, s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4);
    }
    case kJwwSolidC:
    case kJwwSolidE: {
        // Two kinds share one structure but have separate tables. The kind is printed too, or an
        // entity that came back as the other kind with equal fields would go unnoticed.
        const TJwwEntSldC &s = e.yn == kJwwSolidC ? g.EntSldC[i] : g.EntSldE[i];
        return "arcsolid" + Fields(e.yn) + Describe(s.att) +
               Fields(s.Color, s.cx, s.cy, s.cr, s.he, s.ka, s.sa, s.da, s.fl);
    }
    case kJwwSolidO:
    case kJwwSolidG: {
        const TJwwEntSldD &s = e.yn == kJwwSolidO ? g.EntSldO[i] : g.EntSldG[i];
        return "ring" + Fields(e.yn) + Describe(s.att) +
               Fields(s.Color, s.cx, s.cy, s.cr, s.he, s.ka, s.sa, s.da, s.ri);
    }
    default:
        // Only the kind is printed, so two entities of a kind without a case above compare equal
        // whatever they hold. A new kind needs its own case to be tested. Blocks would end here
        // too, but both callers skip them.
        return "kind" + Fields(e.yn);
    }
}

// Every entity that is written back (block insertions are not), in index order.
Lines WrittenBack(const TJGdata &g, bool curves) {
    Lines all;
    for (int p = 0; p < g.EntN; ++p)
        if (g.EntNo[p].yn != kJwwBlock)
            all.push_back(Describe(g, g.EntNo[p], curves));
    return all;
}

// The same, with the polyline lines moved behind everything else, polyline by polyline.
Lines Regrouped(const TJGdata &g) {
    Lines others;
    std::vector<std::pair<int, std::string>> curveLines;
    for (int p = 0; p < g.EntN; ++p) {
        const TJwwEntNo &e = g.EntNo[p];
        if (e.yn == kJwwBlock)
            continue;
        // A curve number of 0 means a line outside any polyline; such lines keep their place among
        // the other entities.
        if (e.yn == kJwwLine && g.EntLine[e.no].CrvNo > 0)
            curveLines.emplace_back(g.EntLine[e.no].CrvNo, Describe(g, e, true));
        else
            others.push_back(Describe(g, e, true));
    }
    // The sort looks at the curve number alone and must be stable: the lines of one polyline have
    // to stay in the order in which they were read.
    std::stable_sort(curveLines.begin(), curveLines.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[crv, text] : curveLines)
        others.push_back(text);
    return others;
}

class ReemitRoundTrip : public testing::Test {
protected:
    void SetUp() override {
        static int serial = 0;
        // The process number keeps test programs running side by side apart, and the serial number
        // the tests within one program.
        dir_ = fs::temp_directory_path() /
               ("zt47-reemit-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
        fs::create_directories(dir_);
        // Binary mode keeps the mark and the CR LF line ends exactly as they are written below.
        std::ofstream out(dir_ / "host.txt", std::ios::binary);
        out << "\xEF\xBB\xBF";
        for (const std::u16string &line : kHostFile)
            out << os::Utf16ToUtf8(line) << "\r\n";
    }
    void TearDown() override {
        std::error_code ignored;
        // With the error code given, a folder that cannot be removed does not throw out of
        // TearDown.
        fs::remove_all(dir_, ignored);
    }

    // Reads the host file into `host`, writes its entities back with `reemit`, saves the answer
    // and reads it into `back` (which shares the drawing's text type table).
    template <class Reemit> void RoundTrip(TJGdata &host, TJGdata &back, Reemit reemit) {
        EXPECT_TRUE(host.OpenTempFile((dir_ / "host.txt").u16string()));
        host.S_Init();
        reemit(host);
        const std::u16string answer = (dir_ / "JWC_TEMP.TXT").u16string();
        EXPECT_TRUE(host.SaveTempFile(answer));
        // The table has to be there before the answer is read: text type 3 gets its size of 2.5 by
        // 2.5 from it, and Describe compares the sizes of every text.
        back.Mojisyu = host.Mojisyu;
        EXPECT_TRUE(back.OpenTempFile(answer));
    }

    fs::path dir_;
};

TEST_F(ReemitRoundTrip, EntAllBringsBackEveryEntityWithItsAttributes) {
    TJGdata host, back;
    RoundTrip(host, back,
              [](TJGdata &g) { EXPECT_TRUE(g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1)); });
    // The dimension counts as one entity though it takes a line and a text from the file, and the
    // block is counted as well. The fixed number guards against a host reading that lost entities,
    // which the comparison below could not show.
    ASSERT_EQ(host.EntN, 24);
    // Curve numbers are left out because S_EntAll writes polyline lines as plain ones; the loop at
    // the end checks that they all come back with 0.
    EXPECT_EQ(WrittenBack(back, false), WrittenBack(host, false));
    EXPECT_TRUE(back.MojiCode);
    EXPECT_TRUE(back.Zusun);
    EXPECT_EQ(back.EntBlkN, 0);
    for (int k = 0; k < back.EntLineN; ++k)
        EXPECT_EQ(back.EntLine[k].CrvNo, 0) << "line " << k;
}

TEST_F(ReemitRoundTrip, EntAllpBringsBackPolylinesAsPolylines) {
    TJGdata host, back;
    RoundTrip(host, back,
              [](TJGdata &g) { EXPECT_TRUE(g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1)); });
    // The curve numbers are compared too, so the polylines must come back numbered 1 and 2 as in
    // the host file.
    EXPECT_EQ(WrittenBack(back, true), Regrouped(host));
    int inCurves = 0;
    for (int k = 0; k < back.EntLineN; ++k)
        inCurves += back.EntLine[k].CrvNo > 0;
    // Three lines of the first polyline and two of the second.
    EXPECT_EQ(inCurves, 5);
    // Polyline lines are written last, so the final line read must belong to the second polyline.
    EXPECT_EQ(back.EntLine[back.EntLineN - 1].CrvNo, 2);
}

TEST_F(ReemitRoundTrip, OverriddenAttributesComeBackOnEveryEntity) {
    TJGdata host, back;
    // The first five arguments replace group, layer, colour, line type and width in that order; -1
    // leaves an attribute as the entity has it.
    RoundTrip(host, back, [](TJGdata &g) { EXPECT_TRUE(g.S_EntAll(4, 5, 6, 2, 1, -1, -1, -1)); });
    // The block is the only entity not written back: 24 - 1 = 23.
    ASSERT_EQ(back.EntN, host.EntN - host.EntBlkN);
    for (int k = 0; k < back.EntLineN; ++k) {
        const TJwwEntAttr &a = back.EntLine[k].att;
        EXPECT_EQ(a.LGrp, 4) << "line " << k;
        EXPECT_EQ(a.Lay, 5) << "line " << k;
        EXPECT_EQ(a.Col, 6) << "line " << k;
        EXPECT_EQ(a.Ltp, 2) << "line " << k;
        EXPECT_EQ(a.Wid, 1) << "line " << k;
    }
    // This solid was drawn with colour 10 and a colour value of its own, and the point with colour
    // 5; the override must reach both, not just lines.
    EXPECT_EQ(back.EntSld4[0].att.Col, 6);
    EXPECT_EQ(back.EntPnt[0].att.Col, 6);
}

} // namespace
