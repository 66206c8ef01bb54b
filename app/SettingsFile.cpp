// zt12.dat, shared with the sibling tools: 31 lines of window position, dialog settings and the
// previous dimension of the chain. Lines after these belong to whoever wrote them (another tool, a
// later version of one, the user) and are written back as they were read.

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "app/Messages.h"
#include "app/Unit1.h"
#include "os/TextFile.h"
#include "util/MyFunc.h"

namespace {

// One line of the file: how it is written and how it is read back.
struct DatLine {
    std::function<std::u16string()> save;
    std::function<void(std::u16string_view)> load;
};

DatLine IntLine(std::int32_t &field) {
    return {[&field] { return IntToText(field); },
            [&field](std::u16string_view text) { field = StrToIntZero(text); }};
}

DatLine RealLine(double &field) {
    return {[&field] { return RealToText(field); },
            [&field](std::u16string_view text) { field = StrToFloatZero(text); }};
}

DatLine TextLine(ui::TEdit &edit) {
    return {[&edit] { return edit.Text(); },
            [&edit](std::u16string_view text) { edit.SetText(text); }};
}

// Combo boxes and radio groups: a negative index reads as 0; one beyond the items is handed to
// the control, which decides.
template <typename Choice> DatLine IndexLine(Choice &control) {
    return {[&control] { return IntToText(control.ItemIndex()); },
            [&control](std::u16string_view text) {
                control.SetItemIndex(std::max(0, StrToIntZero(text)));
            }};
}

DatLine CheckLine(ui::TCheckBox &box) {
    return {[&box] { return BoolToDigit(box.Checked); },
            [&box](std::u16string_view text) { box.Checked = StrToIntZero(text) != 0; }};
}

// Lines 0 to 21: the window's position and the dialog's settings.
std::array<DatLine, TForm1::kFirstChainLine> SettingLines(TForm1 &f) {
    return {
        IntLine(f.Fmx),         IntLine(f.Fmy),           IndexLine(f.ComboBox1),
        IndexLine(f.ComboBox2), IndexLine(f.ComboBox3),   IndexLine(f.ComboBox4),
        IndexLine(f.ComboBox5), TextLine(f.Edit1),        TextLine(f.Edit2),
        TextLine(f.Edit3),      TextLine(f.Edit4),        TextLine(f.Edit5),
        TextLine(f.Edit6),      TextLine(f.Edit7),        TextLine(f.Edit8),
        TextLine(f.Edit9),      IndexLine(f.RadioGroup1), IndexLine(f.RadioGroup2),
        CheckLine(f.CheckBox1), CheckLine(f.CheckBox2),   CheckLine(f.CheckBox3),
        CheckLine(f.CheckBox4),
    };
}

// Lines 22 to 30: the previous dimension of the chain.
static_assert(TForm1::kDatLines - TForm1::kFirstChainLine == kChainRecordLines);

std::array<DatLine, kChainRecordLines> ChainRecordLines(TForm1 &f) {
    return {
        DatLine{[&f] { return IntToText(f.JG->CurLGrp); },
                [&f](std::u16string_view text) {
                    const std::int32_t group = StrToIntZero(text);
                    f.plg = group >= 0 && group <= 15 ? group : 0;
                }},
        DatLine{[&f] {
                    const std::int32_t group = f.JG->CurLGrp;
                    return RealToText(group >= 0 && group < 16 ? f.JG->LGrpScale[group] : 1.0);
                },
                [&f](std::u16string_view text) {
                    const double scale = StrToFloatZero(text);
                    f.psc = scale <= 1e-10 ? 1.0 : scale;
                }},
        DatLine{[&f] { return RealToText(f.JG->Jikukaku); },
                [&f](std::u16string_view text) { f.pjk = StrToFloatZero(text); }},
        RealLine(f.p1x),
        RealLine(f.p1y),
        RealLine(f.p2x),
        RealLine(f.p2y),
        RealLine(f.p3x),
        RealLine(f.p3y),
    };
}

std::vector<DatLine> DatLines(TForm1 &f) {
    std::vector<DatLine> lines;
    lines.reserve(TForm1::kDatLines);
    for (DatLine &line : SettingLines(f)) {
        lines.push_back(std::move(line));
    }
    for (DatLine &line : ChainRecordLines(f)) {
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

void TForm1::OpenDatFile() {
    Fmx = 50;
    Fmy = 50;
    plg = -1;
    psc = 1.0;
    pjk = 0.0;
    datUnreadable_ = false;
    datRead_.clear();
    os::LoadedText file = os::LoadTextFile(DatFile);
    if (!file.ok) {
        // Missing, or no regular file, is the sibling tools never having run; a file that is there
        // but cannot be read is another matter.
        datUnreadable_ = FileExistsSafe(DatFile);
        return;
    }
    const std::vector<DatLine> lines = DatLines(*this);
    const std::size_t count = std::min(lines.size(), file.lines.size());
    for (std::size_t i = 0; i < count; ++i) {
        lines[i].load(file.lines[i]);
    }
    datRead_ = std::move(file.lines);
}

const char16_t *TForm1::SettingsRefusal() const {
    if (datUnreadable_) {
        return msg::kSettingsUnreadable;
    }
    // The previous dimension's layer group is set only by reading it from zt12.dat.
    if (plg == -1) {
        return msg::kMissingSettings;
    }
    // The rest of the record would read as 0 and draw from the origin.
    if (datRead_.size() < kDatLines) {
        return msg::kChainRecordIncomplete;
    }
    return nullptr;
}

ChainRecordText TForm1::ChainRecordRead() const {
    ChainRecordText record;
    for (std::size_t i = 0; i < kChainRecordLines; ++i) {
        if (kFirstChainLine + i < datRead_.size()) {
            record[i] = datRead_[kFirstChainLine + i];
        }
    }
    return record;
}

ChainRecordText TForm1::ChainRecordToWrite() {
    ChainRecordText record;
    if (!JG) {
        return record;
    }
    const auto lines = ChainRecordLines(*this);
    for (std::size_t i = 0; i < kChainRecordLines; ++i) {
        record[i] = lines[i].save();
    }
    return record;
}

void TForm1::LoadChainRecord(const ChainRecordText &record) {
    const auto lines = ChainRecordLines(*this);
    for (std::size_t i = 0; i < kChainRecordLines; ++i) {
        lines[i].load(record[i]);
    }
}

// Written atomically: when writing fails the earlier file stays whole, so the chain it records
// and the user's settings survive for the next run.
bool TForm1::SaveDatFile(ChainLines chain) {
    if (!JG) {
        return false;
    }
    std::vector<std::u16string> text;
    for (const DatLine &line : DatLines(*this)) {
        const std::size_t n = text.size();
        if (chain == ChainLines::Constructed || n < kFirstChainLine) {
            text.push_back(line.save());
        } else if (n < datRead_.size()) {
            text.push_back(datRead_[n]); // a chain line the file lacked stays absent
        } else {
            break;
        }
    }
    if (datRead_.size() > kDatLines) {
        text.insert(text.end(), datRead_.begin() + kDatLines, datRead_.end());
    }
    return os::SaveTextFile(DatFile, text, os::SaveEncoding::Utf8WithMark,
                            os::WhenInUse::RetryBriefly);
}
