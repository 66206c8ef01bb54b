#include "ui/win32/Win32Backend.h"

#include <algorithm>
#include <climits>

#include "ui/Application.h"
#include "ui/Dpi.h"
#include "ui/win32/ControlIds.h"
#include "ui/win32/DisplayDpi.h"
#include "ui/win32/FormWindow.h"
#include "ui/win32/GdiCanvas.h"
#include "ui/win32/ModelSync.h"
#include "ui/win32/WideText.h"

namespace ui::win32 {

namespace {

// Used to create the window and also to compute its frame in OuterSizeAt and Screen; the sizes are
// right only while all of them use the same style.
DWORD FormStyle(const TForm &form) {
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
    style |= form.SystemMenu ? WS_SYSMENU : 0;
    style |= form.MinimizeButton ? WS_MINIMIZEBOX : 0;
    style |= form.MaximizeButton ? WS_MAXIMIZEBOX : 0;
    style |= form.SingleBorder ? 0 : WS_THICKFRAME;
    return style;
}

DWORD FormExStyle() {
    // The form's own button stands on the task bar.
    const DWORD taskBar = Application.MainFormOnTaskBar ? WS_EX_APPWINDOW : 0;
    // WS_EX_CONTROLPARENT lets the dialog keyboard navigate into the child windows.
    return WS_EX_CONTROLPARENT | taskBar;
}

// Controls are made in tab order, which is also the order the dialog keyboard walks them in;
// those outside the tab sequence follow in their model order.
int TabKey(const TControl &control) {
    // Tab orders 2, -1, 0 give the keys 2, INT_MAX, 0, so the third control is made first and the
    // second last.
    return control.TabOrder >= 0 ? control.TabOrder : INT_MAX;
}

// The notification by which a control of this kind tells that the user changed its value.
bool IsChangeNotice(TControlKind kind, WORD code) {
    switch (kind) {
    case TControlKind::Edit:
        return code == EN_CHANGE;
    case TControlKind::ComboBox:
        return code == CBN_SELCHANGE;
    case TControlKind::CheckBox:
    case TControlKind::RadioGroup:
        return code == BN_CLICKED;
    default:
        return false;
    }
}

BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM param) {
    auto &areas = *reinterpret_cast<std::vector<TRect> *>(param);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) {
        const TRect work{info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
        if (info.dwFlags & MONITORINFOF_PRIMARY) {
            // The primary monitor's work area goes to the front whatever the order of enumeration;
            // the others follow as they are found.
            areas.insert(areas.begin(), work);
        } else {
            areas.push_back(work);
        }
    }
    // Goes on to the next monitor even when this one could not be queried.
    return TRUE;
}

} // namespace

// Still has a window to destroy when building failed halfway; after a normal run the handle is
// null. The body runs before the members are destroyed, so the windows go before the font and
// brush caches.
Win32Backend::~Win32Backend() {
    if (formWindow_) {
        DestroyWindow(formWindow_);
    }
}

