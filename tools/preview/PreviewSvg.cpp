// The preview of an answer on its host drawing as one SVG document.

#include "tools/preview/PreviewSvg.h"

#include "render/AnswerDrawing.h"
#include "tools/preview/SvgCanvas.h"

namespace preview {

void ReadDrawings(const std::u16string &hostFile, const std::u16string &answerFile, TJGdata &host,
                  TJGdata &answer, const std::u16string &drawingFile) {
    // A drawing read in part is drawn as far as it was read.
    (void)host.OpenTempFile(hostFile);
    if (!drawingFile.empty()) {
        // The host's current attributes were set by its file's first records; the drawing's
        // records after them change only what the entities that follow are drawn with.
        (void)host.OpenTempFile(drawingFile);
    }
    render::TakeHostState(host, answer);
    (void)answer.OpenTempFile(answerFile);
}

std::string RenderSceneSvg(const render::Scene &scene) {
    const render::PixelSize size =
        render::PictureSize(render::FramedBox(render::MeasureScene(scene)), kPictureLongSide);
    SvgCanvas canvas(size.width, size.height);
    render::PaintScene(scene, canvas);
    return canvas.Document();
}

std::string RenderPreviewSvg(const TJGdata &host, const TJGdata &answer) {
    render::Scene scene;
    scene.state = &host;
    scene.host = &host;
    scene.answer = &answer;
    scene.indicated = &host;
    return RenderSceneSvg(scene);
}

} // namespace preview
