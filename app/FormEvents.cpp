// The dialog's events: show, OK with its checks, Cancel and close.

#include <functional>
#include <optional>

#include "app/EditValue.h"
#include "app/Messages.h"
#include "app/TakenHostFile.h"
#include "app/Unit1.h"
#include "os/FileStamp.h"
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
    os::RemoveStaleTemporaries(ToolDir,
                               {u"JWC_TEMP.TXT", u"zt12.dat", kTakenFileName, kHistoryFileName});

    JG = std::make_unique<TJGdata>();
    // Points are read only from a regular file: a missing JWC_TEMP.TXT, or something else in its
    // place, holds none. A reading cut short keeps the points it read, which is all the tool takes
    // from the host's file.
    (void)JG->OpenTempFile(ToolDir + u"JWC_TEMP.TXT");
    startedByHost_ = false;
    stepsBack_ = 0;
    history_.clear();
    JG->S_Init();
    FillTextTypeList();
    OpenDatFile();

    if (const char16_t *refusal = SettingsRefusal()) {
        // The host's file stays in the folder after the refusal: it is taken all the same.
        DecideStartedByHost();
        ShowConfirmation(refusal);
        Close();
    } else {
        Left = Fmx;
        Top = Fmy;
    }
}

// Once the dialog is on the screen: what only OK and the button need, so that the dialog shows
// no later for it.
void TForm1::FormShown() {
    DecideStartedByHost();
    ReadChainHistory();
    UpdatePreview(); // it shows what these decided
}

// Both points must be there, and the file must not be one that an earlier run took: a run that
// ends without an answer leaves the host's file, points and all. A file whose stamp cannot be
// told, or a record that cannot be read or written, leaves the points alone to decide.
void TForm1::DecideStartedByHost() {
    startedByHost_ = HoldsIndicatedPoint(*JG, 1) && HoldsIndicatedPoint(*JG, 2);
    if (!startedByHost_) {
        return;
    }
    const std::u16string record = ToolDir + kTakenFileName;
    const std::optional<os::FileStamp> stamp = os::StampFile(ToolDir + u"JWC_TEMP.TXT");
    switch (CheckHostFileTaken(record, stamp)) {
    case HostFileTaken::Taken:
        startedByHost_ = false;
        break;
    case HostFileTaken::New:
        RememberTakenHostFile(record, *stamp);
        break;
    case HostFileTaken::Unknown:
        break;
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
    Shown(); // OK acts on what the shown event decides; where it has not run yet, it runs now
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
    const ChainRecordText drawnFrom = RecordAfterSteps(history_, ChainRecordRead(), stepsBack_);
    const GaibuResult result = RunGaibuProc();
    if (result == GaibuResult::Drawn || result == GaibuResult::ZeroLengthRefused) {
        Fmx = Left;
        Fmy = Top;
        const bool stored = SaveDatFile();
        // After the zero-length refusal nothing was drawn, and the user has been told so.
        if (result == GaibuResult::Drawn) {
            if (stored) {
                RecordDrawnRun(drawnFrom);
            } else {
                ShowConfirmation(msg::kSettingsNotWritten);
            }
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
