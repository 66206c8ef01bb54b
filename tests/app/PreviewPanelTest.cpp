// The preview panel's place in the dialog, and that every change of a setting asks for it anew.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FormHarness.h"
#include "ui/Dpi.h"

namespace {

const ui::TPanel *PanelOf(const ui::TControl &control) {
    return control.Parent;
}

TEST(PreviewPanelTest, StandsRightOfEveryOtherControlTheClientPanelsHeightAndTakesNoFocus) {
    FormHarness h;
    const TForm1 &form = h.form;
    const ui::TBounds &box = form.PaintBox1.Bounds;
    const ui::TBounds &column = form.Panel3.Bounds;
    EXPECT_EQ(PanelOf(form.PaintBox1), &form.Panel3);
    EXPECT_GE(box.Width, 200);
    EXPECT_EQ(box.Height, form.Panel1.Bounds.Height);
    EXPECT_EQ(column.Left, form.Panel1.Bounds.Left + form.Panel1.Bounds.Width);
    EXPECT_EQ(column.Left + column.Width, form.ClientWidth);
    EXPECT_EQ(column.Height, form.ClientHeight);
    for (const ui::TControl *control : form.Controls) {
        const ui::TPanel *panel = PanelOf(*control);
        if (panel == &form.Panel1 || panel == &form.Panel2) {
            EXPECT_LE(panel->Bounds.Left + control->Bounds.Left + control->Bounds.Width,
                      column.Left)
                << os::Utf16ToUtf8(control->Name);
        }
    }
    EXPECT_FALSE(form.PaintBox1.TabStop);
    EXPECT_LT(form.PaintBox1.TabOrder, 0);
}

// The window with a frame of the look that takes most room (about 8 pixels at each side and a
// title bar of 31 at 96 dpi) fits the screen above a task bar of 40 pixels at 96 dpi.
bool FitsTheScreen(const TForm1 &form, int screenWidth, int screenHeight, int dpi) {
    const int width = ui::ScaleToDpi(form.ClientWidth + 16, dpi);
    const int height = ui::ScaleToDpi(form.ClientHeight + 39 + 40, dpi);
    return width <= screenWidth && height <= screenHeight;
}

TEST(PreviewPanelTest, TheWindowStillFitsSmallScreens) {
    FormHarness h;
    EXPECT_TRUE(FitsTheScreen(h.form, 1024, 768, 96));
    EXPECT_TRUE(FitsTheScreen(h.form, 1366, 768, 120));
}

TEST(PreviewPanelTest, EveryChangeOfASettingAndTheShowAskForANewPicture) {
    FormHarness h;
    h.WriteSettings(DefaultSettings());
    h.WriteHost(HostFile("1000 -500", "600 -250"));
    h.form.Show();
    h.form.Shown(); // whether the host started the tool is decided there, and the panel shows it
    EXPECT_EQ(h.backend.Invalidated, (std::vector<std::u16string>{u"PaintBox1"}));
    int settings = 0;
    for (ui::TControl *control : h.form.Controls) {
        const bool setting = control->Kind == ui::TControlKind::ComboBox ||
                             control->Kind == ui::TControlKind::Edit ||
                             control->Kind == ui::TControlKind::CheckBox ||
                             control->Kind == ui::TControlKind::RadioGroup;
        EXPECT_EQ(static_cast<bool>(control->OnChange), setting) << os::Utf16ToUtf8(control->Name);
        if (control->OnChange) {
            h.backend.Invalidated.clear();
            control->OnChange();
            EXPECT_EQ(h.backend.Invalidated, (std::vector<std::u16string>{u"PaintBox1"}))
                << os::Utf16ToUtf8(control->Name);
            ++settings;
        }
    }
    EXPECT_EQ(settings, 20); // the twenty controls of the tab order
}

} // namespace
