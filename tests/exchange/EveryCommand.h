#pragma once
// Test helpers: a host's file with an entity of every kind (after a record of every attribute an
// entity takes), and every public command of TJGdata
// sent once with values that write or append something, for the tests of what the object does
// when memory runs out, after DataFree, and so on.

#include <string>

#include "exchange/JwwGaibu.h"

inline std::string HostOfEveryKind() {
    return "hk 0\r\nhs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nlg1 1\r\nlgn 一階\r\nly2 1\r\nlyn 壁\r\n"
           "lc3\r\nlt1\r\nlw2\r\npn4\r\ncn2\r\ncc1\r\ncn\"$<ＭＳ ゴシック>\r\nhp1 10 20\r\nhp2ln "
           "30 40\r\n"
           "0 0 100 0\r\npl\r\n0 0 1 1\r\n1 1 2 0\r\n#\r\nci 5 5 2\r\nci 5 5 2 0 90 1 0\r\n"
           "z1\r\nch 0 0 1 0 \"寸法 text\r\npt 1 1\r\npt 2 2 1 0 3\r\nmsg\r\n0 0 0 50\r\n"
           "cs 1 2 0 1 \"50\r\nBL 3 3 部品\r\nlc10 255\r\nsl 0 0 1 1\r\nsl 0 0 1 0 1 1\r\n"
           "sl 0 0 1 0 1 1 0 1\r\nsc 0 0 2 1 0 0 90 0\r\nse 0 0 2 1 0 0 90 100\r\n"
           "so 0 0 2 1 0 0 90 1\r\nsg 0 0 2 1 0 0 90 1\r\n";
}

// The texts the commands are given, made beforehand: a caller that builds a text for the call
// allocates itself, before the library is called.
struct CommandTexts {
    const std::u16string comment = u"every command", font = u"<ＭＳ 明朝>";
    const std::u16string text = u"寸法 12.5 長い文字列の注記", blank, own = u"30 mm";
    const std::u16string note = u"追加の注記", upright = u"縦", value = u"25";
};

