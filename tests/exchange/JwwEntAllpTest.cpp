// S_EntAllp against the straightforward scan it replaces: on generated index sequences both must
// write the same lines, byte for byte.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/JwwGaibu.h"
#include "os/Keyboard.h"
#include "tests/exchange/AnswerLines.h"
#include "tests/exchange/EntAllpReference.h"
#include "tests/exchange/EntityFixture.h"

namespace {

using Lines = std::vector<std::string>;

struct Overrides {
    std::int32_t a[8];
};

// Fills `g` from `seed`: a random mix of entities where lines are most common, with runs of
// polyline lines, gaps in the curve numbers, curves interleaved, plain and negative curve numbers,
// and attributes drawn from small sets so that some change from one entity to the next.
class Generator {
public:
    explicit Generator(std::uint32_t seed) : rng_(seed) {}

    void Fill(TJGdata &g, int count) {
        g.Zusun = Pick(2) == 0;
        g.WidF = Pick(2) == 0;
        g.CurLGrp = Pick(3);
        g.CurLay = Pick(3);
        for (int k = 0; k < count; ++k)
            PutRandom(g);
    }

    Overrides MakeOverrides() {
        Overrides o{};
        const std::int32_t choices[8][3] = {{-1, 1, 16}, {-1, 2, -5}, {-1, 4, 10}, {-1, 3, 2},
                                            {-1, 1, 2},  {-1, 5, 3},  {-1, 2, 9},  {-1, 255, 7}};
        for (int k = 0; k < 8; ++k)
            o.a[k] = Pick(2) == 0 ? -1 : choices[k][Pick(3)];
        return o;
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    double Coord() { return Pick(41) * 0.25 - 5; }

    TJwwEntAttr RandomAtt() {
        return TJwwEntAttr{Pick(3),     Pick(3), Pick(3), Pick(4) == 0 ? 10 : 1 + Pick(3),
                           1 + Pick(2), Pick(2), Pick(32)};
    }

    std::int32_t NextCurve() {
        switch (Pick(8)) {
        case 0:
        case 1:
        case 2:
            return current_ > 0 ? current_ : (current_ = ++highest_);
        case 3:
            return current_ = (highest_ += 1 + Pick(3)); // a new curve, maybe after a gap
        case 4:
            return highest_ > 0 ? 1 + Pick(highest_) : 0; // an earlier curve again
        case 5:
            return -Pick(2);
        default:
            return current_ = 0;
        }
    }

    void PutRandom(TJGdata &g) {
        const TJwwEntAttr att = RandomAtt();
        const double x = Coord(), y = Coord();
        switch (Pick(12)) {
        case 0:
            PutCircle(g, att, x, y, Pick(3));
            break;
        case 1:
            PutEntity(g, kJwwText, g.EntTextN, g.EntText,
                      TJwwEntText{att, Pick(10), Pick(9), Pick(11), 2, 3, 0, x, y, 1, 0,
                                  Pick(2) == 0 ? u"<A>" : u"<B>", u"t"});
            break;
        case 2:
            PutEntity(g, kJwwPoint, g.EntPntN, g.EntPnt, TJwwEntPnt{att, x, y});
            break;
        case 3:
            PutEntity(g, kJwwSolid2, g.EntSld2N, g.EntSld2,
                      TJwwEntSld2{att, Pick(3) * 1000, x, y, x + 1, y});
            break;
        case 4:
            PutEntity(g, kJwwBlock, g.EntBlkN, g.EntBlk, TJwwEntBlk{att, x, y, u"B"});
            break;
        default:
            PutLine(g, att, NextCurve(), x, y, Coord(), Coord());
            break;
        }
    }

    std::mt19937 rng_;
    std::int32_t current_ = 0; // curve of the run in progress, 0 for none
    std::int32_t highest_ = 0;
};

Lines RunBoth(std::uint32_t seed, int count, std::vector<std::string> &reference) {
    TJGdata fast, slow;
    Generator(seed).Fill(fast, count);
    Generator(seed).Fill(slow, count);
    const Overrides o = Generator(seed ^ 0x5bd1e995u).MakeOverrides();
    fast.S_Init();
    slow.S_Init();
    // It runs to the end unless Esc is held.
    EXPECT_EQ(fast.S_EntAllp(o.a[0], o.a[1], o.a[2], o.a[3], o.a[4], o.a[5], o.a[6], o.a[7]),
              !EscPressed());
    ReferenceEntAllp(slow, o.a[0], o.a[1], o.a[2], o.a[3], o.a[4], o.a[5], o.a[6], o.a[7]);
    reference = SentLines(slow);
    return SentLines(fast);
}

TEST(EntAllpIdentity, MatchesTheScanOnGeneratedSequences) {
    int withPolylines = 0;
    for (std::uint32_t seed = 1; seed <= 150; ++seed) {
        const int count = static_cast<int>(seed % 7 == 0 ? 0 : seed % 250);
        std::vector<std::string> reference;
        const std::vector<std::string> fast = RunBoth(seed, count, reference);
        ASSERT_EQ(fast, reference) << "seed " << seed << ", " << count << " entities";
        for (const std::string &line : fast)
            if (line == "pl") {
                ++withPolylines;
                break;
            }
    }
    // The generator must really produce polylines, or the comparison proves little.
    EXPECT_GT(withPolylines, 100);
}

TEST(EntAllpIdentity, MatchesTheScanOnALargeSequence) {
    std::vector<std::string> reference;
    const std::vector<std::string> fast = RunBoth(4242, 4000, reference);
    EXPECT_EQ(fast, reference);
}

TEST(EntAllpIdentity, OrdersCurveNumbersAcrossTheWholeIntegerRange) {
    // Lines 1 and 3 share the curve `high`; line 2 has curve 3, line 4 curve 65539.
    const Lines highFirst{"lg0", "ly0",     "lc2",     "lt1", "pl", "0 0 2 0", "#", "lc1",
                          "pl",  "0 0 1 0", "0 0 3 0", "#",   "pl", "0 0 4 0", "#"};
    const Lines highLast{"lg0", "ly0",     "lc2", "lt1", "pl",      "0 0 2 0", "#", "lc1",
                         "pl",  "0 0 4 0", "#",   "pl",  "0 0 1 0", "0 0 3 0", "#"};
    struct Case {
        std::int32_t high;
        const Lines &lines;
    };
    const Case cases[] = {
        {65535, highFirst}, {65536, highFirst}, {70000, highLast}, {2000000000, highLast}};
    for (const Case &c : cases) {
        TJGdata fast, slow;
        for (TJGdata *g : {&fast, &slow}) {
            PutLine(*g, Att(0, 0, 1, 1, 0), c.high, 0, 0, 1, 0);
            PutLine(*g, Att(0, 0, 2, 1, 0), 3, 0, 0, 2, 0);
            PutLine(*g, Att(0, 0, 1, 1, 0), c.high, 0, 0, 3, 0);
            PutLine(*g, Att(0, 0, 1, 1, 0), 65539, 0, 0, 4, 0);
            g->S_Init();
        }
        EXPECT_TRUE(fast.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1));
        EXPECT_EQ(SentLines(fast), c.lines) << "curve " << c.high;
        if (c.high < 100000) { // the scan walks every curve number up to the highest
            ReferenceEntAllp(slow, -1, -1, -1, -1, -1, -1, -1, -1);
            EXPECT_EQ(SentLines(fast), SentLines(slow)) << "curve " << c.high;
        }
    }
}

TEST(EntAllpIdentity, MatchesTheScanWhenEscIsHeld) {
    std::vector<std::string> reference;
    os::SetEscPressedForTesting(true);
    const std::vector<std::string> fast = RunBoth(77, 150, reference);
    os::SetEscPressedForTesting(false);
    EXPECT_EQ(fast, reference);
    EXPECT_TRUE(fast.empty());
}

} // namespace
