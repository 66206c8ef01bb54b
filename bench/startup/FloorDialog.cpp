// floor-dialog.exe: the least a program showing zt47's dialog can cost. It makes the same windows
// as zt47.exe does for the sample drawing and settings (examples/): the same window classes,
// styles, places, texts, list items and selections, checks, colours and fonts, the input method
// switched off where zt47 switches it off, and the focus on the first list. It makes them straight
// from the tables below, with every value given at creation: it reads no file, measures no text
// and checks nothing. Its preview panel is a blank window of the panel's size (zt47.exe paints its
// picture there once the dialog shows). Closes on WM_CLOSE.

#include <cstddef>
#include <iterator>

#include <windows.h>

#include <imm.h> // after windows.h, which it needs

namespace {

// Each colour serves twice: wWinMain makes a brush from it, and Colours sets it as the text
// background, so the area behind the letters matches the rest of the control.
constexpr COLORREF kMoneyGreen = RGB(192, 220, 192);
constexpr COLORREF kNoteColor = RGB(187, 235, 244);

// The faces zt47.exe resolves its two fonts to where the benchmark runs: Wine on Linux with the
// IPA fonts. Elsewhere the system's font mapper stands in.
constexpr wchar_t kDialogFace[] = L"IPAPGothic";
// MakeFont negates this, so 13 is the height of the characters without the internal leading, not
// of the whole line.
constexpr int kDialogHeight = 13;
constexpr wchar_t kFixedFace[] = L"IPAGothic";
constexpr int kFixedHeight = 11;

// WS_GROUP on every control makes each one a group of its own, so the arrow keys do not wander
// from one control to the next. AddRadioGroup leaves this constant out for its buttons, because
// the two of them must share a group.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_GROUP;

// The kind picks the branch in AddControl and with it the meaning of Control::value.
enum class Kind { Label, CenteredLabel, Combo, Edit, CheckBox, RadioGroup, Memo, Button };

// One row per control. The first row, for example, becomes a drop-down list at (48, 4) in the
// client panel, 81 by 24, with the first of kMarks selected, reachable by Tab and with the input
// method off.
struct Control {
    Kind kind;
    int panel; // 0 the client panel, 1 the bottom panel, 2 the preview panel
    // Pixels relative to the panel's client area, not the form's: the label at left 8 in panel 2
    // stands at 509 + 8 = 517 in the form.
    int left, top, width, height;
    const wchar_t *text; // the caption, or an edit's text
    int value; // list or radio selection, check, an edit's length limit; -1 none; a button: 1
               // the default, 0 another, -1 disabled
    bool tabStop;
    // True for the lists and the number fields; the two 32-character edits keep the input method,
    // since their text may be Japanese.
    bool imeOff;
    // The ending null is required for a list, because AddItems has no count to stop at. A radio
    // group reads exactly the first two entries.
    const wchar_t *const *items; // list or radio items, ended by null
};

const wchar_t *const kMarks[] = {L"線矢印", L"△",  L"□",  L"Ｏ", L"○", L"■",   L"▲",
                                 L"●",      L"～", L"＞", L"／", L"△", nullptr};
const wchar_t *const kTextTypes[] = {
    L"現在の文字種(No3)", L"No1: W2 H2 D0",   L"No2: W2.5 H2.5 D0",  L"No3: W3.5 H3.5 D0",
    L"No4: W4 H4 D0",     L"No5: W5 H5 D0.5", L"No6: W6 H6 D0.5",    L"No7: W7 H7 D0.5",
    L"No8: W8 H8 D0.5",   L"No9: W9 H9 D0.5", L"No10: W10 H10 D0.5", nullptr};
const wchar_t *const kPrecisions[] = {L"1",          L"0.1",     L"0.01",     L"0.001",
                                      L"0.0001",     L"0.00001", L"0.000001", L"0.0000001",
                                      L"0.00000001", nullptr};
const wchar_t *const kRoundings[] = {L"切り捨て", L"切り上げ", L"四捨五入", nullptr};
const wchar_t *const kZeros[] = {L"無", L"有", nullptr};
const wchar_t *const kUnits[] = {L"mm", L"ｍ", nullptr};

// A multiline edit breaks lines at \r\n only, and the full-width space that opens a line is its
// indent.
constexpr wchar_t kNotes[] =
    L"◇垂直寸法線の設定は\r\n　水平寸法線の設定とは\r\n　別に呼出・登録しており\r\n"
    L"　水平寸法線の設定を\r\n　共有利用していません\r\n　\r\n◇寸法値が離れた\r\n"
    L"　垂直寸法線を作図します\r\n　寸法値への引出線が\r\n　作図されます\r\n"
    L"◇寸法値の前後には\r\n　寸法値と水平線との距離\r\n　と同じ長さの余白を\r\n"
    L"　取るものとします\r\n　\r\n◆設定データは zt12と\r\n　共用利用します。\r\n"
    L"◆追加する寸法線は\r\n　外側のみです。\r\n　内側には出来ません。\r\n　\r\n"
    L"◆ブロック図形内のもの\r\n　は処理出来ませんので\r\n　御注意下さい。\r\n"
    L"　ブロック編集内で行う\r\n　場合には、本ソフトを\r\n　Jw_cadのインストール・\r\n"
    L"　フォルダに配置して\r\n　実行を行う必要がある\r\n　場合があります。";

// In the order zt47.exe makes them: the tab stops in tab order, then the rest as declared.
const Control kControls[] = {
    {Kind::Combo, 0, 48, 4, 81, 24, L"", 0, true, true, kMarks},
    {Kind::Combo, 0, 48, 28, 81, 24, L"", 0, true, true, kMarks},
    {Kind::Combo, 0, 136, 28, 169, 24, L"", 0, true, true, kTextTypes},
    {Kind::Edit, 0, 72, 112, 57, 24, L"1", 16, true, true, nullptr},
    {Kind::Edit, 0, 200, 56, 105, 24, L"", 32, true, false, nullptr},
    {Kind::Edit, 0, 200, 80, 105, 24, L"", 32, true, false, nullptr},
    {Kind::Edit, 0, 200, 252, 57, 24, L"0.5", 16, true, true, nullptr},
    {Kind::Combo, 0, 200, 136, 105, 24, L"", 0, true, true, kPrecisions},
    {Kind::Edit, 0, 48, 64, 33, 24, L"3", 8, true, true, nullptr},
    {Kind::Edit, 0, 48, 88, 33, 24, L"15", 8, true, true, nullptr},
    {Kind::CheckBox, 0, 8, 232, 145, 17, L"３桁毎カンマ付加", 1, true, false, nullptr},
    {Kind::CheckBox, 0, 152, 232, 105, 17, L"単位の付加", 0, true, false, nullptr},
    {Kind::Combo, 0, 200, 160, 105, 24, L"", 2, true, true, kRoundings},
    {Kind::RadioGroup, 0, 8, 184, 145, 41, L"小数点以下の０表示", 0, true, false, kZeros},
    {Kind::RadioGroup, 0, 160, 184, 145, 41, L"寸法値の単位", 0, true, false, kUnits},
    {Kind::CheckBox, 0, 256, 232, 129, 17, L"寸法値を全角化", 0, true, false, nullptr},
    {Kind::CheckBox, 0, 384, 232, 105, 17, L"寸法図形化", 0, true, false, nullptr},
    {Kind::Edit, 0, 200, 276, 57, 24, L"2", 16, true, true, nullptr},
    {Kind::Edit, 0, 200, 300, 57, 24, L"2", 16, true, true, nullptr},
    {Kind::Edit, 0, 200, 324, 57, 24, L"2", 16, true, true, nullptr},
    {Kind::Label, 0, 8, 8, 30, 16, L"始点", -1, false, false, nullptr},
    {Kind::Label, 0, 8, 32, 30, 16, L"終点", -1, false, false, nullptr},
    {Kind::Label, 0, 8, 52, 60, 11, L"（線矢印）", -1, false, false, nullptr},
    {Kind::Label, 0, 8, 69, 25, 16, L"長さ", -1, false, false, nullptr},
    {Kind::Label, 0, 84, 69, 52, 16, L"図寸mm", -1, false, false, nullptr},
    {Kind::Label, 0, 8, 92, 30, 16, L"角度", -1, false, false, nullptr},
    {Kind::Label, 0, 84, 90, 6, 16, L"°", -1, false, false, nullptr},
    {Kind::Label, 0, 8, 116, 60, 16, L"端点倍率", -1, false, false, nullptr},
    {Kind::Label, 0, 135, 116, 154, 16, L"（点マーカ　線矢印を除く）", -1, false, false, nullptr},
    {Kind::Label, 0, 136, 8, 102, 16, L"寸法値の文字種", -1, false, false, nullptr},
    {Kind::Label, 0, 136, 60, 60, 16, L"接頭文字", -1, false, false, nullptr},
    {Kind::Label, 0, 136, 84, 60, 16, L"接尾文字", -1, false, false, nullptr},
    {Kind::Label, 0, 8, 140, 87, 16, L"寸法値の精度", -1, false, false, nullptr},
    {Kind::Label, 0, 8, 164, 84, 16, L"寸法値の丸め", -1, false, false, nullptr},
    {Kind::Label, 0, 8, 256, 150, 16, L"寸法値と水平線との距離", -1, false, false, nullptr},
    {Kind::Label, 0, 264, 256, 52, 16, L"図寸mm", -1, false, false, nullptr},
    {Kind::Label, 0, 8, 280, 171, 16, L"計測点と寸法補助線の距離", -1, false, false, nullptr},
    {Kind::Label, 0, 264, 280, 52, 16, L"図寸mm", -1, false, false, nullptr},
    {Kind::Label, 0, 8, 304, 169, 16, L"寸法補助線のはみ出し距離", -1, false, false, nullptr},
    {Kind::Label, 0, 264, 304, 52, 16, L"図寸mm", -1, false, false, nullptr},
    {Kind::Label, 0, 8, 328, 166, 16, L"逆矢印の寸法はみだし距離", -1, false, false, nullptr},
    {Kind::Label, 0, 264, 328, 52, 16, L"図寸mm", -1, false, false, nullptr},
    {Kind::Memo, 0, 311, 1, 194, 225, kNotes, -1, false, false, nullptr},
    {Kind::CenteredLabel, 0, 1, 349, 507, 16, L"", -1, false, false, nullptr},
    {Kind::Button, 1, 4, 4, 85, 35, L"ＯＫ (&Y)", 1, true, false, nullptr},
    {Kind::Button, 1, 100, 4, 130, 35, L"キャンセル (&N)", 0, true, false, nullptr},
    // Shown disabled, as the tool shows it until its history is read.
    {Kind::Button, 1, 241, 4, 130, 35, L"記録を戻す (&B)", -1, true, false, nullptr},
    {Kind::CenteredLabel, 2, 8, 378, 284, 16, L"灰色：直前の寸法　色：今回の寸法", -1, false, false,
     nullptr},
};

// With kPreviewWidth this gives the client width, 509 + 300 = 809, and it is also the left edge of
// the preview panel.
constexpr int kDesignWidth = 509;
constexpr int kPreviewWidth = 300;

// The fixed-pitch font labels "（線矢印）" (the third label).
constexpr std::size_t kFixedFontLabel = 22;

constexpr wchar_t kFormClass[] = L"FloorForm";
constexpr wchar_t kContainerClass[] = L"FloorContainer";
constexpr wchar_t kPaintBoxClass[] = L"FloorPaintBox";

// Made before the first window and kept while the windows live, since Colours hands these handles
// to the system without passing on ownership.
HBRUSH moneyGreen;
HBRUSH note;
// Null until AddControl reaches the memo row; up to then Colours treats every child as an ordinary
// one.
HWND memo;

// Answers a control's request for colours. The returned brush fills the control's background,
// while the background colour set on the device context fills the cells behind the text, so both
// must come from the same choice.
LRESULT Colours(HWND child, HDC dc) {
    const bool isNote = child == memo;
    SetBkColor(dc, isNote ? kNoteColor : kMoneyGreen);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return reinterpret_cast<LRESULT>(isNote ? note : moneyGreen);
}

// Paints the whole client area for the form and the containers, whose window class has no
// background brush of its own. The result 1 tells the system that nothing is left to erase.
LRESULT EraseBackground(HWND window, HDC dc) {
    RECT area{};
    GetClientRect(window, &area);
    FillRect(dc, &area, moneyGreen);
    return 1;
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return EraseBackground(window, reinterpret_cast<HDC>(wParam));
    // Check boxes, radio buttons and the read-only memo ask with the static message too, so the
    // memo gets its own colour here. Editable fields ask with WM_CTLCOLOREDIT, which falls to the
    // default and keeps the system's colours.
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return Colours(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam));
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// Panels (with a raised bevel) and radio groups (without): their children's notifications go to
// the form.
LRESULT CALLBACK ContainerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A control talks to its direct parent only, so without this forwarding the colour requests
    // would end in the default procedure and the labels would not be green. GA_ROOT reaches the
    // form in one step, also from a radio group nested in a panel.
    switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        return SendMessageW(GetAncestor(window, GA_ROOT), message, wParam, lParam);
    case WM_ERASEBKGND:
        return EraseBackground(window, reinterpret_cast<HDC>(wParam));
    case WM_PAINT: {
        // BeginPaint and EndPaint run for radio groups as well, although nothing is drawn there:
        // they validate the area, without which WM_PAINT would keep coming.
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(window, &paint);
        // Non-zero only for the windows MakePanel made; a radio group's container keeps the
        // initial 0 and gets no bevel.
        if (GetWindowLongPtrW(window, GWLP_USERDATA)) {
            RECT area{};
            GetClientRect(window, &area);
            DrawEdge(dc, &area, BDR_RAISEDOUTER, BF_RECT);
        }
        EndPaint(window, &paint);
        return 0;
    }
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// The preview panel's picture, blank.
LRESULT CALLBACK PaintBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        // Claims the erasing without painting, because WM_PAINT fills the whole invalid rectangle
        // anyway; erasing first would only paint it twice.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(window, &paint);
        FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        EndPaint(window, &paint);
        return 0;
    }
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// The background brush stays null, so each window procedure has to handle WM_ERASEBKGND itself.
void Register(const wchar_t *name, WNDPROC procedure, HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    windowClass.hIconSm = LoadIconW(nullptr, IDI_APPLICATION);
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

HFONT MakeFont(const wchar_t *face, int height) {
    LOGFONTW spec{};
    // A negative height asks the font mapper for character height; a positive one would mean the
    // line cell and give smaller letters.
    spec.lfHeight = -height;
    spec.lfWeight = FW_NORMAL;
    spec.lfCharSet = DEFAULT_CHARSET;
    // Copies at most LF_FACESIZE - 1 characters and always ends the name with a null.
    lstrcpynW(spec.lfFaceName, face, LF_FACESIZE);
    return CreateFontIndirectW(&spec);
}

// Creates one child control and gives it its font. `at` holds edges, not a size, so width and
// height are taken as differences.
HWND Make(const wchar_t *className, DWORD style, DWORD exStyle, const wchar_t *text, HWND parent,
          int id, RECT at, HFONT font) {
    HWND window = CreateWindowExW(exStyle, className, text, style, at.left, at.top,
                                  at.right - at.left, at.bottom - at.top, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                  GetModuleHandleW(nullptr), nullptr);
    // Without this a standard control draws in the system font. FALSE skips the redraw, as the
    // form is not shown yet.
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return window;
}

// Measures the line height of the font really chosen by the mapper, which may differ from the
// requested 13.
int FontHeight(HFONT font) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // The old font goes back before the release, since the screen's device context is borrowed and
    // `font` must not stay selected in it.
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return metrics.tmHeight;
}

