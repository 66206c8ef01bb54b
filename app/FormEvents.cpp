// The dialog's events: show, OK with its checks, Cancel and close.

#include <functional>

#include "app/EditValue.h"
#include "app/Messages.h"
#include "app/Unit1.h"
#include "util/MyFunc.h"

std::u16string ToolDir;

void TForm1::FormShow() {
    ToolDir = toolFolder_();
    DatFile = ToolDir + u"zt12.dat";
    LabelM.Caption.clear();
    OKflag = false;

    JG = std::make_unique<TJGdata>();
    JG->OpenTempFile(ToolDir + u"JWC_TEMP.TXT");
    JG->S_Init();
    FillTextTypeList();
    OpenDatFile();

    if (FileExistsSafe(DatFile) && plg != -1) {
        Left = Fmx;
        Top = Fmy;
    } else {
        ShowConfirmation(msg::kMissingSettings);
        Close();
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
    ui::TControl &control;
    std::function<bool()> accepted;
    const char16_t *message;
};

} // namespace

bool TForm1::CheckEntries() {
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
            ShowMessage(check.message);
            SetFocusTo(check.control);
            return false;
        }
    }
    return true;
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
        const GaibuResult result = RunGaibuProc();
        if (result == GaibuResult::Drawn || result == GaibuResult::ZeroLengthRefused) {
            Fmx = Left;
            Fmy = Top;
            SaveDatFile();
        }
    }
    JG.reset();
}
