/*
 * Compares the windows of the running tool with an expected form model and puts each comparison
 * into the tally. A Checker serves one run: it goes through the form, then the controls in the
 * model's order, then tab order, colours and title bar icon, and a mismatch does not end the run.
 * Sizes, styles and texts are asked of the windows, while colours and the icon are read from the
 * screen, so the form has to be visible and uncovered there. Designed lengths are scaled to one
 * dpi, held by the Checker, before they are compared.
 */
#include "tools/uidriver/LayoutCheck.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/win32/Resources.h"
#include "os/TextFile.h"
#include "ui/Dpi.h"
#include "ui/win32/ControlIds.h"
#include "ui/win32/DisplayDpi.h"
#include "ui/win32/Fonts.h"

namespace uidriver {

namespace {

std::u16string Text(int number) {
    return os::Utf8ToUtf16(std::to_string(number));
}

std::u16string Quoted(const std::u16string &text) {
    return u"\"" + text + u"\"";
}

std::u16string Join(const std::vector<std::u16string> &parts, std::u16string_view separator) {
    std::u16string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) {
            text += separator;
        }
        text += parts[i];
    }
    return text;
}

// GetWindowRect answers in screen coordinates. Mapping the rectangle as two points moves both
// corners into the parent's client area, the coordinates in which CheckPlace compares a control's
// Bounds.
RECT PlaceInParent(HWND window) {
    RECT at{};
    GetWindowRect(window, &at);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT *>(&at), 2);
    return at;
}

std::u16string ListItem(HWND list, int index) {
    // The length is asked first because CB_GETLBTEXT takes no buffer size and writes the whole
    // item with its closing null, hence the one extra character. An index without an item answers
    // CB_ERR, which is negative.
    const LRESULT length = RemoteSend(list, CB_GETLBTEXTLEN, index, 0);
    if (length < 0) {
        return u"(unreadable)";
    }
    std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1, L'\0');
    RemoteSend(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    return reinterpret_cast<const char16_t *>(text.data());
}

std::vector<std::u16string> ListItems(HWND list) {
    std::vector<std::u16string> items;
    const LRESULT count = RemoteSend(list, CB_GETCOUNT, 0, 0);
    // A failed count is CB_ERR (-1), so the loop does not run and the list comes back empty.
    for (int index = 0; index < count; ++index) {
        items.push_back(ListItem(list, index));
    }
    return items;
}

// The first checked button gives the answer; -1 means that none is checked, or that there are no
// buttons, and is compared as such with the group's ItemIndex.
int CheckedButton(const std::vector<HWND> &buttons) {
    for (std::size_t item = 0; item < buttons.size(); ++item) {
        if (RemoteSend(buttons[item], BM_GETCHECK, 0, 0) == BST_CHECKED) {
            return static_cast<int>(item);
        }
    }
    return -1;
}

// 32 bits a pixel, top row first.
BITMAPINFO TopDownFormat(int width, int height) {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    // A negative height asks for the top row first. With 32 bits a pixel the rows need no padding,
    // so pixel (x, y) is at y * width + x, which IconPixels and ScreenPixels rely on when they
    // size their vectors.
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    return format;
}

// The colours of an icon of this process drawn at `size` pixels, top row first, as 32-bit
// blue-green-red-alpha values; empty when it cannot be read.
std::vector<std::uint32_t> IconPixels(HICON icon, int size) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) {
        return {};
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
    BITMAPINFO format = TopDownFormat(size, size);
    HDC dc = GetDC(nullptr);
    // A black-and-white icon has no colour bitmap; it counts as 0 rows and so gives the empty
    // result.
    const int rows = info.hbmColor ? GetDIBits(dc, info.hbmColor, 0, size, pixels.data(), &format,
                                               DIB_RGB_COLORS)
                                   : 0;
    ReleaseDC(nullptr, dc);
    // GetIconInfo made both bitmaps as copies for the caller, so they are deleted here, while the
    // icon itself stays the caller's.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return rows == size ? pixels : std::vector<std::uint32_t>();
}

