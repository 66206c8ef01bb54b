// The dialog's events: show, OK with its checks, Cancel and close.

#include <functional>
#include <optional>

#include "app/EditValue.h"
#include "app/Messages.h"
#include "app/Unit1.h"
#include "util/MyFunc.h"

std::u16string ToolDir;

namespace {

bool HoldsIndicatedPoint(const TJGdata &jg, std::size_t n) {
    return n < jg.IPoints.size() && jg.IPoints[n].flg;
}

} // namespace

void TForm1::FormShow() {
    ToolDir = toolFolder_();
    DatFile = ToolDir + u"zt12.dat";
    LabelM.Caption.clear();
    OKflag = false;

    // A run ended hard while it wrote a file leaves the file's temporary copy behind.
    os::RemoveStaleTemporaries(ToolDir, {u"JWC_TEMP.TXT", u"zt12.dat"});

    JG = std::make_unique<TJGdata>();
    // Points are read only from a regular file: a missing JWC_TEMP.TXT, or something else in its
    // place, holds none.
    JG->OpenTempFile(ToolDir + u"JWC_TEMP.TXT");
    startedByHost_ = HoldsIndicatedPoint(*JG, 1) && HoldsIndicatedPoint(*JG, 2);
    JG->S_Init();
    FillTextTypeList();
    OpenDatFile();

    if (const char16_t *refusal = SettingsRefusal()) {
        ShowConfirmation(refusal);
        Close();
    } else {
        Left = Fmx;
        Top = Fmy;
        UpdatePreview();
    }
}

void TForm1::FillTextTypeList() {
    ComboBox3.Clear();
    ComboBox3.Items.push_back(JG->CurMjs == 0 ? std::u16string(u"現在の文字種(Free)")
                                              : u"現在の文字種(No" + IntToText(JG->CurMjs) + u")");
    for (int n = 1; n <= 10; ++n) {
        const TJwwMojisyu &type = JG->Mojisyu[n];
        ComboBox3.Items.push_back(u"No" + IntToText(n) + u": W" + RealToText(type.W) + u" H" +
                                  RealToText(type.H) + u" D" + RealToText(type.D));
    }
}

namespace {

struct EntryCheck {
    const ui::TControl &control;
    std::function<bool()> accepted;
    const char16_t *message;
};

} // namespace

std::optional<TForm1::EntryFailure> TForm1::FirstFailedEntry() const {
    const EntryCheck checks[] = {
        {ComboBox1, [this] { return ComboBox1.ItemIndex() >= 0; }, msg::kStartMark},
        {ComboBox2, [this] { return ComboBox2.ItemIndex() >= 0; }, msg::kEndMark},
        {Edit1, [this] { return EditValue(Edit1) > 0; }, msg::kMarkerScale},
        {Edit7, [this] { return EditValue(Edit7) > 0 && EditValue(Edit7) <= 1000; },
         msg::kArrowLength},
        {Edit8, [this] { return EditValue(Edit8) > 0 && EditValue(Edit8) < 180; },
         msg::kArrowAngle},
        {ComboBox3, [this] { return ComboBox3.ItemIndex() >= 0; }, msg::kTextType},
        {ComboBox4, [this] { return ComboBox4.ItemIndex() >= 0; }, msg::kPrecision},
        {ComboBox5, [this] { return ComboBox5.ItemIndex() >= 0; }, msg::kRounding},
        {RadioGroup1, [this] { return RadioGroup1.ItemIndex() >= 0; }, msg::kTrailingZeros},
        {RadioGroup2, [this] { return RadioGroup2.ItemIndex() >= 0; }, msg::kUnit},
        {Edit5, [this] { return EditValue(Edit5) >= 0; }, msg::kOriginGap},
        {Edit6, [this] { return EditValue(Edit6) >= 0; }, msg::kExtensionOvershoot},
        {Edit9, [this] { return EditValue(Edit9) >= 0; }, msg::kReversedOvershoot},
    };
    for (const EntryCheck &check : checks) {
        if (!check.accepted()) {
            return EntryFailure{&check.control, check.message};
        }
    }
    return std::nullopt;
}

bool TForm1::CheckEntries() {
    const std::optional<EntryFailure> failure = FirstFailedEntry();
    if (failure) {
        ShowMessage(failure->message);
        SetFocusTo(*FindControl(failure->control->Name));
    }
    return !failure;
}

void TForm1::Button1Click() {
    if (CheckEntries()) {
        OKflag = true;
        Close();
    }
}

void TForm1::Button2Click() {
    OKflag = false;
    Close();
}

void TForm1::FormClose() {
    if (OKflag && JG) {
        if (startedByHost_) {
            CloseConfirmed();
        } else {
            CloseNotStartedByHost();
        }
    }
    JG.reset();
}

void TForm1::CloseConfirmed() {
    const GaibuResult result = RunGaibuProc();
    if (result == GaibuResult::Drawn || result == GaibuResult::ZeroLengthRefused) {
        Fmx = Left;
        Fmy = Top;
        // After the zero-length refusal nothing was drawn, and the user has been told so.
        if (!SaveDatFile() && result == GaibuResult::Drawn) {
            ShowConfirmation(msg::kSettingsNotWritten);
        }
    }
}

// Started by hand, not by the host: there are no indicated points to draw from, and the chain in
// zt12.dat belongs to the last real run, so only the dialog's settings are kept. JWC_TEMP.TXT,
// missing or left by an earlier run, is not touched.
void TForm1::CloseNotStartedByHost() {
    Fmx = Left;
    Fmy = Top;
    ShowConfirmation(SaveDatFile(ChainLines::AsRead) ? msg::kNotStartedByHost
                                                     : msg::kNotStartedByHostNotStored);
}
