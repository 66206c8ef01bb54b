// RunGaibuProc: the next dimension of the chain, from the dialog's settings, the previous
// dimension and the two indicated points, into the answer file.

#include <cmath>

#include "app/ChainGeometry.h"
#include "app/EditValue.h"
#include "app/Messages.h"
#include "app/Placement.h"
#include "app/Unit1.h"
#include "app/ValueText.h"
#include "util/ExtMath.h"
#include "util/MyFunc.h"

namespace {

struct DimSettings {
    dim::EndMarkSettings marks;
    int kt = 0;
    dim::ValueFormat format;
    bool dimensionEntity = false;
    double vg = 0, og = 0, eo = 0; // drawing units
};

std::u16string UnlessBlank(const std::u16string &text) {
    return StripSpaces(text).empty() ? std::u16string() : text;
}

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

dim::Pt IndicatedPoint(const TJGdata &jg, std::size_t n) {
    return n < jg.IPoints.size() ? dim::Pt{jg.IPoints[n].x, jg.IPoints[n].y} : dim::Pt{};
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

void EmitExtensionLine(TJGdata &jg, dim::Pt P, const dim::ChainStep &step, double theta,
                       const DimSettings &set) {
    const dim::Segment line = dim::ExtensionLine(P, step.P3, theta, set.og, set.eo);
    dim::EmitLine(jg, line.a, line.b);
}

} // namespace

GaibuResult TForm1::RunGaibuProc() {
    // The construction computes in extended precision, whatever thread runs it.
    const ext::ExtendedPrecision extended;
    TJGdata &jg = *JG;
    const double S = CurrentScale(jg);
    const double theta = jg.Jikukaku;
    const DimSettings set = ReadDimSettings(*this, S);

    const dim::ChainRecord previous{psc, pjk, {p1x, p1y}, {p2x, p2y}, {p3x, p3y}};
    const dim::ChainStep step = dim::PlaceNextDimension(previous, S, theta, IndicatedPoint(jg, 1));
    if (step.side == dim::NewPointSide::Inside) {
        ShowConfirmation(msg::kInside);
        return GaibuResult::InsideRefused;
    }
    p1x = step.stored.p1.x;
    p1y = step.stored.p1.y;
    p2x = step.stored.p2.x;
    p2y = step.stored.p2.y;
    p3x = step.stored.p3.x;
    p3y = step.stored.p3.y;

    const double L = PointDistance(step.D1.x, step.D1.y, step.D2.x, step.D2.y);
    if (std::fabs(static_cast<long double>(L)) < 1e-10L) {
        ShowConfirmation(msg::kZeroLength);
        return GaibuResult::ZeroLengthRefused;
    }

    LabelM.Caption = msg::kWorking;
    Repaint(LabelM);

    EmitAttributePreamble(jg);
    const bool angleChanged = dim::AxisAngleChanged(theta, pjk);
    if (step.side == dim::NewPointSide::Below || angleChanged) {
        EmitExtensionLine(jg, step.P1, step, theta, set);
    }
    if (step.side == dim::NewPointSide::Above || angleChanged) {
        EmitExtensionLine(jg, step.P2, step, theta, set);
    }

    dim::ValueLayout layout;
    layout.D1 = step.D1;
    layout.D2 = step.D2;
    layout.T = IndicatedPoint(jg, 2);
    layout.theta = theta;
    layout.S = S;
    layout.vg = set.vg;
    layout.dimensionEntity = set.dimensionEntity;
    layout.text = dim::FormValueText(L, set.format);
    layout.type = dim::ChooseTextType(jg, set.kt);
    layout.width = TextWidthUnits(layout.text, layout.type.W, layout.type.D);
    dim::EmitValue(jg, layout);
    dim::EmitEndMarks(jg, step.D1, step.D2, set.marks);

    jg.S_Mjs(jg.CurMjs, jg.CurMjsW, jg.CurMjsH, jg.CurMjsD, jg.CurMjsC, 0);

    LabelM.Caption = msg::kWritingFile;
    Repaint(LabelM);
    if (!jg.SaveTempFile(ToolDir + u"JWC_TEMP.TXT")) {
        // Nothing reaches the host, so the chain must not move on either.
        ShowConfirmation(msg::kAnswerNotWritten);
        return GaibuResult::AnswerNotWritten;
    }
    return GaibuResult::Drawn;
}
