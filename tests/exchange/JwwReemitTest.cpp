// Writing read entities back: the steps of each re-emitter, the overrides, the solid colour and
// text type steps, S_EntAll, S_EntAllp with its polylines, and the abort on Esc.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/JwwGaibu.h"
#include "os/Keyboard.h"
#include "tests/exchange/AnswerLines.h"
#include "tests/exchange/EntityFixture.h"
#include "tests/exchange/TempFolder.h"

namespace {

using Lines = std::vector<std::string>;

// Holds the Esc key down for the life of the object.
struct EscHeld {
    // Holding the key through an object's lifetime releases it even when a failed ASSERT returns
    // early. Otherwise the pressed key would carry over into later tests and stop their
    // write-backs too.
    EscHeld() { os::SetEscPressedForTesting(true); }
    ~EscHeld() { os::SetEscPressedForTesting(false); }
    // A copy's destructor would release the key while the first object still counts on it being
    // held, so copying is ruled out.
    EscHeld(const EscHeld &) = delete;
    EscHeld &operator=(const EscHeld &) = delete;
};

// One entity of every kind that is written back, each at index 0 of its table, with attributes
// that differ from the defaults of S_Init.
void PutOneOfEach(TJGdata &g) {
    // The answers expected from this drawing hold lw lines. The EntAll and EntAllp tests further
    // down leave WidF alone and expect none.
    g.WidF = true;
    // The arguments of Att are layer group, layer, colour, line type, width and attribute bits, so
    // this line must come out as lg2, ly3, lc4, lt5, lw6, z1. Different numbers within one entity
    // expose a step that reads the wrong member. The last argument is a bit value while the z line
    // gives the bit's place: 1 becomes z1, 2 becomes z2, 4 becomes z3, 8 becomes z4 and 16 becomes
    // z5.
    PutLine(g, Att(2, 3, 4, 5, 6, 1), 0, 0, 0, 1, 1);
    PutCircle(g, Att(1, 1, 3, 2, 4), 5, 6, 7);
    PutEntity(g, kJwwArc, g.EntArcN, g.EntArc,
              TJwwEntArc{Att(0, 0, 2, 3, 1, 4), 1, 2, 3, 10, 20, 0.5, 30});
    // A point's colour goes out as pn instead of lc, and its line type is not written: 7 must not
    // turn up in the answer, while width 8 does as lw8.
    PutEntity(g, kJwwPoint, g.EntPntN, g.EntPnt, TJwwEntPnt{Att(4, 5, 6, 7, 8), 1, 2});
    PutEntity(g, kJwwMark, g.EntMarkN, g.EntMark,
              TJwwEntMark{Att(4, 5, 6, 7, 8, 16), 1, 2, 2, 45, 3});
    // With type 4 the text goes out as cn4, so its own sizes 2, 3 and 0.5 and its colour 3 stay
    // out of the answer unless a colour override asks for them. Line type 9 and width 9 must not
    // appear at all.
    PutEntity(g, kJwwText, g.EntTextN, g.EntText,
              TJwwEntText{Att(1, 2, 3, 9, 9, 2), 2, 3, 4, 2, 3, 0.5, 1, 2, 1, 0, u"<F>", u"ab"});
    // A dimension carries three attribute sets and takes different parts from each. Its own set
    // gives layer group 5, layer 6 and the bit 8 that becomes z4. The line's set gives colour 7,
    // line type 8 and width 2. The value text's set gives colour 2. The layer numbers 9 in the two
    // inner sets are decoys: an lg9 or ly9 in the answer would mean that the wrong set was read.
    TJwwEntDim dim;
    dim.att = Att(5, 6, 0, 0, 0, 8);
    dim.lin = TJwwEntLine{Att(9, 9, 7, 8, 2), 0, 0, 0, 10, 0};
    dim.txt = TJwwEntText{Att(9, 9, 2, 0, 0), 2, 1, 0, 2.5, 2.5, 0, 0, 1, 1, 0, u"<G>", u"10"};
    PutEntity(g, kJwwDim, g.EntDimN, g.EntDim, dim);
    // Colour 10 is the one that brings the entity's own RGB number along, here as lc10 255. The
    // triangle after it has colour 5, so its RGB number 0 is left out and plain lc5 is expected.
    PutEntity(g, kJwwSolid2, g.EntSld2N, g.EntSld2,
              TJwwEntSld2{Att(1, 0, 10, 0, 3), 255, 0, 0, 1, 1});
    PutEntity(g, kJwwSolid3, g.EntSld3N, g.EntSld3,
              TJwwEntSld3{Att(0, 1, 5, 0, 3), 0, 0, 0, 1, 0, 0, 1});
    PutEntity(g, kJwwSolid4, g.EntSld4N, g.EntSld4,
              TJwwEntSld4{Att(0, 0, 10, 0, 3), 65280, 0, 0, 1, 0, 1, 1, 0, 1});
    PutEntity(g, kJwwSolidC, g.EntSldCN, g.EntSldC,
              TJwwEntSldC{Att(0, 0, 3, 0, 4), 0, 1, 2, 3, 0.5, 10, 20, 30, 5});
    // Kind kJwwSolidE and its table are served by S_EntSolidD, which writes them with se. The two
    // letters differ, so take care when matching members to tables.
    PutEntity(g, kJwwSolidE, g.EntSldEN, g.EntSldE,
              TJwwEntSldC{Att(0, 0, 3, 0, 4), 0, 1, 2, 3, 0.5, 10, 20, 30, 100});
    PutEntity(g, kJwwSolidO, g.EntSldON, g.EntSldO,
              TJwwEntSldD{Att(0, 0, 3, 0, 4), 0, 1, 2, 3, 0.5, 10, 20, 30, 2});
    PutEntity(g, kJwwSolidG, g.EntSldGN, g.EntSldG,
              TJwwEntSldD{Att(0, 0, 3, 0, 4), 0, 1, 2, 3, 0.5, 10, 20, 30, 2.5});
}

// Passing -1 for the overrides makes the members fall back on the entity's own attributes. The
// order of the expected lines is part of the check: layer group, layer, colour, line type, width,
// attribute bits, then the geometry. Texts have type, code and font in place of the style lines,
// and a dimension writes its line's style first and its value's type after it.
TEST(Reemit, EachMemberWritesItsOwnAttributeStepsThenItsEntity) {
    const std::vector<CommandCase> cases = {
        {"S_EntLine",
         [](TJGdata &g) { g.S_EntLine(0, -1, -1, -1, -1, -1); },
         {"lg2", "ly3", "lc4", "lt5", "lw6", "z1", "0 0 1 1"}},
        {"S_EntCircle",
         [](TJGdata &g) { g.S_EntCircle(0, -1, -1, -1, -1, -1); },
         {"lg1", "ly1", "lc3", "lt2", "lw4", "ci 5 6 7"}},
        {"S_EntArc",
         [](TJGdata &g) { g.S_EntArc(0, -1, -1, -1, -1, -1); },
         {"lg0", "ly0", "lc2", "lt3", "lw1", "z3", "ci 1 2 3 10 20 0.5 30"}},
        {"S_EntTen",
         [](TJGdata &g) { g.S_EntTen(0, -1, -1, -1, -1); },
         {"lg4", "ly5", "pn6", "lw8", "pt 1 2"}},
        {"S_EntMark",
         [](TJGdata &g) { g.S_EntMark(0, -1, -1, -1, -1); },
         {"lg4", "ly5", "pn6", "lw8", "z5", "pt 1 2 2 45 3"}},
        {"S_EntText",
         [](TJGdata &g) { g.S_EntText(0, -1, -1, -1, -1); },
         {"lg1", "ly2", "cn4", "cc3", "cn\"$<F>", "z2", "cs 1 2 1 0 \"ab"}},
        {"S_EntDim",
         [](TJGdata &g) { g.S_EntDim(0, -1, -1, -1, -1, -1, -1, -1); },
         {"lg5", "ly6", "lc7", "lt8", "lw2", "cn0 2.5 2.5 0 2", "cc1", "cn\"$<G>", "z4", "msg",
          "0 0 10 0", "cs 0 1 1 0 \"10"}},
        {"S_EntSolid2",
         [](TJGdata &g) { g.S_EntSolid2(0, -1, -1, -1, -1, -1); },
         {"lg1", "ly0", "lc10 255", "lw3", "sl 0 0 1 1"}},
        {"S_EntSolid3",
         [](TJGdata &g) { g.S_EntSolid3(0, -1, -1, -1, -1); },
         {"lg0", "ly1", "lc5", "sl 0 0 1 0 0 1"}},
        {"S_EntSolid4",
         [](TJGdata &g) { g.S_EntSolid4(0, -1, -1, -1, -1); },
         {"lg0", "ly0", "lc10 65280", "sl 0 0 1 0 1 1 0 1"}},
        {"S_EntSolidC",
         [](TJGdata &g) { g.S_EntSolidC(0, -1, -1, -1, -1); },
         {"lg0", "ly0", "lc3", "sc 1 2 3 0.5 10 20 30 5"}},
        {"S_EntSolidD",
         [](TJGdata &g) { g.S_EntSolidD(0, -1, -1, -1, -1, -1); },
         {"lg0", "ly0", "lc3", "lw4", "se 1 2 3 0.5 10 20 30 100"}},
        {"S_EntSolidO",
         [](TJGdata &g) { g.S_EntSolidO(0, -1, -1, -1, -1); },
         {"lg0", "ly0", "lc3", "so 1 2 3 0.5 10 20 30 2"}},
        {"S_EntSolidG",
         [](TJGdata &g) { g.S_EntSolidG(0, -1, -1, -1, -1); },
         {"lg0", "ly0", "lc3", "sg 1 2 3 0.5 10 20 30 2.5"}},
    };
    ExpectLines(cases, PutOneOfEach);
}

// The overrides have different rules for "keep the own". A layer group or layer counts only from 0
// to 15, so -5, -1 and 16 all keep the entity's value, and layer 15 goes out as the digit F. For
// the colour just -1 keeps it, so -2 is written as it stands, and line type 0 is a real override.
// A width of 30001 is forced but ends as lw0, because S_Wid adjusts it.
TEST(Reemit, OverridesReplaceTheEntitysOwnAttributes) {
    const std::vector<CommandCase> cases = {
        {"layer group 16 and -1 keep the own",
         [](TJGdata &g) { g.S_EntLine(0, 16, -1, -1, -1, -1); },
         {"lg2", "ly3", "lc4", "lt5", "lw6", "z1", "0 0 1 1"}},
        {"layer group 0 and layer 15 are forced",
         [](TJGdata &g) { g.S_EntLine(0, 0, 15, -1, -1, -1); },
         {"lg0", "lyF", "lc4", "lt5", "lw6", "z1", "0 0 1 1"}},
        {"layer -1 and 16 keep the own",
         [](TJGdata &g) { g.S_EntLine(0, -5, 16, -1, -1, -1); },
         {"lg2", "ly3", "lc4", "lt5", "lw6", "z1", "0 0 1 1"}},
        {"colour, line type and width",
         [](TJGdata &g) { g.S_EntLine(0, -1, -1, 7, 8, 9); },
         {"lg2", "ly3", "lc7", "lt8", "lw9", "z1", "0 0 1 1"}},
        {"only -1 means the own colour",
         [](TJGdata &g) { g.S_EntLine(0, -1, -1, -2, 0, -1); },
         {"lg2", "ly3", "lc-2", "lt0", "lw6", "z1", "0 0 1 1"}},
        {"width goes through S_Wid's own preparation",
         [](TJGdata &g) { g.S_EntLine(0, -1, -1, -1, -1, 30001); },
         {"lg2", "ly3", "lc4", "lt5", "lw0", "z1", "0 0 1 1"}},
        {"point colour",
         [](TJGdata &g) { g.S_EntTen(0, -1, -1, 12, 1); },
         {"lg4", "ly5", "pn12", "lw1", "pt 1 2"}},
        {"dimension takes its line's style overrides",
         [](TJGdata &g) { g.S_EntDim(0, 3, 4, 1, 2, 3, -1, -1); },
         {"lg3", "ly4", "lc1", "lt2", "lw3", "cn0 2.5 2.5 0 2", "cc1", "cn\"$<G>", "z4", "msg",
          "0 0 10 0", "cs 0 1 1 0 \"10"}},
        {"marker width only",
         [](TJGdata &g) { g.S_EntMark(0, -1, -1, -1, 0); },
         {"lg4", "ly5", "pn6", "lw0", "z5", "pt 1 2 2 45 3"}},
    };
    ExpectLines(cases, PutOneOfEach);
}

TEST(Reemit, SolidColourStepChoosesBetweenLineColourAndRGB) {
    // Both triangles store the same RGB number, 0x123456, which is 1193046 in the answer. Just the
    // colour differs: index 0 has 10 and index 1 has 3. So whatever RGB number the answer shows
    // was chosen by the colour and not by what the entity happens to store.
    auto prepare = [](TJGdata &g) {
        PutEntity(g, kJwwSolid3, g.EntSld3N, g.EntSld3,
                  TJwwEntSld3{Att(0, 0, 10, 1, 0), 0x123456, 0, 0, 1, 0, 0, 1});
        PutEntity(g, kJwwSolid3, g.EntSld3N, g.EntSld3,
                  TJwwEntSld3{Att(0, 0, 3, 1, 0), 0x123456, 0, 0, 1, 0, 0, 1});
    };
    // The last two arguments are the colour override and its RGB number. The number has an effect
    // only together with override 10: 77 beside -1 and 255 beside 5 leave no trace. Override 10
    // also never falls back on the stored RGB, so with -1 the first triangle is written with 0 and
    // not with 1193046.
    const std::vector<CommandCase> cases = {
        {"own colour 10 writes its own RGB",
         [](TJGdata &g) { g.S_EntSolid3(0, -1, -1, -1, -1); },
         {"lg0", "ly0", "lc10 1193046", "sl 0 0 1 0 0 1"}},
        {"own ordinary colour",
         [](TJGdata &g) { g.S_EntSolid3(1, -1, -1, -1, 77); },
         {"lg0", "ly0", "lc3", "sl 0 0 1 0 0 1"}},
        {"override 10 writes the given RGB",
         [](TJGdata &g) { g.S_EntSolid3(1, -1, -1, 10, 255); },
         {"lg0", "ly0", "lc10 255", "sl 0 0 1 0 0 1"}},
        {"override 10 with RGB -1 writes 0",
         [](TJGdata &g) { g.S_EntSolid3(0, -1, -1, 10, -1); },
         {"lg0", "ly0", "lc10 0", "sl 0 0 1 0 0 1"}},
        {"ordinary override on an RGB solid",
         [](TJGdata &g) { g.S_EntSolid3(0, -1, -1, 5, 255); },
         {"lg0", "ly0", "lc5", "sl 0 0 1 0 0 1"}},
    };
    ExpectLines(cases, prepare);
}

TEST(Reemit, TextTypeStepMakesAnOverriddenColourAFreeSize) {
    const std::vector<CommandCase> cases = {
        {"own type",
         [](TJGdata &g) { g.S_EntText(0, -1, -1, -1, -1); },
         {"lg1", "ly2", "cn4", "cc3", "cn\"$<F>", "z2", "cs 1 2 1 0 \"ab"}},
        {"colour override",
         [](TJGdata &g) { g.S_EntText(0, -1, -1, 5, -1); },
         {"lg1", "ly2", "cn0 2 3 0.5 5", "cc3", "cn\"$<F>", "z2", "cs 1 2 1 0 \"ab"}},
        {"text code override",
         [](TJGdata &g) { g.S_EntText(0, -1, -1, -1, 4); },
         {"lg1", "ly2", "cn4", "cc4", "cn\"$<F>", "z2", "cs 1 2 1 0 \"ab"}},
        {"text code out of range",
         [](TJGdata &g) { g.S_EntText(0, -1, -1, -1, 9); },
         {"lg1", "ly2", "cn4", "cc0", "cn\"$<F>", "z2", "cs 1 2 1 0 \"ab"}},
        {"dimension value colour and code",
         [](TJGdata &g) { g.S_EntDim(0, -1, -1, -1, -1, -1, 6, 2); },
         {"lg5", "ly6", "lc7", "lt8", "lw2", "cn0 2.5 2.5 0 6", "cc2", "cn\"$<G>", "z4", "msg",
          "0 0 10 0", "cs 0 1 1 0 \"10"}},
    };
    ExpectLines(cases, PutOneOfEach);
}

// Each table holds one entity, so index 1 is already one past the end. The count must stay at 0,
// which means that the attribute steps are held back as well as the geometry: a stray lg or lc
// line would change what later entities look like.
TEST(Reemit, IndexOutsideItsTableWritesNothing) {
    TJGdata g;
    PutOneOfEach(g);
    g.S_Init();
    // The overload that follows polylines takes this argument by reference, so it needs a
    // variable.
    std::int32_t cn = 0;
    g.S_EntLine(1, -1, -1, -1, -1, -1);
    g.S_EntLine(-1, 0, cn, -1, -1, -1, -1, -1);
    g.S_EntCircle(-1, -1, -1, -1, -1, -1);
    g.S_EntDim(1, -1, -1, -1, -1, -1, -1, -1);
    g.S_EntSolidG(std::numeric_limits<std::int32_t>::max(), -1, -1, -1, -1);
    EXPECT_EQ(g.t_MemN, 0);
}

// ---- S_EntAll ----

TEST(EntAll, WithoutEntitiesWritesTheMarkAndTheLayerLinesThatAreDue) {
    const std::vector<CommandCase> cases = {
        {"drawing-size mark",
         [](TJGdata &g) {
             g.Zusun = true;
             EXPECT_TRUE(g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1));
         },
         {"bz", "lg0", "ly0"}},
        {"host's layer group and layer",
         [](TJGdata &g) {
             g.CurLGrp = 2;
             g.CurLay = 5;
             EXPECT_TRUE(g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1));
         },
         {"lg2", "ly5"}},
        {"nothing due",
         [](TJGdata &g) {
             // Both lines are already in the answer when S_EntAll starts. The expected lg0 and ly0
             // come from these two calls, and the write-back must not repeat them.
             g.S_LGrp(0);
             g.S_Lay(0);
             EXPECT_TRUE(g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1));
         },
         {"lg0", "ly0"}},
    };
    ExpectLines(cases);
}

