// The history of the chain records this tool wrote (zt47-history.txt), and what the dialog does
// with it: 記録を戻す steps the previous dimension back over dimensions undone in the host, and
// the status line tells when the previous dimension was drawn in another drawing.

#include "app/ChainHistory.h"
#include "app/Messages.h"
#include "app/Unit1.h"
#include "os/LocalTime.h"
#include "util/MyFunc.h"

namespace {

std::u16string HistoryPath() {
    return ToolDir + kHistoryFileName;
}

std::u16string SteppedBackText(std::size_t steps) {
    return msg::kSteppedBackBefore + ToFullWidth(IntToText(static_cast<std::int32_t>(steps))) +
           msg::kSteppedBackAfter;
}

} // namespace

// Only a run started by the host can draw, and so move the record: otherwise the button stays
// disabled and the history is not read.
void TForm1::ReadChainHistory() {
    history_.clear();
    stepsBack_ = 0;
    if (startedByHost_) {
        history_ = LoadChainHistory(HistoryPath());
    }
    EnableStepBack();
    if (const std::u16string notice = OtherDrawingNotice(); !notice.empty()) {
        LabelM.Caption = notice;
    }
}

// The newest entry wrote the record that this run continues from: its drawing is the one the
// previous dimension stands in. Until the record is stepped back.
std::u16string TForm1::OtherDrawingNotice() const {
    if (stepsBack_ == 0 && !history_.empty() && history_.back().after == ChainRecordRead() &&
        IsOtherDrawing(history_.back().drawing, JG->ZumenFile)) {
        return msg::kOtherDrawingBefore + DrawingName(history_.back().drawing) +
               msg::kOtherDrawingAfter;
    }
    return {};
}

void TForm1::EnableStepBack() {
    Button3.Enabled = startedByHost_ && CanStepBack(history_, ChainRecordRead(), stepsBack_);
}

void TForm1::Button3Click() {
    if (!CanStepBack(history_, ChainRecordRead(), stepsBack_)) {
        return;
    }
    ++stepsBack_;
    LoadChainRecord(RecordAfterSteps(history_, ChainRecordRead(), stepsBack_));
    LabelM.Caption = SteppedBackText(stepsBack_);
    EnableStepBack();
    UpdatePreview();
}

// After a drawn run whose record was stored: the entries stepped over are no longer in the drawing.
// A history that cannot be written leaves the run as it is.
void TForm1::RecordDrawnRun(const ChainRecordText &drawnFrom) {
    ChainHistoryEntry entry;
    entry.time = os::LocalDateTimeText();
    entry.drawing = JG->ZumenFile;
    entry.before = drawnFrom;
    entry.after = ChainRecordToWrite();
    SaveChainHistory(HistoryPath(), HistoryAfterRun(history_, stepsBack_, std::move(entry)));
}