int Win32Backend::Run(TForm &form, int showCommand) {
    form_ = &form;
    if (!BuildWindows(showCommand)) {
        return 1;
    }
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // IsDialogMessageW handles Tab, Enter, Esc and access keys and dispatches what it accepts,
        // so such a message must not be dispatched a second time.
        if (!IsDialogMessageW(formWindow_, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    DestroyWindow(formWindow_);
    // Cleared so that the destructor does not destroy the window again.
    formWindow_ = nullptr;
    return 0;
}

bool Win32Backend::BuildWindows(int showCommand) {
    // The show event reads the files and fills the models before any window exists, so that each
    // window is made once, with what it is to show; a refusal in the event then needs no window.
    RunEvent([this] { form_->Show(); });
    if (form_->IsClosed()) {
        return true; // its close has ended the message loop already
    }
    if (!RegisterWindowClasses()) {
        return false;
    }
    // Made at the system's dpi, then fitted to the dpi of the monitor it came up on.
    dpi_ = SystemDpi();
    const TPoint at = place_.ToScreen({form_->Left, form_->Top}, dpi_);
    const SIZE outer = OuterSizeAt(dpi_);
    formWindow_ = CreateWindowExW(FormExStyle(), kFormClass, Wide(form_->Caption),
                                  FormStyle(*form_), at.X, at.Y, outer.cx, outer.cy, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), this);
    if (!formWindow_) {
        return false;
    }
    dpi_ = WindowDpi(formWindow_);
    FitClientArea();
    MarkBusy(+1);
    controls_.assign(form_->Controls.size(), ControlWindow{});
    if (!CreateChildren(nullptr, formWindow_)) {
        return false;
    }
    CopyAllOut();
    lastFocus_ = firstTabStop_;
    // Posted before the window shows, so that it is first in the queue: the shown event runs
    // before any click, key or message that another program sends once it sees the window.
    PostMessageW(formWindow_, kShownMessage, 0, 0);
    ShowWindow(formWindow_, showCommand);
    UpdateWindow(formWindow_);
    ::SetFocus(lastFocus_);
    built_ = true;
    MarkBusy(-1);
    return true;
}

// Makes the windows of the controls whose Parent is `parent` (null for those directly on the
// form), then descends into each panel before going on to its next sibling. False as soon as one
// window cannot be made.
bool Win32Backend::CreateChildren(const TPanel *parent, HWND parentWindow) {
    std::vector<std::size_t> children;
    for (std::size_t i = 0; i < form_->Controls.size(); ++i) {
        if (form_->Controls[i]->Parent == parent) {
            children.push_back(i);
        }
    }
    // A stable sort keeps controls with equal keys in model order, which matters for those without
    // a tab order, as they all share INT_MAX.
    std::stable_sort(children.begin(), children.end(), [this](std::size_t a, std::size_t b) {
        return TabKey(*form_->Controls[a]) < TabKey(*form_->Controls[b]);
    });
    for (std::size_t index : children) {
        TControl &model = *form_->Controls[index];
        ControlWindow made =
            CreateControlWindow(model, parentWindow, ControlId(index), FontOf(model), dpi_);
        if (!made.window) {
            return false;
        }
        controls_[index] = made;
        // Children are visited in tab order, so the first window found with WS_TABSTOP is the one
        // that takes the initial focus.
        if (!firstTabStop_ && (GetWindowLongPtrW(made.window, GWL_STYLE) & WS_TABSTOP)) {
            firstTabStop_ = made.window;
        }
        if (model.Kind == TControlKind::Panel &&
            !CreateChildren(static_cast<const TPanel *>(&model), made.window)) {
            return false;
        }
    }
    return true;
}

// The path for the show event, button clicks and the close box. Before the form window exists, as
// in the show event, nothing is copied either way. A handler that closed the form gets no copy
// out.
void Win32Backend::RunEvent(const std::function<void()> &event) {
    if (eventRunning_ || form_->IsClosed()) {
        return; // no second event while one waits in a message box
    }
    eventRunning_ = true;
    MarkBusy(+1);
    // Events run inside window procedures, which no exception may leave: an event that throws
    // ends where it threw, and the dialog goes on.
    try {
        if (formWindow_) {
            CopyAllIn();
        }
        event();
        if (formWindow_ && !form_->IsClosed()) {
            CopyAllOut();
        }
    } catch (...) {
    }
    // Placed after the handler block so that the busy mark and the flag are also reset when the
    // event threw; otherwise no later event would run.
    MarkBusy(-1);
    eventRunning_ = false;
}

void Win32Backend::CopyAllIn() {
    for (ControlWindow &control : controls_) {
        CopyIn(control);
    }
    CopyFormIn(*form_, formWindow_, place_);
}

void Win32Backend::CopyAllOut() {
    for (ControlWindow &control : controls_) {
        CopyOut(control);
    }
    CopyFormOut(*form_, formWindow_, place_);
}

// Counts nested busy sections, so that an inner one does not end the outer: an event raises the
// depth to 1, a dpi change during it to 2 and back to 1, and the property is removed only at 0.
// Without a window only the count is kept.
void Win32Backend::MarkBusy(int change) {
    busyDepth_ += change;
    if (!formWindow_) {
        return;
    }
    if (busyDepth_ > 0) {
        SetPropW(formWindow_, kBusyProperty, reinterpret_cast<HANDLE>(1));
    } else {
        RemovePropW(formWindow_, kBusyProperty);
    }
}

void Win32Backend::ShowMessage(const std::u16string &text) {
    // During the show event there is no window yet, and the box then opens without an owner.
    HWND owner = IsWindowVisible(formWindow_) ? formWindow_ : nullptr;
    MessageBoxW(owner, Wide(text), Wide(Application.Title), MB_OK);
}

// MB_TASKMODAL stands in for the missing owner: it disables the thread's top-level windows while
// the box is open.
void Win32Backend::ShowConfirmation(const std::u16string &text) {
    // No owner: the system centres the box on the screen.
    MessageBoxW(nullptr, Wide(text), L"確認", MB_OK | MB_ICONQUESTION | MB_TASKMODAL);
}

// The target is remembered as well as focused, so that OnActivate can return to it. During the
// show event controls_ is still empty and the call has no effect.
void Win32Backend::SetFocus(TControl &control) {
    if (ControlWindow *target = Find(control)) {
        lastFocus_ = FocusTarget(*target);
        ::SetFocus(lastFocus_);
    }
}

// Shows a model's change while an event is still running, without waiting for the copy out at its
// end; UpdateWindow paints at once instead of through the message queue.
void Win32Backend::Repaint(TControl &control) {
    if (ControlWindow *target = Find(control)) {
        CopyOut(*target);
        UpdateWindow(target->window);
    }
}

void Win32Backend::Invalidate(TControl &control) {
    if (ControlWindow *target = Find(control)) {
        InvalidateRect(target->window, nullptr, FALSE);
    }
}

void Win32Backend::OnPaintBox(HWND window) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    const ControlWindow *control = FindByWindow(window);
    RECT area{};
    GetClientRect(window, &area);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, area.right, area.bottom);
    if (control && control->model->Kind == TControlKind::PaintBox && memory && bitmap) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        FillRect(memory, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        const auto &box = static_cast<const TPaintBox &>(*control->model);
        // Painting runs inside the window procedure, which no exception may leave: a picture
        // that fails part way shows as far as it got.
        try {
            GdiCanvas canvas(memory, area.right, area.bottom, control->dpi);
            if (box.OnPaint) {
                box.OnPaint(canvas);
            }
        } catch (...) {
        }
        BitBlt(dc, 0, 0, area.right, area.bottom, memory, 0, 0, SRCCOPY);
        SelectObject(memory, previous);
    }
    if (bitmap) {
        DeleteObject(bitmap);
    }
    if (memory) {
        DeleteDC(memory);
    }
    EndPaint(window, &paint);
}