// The circle and the first line share all attributes, so the line adds nothing but its geometry,
// and the point adds just pn4. The block sits on layer group 2, yet no lg2 is expected: skipped
// entries leave no attribute lines either. The closing lg7 and ly0 lead back to the host's own
// layer.
TEST(EntAll, WritesEveryEntityInIndexOrderAndSkipsBlocksAndUnknownKinds) {
    TJGdata g;
    g.CurLGrp = 7;
    PutCircle(g, Att(1, 1, 3, 2, 0), 5, 6, 7);
    PutEntity(g, kJwwBlock, g.EntBlkN, g.EntBlk, TJwwEntBlk{Att(2, 2, 2, 2, 0), 1, 1, u"B"});
    PutLine(g, Att(1, 1, 3, 2, 0), 1, 0, 0, 1, 0);
    // Kind 99 has no re-emitter. The entry must be passed over without ending the run, since the
    // point behind it is still expected.
    g.SetEntNo(99, 0);
    g.SetEntNo(kJwwLine, 5); // no such line
    PutEntity(g, kJwwPoint, g.EntPntN, g.EntPnt, TJwwEntPnt{Att(1, 1, 4, 2, 0), 1, 2});
    g.S_Init();
    EXPECT_TRUE(g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1));
    EXPECT_EQ(SentLines(g), (Lines{"lg1", "ly1", "lc3", "lt2", "ci 5 6 7", "0 0 1 0", "pn4",
                                   "pt 1 2", "lg7", "ly0"}));
}

