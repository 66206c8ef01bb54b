// A scene on a canvas of the panel's size: the notices above the drawing, and the answer's text
// enlarged in an inset exactly when it would be too small to read.

#include <gtest/gtest.h>

#include <string>

#include "SvgQuery.h"
#include "exchange/JwwGaibu.h"
#include "render/AnswerDrawing.h"
#include "render/Scene.h"
#include "tools/preview/SvgCanvas.h"

namespace {

// Host and answer read from lines ("\n" between them), the answer in the host's state.
struct Drawings {
    TJGdata host, answer;
    Drawings(const std::string &hostLines, const std::string &answerLines) {
        host.ReadTempText(hostLines);
        render::TakeHostState(host, answer);
        answer.ReadTempText(answerLines);
    }
};

SvgDocument Paint(const render::Scene &scene, int width = 300, int height = 366) {
    preview::SvgCanvas canvas(width, height);
    render::PaintScene(scene, canvas);
    SvgDocument doc = ParseSvg(canvas.Document());
    EXPECT_TRUE(doc.wellFormed) << doc.error;
    return doc;
}

render::Scene SceneOf(const Drawings &d) {
    render::Scene scene;
    scene.state = &d.host;
    scene.answer = &d.answer;
    scene.readableAnswerText = true;
    return scene;
}

// The pixels a drawing unit takes in the layer: the scale of its matrix(s 0 0 -s x y).
double LayerScale(const SvgDocument &doc, const std::string &layer) {
    for (const SvgElement &e : doc.elements)
        if (e.Attr("id") == layer)
            return Numbers(e.Attr("transform")).at(0);
    ADD_FAILURE() << "no layer " << layer;
    return 0;
}

// A 3 mm high value beside a line of `length` mm at 1:1.
std::string Dimension(int length) {
    return "cn0 3 3 0 1\n0 0 0 " + std::to_string(length) + "\nch -10 0 0 1 \"1,500";
}

TEST(Scene, TheAnswersTextTooSmallToReadIsShownAgainEnlarged) {
    Drawings d("", Dimension(2000)); // 366 pixels for 2 m: the text is under 1 pixel high
    SvgDocument doc = Paint(SceneOf(d));
    const double overview = 3 * LayerScale(doc, "answer");
    EXPECT_LT(overview, render::kReadableTextPx);
    std::vector<SvgElement> enlarged = Select(doc, "inset-answer", "text");
    ASSERT_EQ(enlarged.size(), 1u);
    EXPECT_EQ(enlarged[0].text, "1,500");
    EXPECT_NEAR(3 * LayerScale(doc, "inset-answer"), render::kInsetTextPx, 1e-9);
}

TEST(Scene, ATextLargeEnoughToReadIsNotEnlarged) {
    Drawings d("", Dimension(40)); // about 8 pixels to the millimetre
    SvgDocument doc = Paint(SceneOf(d));
    EXPECT_GE(3 * LayerScale(doc, "answer"), render::kReadableTextPx);
    EXPECT_TRUE(Select(doc, "inset-answer", "text").empty());
}

TEST(Scene, TheInsetIsOnlyForTheDialog) {
    Drawings d("", Dimension(2000));
    render::Scene scene = SceneOf(d);
    scene.readableAnswerText = false;
    EXPECT_TRUE(Select(Paint(scene), "inset-answer", "text").empty());
}

TEST(Scene, NoticesStandAboveTheDrawingWrappedToTheWidth) {
    Drawings d("", "0 0 0 100");
    render::Scene scene = SceneOf(d);
    const std::u16string words =
        u"外部変形で２点を指示して起動されていないため、何も作図されません。";
    scene.notices.push_back({words, ui::draw::Rgb(192, 0, 0)});
    SvgDocument doc = Paint(scene, 200, 300);
    std::vector<SvgElement> lines;
    for (const SvgElement &e : doc.elements)
        if (e.Attr("class") == "notice")
            lines.push_back(e);
    ASSERT_GE(lines.size(), 2u); // 33 characters of 12 pixels do not fit in 188
    std::string joined;
    for (const SvgElement &line : lines)
        joined += line.text;
    EXPECT_EQ(joined, "外部変形で２点を指示して起動されていないため、何も作図されません。");
    EXPECT_EQ(lines[0].Attr("fill"), "#c00000");
    // The line's top end lies below the last line of words.
    const double scale = LayerScale(doc, "answer");
    double originY = 0;
    for (const SvgElement &e : doc.elements)
        if (e.Attr("id") == "answer")
            originY = Numbers(e.Attr("transform")).at(5);
    EXPECT_GT(originY - scale * 100, lines.back().Number("y"));
}

TEST(Scene, WrappingKeepsClosingMarksWithTheirLine) {
    EXPECT_EQ(render::WrapText(u"ＡＢＣ。ＤＥ", 3),
              (std::vector<std::u16string>{u"ＡＢＣ。", u"ＤＥ"}));
    EXPECT_EQ(render::WrapText(u"abcdef", 1.5), (std::vector<std::u16string>{u"abc", u"def"}));
    EXPECT_TRUE(render::WrapText(u"", 5).empty());
}

} // namespace