// Fills a radio group's container with a frame that bears the caption and two buttons. The buttons
// are children of the container, not of the panel, so checking one clears only its neighbour.
void AddRadioGroup(const Control &c, HWND group, HFONT font, int captionHeight) {
    Make(L"BUTTON", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, c.text, group, 0xFFFF,
         {0, 0, c.width, c.height}, font);
    // Two choices side by side under the caption.
    const int top = captionHeight + 1;
    const int bottom = c.height - 4;
    // For the 145 wide groups this is (145 - 10) / 2 = 67, which puts the buttons at 8 to 75 and
    // 75 to 142, inside the frame.
    const int width = (c.width - 10) / 2;
    for (int item = 0; item < 2; ++item) {
        const int left = 8 + item * width;
        DWORD style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;
        // WS_GROUP on the first button alone keeps both in one group for the arrow keys, and the
        // tab stop on the selected one makes Tab enter the group there.
        style |= (item == 0 ? WS_GROUP : 0) | (item == c.value ? WS_TABSTOP : 0);
        HWND radio = Make(L"BUTTON", style, 0, c.items[item], group, 100 + item,
                          {left, top, left + width, bottom}, font);
        if (item == c.value)
            SendMessageW(radio, BM_SETCHECK, BST_CHECKED, 0);
    }
}