// The working state lives on between runs. On the second one lt1 is missing because the line type
// has not changed since. Two kinds of lines do return: z1, which goes with one entity and has to
// be written again for it, and ly0, which follows every change of layer group here even though the
// layer was 0 before.
TEST(EntAll, SecondRunWritesOnlyChangesAndTheAttributeBits) {
    TJGdata g;
    PutLine(g, Att(1, 0, 2, 1, 0, 1), 0, 0, 0, 1, 0);
    PutLine(g, Att(1, 0, 3, 1, 0), 0, 0, 0, 2, 0);
    g.S_Init();
    EXPECT_TRUE(g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1));
    EXPECT_TRUE(g.S_EntAll(16, -1, -1, -1, -1, -1, -1, -1));
    EXPECT_EQ(SentLines(g),
              (Lines{"lg1", "ly0", "lc2", "lt1", "z1", "0 0 1 0", "lc3", "0 0 2 0", "lg0", "ly0", //
                     "lg1", "ly0", "lc2", "z1", "0 0 1 0", "lc3", "0 0 2 0", "lg0", "ly0"}));
}

// A circle of radius 0 is not drawn, but its attribute steps run before that is decided, so lg3,
// lc5 and z3 are written without a ci line. Dropping an entity is no abort: the result is still
// true.
TEST(EntAll, DroppedEntityStillGetsItsAttributeLines) {
    TJGdata g;
    PutCircle(g, Att(3, 0, 5, 1, 0, 4), 0, 0, 0);
    g.S_Init();
    EXPECT_TRUE(g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1));
    EXPECT_EQ(SentLines(g), (Lines{"lg3", "ly0", "lc5", "lt1", "z3", "lg0", "ly0"}));
}

