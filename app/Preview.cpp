// The preview panel: what OK would draw, as the host would show it, beside the settings.

#include "app/DimensionPlan.h"
#include "app/Messages.h"
#include "app/Unit1.h"
#include "render/AnswerDrawing.h"
#include "render/Scene.h"
#include "util/ExtMath.h"

namespace {

using ui::draw::Rgb;

constexpr ui::draw::Colour kNoticeColour = Rgb(0xc0, 0x00, 0x00); // OK will draw nothing
constexpr ui::draw::Colour kAdviceColour = Rgb(0x80, 0x40, 0x00); // OK draws: worth a look
constexpr ui::draw::Colour kBorderColour = Rgb(0x80, 0x80, 0x80);

// The drawing state that the commands of the construction read, for an exchange object of the
// preview's own: everything the host's file gave but its entities.
void CopyDrawingState(const TJGdata &from, TJGdata &to) {
    to.MojiCode = from.MojiCode;
    to.Jikukaku = from.Jikukaku;
    to.ZumenFile = from.ZumenFile;
    to.LGrpScale = from.LGrpScale;
    to.ZumenXsize = from.ZumenXsize;
    to.ZumenYsize = from.ZumenYsize;
    to.Mojisyu = from.Mojisyu;
    to.RGB = from.RGB;
    to.Zusun = from.Zusun;
    to.AreaX1 = from.AreaX1;
    to.AreaY1 = from.AreaY1;
    to.AreaX2 = from.AreaX2;
    to.AreaY2 = from.AreaY2;
    to.CurLGrp = from.CurLGrp;
    to.CurLay = from.CurLay;
    to.CurCol = from.CurCol;
    to.CurLtp = from.CurLtp;
    to.CurWid = from.CurWid;
    to.CurMjs = from.CurMjs;
    to.CurMjsW = from.CurMjsW;
    to.CurMjsH = from.CurMjsH;
    to.CurMjsD = from.CurMjsD;
    to.CurMjsC = from.CurMjsC;
    to.CurFont = from.CurFont;
    to.IPoints = from.IPoints;
    to.IPointN = from.IPointN;
    to.WidF = from.WidF;
    to.LGrpStat = from.LGrpStat;
    to.LGrpName = from.LGrpName;
    to.LayStat = from.LayStat;
    to.LayName = from.LayName;
    to.aCol = from.aCol;
    to.aSCol = from.aSCol;
}

// The lines OK would send, read back as the host reads the answer.
void DryRun(const TJGdata &jg, const dim::DimensionPlan &plan, TJGdata &answer) {
    TJGdata scratch;
    CopyDrawingState(jg, scratch);
    scratch.S_Init();
    dim::EmitDimension(scratch, plan);
    render::ReadBufferedAnswer(jg, scratch, answer);
}

// The previous dimension of the record, at the current layer group's scale: its two extension
// lines (with the dialog's gaps, which zt12.dat shares with the tool that drew it) and its
// dimension line, along the axis angle it was taken at.
void AddPreviousDimension(const TForm1 &form, const dim::DimensionPlan &plan, TJGdata &out) {
    const dim::Pt P1 = dim::AtScale({form.p1x, form.p1y}, form.psc, plan.S);
    const dim::Pt P2 = dim::AtScale({form.p2x, form.p2y}, form.psc, plan.S);
    const dim::Pt P3 = dim::AtScale({form.p3x, form.p3y}, form.psc, plan.S);
    const double angle = form.pjk;
    const dim::Segment lines[] = {
        dim::ExtensionLine(P1, P3, angle, plan.set.og, plan.set.eo),
        dim::ExtensionLine(P2, P3, angle, plan.set.og, plan.set.eo),
        {dim::FootOnDimensionLine(P1, P3, angle), dim::FootOnDimensionLine(P2, P3, angle)},
    };
    out.A_LGrp(form.JG->CurLGrp);
    for (const dim::Segment &line : lines) {
        out.A_Line(line.a.x, line.a.y, line.b.x, line.b.y);
    }
}

} // namespace

void TForm1::UpdatePreview() {
    Invalidate(PaintBox1);
}

const char16_t *TForm1::WhyNothingIsDrawn(const dim::DimensionPlan &plan) const {
    if (const std::optional<EntryFailure> failure = FirstFailedEntry()) {
        return failure->message;
    }
    if (!startedByHost_) {
        return msg::kPreviewNotStarted;
    }
    switch (plan.outcome) {
    case dim::PlanOutcome::Inside:
        return msg::kInside;
    case dim::PlanOutcome::ZeroLength:
        return msg::kZeroLength;
    case dim::PlanOutcome::Ready:
        break;
    }
    return nullptr;
}

void TForm1::PaintPreview(ui::draw::Canvas &canvas) const {
    const ui::draw::PixelRect whole{0, 0, static_cast<double>(canvas.Width()),
                                    static_cast<double>(canvas.Height())};
    if (!JG) {
        canvas.FillRect(whole, Rgb(255, 255, 255));
        return;
    }
    // The same precision as OK's construction, so that the picture is what OK draws.
    const ext::ExtendedPrecision extended;
    const dim::DimensionPlan plan = dim::PlanDimension(*this);
    TJGdata previous;
    AddPreviousDimension(*this, plan, previous);
    TJGdata answer;
    render::Scene scene;
    scene.state = JG.get();
    scene.host = &previous;
    scene.indicated = startedByHost_ ? JG.get() : nullptr;
    scene.readableAnswerText = true;
    if (const std::u16string notice = OtherDrawingNotice(); !notice.empty()) {
        scene.notices.push_back({notice, kAdviceColour});
    }
    if (const char16_t *refusal = WhyNothingIsDrawn(plan)) {
        scene.notices.push_back({refusal, kNoticeColour});
    } else {
        DryRun(*JG, plan, answer);
        scene.answer = &answer;
    }
    render::PaintScene(scene, canvas);
    canvas.FrameRect(whole, kBorderColour);
}
