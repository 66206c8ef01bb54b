/*
 * Checks how controls and their form respond when a program sets them, with a backend that records
 * events instead of showing windows. Each test makes its own backend first and a form on it
 * second, so the form is destroyed before the backend it reports to. The tests then call setters
 * or form methods and read back either the properties or the recorded events.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestForm.h"
#include "os/TextFile.h"
#include "ui/Application.h"
#include "ui/headless/HeadlessBackend.h"

namespace {

struct IndexCase {
    int given;
    int selected;
};

TEST(ComboBoxTest, AnIndexOutsideTheItemsLeavesNoSelection) {
    ui::HeadlessBackend backend;
    TestForm form(backend);
    const IndexCase cases[] = {{0, 0}, {2, 2}, {3, -1}, {12, -1}, {-1, -1}, {-7, -1}};
    for (const IndexCase &c : cases) {
        // Starting from a real selection tells a dropped selection from an ignored call: after
        // SetItemIndex(3) the result must be -1, where an ignored call would leave 1.
        form.Combo.SetItemIndex(1);
        form.Combo.SetItemIndex(c.given);
        EXPECT_EQ(form.Combo.ItemIndex(), c.selected) << "SetItemIndex(" << c.given << ")";
    }
}

TEST(ComboBoxTest, ClearDropsItemsAndSelection) {
    ui::HeadlessBackend backend;
    TestForm form(backend);
    form.Combo.Clear();
    EXPECT_TRUE(form.Combo.Items.empty());
    EXPECT_EQ(form.Combo.ItemIndex(), -1);
    // Index 0 was valid while the list had items; now it lies outside the empty list and selects
    // nothing.
    form.Combo.SetItemIndex(0);
    EXPECT_EQ(form.Combo.ItemIndex(), -1);
}

TEST(RadioGroupTest, BeyondTheLastChoiceSelectsTheLastAndNegativeNone) {
    ui::HeadlessBackend backend;
    TestForm form(backend);
    // The group has two choices, so 2 and 99 both come down to 1, where the combo box would drop
    // its selection. Only negative indexes clear this one.
    const IndexCase cases[] = {{0, 0}, {1, 1}, {2, 1}, {99, 1}, {-1, -1}, {-3, -1}};
    for (const IndexCase &c : cases) {
        form.Radio.SetItemIndex(0);
        form.Radio.SetItemIndex(c.given);
        EXPECT_EQ(form.Radio.ItemIndex(), c.selected) << "SetItemIndex(" << c.given << ")";
    }
}

TEST(EditTest, TextKeepsWhatComesBeforeTheFirstLineBreak) {
    ui::HeadlessBackend backend;
    TestForm form(backend);
    // Either CR or LF alone counts as a break. Spaces before it are part of the text, so "L= \r"
    // keeps its trailing space.
    const struct {
        std::u16string given;
        std::u16string kept;
    } cases[] = {
        {u"2", u"2"},  {u"2\rX", u"2"},    {u"2\nX", u"2"}, {u"2\r\nX\rY", u"2"},
        {u"\rX", u""}, {u"L= \r", u"L= "}, {u"", u""},
    };
    for (const auto &c : cases) {
        form.Edit.SetText(c.given);
        EXPECT_EQ(form.Edit.Text(), c.kept) << "given \"" << os::Utf16ToUtf8(c.given) << '"';
    }
}

TEST(EditTest, TheInitialTextHoldsNoLineBreakEither) {
    ui::HeadlessBackend backend;
    ui::TForm form(backend, u"Form");
    // The text goes in through the constructor here, which has to cut it as SetText does.
    const ui::TEdit edit(form, u"Edit", nullptr, {0, 0, 10, 10}, u"A\r\nB", 8, ui::TImeMode::Off);
    EXPECT_EQ(edit.Text(), u"A");
}

TEST(FormTest, ControlsRegisterInCreationOrderWithTheirParents) {
    ui::HeadlessBackend backend;
    TestForm form(backend);
    std::vector<std::u16string> names;
    for (const ui::TControl *control : form.Controls) {
        names.push_back(control->Name);
    }
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Panel", u"Label", u"Combo", u"Edit", u"Check",
                                                  u"Radio", u"Ok", u"Cancel"}));
    EXPECT_EQ(form.Panel.Parent, nullptr);
    EXPECT_EQ(form.Edit.Parent, &form.Panel);
    // Names are matched with their letter case, so "radio" finds nothing.
    EXPECT_EQ(form.FindControl(u"Radio"), &form.Radio);
    EXPECT_EQ(form.FindControl(u"radio"), nullptr);
}

TEST(FormTest, CloseRunsTheCloseEventOnceAndThenAsksTheBackend) {
    ui::HeadlessBackend backend;
    TestForm form(backend);
    form.Show();
    form.Close();
    // A closed form ignores both a second Close and a later Show, so the counts stay at 1 and the
    // backend gets a single event.
    form.Close();
    form.Show();
    EXPECT_EQ(form.shows, 1);
    EXPECT_EQ(form.closes, 1);
    EXPECT_TRUE(form.IsClosed());
    ASSERT_EQ(backend.Events.size(), 1u);
    EXPECT_EQ(backend.Events[0].Kind, ui::UiEventKind::Close);
}

TEST(HeadlessBackendTest, RecordsMessageBoxesFocusAndRepaintsInOrder) {
    ui::Application.Title = u"title";
    ui::HeadlessBackend backend;
    TestForm form(backend);
    form.ShowMessage(u"plain");
    form.ShowConfirmation(u"question");
    form.SetFocusTo(form.Edit);
    form.Label.Caption = u"busy";
    form.Repaint(form.Label);
    // A message box takes its title from Application.Title, a confirmation has one of its own. The
    // repaint event carries the caption as it stood at the call, which is why the caption is set
    // before Repaint.
    const std::vector<ui::UiEvent> expected = {
        {ui::UiEventKind::Message, u"plain", u"title"},
        {ui::UiEventKind::Confirmation, u"question", u"確認"},
        {ui::UiEventKind::Focus, u"Edit", u""},
        {ui::UiEventKind::Repaint, u"Label", u"busy"},
    };
    EXPECT_EQ(backend.Events, expected);
    EXPECT_EQ(backend.Focused, &form.Edit);
}

} // namespace