// True only when all of `bits` are set, which matters for a style of several bits:
// CBS_DROPDOWNLIST is 3, so a list with CBS_DROPDOWN (2) gives 2 & 3 = 2 and does not pass.
bool HasStyle(HWND window, LONG_PTR bits) {
    return (GetWindowLongPtrW(window, GWL_STYLE) & bits) == bits;
}

// Lengths scaled from the 96-dpi design may round a pixel either way of the system's layout.
constexpr int kScaledTolerance = 1;

// The size that `text` takes in `font` on one line; `prefix`: an "&" marks the access key and
// takes no room.
SIZE TextExtent(HFONT font, const std::u16string &text, bool prefix) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    RECT needed{0, 0, 0, 0};
    // DT_CALCRECT draws nothing and only enlarges the rectangle. As that starts at 0,0, its right
    // and bottom are the width and height of the text.
    DrawTextW(dc, reinterpret_cast<const wchar_t *>(text.c_str()), static_cast<int>(text.size()),
              &needed, DT_CALCRECT | DT_SINGLELINE | (prefix ? 0 : DT_NOPREFIX));
    // The font belongs to the caller's cache and must not stay selected in a context that is being
    // deleted.
    SelectObject(dc, previous);
    DeleteDC(dc);
    return {needed.right, needed.bottom};
}

// One run's comparisons. It keeps references to the tool, the model and the tally, so these must
// outlive it.
class Checker {
public:
    // A positive movedToDpi says that the form was told of a move to that dpi: lengths are scaled
    // to it and the size the form answered is checked too. With 0 or less the dpi is that of the
    // form's own window.
    Checker(const RemoteTool &tool, const ui::TForm &expected, CheckTally &tally, int movedToDpi,
            std::optional<ui::TColor> paintedColour)
        : tool_(tool), expected_(expected), map_(tool, expected), tally_(tally),
          dpi_(movedToDpi > 0 ? movedToDpi : ui::win32::WindowDpi(tool.Form())),
          moved_(movedToDpi > 0), paintedColour_(paintedColour) {}

    void Run() {
        CheckForm();
        for (const ui::TControl *control : expected_.Controls) {
            CheckControl(*control);
            if (control->Kind == ui::TControlKind::PaintBox) {
                CheckPaintBox(*control);
            }
        }
        CheckTabOrder();
        CheckColors();
        CheckTitleBarIcon();
    }

private:
    void Same(const std::u16string &what, const std::u16string &expected,
              const std::u16string &actual) {
        tally_.Same(what, expected, actual);
    }
    void Same(const std::u16string &what, int expected, int actual) {
        tally_.Same(what, expected, actual);
    }
    // Two bare literals given as the values would end up here, since a pointer turns into a bool
    // more readily than into a string; texts are therefore passed as std::u16string.
    void Same(const std::u16string &what, bool expected, bool actual) {
        tally_.Same(what, expected, actual);
    }

    int Scaled(int designed) const { return ui::ScaleToDpi(designed, dpi_); }
    // For lengths from the design only. At 144 dpi a designed 100 becomes 150, and the tolerance
    // of 1 admits 149 to 151.
    void Near(const std::u16string &what, int designed, int actual) {
        tally_.Near(what, Scaled(designed), actual, kScaledTolerance);
    }

