// Whatever the reader accepts, the preview writes a well-formed document with a usable view.

#include <gtest/gtest.h>

#include <cmath>

#include "PreviewFixture.h"

namespace {

// Renders drawings at the edges of what numbers can hold and checks that the document parses, that
// its view box is four finite numbers with a positive size, and that no number was printed as
// infinity or NaN. RenderText produces the text, ParseSvg reads it back. A failed ASSERT leaves
// this helper only, so the table's remaining cases still run; `what` tells which one failed.
void ExpectUsableDocument(const std::string &svg, const std::string &what) {
    SvgDocument doc = ParseSvg(svg);
    ASSERT_TRUE(doc.wellFormed) << what << ": " << doc.error;
    // Elements are in document order, so the first is the root.
    std::vector<double> box = Numbers(doc.elements.at(0).Attr("viewBox"));
    ASSERT_EQ(box.size(), 4u) << what;
    for (double v : box)
        EXPECT_TRUE(std::isfinite(v)) << what;
    EXPECT_GT(box[2], 0) << what;
    EXPECT_GT(box[3], 0) << what;
    // Searched in the raw text, because Numbers passes over such words without a trace. The search
    // covers drawn text as well, so no case may contain these letters in its own strings.
    for (const char *bad : {"inf", "nan", "NaN"})
        EXPECT_EQ(svg.find(bad), std::string::npos) << what << " writes " << bad;
}

TEST(PreviewRobustness, DegenerateAndExtremeDrawingsGiveAUsableView) {
    struct Case {
        std::string what, host, answer;
    };
    // A double ends near 1.8e308: a centre at 1e308 with a radius of 1e308 reaches 2e308, which
    // overflows although both inputs are finite. The other cases bring the size down to zero or
    // close to it, where a scale would divide by nothing.
    const Case cases[] = {
        {"empty files", "", ""},
        {"one point", "", "pt 3 4"},
        {"one vertical line", "", "0 0 0 10"},
        {"huge coordinates", "1e300 1e300 -1e300 -1e300", "ci 1e308 -1e308 1e308"},
        {"overflowing ellipse", "", "ci 1e308 0 1e308 0 90 10 0\nci 0 0 1e308 0 360 1e10 0"},
        {"tiny drawing", "", "0 0 1e-300 1e-300"},
        {"zero radius and flatness", "", "ci 0 0 0\nci 0 0 5 0 90 0 0\nci 0 0 5 0 360 0 0"},
        {"zero and huge text sizes", "",
         "cn0 0 0 0 1\nch 0 0 1 0 \"x\ncn0 1e308 1e308 1e308 1\n"
         "ch 0 0 1 0 \"wide text\nch 0 0 0 0 \"no direction"},
        {"markers beyond the codes", "", "pt 0 0 0 0 12\npt 0 0 1e308 45 -7\npt 1 1 -2 1e300 3"},
        {"coincident solid corners", "", "sl 0 0 0 0 0 0 0 0\nsl 1 1 1 1"},
        {"arc solids at their limits", "",
         "sc 0 0 5 0 0 0 0 0\nso 0 0 5 1 0 0 720 9\n"
         "se 0 0 1e308 1 0 1e300 1e-300 0"},
        {"huge scale", "hs 1e308 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "pt 0 0 1e10 0 1\nch 0 0 1 0 \"x"},
    };
    for (const Case &c : cases)
        ExpectUsableDocument(RenderText(c.host, c.answer), c.what);
}

TEST(PreviewRobustness, TextIsEscapedAndKeepsItsSpaces) {
    // The text already contains "&amp;", which has to be written as "&amp;amp;" to come back
    // unchanged. The leading and trailing spaces survive in a viewer only with xml:space.
    std::string svg = RenderText("", "ch 0 0 1 0 \" <a href=\"x\">&amp; ");
    SvgDocument doc = ParseSvg(svg);
    ASSERT_TRUE(doc.wellFormed) << doc.error;
    std::vector<SvgElement> texts = Select(doc, "answer", "text");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, " <a href=\"x\">&amp; ");
    EXPECT_EQ(texts[0].Attr("xml:space"), "preserve");
}

TEST(PreviewRobustness, EmptyDrawingsHaveNoEntities) {
    SvgDocument doc = ParseSvg(RenderText("", ""));
    ASSERT_TRUE(doc.wellFormed) << doc.error;
    // The root and the layer groups are elements too, but a group's own id is not its layer, so a
    // layer is set only on what lies inside one.
    for (const SvgElement &e : doc.elements)
        EXPECT_TRUE(e.layer.empty()) << e.name << " drawn in " << e.layer;
}

} // namespace