// The colour and RGB overrides are separate arguments, the third and the last. A line has no use
// for the RGB number and gets plain lc10, while the solid needs lc10 255 although colour 10 is
// already set. The second line then writes no colour at all, since 10 still counts as the current
// one.
TEST(EntAll, RGBOverrideReachesSolidsWhileLinesGetColourTen) {
    TJGdata g;
    PutLine(g, Att(0, 0, 2, 1, 0), 0, 0, 0, 1, 0);
    PutEntity(g, kJwwSolid2, g.EntSld2N, g.EntSld2, TJwwEntSld2{Att(0, 0, 3, 1, 0), 7, 0, 0, 1, 1});
    PutLine(g, Att(0, 0, 2, 1, 0), 0, 0, 0, 3, 0);
    g.S_Init();
    EXPECT_TRUE(g.S_EntAll(-1, -1, 10, -1, -1, -1, -1, 255));
    EXPECT_EQ(SentLines(g),
              (Lines{"lg0", "ly0", "lc10", "lt1", "0 0 1 0", "lc10 255", "sl 0 0 1 1", "0 0 3 0"}));
}

// The sixth and seventh arguments are the colour and code for texts. Colour 5 turns type 4 into a
// free size with the text's own measurements, and code 7 is within the range, so it goes out
// unchanged as cc7.
TEST(EntAll, TextColourOverrideGivesAFreeSizeAndTextCodePassesThrough) {
    TJGdata g;
    PutEntity(g, kJwwText, g.EntTextN, g.EntText,
              TJwwEntText{Att(1, 2, 3, 9, 9), 2, 3, 4, 2, 3, 0.5, 1, 2, 1, 0, u"<F>", u"ab"});
    g.S_Init();
    EXPECT_TRUE(g.S_EntAll(-1, -1, -1, -1, -1, 5, 7, -1));
    EXPECT_EQ(SentLines(g), (Lines{"lg1", "ly2", "cn0 2 3 0.5 5", "cc7", "cn\"$<F>",
                                   "cs 1 2 1 0 \"ab", "lg0", "ly0"}));
}