    void CheckForm() {
        HWND form = tool_.Form();
        // A client rectangle starts at 0,0, so its right and bottom are the client width and
        // height.
        RECT client{};
        GetClientRect(form, &client);
        Near(u"form client width", expected_.ClientWidth, static_cast<int>(client.right));
        Near(u"form client height", expected_.ClientHeight, static_cast<int>(client.bottom));
        RECT at{};
        GetWindowRect(form, &at);
        // The stored position is converted with the system's dpi and not with dpi_, also after a
        // move, and is compared without tolerance.
        const ui::TPoint shown =
            ui::StoredToScreen({expected_.Left, expected_.Top}, ui::win32::SystemDpi());
        Same(u"form left", shown.X, static_cast<int>(at.left));
        Same(u"form top", shown.Y, static_cast<int>(at.top));
        Same(u"form within its monitor's work area", true, WithinWorkArea(form, at));
        if (moved_) {
            CheckScaledSizeAnswer();
        }
        Same(u"form caption", Quoted(expected_.Caption), Quoted(RemoteText(form)));
        Same(u"form system menu", expected_.SystemMenu, HasStyle(form, WS_SYSMENU));
        Same(u"form minimise button", expected_.MinimizeButton, HasStyle(form, WS_MINIMIZEBOX));
        Same(u"form maximise button", expected_.MaximizeButton, HasStyle(form, WS_MAXIMIZEBOX));
        Same(u"form sizing border", !expected_.SingleBorder, HasStyle(form, WS_THICKFRAME));
        const bool taskBar = (GetWindowLongPtrW(form, GWL_EXSTYLE) & WS_EX_APPWINDOW) != 0;
        Same(u"form task-bar button", true, taskBar);
    }

    // Moved to a monitor of another dpi, the form told the system which size it takes there: its
    // client area at that dpi in the frame drawn at that dpi, so that no resize follows the move
    // (near a monitor's edge one could carry the window back across it). The window's own size
    // afterwards is not compared: Wine draws every frame at the system's dpi, whatever
    // AdjustWindowRectExForDpi says for another.
    void CheckScaledSizeAnswer() {
        HWND form = tool_.Form();
        const RECT frame =
            ui::win32::FrameAtDpi(static_cast<DWORD>(GetWindowLongPtrW(form, GWL_STYLE)),
                                  static_cast<DWORD>(GetWindowLongPtrW(form, GWL_EXSTYLE)), dpi_);
        const std::optional<SIZE> &answer = tool_.ScaledSizeAnswer();
        // A form that gave no answer is recorded as one failure, and the two sizes are then left
        // out.
        Same(u"form answers its size at the new dpi", true, answer.has_value());
        if (answer) {
            // The frame's sides are added as positive thicknesses: with 8 on the left, 8 on the
            // right and a scaled client width of 600, the answer must be exactly 616.
            Same(u"form width answered", frame.left + Scaled(expected_.ClientWidth) + frame.right,
                 static_cast<int>(answer->cx));
            Same(u"form height answered", frame.top + Scaled(expected_.ClientHeight) + frame.bottom,
                 static_cast<int>(answer->cy));
        }
    }