void AddItems(HWND combo, const Control &c) {
    for (const wchar_t *const *item = c.items; *item; ++item)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(*item));
    // Comes after the items, because a selection can only be set on an entry that exists.
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(c.value), 0);
}

// The closed list's height follows the font; its item height is set so that it keeps the designed
// height.
void SetListHeight(HWND combo, int designed) {
    RECT shown{};
    GetWindowRect(combo, &shown);
    // The index -1 means the closed field rather than an entry of the dropped list.
    const LRESULT item = SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    // If the closed list came out 22 high with a field height of 16 and 24 is designed, the
    // difference is 2 and the field is set to 18.
    const int difference = designed - (shown.bottom - shown.top);
    if (difference != 0)
        SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), item + difference);
}

// Turns row `index` of kControls into a window on its panel. The caption height is measured once
// by the caller and only radio groups use it.
HWND AddControl(std::size_t index, HWND panel, HFONT font, HFONT fixedFont, int captionHeight) {
    const Control &c = kControls[index];
    // The identifier follows the row, so the first list is 1000; wWinMain relies on that to set
    // the focus.
    const int id = 1000 + static_cast<int>(index);
    RECT at{c.left, c.top, c.left + c.width, c.top + c.height};
    const DWORD tab = c.tabStop ? WS_TABSTOP : 0;
    HWND window = nullptr;
    switch (c.kind) {
    case Kind::Label:
        window = Make(L"STATIC", kChild | SS_LEFTNOWORDWRAP, 0, c.text, panel, id, at,
                      index == kFixedFontLabel ? fixedFont : font);
        break;
    case Kind::CenteredLabel:
        window = Make(L"STATIC", kChild | SS_CENTER, 0, c.text, panel, id, at, font);
        break;
    case Kind::Combo:
        // The height given to a drop-down list at creation includes its opened part: 24 + 8 * 24 =
        // 216. SetListHeight afterwards corrects the closed part alone.
        at.bottom += 8 * c.height; // room for the dropped-down list
        window = Make(L"COMBOBOX", kChild | tab | WS_VSCROLL | CBS_DROPDOWNLIST, 0, c.text, panel,
                      id, at, font);
        SetListHeight(window, c.height);
        AddItems(window, c);
        break;
    case Kind::Edit:
        window = Make(L"EDIT", kChild | tab | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, c.text, panel, id,
                      at, font);
        SendMessageW(window, EM_LIMITTEXT, static_cast<WPARAM>(c.value), 0);
        break;
    case Kind::CheckBox:
        window = Make(L"BUTTON", kChild | tab | BS_AUTOCHECKBOX, 0, c.text, panel, id, at, font);
        SendMessageW(window, BM_SETCHECK, c.value ? BST_CHECKED : BST_UNCHECKED, 0);
        break;
    case Kind::RadioGroup:
        // WS_EX_CONTROLPARENT lets keyboard navigation step into the container. The row's tab stop
        // is not applied here, as the selected button inside carries it.
        window = Make(kContainerClass, kChild, WS_EX_CONTROLPARENT, L"", panel, id, at, font);
        AddRadioGroup(c, window, font, captionHeight);
        break;
    case Kind::Memo:
        // The handle is kept so that Colours can tell the memo from the other controls; it is set
        // well before the first painting, which waits for ShowWindow.
        memo = window =
            Make(L"EDIT",
                 kChild | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | WS_VSCROLL | ES_AUTOHSCROLL,
                 WS_EX_CLIENTEDGE, c.text, panel, id, at, font);
        break;
    case Kind::Button:
        window = Make(L"BUTTON",
                      kChild | tab | (c.value == 1 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) |
                          (c.value < 0 ? WS_DISABLED : 0),
                      0, c.text, panel, id, at, font);
        break;
    }
    // A null context detaches the input method from this window, so keys arrive as plain
    // characters.
    if (c.imeOff)
        ImmAssociateContext(window, nullptr);
    return window;
}