// Both lines carry curve number 1, yet no pl or # is expected: S_EntAll ignores the grouping.
// Callers who want polylines kept together need S_EntAllp.
TEST(EntAll, WritesPolylineLinesAsSingleSegments) {
    TJGdata g;
    PutLine(g, Att(0, 0, 1, 1, 0), 1, 0, 0, 1, 0);
    PutLine(g, Att(0, 0, 1, 1, 0), 1, 1, 0, 2, 0);
    g.S_Init();
    EXPECT_TRUE(g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1));
    EXPECT_EQ(SentLines(g), (Lines{"lg0", "ly0", "lc1", "lt1", "0 0 1 0", "1 0 2 0"}));
}

// ---- S_EntAllp and the polyline-aware S_EntLine ----

// Lines of the same attributes: only the geometry and the grouping show.
void PutPlain(TJGdata &g, std::int32_t crv, double x) {
    PutLine(g, Att(0, 0, 1, 1, 0), crv, x, 0, x, 1);
}

// The lines S_Init's first entity of default attributes needs.
const Lines kPreamble{"lg0", "ly0", "lc1", "lt1"};

Lines Preamble(const Lines &rest) {
    Lines all = kPreamble;
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
}

// The write order is no longer the table order. Everything that is not part of a polyline goes
// first, then one group after another by rising curve number, with the lines inside a group in
// table order. For curves 2, 1, 2, 1 that gives x 1 and 3 in the first group and 0 and 2 in the
// second. Gaps in the numbering, such as 1 and 3 without 2, must not produce empty groups.
TEST(EntAllp, WritesPolylinesLastAsGroupsInAscendingCurveNumber) {
    struct Case {
        const char *name;
        std::vector<std::int32_t> curves; // curve number of each line; -99 stands for a circle
        Lines lines;
    };
    const std::vector<Case> cases = {
        {"curve 1, circle, curve 1, plain line",
         {1, -99, 1, 0},
         Preamble({"ci 1 0 1", "3 0 3 1", "pl", "0 0 0 1", "2 0 2 1", "#"})},
        {"curves 1 and 3 only",
         {3, 1, 3},
         Preamble({"pl", "1 0 1 1", "#", "pl", "0 0 0 1", "2 0 2 1", "#"})},
        {"interleaved curves",
         {2, 1, 2, 1},
         Preamble({"pl", "1 0 1 1", "3 0 3 1", "#", "pl", "0 0 0 1", "2 0 2 1", "#"})},
        {"a polyline of one line", {5}, Preamble({"pl", "0 0 0 1", "#"})},
        {"negative curve numbers are plain lines",
         {-1, 2, -3},
         Preamble({"0 0 0 1", "2 0 2 1", "pl", "1 0 1 1", "#"})},
    };
    for (const Case &c : cases) {
        TJGdata g;
        double x = 0;
        for (std::int32_t crv : c.curves) {
            if (crv == -99)
                PutCircle(g, Att(0, 0, 1, 1, 0), x, 0, 1);
            else
                PutPlain(g, crv, x);
            // Advancing for circles as well keeps x equal to the position in the entity table,
            // which is how the expected lines can be read.
            x += 1;
        }
        g.S_Init();
        EXPECT_TRUE(g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1));
        EXPECT_EQ(SentLines(g), c.lines) << "case: " << c.name;
    }
}