// Works from the given form and the system's dpi, so it can be asked before any window exists.
ScreenInfo Win32Backend::Screen(const TForm &form) const {
    ScreenInfo screen;
    EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&screen.WorkAreas));
    screen.SystemDpi = SystemDpi();
    const RECT frame = FrameAtDpi(FormStyle(form), FormExStyle(), screen.SystemDpi);
    screen.Frame = {frame.left, frame.top, frame.right, frame.bottom};
    return screen;
}

// Moved to a monitor of another scaling: the window takes the rectangle the system suggests, and
// every control its place, size and font at the new dpi.
void Win32Backend::OnDpiChanged(int dpi, const RECT &suggested) {
    // Set first, because FitClientArea and FontOf both scale by it.
    dpi_ = dpi;
    MarkBusy(+1);
    SetWindowPos(formWindow_, nullptr, suggested.left, suggested.top,
                 suggested.right - suggested.left, suggested.bottom - suggested.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    FitClientArea();
    for (ControlWindow &control : controls_) {
        RescaleControlWindow(control, FontOf(*control.model), dpi_);
    }
    MarkBusy(-1);
}

// Sizes the window so that its client area is the form's at the current dpi, whatever frame the
// system draws around it (a suggested rectangle may assume another).
void Win32Backend::FitClientArea() {
    RECT outer{};
    RECT client{};
    GetWindowRect(formWindow_, &outer);
    GetClientRect(formWindow_, &client);
    const int width = ScaleToDpi(form_->ClientWidth, dpi_);
    const int height = ScaleToDpi(form_->ClientHeight, dpi_);
    if (client.right != width || client.bottom != height) {
        // Adds the missing client size to the outer size. With an outer width of 606, a client
        // width of 590 and 600 wanted, the new width is 616. A client rectangle starts at 0,0, so
        // its right and bottom are its size.
        SetWindowPos(formWindow_, nullptr, 0, 0, outer.right - outer.left + width - client.right,
                     outer.bottom - outer.top + height - client.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

HFONT Win32Backend::FontOf(const TControl &model) {
    return fonts_.Get(model.Font.value_or(form_->Font), dpi_);
}

SIZE Win32Backend::OuterSizeAt(int dpi) const {
    const RECT frame = FrameAtDpi(FormStyle(*form_), FormExStyle(), dpi);
    // The frame's four members are thicknesses to be added: a scaled client width of 400 with 8 on
    // either side gives 416.
    return {frame.left + ScaleToDpi(form_->ClientWidth, dpi) + frame.right,
            frame.top + ScaleToDpi(form_->ClientHeight, dpi) + frame.bottom};
}

// Called while an event may still be running in the window procedure, hence the window is hidden
// rather than destroyed. A repeated call does nothing, so only one quit message is posted.
void Win32Backend::Close(TForm &) {
    if (!quitPosted_) {
        quitPosted_ = true;
        ShowWindow(formWindow_, SW_HIDE);
        PostQuitMessage(0);
    }
}

void Win32Backend::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (const ControlWindow *changed = FindByWindow(reinterpret_cast<HWND>(lParam));
        changed && built_ && IsChangeNotice(changed->model->Kind, HIWORD(wParam))) {
        if (changed->model->OnChange) {
            RunEvent(changed->model->OnChange);
        }
        return;
    }
    TButton *button = nullptr;
    if (id == IDOK) {
        button = ButtonWhere([](const TButton &b) { return b.Default; });
    } else if (id == IDCANCEL) {
        button = ButtonWhere([](const TButton &b) { return b.Cancel; });
    } else if (HIWORD(wParam) == BN_CLICKED) {
        const int index = ControlIndex(id, controls_.size());
        if (index >= 0 && form_->Controls[index]->Kind == TControlKind::Button) {
            button = static_cast<TButton *>(form_->Controls[index]);
        }
    }
    if (button && button->Enabled && button->OnClick) {
        RunEvent(button->OnClick);
    }
}

// Enter presses the focused push button, or else the default one.
LRESULT Win32Backend::OnGetDefaultId() const {
    const ControlWindow *focused = FindByWindow(GetFocus());
    const TControl *button = focused && focused->model->Kind == TControlKind::Button
                                 ? focused->model
                                 : ButtonWhere([](const TButton &b) { return b.Default; });
    const auto index =
        std::find(form_->Controls.begin(), form_->Controls.end(), button) - form_->Controls.begin();
    // Without a button the index above is the end position and must not be used. DC_HASDEFID marks
    // the low word as a valid id; 0 reports that there is none.
    if (!button) {
        return 0;
    }
    return MAKELRESULT(ControlId(static_cast<std::size_t>(index)), DC_HASDEFID);
}

void Win32Backend::OnShown() {
    RunEvent([this] { form_->Shown(); });
}

void Win32Backend::OnCloseBox() {
    // Goes through RunEvent, so the close box is ignored while an event is running.
    RunEvent([this] { form_->Close(); });
}

bool Win32Backend::OnActivate(bool active) {
    if (!active) {
        HWND focus = GetFocus();
        if (focus && IsChild(formWindow_, focus)) {
            lastFocus_ = focus;
        }
        return false;
    }
    // The remembered window is checked again, as it may have gone since; a minimized form is left
    // without focus in its controls.
    if (lastFocus_ && IsWindow(lastFocus_) && IsChild(formWindow_, lastFocus_) &&
        !IsIconic(formWindow_)) {
        ::SetFocus(lastFocus_);
        return true;
    }
    return false;
}

HBRUSH Win32Backend::ControlColors(HWND child, HDC dc) {
    const ControlWindow *control = FindByWindow(child);
    if (!control) {
        return nullptr;
    }
    const TControl &model = *control->model;
    const bool fieldKind = model.Kind == TControlKind::Edit ||
                           model.Kind == TControlKind::ComboBox || model.Kind == TControlKind::Memo;
    if (fieldKind && model.Color == kParentColor) {
        return nullptr; // an entry field keeps the system's window colour
    }
    const COLORREF color = BackColor(&model);
    // The text background gets the same colour as the returned brush; otherwise the text would
    // stand in a differently coloured box.
    SetBkColor(dc, color);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return brushes_.Get(color);
}

HBRUSH Win32Backend::Background(HWND window) {
    const ControlWindow *control = window == formWindow_ ? nullptr : FindByWindow(window);
    // The form, and a window that belongs to no control, pass null and so get the form's colour.
    return brushes_.Get(BackColor(control ? control->model : nullptr));
}

bool Win32Backend::HasRaisedBevel(HWND container) const {
    const ControlWindow *control = FindByWindow(container);
    return control && control->model->Kind == TControlKind::Panel &&
           static_cast<const TPanel *>(control->model)->RaisedBevel;
}

ControlWindow *Win32Backend::Find(const TControl &model) {
    for (ControlWindow &control : controls_) {
        if (control.model == &model) {
            return &control;
        }
    }
    return nullptr;
}

const ControlWindow *Win32Backend::FindByWindow(HWND window) const {
    if (!window) {
        return nullptr;
    }
    HWND parent = GetParent(window);
    for (const ControlWindow &control : controls_) {
        // A radio button is found through its parent, the group's window. The Kind test is needed
        // because a panel is also the parent of its controls: without it the panel's entry could
        // be returned for a control inside it.
        const bool ownedPart =
            parent == control.window && control.model->Kind == TControlKind::RadioGroup;
        if (control.window == window || ownedPart) {
            return &control;
        }
    }
    return nullptr;
}

// A radio group takes the focus on its chosen button, or on its first when none is chosen.
HWND Win32Backend::FocusTarget(const ControlWindow &control) const {
    // Controls other than radio groups, and a group without buttons, take the focus on their own
    // window.
    if (control.radios.empty()) {
        return control.window;
    }
    for (HWND radio : control.radios) {
        if (SendMessageW(radio, BM_GETCHECK, 0, 0) == BST_CHECKED) {
            return radio;
        }
    }
    return control.radios.front();
}

// Climbs the parents to the first one with a colour of its own. A label and its panel that both
// have kParentColor end at the form's colour, as does a null control.
COLORREF Win32Backend::BackColor(const TControl *control) const {
    for (; control; control = control->Parent) {
        if (control->Color != kParentColor) {
            return static_cast<COLORREF>(control->Color);
        }
    }
    return static_cast<COLORREF>(form_->Color);
}

// Searches in model order, so the first match wins when several buttons pass the test; null when
// none does.
TButton *Win32Backend::ButtonWhere(const std::function<bool(const TButton &)> &test) const {
    for (TControl *control : form_->Controls) {
        if (control->Kind == TControlKind::Button && test(*static_cast<TButton *>(control))) {
            return static_cast<TButton *>(control);
        }
    }
    return nullptr;
}

} // namespace ui::win32
