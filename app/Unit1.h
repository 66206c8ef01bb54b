#pragma once
// TForm1: the dimension tool's only window. Its settings dialog, the settings file zt12.dat, and
// the construction of the next dimension of a vertical chain, with its value set apart.
//
// Implementation files:
//   FormLayout.cpp   the controls' looks, items, notes and tab order
//   FormEvents.cpp   FormShow, Button1Click, Button2Click, FormClose
//   SettingsFile.cpp OpenDatFile, SaveDatFile
//   ChainSteps.cpp   the history of the chain records (ChainHistory.h), Button3Click stepping
//                    the record back, the other-drawing notice
//   Construction.cpp RunGaibuProc, with the chain geometry (ChainGeometry.h), the value text
//                    (ValueText.h) and the value's placement and end marks (Placement.h), in
//                    a plan and its emission (DimensionPlan.h) that the preview shares
//   Preview.cpp      the preview panel: what OK would draw, painted from a dry run

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ChainHistory.h"
#include "exchange/JwwGaibu.h"
#include "os/FileOps.h"
#include "ui/Form.h"

namespace dim {
struct DimensionPlan;
}

// The folder of the running tool, ending in a path separator; it holds JWC_TEMP.TXT and zt12.dat.
extern std::u16string ToolDir;

inline constexpr char16_t kAppTitle[] = u"zt47－寸法値が離れた垂直寸法線を作図＋";

// How a construction ended. The closing stores the settings after a drawn dimension and after the
// zero-length refusal only: the inside refusal and an answer that could not be written leave the
// settings file, and with it the chain, as it was.
enum class GaibuResult { Drawn, InsideRefused, ZeroLengthRefused, AnswerNotWritten };

class TForm1 : public ui::TForm {
public:
    // `toolFolder` gives ToolDir on show: the executable's folder for the real program, any
    // folder for tests and the headless runner.
    explicit TForm1(ui::Backend &backend,
                    std::function<std::u16string()> toolFolder = os::ExecutableFolder);
    ~TForm1() override;

    // ---- Controls: two panels, then everything on them (pixels within the panel) ----
    ui::TPanel Panel1{*this, u"Panel1", {0, 0, 509, 366}, ui::TAlign::Client};  // client panel
    ui::TPanel Panel2{*this, u"Panel2", {0, 366, 509, 41}, ui::TAlign::Bottom}; // bottom panel

