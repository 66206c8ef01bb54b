#pragma once
// The number an edit field holds, as the dialog reads it: unreadable or empty text is 0.

#include "ui/Controls.h"
#include "util/MyFunc.h"

inline double EditValue(const ui::TEdit &edit) {
    return StrToFloatZero(edit.Text());
}