// The style of the first line is settled before pl opens the group. Its attribute bits come after
// pl, directly ahead of the geometry they belong to. Later lines may still change colour inside
// the group, as lc3 does here. The host's layer, lg1 and ly0, is restored once # has closed the
// group.
TEST(EntAllp, AttributeLinesOfAGroupSurroundItsOpening) {
    TJGdata g;
    g.Zusun = true;
    g.CurLGrp = 1;
    PutLine(g, Att(2, 0, 2, 1, 0, 1), 1, 0, 0, 1, 0);
    PutLine(g, Att(2, 0, 3, 1, 0, 2), 1, 1, 0, 2, 0);
    g.S_Init();
    EXPECT_TRUE(g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1));
    EXPECT_EQ(SentLines(g), (Lines{"bz", "lg2", "ly0", "lc2", "lt1", "pl", "z1", "0 0 1 0", "lc3",
                                   "z2", "1 0 2 0", "#", "lg1", "ly0"}));
}

TEST(EntAllp, OverridesApplyToPolylineLinesToo) {
    TJGdata g;
    PutLine(g, Att(2, 0, 2, 1, 0), 1, 0, 0, 1, 0);
    g.S_Init();
    EXPECT_TRUE(g.S_EntAllp(4, 5, 6, 7, -1, -1, -1, -1));
    EXPECT_EQ(SentLines(g),
              (Lines{"lg4", "ly5", "lc6", "lt7", "pl", "0 0 1 0", "#", "lg0", "ly0"}));
}

TEST(PolylineLine, StaysOpenOnlyWhileThePositionAfterJHoldsALineOfTheSameCurve) {
    // Positions: 0 line curve 1, 1 line curve 1, 2 circle, 3 line curve 2, 4 line curve 0.
    auto prepare = [](TJGdata &g) {
        PutPlain(g, 1, 0);
        PutPlain(g, 1, 1);
        PutCircle(g, Att(0, 0, 1, 1, 0), 0, 0, 1);
        PutPlain(g, 2, 3);
        PutPlain(g, 0, 4);
        // Writing the attributes of the plain lines beforehand leaves S_EntLine with no style
        // lines due, so the cases can list just grouping and geometry.
        g.S_LGrp(0);
        g.S_Lay(0);
        g.S_Col(1, 0);
        g.S_Ltp(1, 0);
    };
    struct Case {
        const char *name;
        std::int32_t i, j, cn;
        Lines lines;
        std::int32_t cnAfter;
    };
    // For this value j + 1 would overflow, which is undefined for signed integers. The expected
    // result is the same as for any other j past the end: the group is closed.
    const std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const std::vector<Case> cases = {
        {"next position holds the next line", 0, 0, 0, {"pl", "0 0 0 1"}, 1},
        {"already open: no second pl", 0, 0, 1, {"0 0 0 1"}, 1},
        {"next position holds a circle", 1, 1, 1, {"1 0 1 1", "#"}, 0},
        {"j before the first position looks at position 0", 1, -1, 0, {"pl", "1 0 1 1"}, 1},
        {"j past the end", 2, 6, 0, {"pl", "3 0 3 1", "#"}, 0},
        {"j at the last position", 2, 4, 0, {"pl", "3 0 3 1", "#"}, 0},
        {"j at the largest integer", 2, kMax, 0, {"pl", "3 0 3 1", "#"}, 0},
        {"another curve opens its own group", 2, 3, 1, {"pl", "3 0 3 1", "#"}, 0},
        {"plain line closes an open group", 3, 3, 1, {"4 0 4 1", "#"}, 0},
        {"plain line with nothing open", 3, 3, 0, {"4 0 4 1"}, 0},
    };
    for (const Case &c : cases) {
        TJGdata g;
        g.S_Init();
        prepare(g);
        // Counts the lines that the preparation sent. They are cut off the front again below, so
        // that the comparison sees just what the call under test added.
        const std::int32_t before = g.t_MemN;
        std::int32_t cn = c.cn;
        g.S_EntLine(c.i, c.j, cn, -1, -1, -1, -1, -1);
        Lines sent = SentLines(g);
        sent.erase(sent.begin(), sent.begin() + before);
        EXPECT_EQ(sent, c.lines) << "case: " << c.name;
        EXPECT_EQ(cn, c.cnAfter) << "case: " << c.name;
    }
}

