/*
 * Runs the drawing step of the form directly, without pressing OK, and checks its result code, the
 * buffered commands and the files around it. The fixture lays down a host file and a settings
 * file, then shows the form, which loads both. RunGaibuProc either refuses, leaving the buffer
 * empty and the host file untouched, or draws and replaces the host file with the buffered lines.
 * The two refusals differ in whether the form's record takes in the new point.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AnswerLines.h"
#include "FormHarness.h"

namespace {

class Construction : public FormHarness {
public:
    // Both files must exist before Show reads them. The bytes are kept beforehand so that a
    // refusal can be shown to leave the host file as it was.
    Construction(const std::vector<std::string> &host, const std::vector<std::string> &settings) {
        WriteHost(host);
        WriteSettings(settings);
        hostBytes = Answer();
        form.Show();
    }
    std::string hostBytes;
};

std::vector<std::string> WithRecord(double pjk, std::vector<std::string> points) {
    std::vector<std::string> lines = DefaultSettings();
    lines[24] = std::to_string(pjk);
    std::copy(points.begin(), points.end(), lines.begin() + 25);
    return lines;
}

TEST(RunGaibuProcTest, InsideRefusalShowsOnceEmitsNothingAndKeepsTheRecord) {
    // The new point sits exactly on the lower end of the default record, at height 0, and an end
    // counts as inside.
    Construction c(HostFile("1000 0", "0 0"), DefaultSettings());
    EXPECT_EQ(c.form.RunGaibuProc(), GaibuResult::InsideRefused);
    ASSERT_EQ(c.backend.Events.size(), 1u);
    EXPECT_EQ(c.backend.Events[0].Kind, ui::UiEventKind::Confirmation);
    EXPECT_EQ(c.form.JG->t_MemN, 0);
    EXPECT_EQ(c.form.p1y, 0);
    EXPECT_EQ(c.form.p2y, 1000);
    EXPECT_EQ(c.Answer(), c.hostBytes);
}

TEST(RunGaibuProcTest, ZeroLengthRefusalKeepsTheNewRecordAndWritesNoAnswer) {
    // The previous dimension line lies 1e15 away along a 30 degree axis: the feet of points 0.001
    // apart round to the same point there.
    Construction c(HostFile("1000 -0.001", "0 0", "30"),
                   WithRecord(30, {"1000", "0", "500", "866.0254037844386", "1e15", "0"}));
    // Doubles of this size are about 0.1 apart, far more than the 0.001 between the points, so
    // both feet become equal although the new point itself passes as below the old end.
    EXPECT_EQ(c.form.RunGaibuProc(), GaibuResult::ZeroLengthRefused);
    EXPECT_EQ(c.Messages(),
              std::vector<std::u16string>{u"寸法が「0」になりますので作図出来ません"});
    EXPECT_EQ(c.backend.Events[0].Kind, ui::UiEventKind::Confirmation);
    EXPECT_EQ(c.form.JG->t_MemN, 0);
    EXPECT_EQ(c.form.p1y, -0.001);
    EXPECT_EQ(c.form.p2x, 500);
    EXPECT_EQ(c.form.p3x, 1e15);
    EXPECT_EQ(c.Answer(), c.hostBytes);
    EXPECT_EQ(c.form.LabelM.Caption, u"");
}

TEST(RunGaibuProcTest, EmitsTheCommandsInTheirOrder) {
    Construction c(HostFile("1000 -500", "600 -250"), DefaultSettings());
    c.form.Edit2.SetText(u"  ");  // a blank prefix is dropped
    c.form.Edit3.SetText(u" mm"); // a suffix with something visible keeps its blank
    c.form.ComboBox3.SetItemIndex(1);
    EXPECT_EQ(c.form.RunGaibuProc(), GaibuResult::Drawn);
    const std::vector<std::string> lines = BufferedLines(*c.form.JG);
    // Arrow strokes are 3 long at 15 degrees, giving bx of about 0.776 and by of about 2.898. They
    // point into the dimension line: upwards from its end at -500, downwards from its end at 0.
    const double bx = 3 * std::sin(15 * M_PI / 180), by = 3 * std::cos(15 * M_PI / 180);
    ExpectAnswerLines(lines, {
                                 "lg0",
                                 "ly0",
                                 "lc2",
                                 "pn2",
                                 "lt1",
                                 "cn\"$", // preamble
                                 "z3",
                                 "998 -500 798 -500", // extension at Q
                                 "z3",
                                 "800 -500 800 0",
                                 "cn1",
                                 "cc0",
                                 "z3",
                                 "cs 600 -250 0 10 \"500 mm",
                                 "z3",
                                 "800 -250 600.5 -250.5", // leader to A
                                 "z3",
                                 "600.5 -250.5 600.5 -243.5", // 6 half-width of 2
                                 "z3",
                                 SegmentLine(800, -500, 800 - bx, -500 + by),
                                 "z3",
                                 SegmentLine(800, -500, 800 + bx, -500 + by),
                                 "z3",
                                 "z3",
                                 SegmentLine(800, 0, 800 + bx, -by),
                                 "z3",
                                 SegmentLine(800, 0, 800 - bx, -by),
                                 "cn3", // host's text type
                             });
    EXPECT_EQ(c.form.LabelM.Caption, u"ファイル生成中です");
    // A drawn result has already reached the file when RunGaibuProc returns, line for line as
    // buffered.
    EXPECT_EQ(c.AnswerLines(), lines);
}

TEST(RunGaibuProcTest, SharedEndGetsAnExtensionLineOnlyWhenTheAxisAngleChanged) {
    struct AngleCase {
        const char *pjk;
        int extensionLines;
    };
    // The host's axis angle is 0, so 360 and -720 count as unchanged, while 0.001 is enough to
    // draw the shared end's extension line again.
    const AngleCase cases[] = {{"0", 1}, {"360", 1}, {"-720", 1}, {"0.001", 2}, {"90", 2}};
    for (const AngleCase &a : cases) {
        std::vector<std::string> settings = DefaultSettings();
        settings[24] = a.pjk;
        Construction c(HostFile("1000 1500", "600 1200"), settings);
        ASSERT_EQ(c.form.RunGaibuProc(), GaibuResult::Drawn) << a.pjk;
        const std::vector<std::string> lines = BufferedLines(*c.form.JG);
        // Between the preamble (6 lines) and the dimension line every pair is one extension line.
        int extensions = 0;
        while (SameAnswerLine(lines[6 + 2 * extensions], "z3") &&
               !SameAnswerLine(lines[7 + 2 * extensions], "800 1000 800 1500")) {
            ++extensions;
        }
        EXPECT_EQ(extensions, a.extensionLines) << "pjk " << a.pjk;
        // The last extension line belongs to the new point: it starts at 1000 - 2 = 998 and ends
        // at 800 - 2 = 798.
        EXPECT_EQ(lines[7 + 2 * (extensions - 1)], "998 1500 798 1500") << "pjk " << a.pjk;
    }
}

} // namespace
