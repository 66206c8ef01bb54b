// Where the characters of a text stand along its line, as every canvas lays them out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/draw/Canvas.h"
#include "util/MyFunc.h"

namespace {

TEST(CanvasTest, CharactersStandInCellsOfTheirWidthWithTheGapBetween) {
    struct Case {
        std::u16string text;
        std::vector<double> starts;
    };
    // Character width 4, gap 1: a half-width character takes 2 and half the gap.
    const Case cases[] = {
        {u"", {0}},
        {u"寸", {0, 4}},
        {u"A寸", {0, 2.5, 6.5}},
        {u"寸A", {0, 5, 7}},
        {u"1,500", {0, 2.5, 5, 7.5, 10, 12}},
        {u"\U00020BB7A", {0, 0, 5, 7}}, // a pair of surrogates is one full-width character
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ui::draw::CharacterStarts(c.text, 4, 1), c.starts);
        // The last entry is the drawn width that the construction sizes the underline by.
        EXPECT_EQ(ui::draw::CharacterStarts(c.text, 4, 1).back(), TextWidthUnits(c.text, 4, 1));
    }
}

TEST(CanvasTest, ATextsBoxTurnsWithItsLine) {
    ui::draw::TextBox box;
    box.start = {10, 20};
    box.angleDeg = 90;
    box.height = 3;
    const std::vector<ui::draw::Pt> corners = ui::draw::TextCorners(box, 5);
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_EQ(corners[1], (ui::draw::Pt{10, 25})); // along the line, upwards
    EXPECT_EQ(corners[3], (ui::draw::Pt{7, 20}));  // above it, to the left
}

} // namespace