// ---- Esc ----

// An answer stopped part way would make the host erase the selection and draw only part of it
// back: once Esc has stopped a write-back, the answer is "hq" whatever is sent before or after.
TEST(EscAbort, LeavesTheEmptyAnswerWhateverIsSentAround) {
    for (bool regrouped : {false, true}) {
        for (bool ownEntities : {false, true}) {
            SCOPED_TRACE(std::string(regrouped ? "S_EntAllp" : "S_EntAll") +
                         (ownEntities ? ", own entities before and after" : ""));
            TJGdata g;
            g.Zusun = true;
            g.CurLGrp = 3;
            PutPlain(g, 1, 0);
            PutPlain(g, 0, 1);
            g.S_Init();
            if (ownEntities) {
                g.S_Comment(u"before");
                g.S_Line(0, 0, 5, 5);
            }
            // Starts as true, so the check for false further down can pass only if the write-back
            // itself returned it.
            bool ranToTheEnd = true;
            {
                // The inner scope ends before the later commands run. They are thus sent with the
                // key released, and their absence from the answer proves that the abort is
                // remembered and does not depend on Esc still being held.
                EscHeld esc;
                ranToTheEnd = regrouped ? g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1)
                                        : g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
            }
            if (ownEntities) {
                g.S_LGrp(7);
                g.S_Line(1, 1, 9, 9);
                g.S_Text(1, 0, 0, 1, 0, u"note");
            }
            EXPECT_FALSE(ranToTheEnd);
            EXPECT_TRUE(g.Aborted());
            // Covers both sides: the comment and line sent before the abort are gone, and the
            // three commands sent after it were not added.
            EXPECT_EQ(g.t_MemN, 0);
            const TempFolder folder;
            ASSERT_TRUE(g.SaveTempFile(folder.PathOf("JWC_TEMP.TXT")));
            EXPECT_EQ(folder.Bytes("JWC_TEMP.TXT"), "hq\r\n");
        }
    }
}

// Counterpart to the aborted runs: with the key up the result is true, the object does not count
// as aborted and its lines are kept. Without it, a member that reported an abort every time would
// go unnoticed.
TEST(EscAbort, AWriteBackThatRanToTheEndSaysSo) {
    for (bool regrouped : {false, true}) {
        TJGdata g;
        PutPlain(g, 1, 0);
        g.S_Init();
        const bool ranToTheEnd = regrouped ? g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1)
                                           : g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
        EXPECT_TRUE(ranToTheEnd) << (regrouped ? "S_EntAllp" : "S_EntAll");
        EXPECT_FALSE(g.Aborted());
        EXPECT_GT(g.t_MemN, 0);
    }
}

TEST(EscAbort, KeepsTheWorkingStateOfTheDiscardedLines) {
    for (bool regrouped : {false, true}) {
        TJGdata g;
        PutPlain(g, 0, 0);
        g.S_Init();
        // These two commands put lines into the answer before the run, so a count of 0 afterwards
        // shows that the abort removed them and did not merely stop adding.
        g.S_LGrp(0);
        g.S_Lay(0);
        EscHeld esc;
        if (regrouped)
            EXPECT_FALSE(g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1));
        else
            EXPECT_FALSE(g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1));
        EXPECT_EQ(g.t_MemN, 0) << (regrouped ? "S_EntAllp" : "S_EntAll");
    }
}

// Esc is looked at per entity. With an empty table the held key has no effect, the run counts as
// complete and the frame lines are kept.
TEST(EscAbort, NoEntityMeansNoTestPoint) {
    TJGdata g;
    g.Zusun = true;
    g.S_Init();
    EscHeld esc;
    EXPECT_TRUE(g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1));
    EXPECT_EQ(SentLines(g), (Lines{"bz", "lg0", "ly0"}));
}

