// RunGaibuProc: the next dimension of the chain, from the dialog's settings, the previous
// dimension and the two indicated points, into the answer file.

#include <cmath>

#include "app/DimensionPlan.h"
#include "app/EditValue.h"
#include "app/Messages.h"
#include "app/Unit1.h"
#include "util/ExtMath.h"
#include "util/MyFunc.h"

namespace dim {
namespace {

// Text of nothing but spaces counts as no prefix or suffix; in other text the spaces typed around
// it are kept.
std::u16string UnlessBlank(const std::u16string &text) {
    return StripSpaces(text).empty() ? std::u16string() : text;
}

void EmitAttributePreamble(TJGdata &jg) {
    jg.S_LGrp(jg.CurLGrp);
    jg.S_Lay(jg.CurLay);
    jg.S_Col(jg.CurCol, 0);
    jg.S_PCol(jg.CurCol, 0);
    jg.S_Ltp(jg.CurLtp, 0);
    jg.S_Wid(jg.CurWid);
    jg.S_Font(jg.CurFont);
}

// Starts at the measured point P, not at the foot on the dimension line; the gap and overshoot in
// plan.set are already scaled.
void EmitExtensionLine(TJGdata &jg, Pt P, const DimensionPlan &plan) {
    const Segment line = ExtensionLine(P, plan.step.P3, plan.theta, plan.set.og, plan.set.eo);
    EmitLine(jg, line.a, line.b);
}

} // namespace

// The lengths ro, vg, og and eo are multiplied by S here, so later steps must not scale them
// again: a gap of 2 at S 100 becomes 200. The fields m, la and aa go in as typed, with S beside
// them in the marks. The list indexes are passed on unchanged, so the order of the items in the
// dialog matters.
DimSettings ReadDimSettings(const TForm1 &form, double S) {
    DimSettings set;
    set.marks = {.k1 = form.ComboBox1.ItemIndex(),
                 .k2 = form.ComboBox2.ItemIndex(),
                 .m = EditValue(form.Edit1),
                 .la = EditValue(form.Edit7),
                 .aa = EditValue(form.Edit8),
                 .S = S,
                 .ro = EditValue(form.Edit9) * S};
    set.kt = form.ComboBox3.ItemIndex();
    set.format = {.kp = form.ComboBox4.ItemIndex(),
                  .kr = form.ComboBox5.ItemIndex(),
                  .kz = form.RadioGroup1.ItemIndex(),
                  .ku = form.RadioGroup2.ItemIndex(),
                  .grouping = form.CheckBox1.Checked,
                  .unitSuffix = form.CheckBox2.Checked,
                  .fullWidth = form.CheckBox3.Checked,
                  .prefix = UnlessBlank(form.Edit2.Text()),
                  .suffix = UnlessBlank(form.Edit3.Text())};
    set.dimensionEntity = form.CheckBox4.Checked;
    set.vg = EditValue(form.Edit4) * S;
    set.og = EditValue(form.Edit5) * S;
    set.eo = EditValue(form.Edit6) * S;
    return set;
}

double CurrentScale(const TJGdata &jg) {
    return jg.CurLGrp >= 0 && jg.CurLGrp < 16 ? jg.LGrpScale[jg.CurLGrp] : 1.0;
}

// The bounds test lets PlanDimension run for the preview even when the host gave no points.
Pt IndicatedPoint(const TJGdata &jg, std::size_t n) {
    return n < jg.IPoints.size() ? Pt{jg.IPoints[n].x, jg.IPoints[n].y} : Pt{};
}

DimensionPlan PlanDimension(const TForm1 &form) {
    const TJGdata &jg = *form.JG;
    DimensionPlan plan;
    plan.S = CurrentScale(jg);
    plan.theta = jg.Jikukaku;
    plan.pjk = form.pjk;
    plan.set = ReadDimSettings(form, plan.S);
    const ChainRecord previous{
        form.psc, form.pjk, {form.p1x, form.p1y}, {form.p2x, form.p2y}, {form.p3x, form.p3y}};
    // Entry 1 is the new measured point; entry 2, read in EmitDimension, is handed to the value's
    // layout.
    plan.step = PlaceNextDimension(previous, plan.S, plan.theta, IndicatedPoint(jg, 1));
    // An Inside step has neither a stored record nor dimension line ends, so the length below must
    // not be taken from it.
    if (plan.step.side == NewPointSide::Inside) {
        plan.outcome = PlanOutcome::Inside;
        return plan;
    }
    // Measured between the feet on the dimension line, so it is the distance along the axis: with
    // theta 0, points (0, 10) and (3, 15) give 5.
    plan.L = PointDistance(plan.step.D1.x, plan.step.D1.y, plan.step.D2.x, plan.step.D2.y);
    plan.outcome = std::fabs(static_cast<long double>(plan.L)) < 1e-10L ? PlanOutcome::ZeroLength
                                                                        : PlanOutcome::Ready;
    return plan;
}

void EmitDimension(TJGdata &jg, const DimensionPlan &plan) {
    const ChainStep &step = plan.step;
    EmitAttributePreamble(jg);
    // The end shared with the previous dimension already has its extension line, so normally only
    // the new point gets one: P1 when Below, P2 when Above. After a change of axis angle the old
    // line runs in another direction, and both are drawn.
    const bool angleChanged = AxisAngleChanged(plan.theta, plan.pjk);
    if (step.side == NewPointSide::Below || angleChanged) {
        EmitExtensionLine(jg, step.P1, plan);
    }
    if (step.side == NewPointSide::Above || angleChanged) {
        EmitExtensionLine(jg, step.P2, plan);
    }

    ValueLayout layout;
    layout.D1 = step.D1;
    layout.D2 = step.D2;
    layout.T = IndicatedPoint(jg, 2);
    layout.theta = plan.theta;
    layout.S = plan.S;
    layout.vg = plan.set.vg;
    layout.dimensionEntity = plan.set.dimensionEntity;
    layout.text = FormValueText(plan.L, plan.set.format);
    layout.type = ChooseTextType(jg, plan.set.kt);
    // Needs the text and type set just above, since the width depends on both.
    layout.width = TextWidthUnits(layout.text, layout.type.W, layout.type.D);
    EmitValue(jg, layout);
    EmitEndMarks(jg, step.D1, step.D2, plan.set.marks);

    // Must follow the value and the end marks, so that the drawing's own text type is the last one
    // set.
    jg.S_Mjs(jg.CurMjs, jg.CurMjsW, jg.CurMjsH, jg.CurMjsD, jg.CurMjsC, 0);
}

} // namespace dim