// Every command once: the attribute and entity commands, the write-back of one entity of each
// kind and of all of them, the setters and the appenders in both forms.
inline void SendEveryCommand(TJGdata &g, const CommandTexts &t = CommandTexts()) {
    g.S_Comment(t.comment);
    g.S_Area();
    g.S_LGrp(1), g.S_Lay(2), g.S_Col(3, 0), g.S_Col(12, 1), g.S_Ltp(2, 0), g.S_Ltp(11, 1);
    g.S_Wid(3), g.S_Mjs(0, 2.5, 2.5, 0.5, 3, 0), g.S_Mjs(4, 0, 0, 0, 0, 0), g.S_Mbs(2);
    g.S_Font(t.font), g.S_PCol(5, 0), g.S_SCol(0x102030), g.S_SColRGB(1, 2, 3);
    g.S_Attr(31), g.S_Attr(true, false, true, false, true), g.S_Attr(1, 0, 1, 1, 0);
    g.S_Line(0, 0, 10, 10), g.S_PLineStart(), g.S_Line(1, 1, 2, 2), g.S_PLineEnd();
    g.S_PLineReset(), g.S_PLineSet(0, 0, 1, 0), g.S_PLineSet(1, 0, 1, 1), g.S_PLine();
    g.S_Ten(1, 2), g.S_Mark(1, 2, 1.5, 30, 3), g.S_Circle(0, 0, 5);
    g.S_Arc(0, 0, 5, 0, 90, 0.5, 10), g.S_Text(2, 0, 0, 1, 0, t.text);
    g.S_Dim(0, 0, 30, 40, 0, 10, 1, 0, t.blank), g.S_Dim(0, 0, 30, 0, 0, 10, 1, 0, t.own);
    g.S_Solid2(0, 0, 1, 1), g.S_Solid3(0, 0, 1, 0, 1, 1), g.S_Solid4(0, 0, 1, 0, 1, 1, 0, 1);
    g.S_SolidC(0, 0, 2, 1, 0, 0, 90, 5), g.S_SolidD(0, 0, 2, 1, 0, 0, 90, 0);
    g.S_SolidO(0, 0, 2, 1, 0, 0, 90, 1), g.S_SolidG(0, 0, 2, 1, 0, 0, 90, 1);

    std::int32_t cn = 0;
    g.S_EntLine(0, -1, -1, -1, -1, -1), g.S_EntLine(1, 2, cn, 0, 0, 5, 2, 1);
    g.S_EntCircle(0, 3, 4, 5, 6, 7), g.S_EntArc(0, -1, -1, -1, -1, -1);
    g.S_EntTen(0, -1, -1, 4, -1), g.S_EntMark(0, -1, -1, -1, 2), g.S_EntText(0, -1, -1, 6, 1);
    g.S_EntDim(0, -1, -1, -1, -1, -1, -1, -1), g.S_EntSolid2(0, -1, -1, 10, 255, -1);
    g.S_EntSolid3(0, -1, -1, -1, -1), g.S_EntSolid4(0, -1, -1, 4, -1);
    g.S_EntSolidC(0, -1, -1, -1, -1), g.S_EntSolidD(0, -1, -1, -1, -1, -1);
    g.S_EntSolidO(0, -1, -1, -1, -1), g.S_EntSolidG(0, -1, -1, -1, -1);

    g.A_LGrp(2), g.A_Lay(3), g.A_Col(4, 0), g.A_Ltp(12, 1), g.A_Wid(-1), g.A_Mbs(3);
    g.A_Mjs(0, 3, 3, 1, 2, 0), g.A_Font(t.font), g.A_PCol(11, 1), g.A_SCol(0xFF);
    g.A_SColRGB(4, 5, 6), g.A_Attr(24);
    const TJwwEntAttr at{0, 4, 5, 6, 2, 1, 1};
    g.A_Line(0, 0, 5, 5), g.A_Line(at, 5, 5, 9, 9), g.A_Ten(1, 1), g.A_Ten(at, 2, 2);
    g.A_Mark(1, 1, 2, 0, 4), g.A_Mark(at, 2, 2, 0, 10, 5), g.A_Circle(0, 0, 3);
    g.A_Circle(at, 1, 1, 4), g.A_Arc(0, 0, 3, 0, 180, 0, 0), g.A_Arc(at, 1, 1, 4, 0, 90, 1, 5);
    g.A_Text(1, 0, 0, 1, 0, t.note), g.A_Text(at, 3, 0, 0, 0, 1, t.upright);
    g.A_Dim(0, 0, 0, 25, 0, 0, 0, 1, t.blank), g.A_Dim(at, 0, 0, 25, 0, 0, 0, 1, 0, t.value);
    g.A_Solid2(0, 0, 2, 2), g.A_Solid2(at, 0, 0, 3, 3), g.A_Solid3(0, 0, 1, 0, 1, 1);
    g.A_Solid3(at, 0, 0, 2, 0, 2, 2), g.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1);
    g.A_Solid4(at, 0, 0, 1, 0, 1, 1, 1, 1), g.A_SolidC(0, 0, 2, 1, 0, 0, 90, -1);
    g.A_SolidC(at, 0, 0, 2, 1, 0, 0, 90, 100), g.A_SolidD(0, 0, 2, 1, 0, 0, 90, 0);
    g.A_SolidD(at, 0, 0, 2, 1, 0, 0, 90, 100), g.A_SolidO(0, 0, 2, 1, 0, 0, 90, 1);
    g.A_SolidO(at, 0, 0, 3, 1, 0, 0, 90, 1), g.A_SolidG(0, 0, 2, 1, 0, 0, 90, 1);
    g.A_SolidG(at, 0, 0, 3, 1, 0, 0, 90, 2);

    (void)g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    (void)g.S_EntAllp(0, 1, 2, 3, 4, 5, 6, 0x123456);
}
