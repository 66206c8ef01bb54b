// The dialog's looks beyond position and caption: items, notes, fonts, colours and tab order.

#include <initializer_list>
#include <utility>
#include <vector>

#include "app/Unit1.h"

namespace {

constexpr ui::TColor kMoneyGreen = ui::ColorFromRGB(192, 220, 192);
// Red is the lowest byte: 187 + 235 * 256 + 244 * 65536 = 16051131.
constexpr ui::TColor kNoteColor = 16051131; // RGB 187, 235, 244

// ReadDimSettings passes the index of the selected item on as k1 or k2, so items must keep their
// places. △ stands at both 1 and 11, and only the index tells the two apart.
const std::vector<std::u16string> kMarkItems = {
    u"線矢印", u"△", u"□", u"Ｏ", u"○", u"■", u"▲", u"●", u"～", u"＞", u"／", u"△",
};

// The index equals the number of decimals: 0 is "1", 3 is "0.001".
const std::vector<std::u16string> kPrecisionItems = {
    u"1",       u"0.1",      u"0.01",      u"0.001",      u"0.0001",
    u"0.00001", u"0.000001", u"0.0000001", u"0.00000001",
};

// The index goes into the value format as kr, so the order matters here too.
const std::vector<std::u16string> kRoundingItems = {u"切り捨て", u"切り上げ", u"四捨五入"};

const std::vector<std::u16string> kNotes = {
    u"◇垂直寸法線の設定は",    u"　水平寸法線の設定とは",   u"　別に呼出・登録しており",
    u"　水平寸法線の設定を",   u"　共有利用していません",   u"　",
    u"◇寸法値が離れた",        u"　垂直寸法線を作図します", u"　寸法値への引出線が",
    u"　作図されます",         u"◇寸法値の前後には",        u"　寸法値と水平線との距離",
    u"　と同じ長さの余白を",   u"　取るものとします",       u"　",
    u"◆設定データは zt12と",   u"　共用利用します。",       u"◆追加する寸法線は",
    u"　外側のみです。",       u"　内側には出来ません。",   u"　",
    u"◆ブロック図形内のもの",  u"　は処理出来ませんので",   u"　御注意下さい。",
    u"　ブロック編集内で行う", u"　場合には、本ソフトを",   u"　Jw_cadのインストール・",
    u"　フォルダに配置して",   u"　実行を行う必要がある",   u"　場合があります。",
};

// The items go in before the selection, since the index refers to them.
void SetItems(ui::TComboBox &box, const std::vector<std::u16string> &items, int selected) {
    box.Items = items;
    box.SetItemIndex(selected);
}

// The controls of one panel, in the order Tab visits them.
void SetTabOrder(std::initializer_list<ui::TControl *> controls) {
    // Numbering starts at 0 on each call, so each panel counts for itself: the 20 settings get 0
    // to 19, the three buttons 0 to 2.
    int order = 0;
    for (ui::TControl *control : controls) {
        control->TabOrder = order++;
        control->TabStop = true;
    }
}

// Decides which controls refresh the preview. A setting held by a new kind of control must be
// added here, or changing it leaves the preview as it was.
bool HoldsASetting(const ui::TControl &control) {
    switch (control.Kind) {
    case ui::TControlKind::ComboBox:
    case ui::TControlKind::Edit:
    case ui::TControlKind::CheckBox:
    case ui::TControlKind::RadioGroup:
        return true;
    default:
        return false;
    }
}

} // namespace

// The tool folder function is only kept here and first called in FormShow. The handlers set below
// capture `this`, so the form must stay at one address while they can run.
TForm1::TForm1(ui::Backend &backend, std::function<std::u16string()> toolFolder)
    : ui::TForm(backend, u"Form1"), toolFolder_(std::move(toolFolder)) {
    Caption = kAppTitle;
    ClientWidth = kDesignWidth + kPreviewWidth;
    ClientHeight = 407;
    Color = kMoneyGreen;
    Font = {u"Tahoma", 13};
    MaximizeButton = false;

    Panel1.Color = kMoneyGreen;
    Panel2.Color = kMoneyGreen;
    Panel3.Color = kMoneyGreen;
    Panel1.TabOrder = 0;
    Panel2.TabOrder = 1;

    // ComboBox3 is left out because its items depend on the text types in JG, which FormShow
    // creates before it calls FillTextTypeList. The starting choices are three decimals and 四捨五入.
    SetItems(ComboBox1, kMarkItems, 0);
    SetItems(ComboBox2, kMarkItems, 0);
    SetItems(ComboBox4, kPrecisionItems, 3);
    SetItems(ComboBox5, kRoundingItems, 2);
    RadioGroup1.SetItemIndex(0);
    RadioGroup2.SetItemIndex(0);

    Label15.Font = ui::TFont{u"ＭＳ ゴシック", 11};

    Memo1.Lines = kNotes;
    Memo1.ReadOnly = true;
    Memo1.TabStop = false;
    Memo1.ScrollBars = ui::TScrollBars::Vertical;
    Memo1.WordWrap = false;
    Memo1.WantReturns = false;
    Memo1.Color = kNoteColor;

    LabelM.Align = ui::TAlign::Bottom;
    LabelM.Alignment = ui::TAlignment::Center;
    Label23.Alignment = ui::TAlignment::Center;

    Button1.Default = true;
    Button2.Cancel = true;
    Button1.OnClick = [this] { Button1Click(); };
    Button2.OnClick = [this] { Button2Click(); };
    Button3.OnClick = [this] { Button3Click(); };
    Button3.Enabled = false; // until the history shows a record to step back to

    // This list alone sets the order; the numbers in the names do not follow it, as with Edit7
    // after ComboBox4.
    SetTabOrder({&ComboBox1, &ComboBox2, &ComboBox3, &Edit1,       &Edit2,
                 &Edit3,     &Edit4,     &ComboBox4, &Edit7,       &Edit8,
                 &CheckBox1, &CheckBox2, &ComboBox5, &RadioGroup1, &RadioGroup2,
                 &CheckBox3, &CheckBox4, &Edit5,     &Edit6,       &Edit9});
    SetTabOrder({&Button1, &Button2, &Button3});

    // The preview follows every change the user makes to a setting.
    PaintBox1.OnPaint = [this](ui::draw::Canvas &canvas) { PaintPreview(canvas); };
    // Attached after the starting selections, so that setting those cannot call UpdatePreview
    // while JG does not exist yet.
    for (ui::TControl *control : Controls) {
        if (HoldsASetting(*control)) {
            control->OnChange = [this] { UpdatePreview(); };
        }
    }
}

TForm1::~TForm1() = default;