GaibuResult TForm1::RunGaibuProc() {
    // The construction computes in extended precision, whatever thread runs it.
    const ext::ExtendedPrecision extended;
    const dim::DimensionPlan plan = dim::PlanDimension(*this);
    if (plan.outcome == dim::PlanOutcome::Inside) {
        ShowConfirmation(msg::kInside);
        return GaibuResult::InsideRefused;
    }
    // Set before the zero-length test because CloseConfirmed stores the settings for that refusal
    // too, and so the lengthened chain with them. The Inside refusal has returned by now and
    // leaves these fields untouched.
    p1x = plan.step.stored.p1.x;
    p1y = plan.step.stored.p1.y;
    p2x = plan.step.stored.p2.x;
    p2y = plan.step.stored.p2.y;
    p3x = plan.step.stored.p3.x;
    p3y = plan.step.stored.p3.y;
    if (plan.outcome == dim::PlanOutcome::ZeroLength) {
        ShowConfirmation(msg::kZeroLength);
        return GaibuResult::ZeroLengthRefused;
    }

    LabelM.Caption = msg::kWorking;
    Repaint(LabelM);
    // Only fills the buffer of JG; the answer file is written by SaveTempFile below.
    dim::EmitDimension(*JG, plan);

    LabelM.Caption = msg::kWritingFile;
    Repaint(LabelM);
    // On failure the fields above have already moved on, but CloseConfirmed does not save for this
    // result, so zt12.dat keeps the old chain.
    if (!JG->SaveTempFile(ToolDir + u"JWC_TEMP.TXT")) {
        // Nothing reaches the host, so the chain must not move on either.
        ShowConfirmation(msg::kAnswerNotWritten);
        return GaibuResult::AnswerNotWritten;
    }
    return GaibuResult::Drawn;
}