// Which entities the write-back writes, as WouldWriteBack tells, on a table of degenerate and
// drawable ones: the count of the dropped ones after S_EntAll and S_EntAllp, and what the host
// finds in the answer.
TEST(WriteBack, TellsWhichEntitiesItWritesAndHowManyItDropped) {
    struct Case {
        const char *record; // one or more lines of a host's file that make one entity
        bool written;
    };
    // The records come mostly in pairs, one that can be drawn and a close variant that cannot.
    // Codes are judged per kind: 5 is accepted for sc but not for se, which the tests above write
    // with 100. In the overflow record the ends lie 2e308 apart, more than a double can hold.
    const Case cases[] = {
        {"0 0 1 0", true},
        {"0 0 0 0", false},
        {"0 0 1e-11 0", false}, // coincident within the tolerance
        {"ci 0 0 1", true},
        {"ci 0 0 1e-10", false},
        {"ci 0 0 1 0 90 1 0", true},
        {"ci 0 0 1 0 90 0 0", false}, // a flat arc
        {"ch 0 0 1 0 \"a", true},
        {"ch 0 0 1 0 \" \u3000 ", false}, // a blank text
        {"ch 0 0 0 0 \"a", false},        // a text with no direction
        {"pt 1 1", true},
        {"pt 1 1 0 0 3", true},
        {"msg\n0 0 0 50\ncs 1 2 0 1 \"50", true},
        {"msg\n0 0 0 0\ncs 1 2 0 1 \"50", false},
        {"msg\n-1e308 0 1e308 0\ncs 1 2 0 1 \"", false}, // its length overflows
        {"BL 0 0 part", false},
        {"sl 0 0 1 1", true},
        {"sl 0 0 0 0", false},
        {"sl 0 0 1 0 1 1", true},
        {"sl 0 0 1 1 0 0 1 1", false}, // a triangle of which two corners coincide
        {"sc 0 0 2 1 0 0 90 5", true},
        {"sc 0 0 2 1 0 0 90 3", false}, // an unknown code
        {"se 0 0 2 1 0 0 90 5", false},
        {"so 0 0 2 1 0 0 90 1", true},
        {"sg 0 0 2 1 0 0 90 2", false}, // no ring: the inner radius is the outer
    };
    std::string host = "\xEF\xBB\xBF"; // UTF-8, for the full-width space
    std::int32_t writtenCount = 0;
    for (const Case &c : cases) {
        host += std::string(c.record) + "\n";
        writtenCount += c.written;
    }
    TJGdata g;
    ASSERT_TRUE(g.ReadTempText(host));
    // The later loops use one index for both the cases and EntNo. That works only if each record
    // made exactly one entity, including the msg records that span three lines, so the test stops
    // here if the counts differ.
    ASSERT_EQ(g.EntN, static_cast<std::int32_t>(std::size(cases)));
    // Numbers that the host's file cannot carry, put in by a program.
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // These two entries land behind the entities read from the text. They have no row in the table
    // of cases and are checked by their own loop, which starts where the cases end.
    PutLine(g, Att(0, 0, 1, 1, 0), 0, 0, 0, nan, 1);
    PutEntity(g, kJwwMark, g.EntMarkN, g.EntMark,
              TJwwEntMark{Att(0, 0, 1, 1, 0), 0, 0, 1, std::numeric_limits<double>::infinity(), 1});
    for (std::size_t p = 0; p < std::size(cases); ++p)
        EXPECT_EQ(g.WouldWriteBack(g.EntNo[static_cast<int>(p)]), cases[p].written)
            << cases[p].record;
    for (std::int32_t p = static_cast<std::int32_t>(std::size(cases)); p < g.EntN; ++p)
        EXPECT_FALSE(g.WouldWriteBack(g.EntNo[p])) << "a number that is not finite, " << p;
    EXPECT_FALSE(g.WouldWriteBack(TJwwEntNo{99, 0})) << "an unknown kind";
    // Valid indexes run up to EntLineN - 1, so EntLineN is the first one outside.
    EXPECT_FALSE(g.WouldWriteBack(TJwwEntNo{kJwwLine, g.EntLineN})) << "past the table";

    // Of 27 entities, 25 read and 2 put in, 11 are marked as written, which leaves 16. The block
    // counts as dropped too.
    const std::int32_t dropped = g.EntN - writtenCount;
    EXPECT_EQ(g.DroppedByWriteBack(), 0) << "before any write-back";
    for (const bool regrouped : {false, true}) {
        SCOPED_TRACE(regrouped ? "S_EntAllp" : "S_EntAll");
        g.StopJwwGaibu();
        g.S_Init();
        EXPECT_TRUE(regrouped ? g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1)
                              : g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1));
        // The second pass expects the same number and not twice as many, so the count has to start
        // afresh with each write-back.
        EXPECT_EQ(g.DroppedByWriteBack(), dropped);
        std::string answer = "\xEF\xBB\xBF";
        for (const std::string &line : SentLines(g))
            answer += line + "\r\n";
        // A separate object reads the answer as a host would. Attribute lines of dropped entities
        // are still in it, and they must not turn into entities of their own.
        TJGdata back;
        ASSERT_TRUE(back.ReadTempText(answer));
        EXPECT_EQ(back.EntN, writtenCount) << answer;
    }
}

} // namespace
