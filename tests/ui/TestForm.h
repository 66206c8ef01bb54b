#pragma once
// A small form for the ui tests: one control of each kind, with OK and Cancel buttons that record
// their clicks, and show / close events that count.

#include "ui/Form.h"

class TestForm : public ui::TForm {
public:
    explicit TestForm(ui::Backend &backend) : ui::TForm(backend, u"TestForm") {
        Ok.Default = true;
        Cancel.Cancel = true;
        Ok.OnClick = [this] { ++okClicks; };
        Cancel.OnClick = [this] { Close(); };
    }

    ui::TPanel Panel{*this, u"Panel", {0, 0, 200, 100}, ui::TAlign::Client};
    ui::TLabel Label{*this, u"Label", &Panel, {0, 0, 50, 16}, u"label"};
    ui::TComboBox Combo{*this, u"Combo", &Panel, {0, 20, 80, 24}, {u"a", u"b", u"c"}, 0};
    ui::TEdit Edit{*this, u"Edit", &Panel, {0, 50, 80, 24}, u"1", 4, ui::TImeMode::Off};
    ui::TCheckBox Check{*this, u"Check", &Panel, {100, 0, 80, 17}, u"check"};
    ui::TRadioGroup Radio{*this, u"Radio", &Panel, {100, 20, 80, 41}, u"radio", {u"x", u"y"}, 2};
    ui::TButton Ok{*this, u"Ok", &Panel, {0, 80, 40, 20}, u"OK"};
    ui::TButton Cancel{*this, u"Cancel", &Panel, {50, 80, 40, 20}, u"Cancel"};

    int okClicks = 0;
    int shows = 0;
    int closes = 0;

protected:
    void FormShow() override { ++shows; }
    void FormClose() override { ++closes; }
};
