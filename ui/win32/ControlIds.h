#pragma once
// Control identifiers of the real windows. The window of the control at position i of
// TForm::Controls carries the identifier ControlId(i), so a program that builds the same form model
// (a test driver, for one) finds each control by its designer name. The buttons of a radio group
// are children of the group's window and carry RadioItemId(item).

#include <cstddef>

namespace ui::win32 {

inline constexpr int kFirstControlId = 1000;
inline constexpr int kFirstRadioItemId = 100;
// The frame and caption of a radio group; like a static control's, it is never looked up.
inline constexpr int kGroupFrameId = 0xFFFF;

constexpr int ControlId(std::size_t index) {
    return kFirstControlId + static_cast<int>(index);
}

constexpr int RadioItemId(std::size_t item) {
    return kFirstRadioItemId + static_cast<int>(item);
}

// The index into TForm::Controls for a control identifier, or -1 when `id` names no control.
constexpr int ControlIndex(int id, std::size_t controlCount) {
    const int index = id - kFirstControlId;
    return index >= 0 && index < static_cast<int>(controlCount) ? index : -1;
}

// The window property that a form's window carries while one of its events runs (from its
// creation until it is first shown, too). A driver in another process waits for it to go before
// it reads the outcome of an action.
inline constexpr wchar_t kBusyProperty[] = L"zt47.EventRunning";

// A driver posts the registered message of this name to the form's window with a number, after
// what it posted before; the window, when it takes the message from its queue, stores the number
// in the property of the same name. Posted messages are taken in order, and only once the events
// of the ones before have returned or wait in a message box: the number tells the driver that
// its earlier messages have been dealt with. (A round trip of a sent message cannot tell: a
// thread answers sent messages also while it waits inside a call to another process, in the
// middle of an event.)
inline constexpr wchar_t kSettledMarker[] = L"zt47.Settled";

} // namespace ui::win32