// Panels need WS_EX_CONTROLPARENT for Tab to reach their controls from the form, and
// WS_CLIPCHILDREN so that erasing the panel does not paint over them.
HWND MakePanel(HWND form, RECT at, int id) {
    HWND panel = CreateWindowExW(
        WS_EX_CONTROLPARENT, kContainerClass, L"", kChild | WS_CLIPCHILDREN, at.left, at.top,
        at.right - at.left, at.bottom - at.top, form,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(panel, GWLP_USERDATA, 1); // painted with a raised bevel
    return panel;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    // The brushes come first, since the window procedures use them as soon as windows exist and
    // paint.
    moneyGreen = CreateSolidBrush(kMoneyGreen);
    note = CreateSolidBrush(kNoteColor);
    Register(kFormClass, FormProc, instance);
    Register(kContainerClass, ContainerProc, instance);
    Register(kPaintBoxClass, PaintBoxProc, instance);

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX;
    const DWORD exStyle = WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;
    // Starts as the wanted client area, 809 by 407; the adjustment moves the edges outwards, left
    // and top below zero, so the window's size must be taken as differences.
    RECT outer{0, 0, kDesignWidth + kPreviewWidth, 407};
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    HWND form = CreateWindowExW(exStyle, kFormClass, L"zt47－寸法値が離れた垂直寸法線を作図＋",
                                style, 100, 80, outer.right - outer.left, outer.bottom - outer.top,
                                nullptr, nullptr, instance, nullptr);
    HFONT font = MakeFont(kDialogFace, kDialogHeight);
    HFONT fixedFont = MakeFont(kFixedFace, kFixedHeight);
    // Needs the finished font and must precede the controls, because the radio buttons are placed
    // below a caption of this height.
    const int captionHeight = FontHeight(font);
    // The order matches Control::panel, which indexes this array. The first two share the left 509
    // pixels, split at 366, and the third takes the full height on the right.
    HWND panels[3] = {
        MakePanel(form, {0, 0, kDesignWidth, 366}, 1),
        MakePanel(form, {0, 366, kDesignWidth, 407}, 2),
        MakePanel(form, {kDesignWidth, 0, kDesignWidth + kPreviewWidth, 407}, 3),
    };
    // Covers the upper 366 pixels of the preview panel and leaves the strip below for the label at
    // 378 - the last row of the table. Its identifier is the first one after the rows'.
    CreateWindowExW(0, kPaintBoxClass, L"", kChild, 0, 0, kPreviewWidth, 366, panels[2],
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(1000 + std::size(kControls))),
                    instance, nullptr);
    // Creation order is also the tab order within a panel, so reordering the table changes how Tab
    // moves.
    for (std::size_t i = 0; i < std::size(kControls); ++i)
        AddControl(i, panels[kControls[i].panel], font, fixedFont, captionHeight);

    ShowWindow(form, showCommand);
    UpdateWindow(form);
    // GetDlgItem searches direct children only, hence the panel and not the form. It follows
    // ShowWindow because activating the form puts the focus on the form itself.
    SetFocus(GetDlgItem(panels[0], 1000));
    MSG message{};
    // Ends on WM_QUIT, which gives 0, and on an error, which gives -1.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Handles Tab, arrow keys and the like for the whole form. A message it takes has already
        // been dispatched, so sending it on again would process it twice.
        if (!IsDialogMessageW(form, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // Controls do not own the font set with WM_SETFONT, so the fonts may go only now, after the
    // form's destruction has ended the loop.
    DeleteObject(font);
    DeleteObject(fixedFont);
    return 0;
}
