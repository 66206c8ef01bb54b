/*
 * Checks the script language that drives a form without a user, in its two stages. ParseScript
 * turns the text into actions, looking control names up in the given form, or stops with an error
 * that names the line; ApplyAction then carries out one action on the form. The parsing tests
 * never show the form, while those that apply actions call Show first and read the result from the
 * controls and from TestForm's counters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestForm.h"
#include "ui/headless/HeadlessBackend.h"
#include "ui/headless/Script.h"

namespace {

struct ErrorCase {
    const char *script;
    const char *error;
};

TEST(ScriptTest, RejectsUnknownControlsActionsAndValues) {
    ui::HeadlessBackend backend;
    TestForm form(backend);
    const ErrorCase cases[] = {
        {"Nothing=1\n", "line 1: unknown control \"Nothing\""},
        {"OK\nok\n", "line 2: unknown action \"ok\""},
        {"Edit\n", "line 1: unknown action \"Edit\""},
        {"Label=x\n", "line 1: control \"Label\" takes no value"},
        {"Ok=1\n", "line 1: control \"Ok\" takes no value"},
        {"\n# note\nCombo=x\n", "line 3: \"x\" is no whole number"},
        {"Check=\n", "line 1: \"\" is no whole number"},
        {"Radio=1.5\n", "line 1: \"1.5\" is no whole number"},
        {"Preview=\n", "line 1: Preview= names no file"},
    };
    for (const ErrorCase &c : cases) {
        const ui::ParsedScript parsed = ui::ParseScript(c.script, form);
        EXPECT_FALSE(parsed.ok) << c.script;
        EXPECT_EQ(parsed.error, c.error) << c.script;
    }
}

TEST(ScriptTest, SkipsBlankAndCommentLinesAndDropsCarriageReturns) {
    ui::HeadlessBackend backend;
    TestForm form(backend);
    // The commented setting would be a valid action, so a count of 2 proves it was skipped. Only
    // the carriage return goes, the space before it stays, and the last line needs no newline.
    const ui::ParsedScript parsed = ui::ParseScript("\r\n# Combo=9\nEdit=a b \r\nOK", form);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    ASSERT_EQ(parsed.actions.size(), 2u);
    EXPECT_EQ(parsed.actions[0].text, u"a b ");
    EXPECT_EQ(parsed.actions[0].line, 3);
    EXPECT_EQ(parsed.actions[1].verb, ui::ScriptVerb::Ok);
    EXPECT_EQ(parsed.actions[1].line, 4);
}

// The whole script is parsed before its first action runs, so a bad line leaves the form
// untouched. A failed ASSERT here leaves only this helper; the calling test goes on.
void RunScript(TestForm &form, const char *script) {
    const ui::ParsedScript parsed = ui::ParseScript(script, form);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    for (const ui::ScriptAction &action : parsed.actions) {
        ui::ApplyAction(form, action);
    }
}

TEST(ScriptTest, SetsControlsAsAProgramDoes) {
    ui::HeadlessBackend backend;
    TestForm form(backend);
    form.Show();
    // Only the first "=" splits a line. Out-of-range numbers differ by control: 5 among three
    // combo items selects none (-1), 7 among two radio items selects the last (1), and any
    // non-zero value, even -2, checks the box.
    RunScript(form, "Edit=L=高さ  \nCombo=5\nRadio=7\nCheck=-2\n");
    EXPECT_EQ(form.Edit.Text(), u"L=高さ  "); // longer than the edit's limit: set, not typed
    EXPECT_EQ(form.Combo.ItemIndex(), -1);
    EXPECT_EQ(form.Radio.ItemIndex(), 1);
    EXPECT_TRUE(form.Check.Checked);
    RunScript(form, "Check=0\nRadio=-1\nCombo=2\nEdit=\n");
    EXPECT_FALSE(form.Check.Checked);
    EXPECT_EQ(form.Radio.ItemIndex(), -1);
    EXPECT_EQ(form.Combo.ItemIndex(), 2);
    EXPECT_EQ(form.Edit.Text(), u"");
    // If the "\r" were dropped as at a line's end, the text would be "2X"; if it ended the line,
    // "X" would be an unknown action.
    RunScript(form, "Edit=2\rX\n");
    EXPECT_EQ(form.Edit.Text(), u"2"); // a line break inside the value ends the edit's text
}

TEST(ScriptTest, EachSettingRunsTheControlsChangeEventAsTheUsersChangeWould) {
    ui::HeadlessBackend backend;
    TestForm form(backend);
    std::vector<std::u16string> changed;
    for (ui::TControl *control :
         {static_cast<ui::TControl *>(&form.Edit), static_cast<ui::TControl *>(&form.Combo),
          static_cast<ui::TControl *>(&form.Check), static_cast<ui::TControl *>(&form.Radio)}) {
        control->OnChange = [&changed, control] { changed.push_back(control->Name); };
    }
    form.Show();
    // The order differs from that in which the handlers were attached, so the record must follow
    // the script.
    RunScript(form, "Combo=1\nEdit=2\nRadio=0\nCheck=1\nOK\n");
    EXPECT_EQ(changed, (std::vector<std::u16string>{u"Combo", u"Edit", u"Radio", u"Check"}));
}

TEST(ScriptTest, PreviewNamesItsFileAndIsLeftToTheRunner) {
    ui::HeadlessBackend backend;
    TestForm form(backend);
    const ui::ParsedScript parsed = ui::ParseScript("Preview=out/panel 1.svg\nOK\n", form);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    ASSERT_EQ(parsed.actions.size(), 2u);
    EXPECT_EQ(parsed.actions[0].verb, ui::ScriptVerb::Preview);
    EXPECT_EQ(parsed.actions[0].text, u"out/panel 1.svg");
    form.Show();
    ui::ApplyAction(form, parsed.actions[0]);
    EXPECT_TRUE(backend.Events.empty());
    EXPECT_FALSE(form.IsClosed());
}

TEST(ScriptTest, OkAndCancelClickTheDefaultAndCancelButtons) {
    ui::HeadlessBackend backend;
    TestForm form(backend);
    form.Show();
    // TestForm's OK handler only counts, so the form stays open for the second click; Cancel's
    // handler calls Close.
    RunScript(form, "OK\nOK\n");
    EXPECT_EQ(form.okClicks, 2);
    EXPECT_FALSE(form.IsClosed());
    RunScript(form, "Cancel\n");
    EXPECT_TRUE(form.IsClosed());
    EXPECT_EQ(form.closes, 1);
}

TEST(ScriptTest, CloseClosesTheFormAndLaterActionsDoNothing) {
    ui::HeadlessBackend backend;
    TestForm form(backend);
    form.Show();
    // The lines after Close still parse. Cancel would call Close again, so a count of 1 shows that
    // its click was ignored.
    RunScript(form, "Close\nEdit=changed\nOK\nCancel\n");
    EXPECT_EQ(form.closes, 1);
    EXPECT_EQ(form.okClicks, 0);
    EXPECT_EQ(form.Edit.Text(), u"1");
}

} // namespace