    static bool WithinWorkArea(HWND form, const RECT &at) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        // With DEFAULTTONULL a window that touches no monitor gives null and fails. The nearest
        // monitor would otherwise be judged in its place.
        HMONITOR shownOn = MonitorFromWindow(form, MONITOR_DEFAULTTONULL);
        if (!shownOn || !GetMonitorInfoW(shownOn, &monitor)) {
            return false;
        }
        const RECT &work = monitor.rcWork;
        // The right and bottom of both rectangles lie just past their last pixel, so a form that
        // ends exactly at the work area's edge is still within it.
        return at.left >= work.left && at.top >= work.top && at.right <= work.right &&
               at.bottom <= work.bottom;
    }

    void CheckControl(const ui::TControl &control) {
        const std::u16string &name = control.Name;
        HWND window = map_.WindowOf(name);
        Same(name + u" window", true, window != nullptr);
        // The missing window is already in the tally, and the checks below need a window to ask.
        if (!window) {
            return;
        }
        CheckPlace(control, window);
        CheckLooks(control, window);
        CheckTextFits(control, window);
    }

    // A left-aligned label may be wider or taller than designed when its caption needs it.
    void CheckPlace(const ui::TControl &control, HWND window) {
        const std::u16string &name = control.Name;
        const RECT at = PlaceInParent(window);
        Near(name + u" left", control.Bounds.Left, static_cast<int>(at.left));
        Near(name + u" top", control.Bounds.Top, static_cast<int>(at.top));
        const int width = at.right - at.left;
        const int height = at.bottom - at.top;
        const auto *label = dynamic_cast<const ui::TLabel *>(&control);
        // Only a lower limit holds for such a label: designed 80 wide, at 120 dpi it is scaled to
        // 100 and passes from 99 upwards. Labels of another alignment must keep their designed
        // size like other controls.
        if (label && label->Alignment == ui::TAlignment::Left) {
            Same(name + u" at least designed width", true,
                 width >= Scaled(control.Bounds.Width) - kScaledTolerance);
            Same(name + u" at least designed height", true,
                 height >= Scaled(control.Bounds.Height) - kScaledTolerance);
        } else {
            Near(name + u" width", control.Bounds.Width, width);
            Near(name + u" height", control.Bounds.Height, height);
        }
    }

    // Every caption shows whole: its text, in the control's font at the form's dpi, fits the
    // room its window leaves for it (a check box or radio button keeps room for its box).
    void CheckTextFits(const ui::TControl &control, HWND window) {
        // A control without a font of its own is measured in the form's. The font stays in the
        // cache and is not deleted here.
        HFONT font = fonts_.Get(control.Font.value_or(expected_.Font), dpi_);
        // Both parts are design lengths and are scaled one by one; at 192 dpi they make 26 + 8 =
        // 34 pixels.
        const int box = Scaled(13) + Scaled(4); // the box and the gap before the text
        switch (control.Kind) {
        case ui::TControlKind::Label:
            // The casts in this switch are unchecked and rely on Kind naming the control's real
            // class; a new kind needs a case with the matching type.
            CheckFits(control.Name, window, font, static_cast<const ui::TLabel &>(control).Caption,
                      0, false);
            break;
        case ui::TControlKind::CheckBox:
            CheckFits(control.Name, window, font,
                      static_cast<const ui::TCheckBox &>(control).Caption, box, false);
            break;
        case ui::TControlKind::Button:
            // Only a button's caption is measured with its "&" as an access key mark. In the other
            // captions an "&" counts as a character that takes room.
            CheckFits(control.Name, window, font, static_cast<const ui::TButton &>(control).Caption,
                      Scaled(8), true);
            break;
        case ui::TControlKind::RadioGroup: {
            const auto &group = static_cast<const ui::TRadioGroup &>(control);
            // The caption belongs to a frame window inside the group's window, so the room is
            // measured on that child. Without the frame the room stays 0 by 0 and the check fails.
            CheckFits(group.Name + u" caption", GetDlgItem(window, ui::win32::kGroupFrameId), font,
                      group.Caption, Scaled(16), false);
            const std::vector<HWND> buttons = RadioButtons(window);
            // The shorter of the two lists sets the end, so neither is read past its end when the
            // counts differ; CheckRadioGroup records the difference itself.
            for (std::size_t i = 0; i < std::min(buttons.size(), group.Items.size()); ++i) {
                CheckFits(group.Name + u" choice " + Text(static_cast<int>(i)), buttons[i], font,
                          group.Items[i], box, false);
            }
            break;
        }
        default:
            break;
        }
    }

    void CheckFits(const std::u16string &what, HWND window, HFONT font, const std::u16string &text,
                   int reserved, bool prefix) {
        RECT room{};
        GetClientRect(window, &room);
        const SIZE needed = TextExtent(font, text, prefix);
        // The measured numbers are part of the entry's name, so a failure tells how much room is
        // short. A text of 70 with 17 reserved in a window 90 wide reads "87 of 90" and passes.
        // The reserve counts for the width alone.
        Same(what + u" text within its width (" + Text(needed.cx + reserved) + u" of " +
                 Text(room.right) + u")",
             true, needed.cx + reserved <= room.right);
        Same(what + u" text within its height (" + Text(needed.cy) + u" of " + Text(room.bottom) +
                 u")",
             true, needed.cy <= room.bottom);
    }

    void CheckLooks(const ui::TControl &control, HWND window) {
        const std::u16string &name = control.Name;
        const std::u16string text = RemoteText(window);
        Same(name + u" enabled", control.Enabled, IsWindowEnabled(window) != FALSE);
        // Panels and radio groups are expected to lack the style whatever their TabStop says,
        // since the focus goes to the windows they hold. For the others a negative TabOrder also
        // means no tab stop.
        Same(name + u" tab stop",
             control.TabStop && control.TabOrder >= 0 && control.Kind != ui::TControlKind::Panel &&
                 control.Kind != ui::TControlKind::RadioGroup,
             HasStyle(window, WS_TABSTOP));
        switch (control.Kind) {
        case ui::TControlKind::Label:
            Same(name + u" caption", Quoted(static_cast<const ui::TLabel &>(control).Caption),
                 Quoted(text));
            break;
        case ui::TControlKind::CheckBox: {
            const auto &box = static_cast<const ui::TCheckBox &>(control);
            Same(name + u" caption", Quoted(box.Caption), Quoted(text));
            Same(name + u" checked", box.Checked,
                 RemoteSend(window, BM_GETCHECK, 0, 0) == BST_CHECKED);
            break;
        }
        case ui::TControlKind::Button:
            Same(name + u" caption", Quoted(static_cast<const ui::TButton &>(control).Caption),
                 Quoted(text));
            break;
        case ui::TControlKind::Edit: {
            const auto &edit = static_cast<const ui::TEdit &>(control);
            Same(name + u" text", Quoted(edit.Text()), Quoted(text));
            Same(name + u" length limit", edit.MaxLength,
                 static_cast<int>(RemoteSend(window, EM_GETLIMITTEXT, 0, 0)));
            break;
        }
        case ui::TControlKind::ComboBox:
            CheckList(static_cast<const ui::TComboBox &>(control), window);
            break;
        case ui::TControlKind::RadioGroup:
            CheckRadioGroup(static_cast<const ui::TRadioGroup &>(control), window);
            break;
        case ui::TControlKind::Memo:
            CheckMemo(static_cast<const ui::TMemo &>(control), window, text);
            break;
        case ui::TControlKind::Panel:
        // Nothing more to ask of these two here: CheckColors looks at a panel's colour and
        // CheckPaintBox at what a paint box shows.
        case ui::TControlKind::PaintBox:
            break;
        }
    }

    void CheckList(const ui::TComboBox &list, HWND window) {
        const std::u16string &name = list.Name;
        Same(name + u" drop-down list", true, HasStyle(window, CBS_DROPDOWNLIST));
        const std::vector<std::u16string> items = ListItems(window);
        Same(name + u" item count", static_cast<int>(list.Items.size()),
             static_cast<int>(items.size()));
        // Items are compared up to the shorter list; a difference in length has been recorded just
        // above.
        for (std::size_t i = 0; i < std::min(items.size(), list.Items.size()); ++i) {
            Same(name + u" item " + Text(static_cast<int>(i)), Quoted(list.Items[i]),
                 Quoted(items[i]));
        }
        const LRESULT chosen = RemoteSend(window, CB_GETCURSEL, 0, 0);
        // CB_ERR is the list's answer for no selection, which the model's ItemIndex expresses as
        // -1.
        Same(name + u" selection", list.ItemIndex(),
             chosen == CB_ERR ? -1 : static_cast<int>(chosen));
    }

    void CheckRadioGroup(const ui::TRadioGroup &group, HWND window) {
        const std::u16string &name = group.Name;
        HWND frame = GetDlgItem(window, ui::win32::kGroupFrameId);
        // A group without its frame is compared as having an empty caption, so that no text is
        // asked of a null window.
        Same(name + u" caption", Quoted(group.Caption), Quoted(frame ? RemoteText(frame) : u""));
        const std::vector<HWND> buttons = RadioButtons(window);
        Same(name + u" choices", static_cast<int>(group.Items.size()),
             static_cast<int>(buttons.size()));
        for (std::size_t i = 0; i < std::min(buttons.size(), group.Items.size()); ++i) {
            Same(name + u" choice " + Text(static_cast<int>(i)), Quoted(group.Items[i]),
                 Quoted(RemoteText(buttons[i])));
        }
        Same(name + u" chosen", group.ItemIndex(), CheckedButton(buttons));
    }

    void CheckMemo(const ui::TMemo &memo, HWND window, const std::u16string &text) {
        const std::u16string &name = memo.Name;
        // The edit window separates lines with a carriage return and a line feed and the text has
        // none after the last line: "a" and "b" must read "a\r\nb".
        Same(name + u" text", Quoted(Join(memo.Lines, u"\r\n")), Quoted(text));
        Same(name + u" read-only", memo.ReadOnly, HasStyle(window, ES_READONLY));
        Same(name + u" vertical scroll bar", memo.ScrollBars == ui::TScrollBars::Vertical,
             HasStyle(window, WS_VSCROLL));
        // A multi-line edit wraps its words unless it scrolls sideways by itself, so this style is
        // the opposite of WordWrap.
        Same(name + u" no word wrap", !memo.WordWrap, HasStyle(window, ES_AUTOHSCROLL));
    }

    // The order the dialog keyboard walks, from its first control.
    void CheckTabOrder() {
        const std::vector<std::u16string> expected = ExpectedTabOrder(expected_);
        HWND form = tool_.Form();
        HWND first = GetNextDlgTabItem(form, nullptr, FALSE);
        std::vector<std::u16string> actual;
        HWND at = first;
        // The walk is circular and normally ends on returning to the first window. The number of
        // controls limits it as well, in case the walk never comes back there.
        for (std::size_t step = 0; at && step < expected_.Controls.size(); ++step) {
            // For a radio group the walk stops at one of its buttons, and NameOf gives the group's
            // name for it, as the expected order has it.
            actual.push_back(map_.NameOf(at));
            at = GetNextDlgTabItem(form, at, FALSE);
            if (at == first) {
                break;
            }
        }
        Same(u"tab order", Join(expected, u" "), Join(actual, u" "));
        // Holds only while nothing has moved the focus since the dialog opened, so keys or clicks
        // must not come before this check.
        Same(u"first focus", expected.empty() ? u"(none)" : expected.front(),
             map_.NameOf(tool_.FocusedWindow()));
    }

    // Colours as painted on the screen: each panel's near its lower right corner, where no
    // control is, and the memo's inside it to the right of its text.
    void CheckColors() {
        for (const ui::TControl *control : expected_.Controls) {
            if (control->Kind == ui::TControlKind::Panel) {
                const ui::TBounds &b = control->Bounds;
                // A panel that takes its parent's colour is expected to show the form's.
                const ui::TColor color =
                    control->Color != ui::kParentColor ? control->Color : expected_.Color;
                // The offset is part of the design and is scaled together with the position: a
                // panel at left 10 and 200 wide is looked at 10 + 200 - 9 = 201, which at 192 dpi
                // is 402.
                CheckPixel(control->Name + u" colour", Scaled(b.Left + b.Width - 9),
                           Scaled(b.Top + b.Height - 9), color);
            }
        }
        for (const ui::TControl *control : expected_.Controls) {
            if (control->Kind == ui::TControlKind::Memo && control->Color != ui::kParentColor) {
                const ui::TBounds &b = control->Bounds;
                CheckPixel(control->Name + u" colour", Scaled(b.Left + b.Width - 30),
                           Scaled(b.Top + 8), control->Color);
            }
        }
    }

    // The title bar shows the tool's own small icon, as its executable holds it: its opaque
    // pixels appear, unchanged, somewhere in the title bar on the screen. (Another process's icon
    // handles cannot be read everywhere, so the screen is what is compared.)
    void CheckTitleBarIcon() {
        const int size = GetSystemMetrics(SM_CXSMICON);
        const std::vector<std::uint32_t> icon = OwnIcon(size);
        RECT window{};
        RECT client{};
        GetWindowRect(tool_.Form(), &window);
        GetClientRect(tool_.Form(), &client);
        MapWindowPoints(tool_.Form(), nullptr, reinterpret_cast<POINT *>(&client), 2);
        // The strip from the window's top edge down to the client area, over the full width; it
        // takes in the upper border, which does no harm to a search.
        const RECT titleBar{window.left, window.top, window.right, client.top};
        Same(u"form title bar shows the executable's icon", true,
             !icon.empty() && ShowsImage(titleBar, icon, size));
    }

    std::vector<std::uint32_t> OwnIcon(int size) const {
        // Loaded as data, the executable gives up its resources without any of its code being run.
        HMODULE exe =
            LoadLibraryExW(reinterpret_cast<const wchar_t *>(tool_.Executable().c_str()), nullptr,
                           LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        HANDLE icon = exe ? LoadImageW(exe, MAKEINTRESOURCEW(IDI_ZT47), IMAGE_ICON, size, size,
                                       LR_DEFAULTCOLOR)
                          : nullptr;
        // A null icon gives an empty result, which the caller records as a failure. The pixels are
        // copied out before the icon and the module are released.
        std::vector<std::uint32_t> pixels = IconPixels(static_cast<HICON>(icon), size);
        if (icon) {
            DestroyIcon(static_cast<HICON>(icon));
        }
        if (exe) {
            FreeLibrary(exe);
        }
        return pixels;
    }

    // Whether the square image (its opaque pixels) stands anywhere within `area` on the screen.
    static bool ShowsImage(const RECT &area, const std::vector<std::uint32_t> &image, int size) {
        const int width = area.right - area.left;
        const int height = area.bottom - area.top;
        const std::vector<std::uint32_t> screen = ScreenPixels(area);
        if (screen.empty()) {
            return false;
        }
        // Tries each place where the image fits whole, so MatchesAt stays inside the screen's
        // pixels: in a strip of 300 by 30 a 16-pixel icon is tried at left 0 to 284 and top 0 to
        // 14.
        for (int top = 0; top + size <= height; ++top) {
            for (int left = 0; left + size <= width; ++left) {
                if (MatchesAt(screen, width, left, top, image, size)) {
                    return true;
                }
            }
        }
        return false;
    }

    static bool MatchesAt(const std::vector<std::uint32_t> &screen, int width, int left, int top,
                          const std::vector<std::uint32_t> &image, int size) {
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const std::uint32_t pixel = image[static_cast<std::size_t>(y) * size + x];
                const std::uint32_t shown =
                    screen[static_cast<std::size_t>(top + y) * width + left + x];
                // The top byte is the icon's alpha. Pixels that are not fully opaque are skipped
                // because the title bar shows through them, and the screen's own top byte is
                // masked off since it carries no colour.
                if (pixel >> 24 == 0xFF && (pixel & 0xFFFFFF) != (shown & 0xFFFFFF)) {
                    return false;
                }
            }
        }
        return true;
    }

    // The screen's colours in `area`, top row first, as 32-bit blue-green-red values.
    static std::vector<std::uint32_t> ScreenPixels(const RECT &area) {
        const int width = area.right - area.left;
        const int height = area.bottom - area.top;
        if (width <= 0 || height <= 0) {
            return {};
        }
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        // Made to match the screen, not the memory context: a new memory context holds a
        // one-colour bitmap, and one made to match that would lose the colours.
        HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
        HGDIOBJ previous = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
        // GetDIBits requires that the bitmap is not selected into a context, so it is taken out
        // before it is read.
        SelectObject(memory, previous);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
        BITMAPINFO format = TopDownFormat(width, height);
        const int rows =
            GetDIBits(memory, bitmap, 0, height, pixels.data(), &format, DIB_RGB_COLORS);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
        return rows == height ? pixels : std::vector<std::uint32_t>();
    }

    // A paint box lies within the form's client area, and is painted (it shows the colour the
    // form paints in it). It paints once the dialog has nothing else to do, so it is looked at a
    // few times.
    void CheckPaintBox(const ui::TControl &control) {
        HWND window = map_.WindowOf(control.Name);
        // CheckControl has already recorded the missing window.
        if (!window) {
            return;
        }
        RECT box{};
        GetWindowRect(window, &box);
        RECT client{};
        GetClientRect(tool_.Form(), &client);
        MapWindowPoints(tool_.Form(), nullptr, reinterpret_cast<POINT *>(&client), 2);
        const bool inside = box.left >= client.left && box.top >= client.top &&
                            box.right <= client.right && box.bottom <= client.bottom;
        Same(control.Name + u" within the form's client area", true, inside);
        // Without a colour to look for, only the box's place is checked.
        if (!paintedColour_) {
            return;
        }
        // Only the three colour bytes take part, because the pixels below are put together with
        // RGB, which leaves the top byte 0.
        const COLORREF wanted = static_cast<COLORREF>(*paintedColour_) & 0xFFFFFF;
        int found = 0;
        for (int look = 0; look < kPaintLooks && found < kPaintedPixels; ++look) {
            if (look > 0) {
                Sleep(kPaintLookMs);
            }
            // Each look counts afresh, so the wanted pixels must all be there at one time and do
            // not add up over several looks.
            found = 0;
            for (std::uint32_t pixel : ScreenPixels(box)) {
                // Screen pixels are blue-green-red, a colour is red-green-blue.
                const COLORREF shown = RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
                found += shown == wanted;
            }
        }
        Same(control.Name + u" shows the dimension's colour (" + Text(found) + u" pixels)", true,
             found >= kPaintedPixels);
    }

    // The first look comes at once and each later one after a wait, so a box that stays unpainted
    // fails after 29 waits of 100 ms, about 2.9 seconds.
    static constexpr int kPaintLooks = 30;
    static constexpr DWORD kPaintLookMs = 100;
    static constexpr int kPaintedPixels = 20;

    // `x` and `y` are pixels in the form's client area, already scaled. One screen pixel is
    // compared, without tolerance.
    void CheckPixel(const std::u16string &what, int x, int y, ui::TColor expected) {
        POINT at{x, y};
        ClientToScreen(tool_.Form(), &at);
        HDC screen = GetDC(nullptr);
        const COLORREF shown = GetPixel(screen, at.x, at.y);
        ReleaseDC(nullptr, screen);
        // Red is in the lowest byte, so 0x0000FF reads "RGB 255,0,0"; the top byte is left out on
        // both sides.
        auto rgb = [](COLORREF c) {
            return u"RGB " + Text(GetRValue(c)) + u"," + Text(GetGValue(c)) + u"," +
                   Text(GetBValue(c));
        };
        Same(what, rgb(static_cast<COLORREF>(expected)), rgb(shown));
    }

    const RemoteTool &tool_;
    const ui::TForm &expected_;
    ControlMap map_;
    CheckTally &tally_;
    // The dpi for designed lengths and for the fonts that captions are measured in.
    int dpi_;
    bool moved_; // told it moved to a monitor of dpi_
    std::optional<ui::TColor> paintedColour_;
    ui::win32::FontCache fonts_;
};

} // namespace

// The form must already be on the screen. All comparisons are done on return, and their results
// are found only in `tally`.
void CheckLayout(const RemoteTool &tool, const ui::TForm &expected, CheckTally &tally, int dpi,
                 std::optional<ui::TColor> paintedColour) {
    Checker(tool, expected, tally, dpi, paintedColour).Run();
}

} // namespace uidriver
