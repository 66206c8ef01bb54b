// The preview of an answer on its host drawing as one SVG document.

#include "tools/preview/PreviewSvg.h"

#include "tools/preview/DrawingPainter.h"
#include "tools/preview/SvgFormat.h"
#include "tools/preview/ViewFit.h"

namespace preview {

void ReadDrawings(const std::u16string &hostFile, const std::u16string &answerFile, TJGdata &host,
                  TJGdata &answer) {
    // A drawing read in part is drawn as far as it was read.
    (void)host.OpenTempFile(hostFile);
    answer.Mojisyu = host.Mojisyu;
    answer.LGrpScale = host.LGrpScale;
    answer.Jikukaku = host.Jikukaku;
    (void)answer.OpenTempFile(answerFile);
}

namespace {

const char *const kFontFamily = "IPAGothic, 'IPA Gothic', 'MS Gothic', sans-serif";

std::string Header(const View &v) {
    std::string box = Num(v.x) + " " + Num(v.y) + " " + Num(v.width) + " " + Num(v.height);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           std::to_string(v.pixelWidth) + "\" height=\"" + std::to_string(v.pixelHeight) +
           "\" viewBox=\"" + box + "\">\n" + "<rect class=\"background\" x=\"" + Num(v.x) +
           "\" y=\"" + Num(v.y) + "\" width=\"" + Num(v.width) + "\" height=\"" + Num(v.height) +
           "\" fill=\"#ffffff\"/>\n";
}

// The drawing's frame: y up, thin round-ended lines, no fill unless an element asks for one.
std::string OpenDrawingFrame(const View &v) {
    return std::string(
               "<g id=\"drawing\" transform=\"scale(1 -1)\" fill=\"none\" stroke-width=\"") +
           Num(v.lineWidth) +
           "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" font-family=\"" + kFontFamily +
           "\">\n";
}

std::string Layer(const char *id, const SvgCanvas &canvas) {
    return std::string("<g id=\"") + id + "\">\n" + canvas.Fills() + canvas.Strokes() + "</g>\n";
}

} // namespace

std::string RenderPreviewSvg(const TJGdata &host, const TJGdata &answer) {
    Extent extent;
    SvgCanvas hostCanvas(extent), answerCanvas(extent), pointsCanvas(extent);
    PaintDrawing(host, host, Role::Host, hostCanvas);
    PaintDrawing(answer, host, Role::Answer, answerCanvas);
    PaintIndicatedPoints(host, pointsCanvas);
    View view = FitView(extent);
    return Header(view) + OpenDrawingFrame(view) + Layer("host", hostCanvas) +
           Layer("answer", answerCanvas) + Layer("indicated", pointsCanvas) + "</g>\n</svg>\n";
}

} // namespace preview