    ui::TLabel Label6{*this, u"Label6", &Panel1, {8, 8, 30, 16}, u"始点"};
    ui::TComboBox ComboBox1{*this, u"ComboBox1", &Panel1, {48, 4, 81, 24}, {}, 0};
    ui::TLabel Label7{*this, u"Label7", &Panel1, {8, 32, 30, 16}, u"終点"};
    ui::TComboBox ComboBox2{*this, u"ComboBox2", &Panel1, {48, 28, 81, 24}, {}, 0};
    ui::TLabel Label15{*this, u"Label15", &Panel1, {8, 52, 60, 11}, u"（線矢印）"};
    ui::TLabel Label17{*this, u"Label17", &Panel1, {8, 69, 25, 16}, u"長さ"};
    ui::TEdit Edit7{*this, u"Edit7", &Panel1, {48, 64, 33, 24}, u"3", 8, ui::TImeMode::Off};
    ui::TLabel Label18{*this, u"Label18", &Panel1, {84, 69, 52, 16}, u"図寸mm"};
    ui::TLabel Label16{*this, u"Label16", &Panel1, {8, 92, 30, 16}, u"角度"};
    ui::TEdit Edit8{*this, u"Edit8", &Panel1, {48, 88, 33, 24}, u"15", 8, ui::TImeMode::Off};
    ui::TLabel Label19{*this, u"Label19", &Panel1, {84, 90, 6, 16}, u"°"};
    ui::TLabel Label1{*this, u"Label1", &Panel1, {8, 116, 60, 16}, u"端点倍率"};
    ui::TEdit Edit1{*this, u"Edit1", &Panel1, {72, 112, 57, 24}, u"1", 16, ui::TImeMode::Off};
    ui::TLabel Label20{
        *this, u"Label20", &Panel1, {135, 116, 154, 16}, u"（点マーカ　線矢印を除く）"};
    ui::TLabel Label2{*this, u"Label2", &Panel1, {136, 8, 102, 16}, u"寸法値の文字種"};
    ui::TComboBox ComboBox3{*this, u"ComboBox3", &Panel1, {136, 28, 169, 24}, {}, -1};
    ui::TLabel Label11{*this, u"Label11", &Panel1, {136, 60, 60, 16}, u"接頭文字"};
    ui::TEdit Edit2{*this, u"Edit2", &Panel1, {200, 56, 105, 24}, u"", 32, ui::TImeMode::LeftAlone};
    ui::TLabel Label12{*this, u"Label12", &Panel1, {136, 84, 60, 16}, u"接尾文字"};
    ui::TEdit Edit3{*this, u"Edit3", &Panel1, {200, 80, 105, 24}, u"", 32, ui::TImeMode::LeftAlone};
    ui::TLabel Label13{*this, u"Label13", &Panel1, {8, 140, 87, 16}, u"寸法値の精度"};
    ui::TComboBox ComboBox4{*this, u"ComboBox4", &Panel1, {200, 136, 105, 24}, {}, 3};
    ui::TLabel Label21{*this, u"Label21", &Panel1, {8, 164, 84, 16}, u"寸法値の丸め"};
    ui::TComboBox ComboBox5{*this, u"ComboBox5", &Panel1, {200, 160, 105, 24}, {}, 2};
    ui::TRadioGroup RadioGroup1{
        *this, u"RadioGroup1", &Panel1, {8, 184, 145, 41}, u"小数点以下の０表示", {u"無", u"有"},
        2};
    ui::TRadioGroup RadioGroup2{*this,           u"RadioGroup2", &Panel1, {160, 184, 145, 41},
                                u"寸法値の単位", {u"mm", u"ｍ"}, 2};
    ui::TCheckBox CheckBox1{*this, u"CheckBox1", &Panel1, {8, 232, 145, 17}, u"３桁毎カンマ付加"};
    ui::TCheckBox CheckBox2{*this, u"CheckBox2", &Panel1, {152, 232, 105, 17}, u"単位の付加"};
    ui::TCheckBox CheckBox3{*this, u"CheckBox3", &Panel1, {256, 232, 129, 17}, u"寸法値を全角化"};
    ui::TCheckBox CheckBox4{*this, u"CheckBox4", &Panel1, {384, 232, 105, 17}, u"寸法図形化"};
    ui::TLabel Label3{*this, u"Label3", &Panel1, {8, 256, 150, 16}, u"寸法値と水平線との距離"};
    ui::TEdit Edit4{*this, u"Edit4", &Panel1, {200, 252, 57, 24}, u"0.5", 16, ui::TImeMode::Off};
    ui::TLabel Label4{*this, u"Label4", &Panel1, {264, 256, 52, 16}, u"図寸mm"};
    ui::TLabel Label5{*this, u"Label5", &Panel1, {8, 280, 171, 16}, u"計測点と寸法補助線の距離"};
    ui::TEdit Edit5{*this, u"Edit5", &Panel1, {200, 276, 57, 24}, u"2", 16, ui::TImeMode::Off};
    ui::TLabel Label8{*this, u"Label8", &Panel1, {264, 280, 52, 16}, u"図寸mm"};
    ui::TLabel Label9{*this, u"Label9", &Panel1, {8, 304, 169, 16}, u"寸法補助線のはみ出し距離"};
    ui::TEdit Edit6{*this, u"Edit6", &Panel1, {200, 300, 57, 24}, u"2", 16, ui::TImeMode::Off};
    ui::TLabel Label10{*this, u"Label10", &Panel1, {264, 304, 52, 16}, u"図寸mm"};
    ui::TLabel Label14{*this, u"Label14", &Panel1, {8, 328, 166, 16}, u"逆矢印の寸法はみだし距離"};
    ui::TEdit Edit9{*this, u"Edit9", &Panel1, {200, 324, 57, 24}, u"2", 16, ui::TImeMode::Off};
    ui::TLabel Label22{*this, u"Label22", &Panel1, {264, 328, 52, 16}, u"図寸mm"};
    ui::TMemo Memo1{*this, u"Memo1", &Panel1, {311, 1, 194, 225}, {}};
    ui::TLabel LabelM{*this, u"LabelM", &Panel1, {1, 349, 507, 16}, u""};

    ui::TButton Button1{*this, u"Button1", &Panel2, {4, 4, 85, 35}, u"ＯＫ (&Y)"};
    ui::TButton Button2{*this, u"Button2", &Panel2, {100, 4, 130, 35}, u"キャンセル (&N)"};
    ui::TButton Button3{*this, u"Button3", &Panel2, {241, 4, 130, 35}, u"記録を戻す (&B)"};

    // ---- The preview panel, right of the controls, the window's full height ----
    // Its width: the chain is a vertical one, so the picture is taller than wide; 300 at 96 dpi
    // keeps the window 809 wide, within a 1024 x 768 screen at 100 % (with 199 pixels to spare
    // for a stored position) and a 1366 x 768 screen at 125 % (1011 wide).
    static constexpr int kPreviewWidth = 300;
    static constexpr int kDesignWidth = 509; // the client panel's, and the window's without it
    ui::TPanel Panel3{*this, u"Panel3", {kDesignWidth, 0, kPreviewWidth, 407}, ui::TAlign::None};
    // What OK would draw, the full height of the client panel.
    ui::TPaintBox PaintBox1{*this, u"PaintBox1", &Panel3, {0, 0, kPreviewWidth, 366}};
    ui::TLabel Label23{*this,
                       u"Label23",
                       &Panel3,
                       {8, 378, kPreviewWidth - 16, 16},
                       u"灰色：直前の寸法　色：今回の寸法"};

    // ---- Fields ----
    std::u16string DatFile; // ToolDir + "zt12.dat"
    bool OKflag = false;    // OK passed every check: closing runs the construction
    std::int32_t Fmx = 0, Fmy = 0;
    // The previous dimension: layer group (-1 none read), the scale and axis angle its points
    // were taken at, its two measured points and a point on its dimension line.
    std::int32_t plg = -1;
    double psc = 1.0, pjk = 0.0;
    double p1x = 0, p1y = 0, p2x = 0, p2y = 0, p3x = 0, p3y = 0;
    std::unique_ptr<TJGdata> JG; // owned from show to close

    // ---- Events ----
    void Button1Click();
    void Button2Click();
    // Steps the previous dimension back to the record the newest run of the history drew from
    // (pressed again, one run further), for a chain whose last dimensions were undone in the host.
    void Button3Click();

    // ---- Settings file ----
    // Which lines of the previous dimension a save writes: the chain as the construction left it
    // (the drawing's layer group, scale and axis angle, and the new points), or lines 22 to 30
    // exactly as they were read (a line the file lacked stays absent), so the chain does not move.
    enum class ChainLines { Constructed, AsRead };
    // Lines 0 to 21 hold the window's place and the dialog's settings, lines 22 to 30 the
    // previous dimension; lines after those are other programs' and are kept as read.
    static constexpr std::size_t kFirstChainLine = 22;
    static constexpr std::size_t kDatLines = 31;
    void OpenDatFile();
    // Replaces the file, trying again for a moment while another program holds it; false when
    // it could not be written, and the file is then as it was.
    bool SaveDatFile(ChainLines chain = ChainLines::Constructed);
    // The refusal that zt12.dat as read calls for (it is missing, unreadable, too short to hold
    // the previous dimension's layer group, or holds it but not the rest of the record), or
    // nullptr when it can serve the run.
    const char16_t *SettingsRefusal() const;
    // Lines 22 to 30 as read from the file (empty lines where it had none), and as a save with
    // the constructed chain writes them from the fields now.
    ChainRecordText ChainRecordRead() const;
    ChainRecordText ChainRecordToWrite();
    // Sets plg to p3y from a record's lines, by the rules of reading the file.
    void LoadChainRecord(const ChainRecordText &record);

    // ---- Construction: adds the dimension to JG's buffer and writes the answer file ----
    GaibuResult RunGaibuProc();

    // ---- The preview ----
    // Asks for the preview to be painted anew. Whatever changes what it shows (a control, the
    // previous dimension's fields, JG, whether the host started the tool) calls it; the controls
    // call it on every change the user makes.
    void UpdatePreview();
    // Paints what OK would draw now, as the host would show it: read at this moment from the
    // controls, the previous dimension's fields and JG, through a dry run of the construction into
    // an exchange object of its own (no file is read or written). When OK would draw nothing, it
    // says why in words.
    void PaintPreview(ui::draw::Canvas &canvas) const;

    // The first entry that OK's checks refuse, in their order, with the message OK shows.
    struct EntryFailure {
        const ui::TControl *control;
        const char16_t *message;
    };
    std::optional<EntryFailure> FirstFailedEntry() const;

protected:
    void FormShow() override;
    void FormShown() override;
    void FormClose() override;

private:
    void FillTextTypeList();
    bool CheckEntries(); // shows the first failure and focuses its control
    void CloseConfirmed();
    void CloseNotStartedByHost();
    // What OK would say instead of drawing, for the preview; nullptr when OK would draw `plan`.
    const char16_t *WhyNothingIsDrawn(const dim::DimensionPlan &plan) const;
    void DecideStartedByHost();
    void ReadChainHistory(); // at show: the history, the button and the other-drawing notice
    // 「直前の寸法は別の図面（NAME）で作図されています」 when the previous dimension is the newest
    // history entry's and the host names another drawing now; empty otherwise.
    std::u16string OtherDrawingNotice() const;
    void RecordDrawnRun(const ChainRecordText &drawnFrom);
    void EnableStepBack();

    std::function<std::u16string()> toolFolder_;
    // JWC_TEMP.TXT was a file when the dialog was shown, held both indicated points, and was not
    // a file that an earlier run had already taken: the tool was started by the host, not by
    // hand (an answer left by an earlier run holds no points; a host file left by a run that
    // ended without an answer holds them, but its stamp is remembered in zt47-taken.txt).
    bool startedByHost_ = false;
    // zt12.dat exists but could not be opened or read (another program holds it).
    bool datUnreadable_ = false;
    std::vector<std::u16string> datRead_; // the lines of zt12.dat as read
    ChainHistory history_;                // zt47-history.txt as read at show
    std::size_t stepsBack_ = 0;           // times Button3 stepped the record back
};
