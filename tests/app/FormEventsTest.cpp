/*
 * Drives the dialog through its events, from showing to OK, Cancel or the close box, and checks
 * what it reports and what it leaves on disk. A typical test puts JWC_TEMP.TXT and zt12.dat in a
 * temporary folder, shows the form, changes entries, presses a button, then reads the backend's
 * events and both files again. JWC_TEMP.TXT carries the host's points in and the drawn answer out.
 * zt12.dat carries the dialog settings and the previous dimension, from which the next run
 * continues the chain.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "FormHarness.h"

namespace {

// The new point (1000, -500) lies 500 below the lower end (1000, 0) of the previous dimension in
// DefaultSettings, so OK draws a dimension of 500. The value goes to (600, -250).
const std::vector<std::string> kBelow = HostFile("1000 -500", "600 -250");
// The texts are written out here, so a changed wording in the program fails these tests. This one
// tells the user to run a sibling tool first.
constexpr char16_t kMissingSettings[] =
    u"zt12_垂直寸法線／zt39_垂直寸法線Ａが一度も実行されていません。先にそちらを実行して下さい。";
// Refuses a new point that falls within the previous dimension, its far end included.
constexpr char16_t kInside[] = u"直前作図した垂直寸法線の内側を指定する事は出来ません。";
constexpr char16_t kNotWritten[] =
    u"作図データ（JWC_TEMP.TXT）を書き込む事が出来ませんでした。何も作図されていません。";
constexpr char16_t kSettingsUnreadable[] =
    u"設定ファイル（zt12.dat）を読み込む事が出来ませんでした。他のプログラムが zt12.dat を"
    u"使用していないか確認して、もう一度実行して下さい。";
constexpr char16_t kSettingsNotWritten[] =
    u"寸法は作図しましたが、設定ファイル（zt12.dat）を書き込む事が出来ませんでした。次回は今回の"
    u"寸法ではなく、その前の寸法から続けて作図されます。zt12.dat を使用しているプログラムを"
    u"終了し、zt12.dat が読み取り専用になっていればその属性を解除して下さい。";
constexpr char16_t kNotStartedByHost[] =
    u"Jw_cad の外部変形で２点を指示して起動されていない（JWC_TEMP.TXT に今回の指示点がない）ため、"
    u"何も作図していません。直前の寸法の記録もそのままです。ダイアログの設定は保存しました。";
constexpr char16_t kNotStartedByHostNotStored[] =
    u"Jw_cad の外部変形で２点を指示して起動されていない（JWC_TEMP.TXT に今回の指示点がない）ため、"
    u"何も作図していません。直前の寸法の記録もそのままです。設定ファイル（zt12.dat）を書き込む"
    u"事は出来ませんでした。zt12.dat を使用しているプログラムを終了し、zt12.dat が読み取り専用に"
    u"なっていればその属性を解除して下さい。";

namespace fs = std::filesystem;

// A form already open on both files, with defaults that let OK draw. The files are written before
// Show, which refuses to open without settings.
class ShownForm : public FormHarness {
public:
    explicit ShownForm(const std::vector<std::string> &host = kBelow,
                       const std::vector<std::string> &settings = DefaultSettings()) {
        WriteHost(host);
        WriteSettings(settings);
        hostBytes = Answer();
        form.Show();
        form.Shown();
    }
    // The answer replaces the host's file, so finding these bytes again means that nothing was
    // drawn.
    std::string hostBytes;
};

TEST(FormShowTest, ListsTheCurrentTextTypeAndTheTenOfTheDrawing) {
    ShownForm h;
    // Entry 0 takes its number from the host's cn3 line. The others use the n-th values of hcw and
    // hcd: the third ones are 3 and 0.5, hence W3 and D0.5 in No3.
    ASSERT_EQ(h.form.ComboBox3.Items.size(), 11u);
    EXPECT_EQ(h.form.ComboBox3.Items[0], u"現在の文字種(No3)");
    EXPECT_EQ(h.form.ComboBox3.Items[1], u"No1: W2 H3 D0");
    EXPECT_EQ(h.form.ComboBox3.Items[3], u"No3: W3 H3 D0.5");
    EXPECT_EQ(h.form.ComboBox3.Items[10], u"No10: W3 H3 D0");
    EXPECT_EQ(h.form.ComboBox3.ItemIndex(), 0);

    // Element 8 of the host file is its cn line. With cn0 the text has sizes of its own, so the
    // first entry shows Free instead of a number.
    std::vector<std::string> freeType = kBelow;
    freeType[8] = "cn0 2.5 2.5 0 1";
    ShownForm free(freeType);
    EXPECT_EQ(free.form.ComboBox3.Items[0], u"現在の文字種(Free)");
}

TEST(FormShowTest, RestoresThePositionAndClearsTheStatusLine) {
    ShownForm h;
    EXPECT_FALSE(h.form.IsClosed());
    EXPECT_EQ(h.form.Left, 100);
    EXPECT_EQ(h.form.Top, 120);
    EXPECT_EQ(h.form.LabelM.Caption, u"");
    EXPECT_FALSE(h.form.OKflag);
    EXPECT_EQ(h.form.DatFile, h.folder.Folder() + u"zt12.dat");
    EXPECT_TRUE(h.backend.Events.empty());
}

TEST(FormShowTest, RefusesWithoutSettingsAndLeavesTheHostFileAlone) {
    FormHarness h;
    h.WriteHost(kBelow);
    const std::string host = h.Answer();
    h.form.Show();
    // Asserted because the next lines index the list. The box is a Confirmation, not the Message
    // that a refused entry gets, and the form closes with JG null and its position unset.
    ASSERT_EQ(h.backend.Events.size(), 2u);
    EXPECT_EQ(h.backend.Events[0].Kind, ui::UiEventKind::Confirmation);
    EXPECT_EQ(h.backend.Events[0].Text, kMissingSettings);
    EXPECT_TRUE(h.form.IsClosed());
    EXPECT_EQ(h.form.JG, nullptr);
    EXPECT_EQ(h.form.Left, 0);
    EXPECT_EQ(h.Answer(), host);
    EXPECT_FALSE(FileExistsSafe(h.form.DatFile));
}

// A settings file that exists but cannot be read (another program holds it) is not taken for one
// that sibling tools never wrote. The link leads to a regular file whose every read fails: this
// process's own memory, read at address 0.
TEST(FormShowTest, RefusesAnUnreadableSettingsFileWithItsOwnMessage) {
    FormHarness h;
    h.WriteHost(kBelow);
    const std::string host = h.Answer();
    std::error_code error;
    fs::create_symlink("/proc/self/mem", h.folder.File("zt12.dat"), error);
    ASSERT_FALSE(error);
    h.form.Show();
    // Exactly one box, and not kMissingSettings: running the sibling tool first is no cure for a
    // file that exists.
    EXPECT_EQ(h.Messages(), std::vector<std::u16string>{kSettingsUnreadable});
    EXPECT_EQ(h.backend.Events[0].Kind, ui::UiEventKind::Confirmation);
    EXPECT_TRUE(h.form.IsClosed());
    EXPECT_EQ(h.form.JG, nullptr);
    EXPECT_EQ(h.Answer(), host);
    EXPECT_TRUE(fs::is_symlink(h.folder.File("zt12.dat")));
}

// One change to a freshly shown form whose defaults pass, and what OK makes of it. focus names the
// control that gets the focus; it is null when message is.
struct CheckCase {
    std::function<void(TForm1 &)> enter;
    const char16_t *message; // null: OK passes
    const char16_t *focus;
};

void Set(TForm1 &f, ui::TEdit TForm1::*edit, const char16_t *text) {
    (f.*edit).SetText(text);
}

TEST(OkCheckTest, ReportsTheFirstFailingEntryAndFocusesIt) {
    // The cases fix the accepted ranges. Edit7 takes values above 0 up to 1000: 1000 passes,
    // 1000.5 does not. Edit8 must lie strictly between 0 and 180: 179.9 passes, 180 does not.
    // Edit5, Edit6 and Edit9 refuse negative values but accept 0. Text that is no number counts as
    // 0, so x fails in Edit1.
    const CheckCase cases[] = {
        {[](TForm1 &f) { f.ComboBox1.SetItemIndex(-1); }, u"始点側の端点・矢印を指定して下さい",
         u"ComboBox1"},
        {[](TForm1 &f) { f.ComboBox2.SetItemIndex(12); }, u"終点側の端点・矢印を指定して下さい",
         u"ComboBox2"},
        {[](TForm1 &f) { Set(f, &TForm1::Edit1, u"0"); }, u"端点（点マーカ）の倍率を指定して下さい",
         u"Edit1"},
        {[](TForm1 &f) { Set(f, &TForm1::Edit1, u"x"); }, u"端点（点マーカ）の倍率を指定して下さい",
         u"Edit1"},
        {[](TForm1 &f) { Set(f, &TForm1::Edit7, u"1000.5"); }, u"矢印の長さを入力して下さい",
         u"Edit7"},
        {[](TForm1 &f) { Set(f, &TForm1::Edit7, u""); }, u"矢印の長さを入力して下さい", u"Edit7"},
        // A full-width digit, as the guide says, reads as 0 although a value was typed.
        {[](TForm1 &f) { Set(f, &TForm1::Edit7, u"３"); }, u"矢印の長さを入力して下さい", u"Edit7"},
        {[](TForm1 &f) { Set(f, &TForm1::Edit7, u"1000"); }, nullptr, nullptr},
        {[](TForm1 &f) { Set(f, &TForm1::Edit8, u"180"); }, u"矢印の角度を入力して下さい",
         u"Edit8"},
        {[](TForm1 &f) { Set(f, &TForm1::Edit8, u"0"); }, u"矢印の角度を入力して下さい", u"Edit8"},
        {[](TForm1 &f) { Set(f, &TForm1::Edit8, u"179.9"); }, nullptr, nullptr},
        {[](TForm1 &f) { f.ComboBox3.SetItemIndex(-1); }, u"寸法値の文字種類を指定して下さい",
         u"ComboBox3"},
        {[](TForm1 &f) { f.ComboBox4.SetItemIndex(-1); }, u"寸法値の精度を指定して下さい",
         u"ComboBox4"},
        {[](TForm1 &f) { f.ComboBox5.SetItemIndex(-1); }, u"寸法値の丸め方法を指定して下さい",
         u"ComboBox5"},
        {[](TForm1 &f) { f.RadioGroup1.SetItemIndex(-1); },
         u"寸法値の小数点以下０表示を無しか有りか指定して下さい", u"RadioGroup1"},
        {[](TForm1 &f) { f.RadioGroup2.SetItemIndex(-1); }, u"寸法値の単位をmmかｍか指定して下さい",
         u"RadioGroup2"},
        {[](TForm1 &f) { Set(f, &TForm1::Edit5, u"-1"); },
         u"計測点と寸法補助線の距離　を入力して下さい", u"Edit5"},
        {[](TForm1 &f) { Set(f, &TForm1::Edit6, u"-0.001"); },
         u"寸法補助線のはみ出し距離　を入力して下さい", u"Edit6"},
        {[](TForm1 &f) { Set(f, &TForm1::Edit9, u"-2"); },
         u"逆矢印の寸法はみだし距離　を入力して下さい", u"Edit9"},
        {[](TForm1 &f) {
             Set(f, &TForm1::Edit5, u"");
             Set(f, &TForm1::Edit6, u"abc");
             Set(f, &TForm1::Edit9, u"0");
             Set(f, &TForm1::Edit4, u"??");
             Set(f, &TForm1::Edit2, u"anything");
         },
         nullptr, nullptr},
        {[](TForm1 &f) {
             // Four wrong entries give a single report, for Edit7, although it is entered last.
             // The order of the checks decides: Edit7 comes before Edit8, ComboBox5 and Edit9.
             Set(f, &TForm1::Edit9, u"-1");
             Set(f, &TForm1::Edit8, u"200");
             f.ComboBox5.SetItemIndex(-1);
             Set(f, &TForm1::Edit7, u"0");
         },
         u"矢印の長さを入力して下さい", u"Edit7"},
    };
    for (const CheckCase &c : cases) {
        ShownForm h;
        c.enter(h.form);
        h.form.Button1.OnClick();
        if (!c.message) {
            EXPECT_TRUE(h.form.IsClosed())
                << "expected to pass; messages: "
                << os::Utf16ToUtf8(h.Messages().empty() ? u"" : h.Messages()[0]);
            EXPECT_TRUE(h.form.OKflag);
            continue;
        }
        const std::string name = os::Utf16ToUtf8(c.focus);
        EXPECT_FALSE(h.form.IsClosed()) << name;
        EXPECT_FALSE(h.form.OKflag) << name;
        // The whole list has to match: the box, then the focus, and no close, so the user can
        // correct the entry and try again.
        const std::vector<ui::UiEvent> expected = {
            {ui::UiEventKind::Message, c.message, kAppTitle},
            {ui::UiEventKind::Focus, c.focus, u""},
        };
        EXPECT_EQ(h.backend.Events, expected) << name;
        EXPECT_EQ(h.Answer(), h.hostBytes) << name;
    }
}

TEST(FormCloseTest, CancelAndTheCloseBoxWriteNothing) {
    for (const bool closeBox : {false, true}) {
        ShownForm h;
        const std::vector<std::string> settings = h.Settings();
        h.form.Edit7.SetText(u"5");
        h.form.CheckBox4.Checked = true;
        if (closeBox) {
            h.form.Close();
        } else {
            h.form.Button2.OnClick();
        }
        EXPECT_TRUE(h.form.IsClosed());
        EXPECT_EQ(h.form.JG, nullptr);
        EXPECT_EQ(h.Answer(), h.hostBytes);
        EXPECT_EQ(h.Settings(), settings);
        // Close is the sole event: the changed entries are dropped without a question to the user.
        EXPECT_TRUE(h.backend.Events.size() == 1 &&
                    h.backend.Events[0].Kind == ui::UiEventKind::Close);
    }
}

TEST(FormCloseTest, ADrawnDimensionStoresPositionSettingsAndTheLengthenedChain) {
    ShownForm h;
    h.form.Left = 333;
    h.form.Top = -4;
    h.form.Edit2.SetText(u"H=");
    h.form.Button1.OnClick();
    EXPECT_TRUE(h.form.IsClosed());
    EXPECT_EQ(h.form.JG, nullptr);
    const std::vector<std::string> s = h.Settings();
    ASSERT_EQ(s.size(), 31u);
    EXPECT_EQ(s[0], "333");
    EXPECT_EQ(s[1], "-4");
    EXPECT_EQ(s[8], "H=");
    EXPECT_EQ(
        std::vector<std::string>(s.begin() + 22, s.end()),
        (std::vector<std::string>{"0", "1", "0", "1000", "-500", "1000", "1000", "800", "500"}));
    const std::vector<std::string> answer = h.AnswerLines();
    ASSERT_GT(answer.size(), 14u);
    // The text is Edit2's H= followed by the length, 0 - (-500) = 500. The two numbers after the
    // position give the direction, straight up; the tiny one is a rounding residue written in
    // full, so the arithmetic and number format are pinned too.
    EXPECT_EQ(answer[13], "cs 600 -250 -2.71050543121376E-19 10 \"H=500");

    std::vector<ui::UiEvent> repaints;
    for (const ui::UiEvent &event : h.backend.Events) {
        if (event.Kind == ui::UiEventKind::Repaint) {
            repaints.push_back(event);
        }
    }
    const std::vector<ui::UiEvent> expected = {
        {ui::UiEventKind::Repaint, u"LabelM", u"処理中です"},
        {ui::UiEventKind::Repaint, u"LabelM", u"ファイル生成中です"},
    };
    EXPECT_EQ(repaints, expected);
}

TEST(FormCloseTest, TheInsideRefusalStoresNothing) {
    // The new point falls on the upper end (1000, 1000) of the previous dimension, which counts as
    // inside.
    ShownForm h(HostFile("1000 1000", "600 500"));
    const std::string settings = ReadBytes(h.folder.File("zt12.dat"));
    h.form.Edit7.SetText(u"7");
    h.form.Button1.OnClick();
    // Unlike a refused entry, this refusal closes the form, and the changed Edit7 is lost.
    EXPECT_TRUE(h.form.IsClosed());
    EXPECT_EQ(h.Messages(), std::vector<std::u16string>{kInside});
    EXPECT_EQ(h.backend.Events[0].Kind, ui::UiEventKind::Confirmation);
    EXPECT_EQ(h.Answer(), h.hostBytes);
    EXPECT_EQ(ReadBytes(h.folder.File("zt12.dat")), settings);
}

TEST(FormCloseTest, TheZeroLengthRefusalStoresTheRecordAndSettings) {
    // At axis angle 30 a point's height is y*cos 30 - x*sin 30. The previous ends (1000, 0) and
    // (500, 866.025) have heights -500 and 500, the new point (1000, -0.001) about -500.00087. It
    // lies outside the chain, but a length of 0.00087 would be shown as 0.
    std::vector<std::string> settings = DefaultSettings();
    settings[24] = "30";
    settings[27] = "500";
    settings[28] = "866.0254037844386";
    settings[29] = "1e15";
    settings[30] = "0";
    ShownForm h(HostFile("1000 -0.001", "0 0", "30"), settings);
    h.form.Edit4.SetText(u"0.25");
    h.form.Button1.OnClick();
    EXPECT_EQ(h.Messages(),
              std::vector<std::u16string>{u"寸法が「0」になりますので作図出来ません"});
    EXPECT_EQ(h.Answer(), h.hostBytes);
    const std::vector<std::string> stored = h.Settings();
    ASSERT_EQ(stored.size(), 31u);
    EXPECT_EQ(stored[10], "0.25");
    // Unlike the inside refusal, this one moves the chain's end to the new point. The chain is
    // written anew, so 1e15 comes back as 1E15.
    EXPECT_EQ(stored[26], "-0.001");
    EXPECT_EQ(stored[29], "1E15");
}

// The host file cannot be replaced when a folder stands in its place, or when no file at all can
// be opened (as on a full disk): the user is told, nothing is drawn (the host's file, whose "hq"
// draws nothing, keeps its bytes), the settings file and the chain in it stay as they were, and
// the next run draws from the old chain.
TEST(FormCloseTest, AnAnswerThatCannotBeWrittenIsReportedAndStoresNothing) {
    ShownForm reference;
    reference.form.Button1.OnClick();
    const std::string expectedAnswer = reference.Answer();

    for (const bool folderInTheWay : {true, false}) {
        SCOPED_TRACE(folderInTheWay ? "a folder named JWC_TEMP.TXT" : "no file can be opened");
        ShownForm h;
        const std::string settings = ReadBytes(h.folder.File("zt12.dat"));
        const std::string host = ReadBytes(h.folder.File("JWC_TEMP.TXT"));
        h.form.Edit7.SetText(u"7");
        if (folderInTheWay) {
            std::filesystem::remove(h.folder.File("JWC_TEMP.TXT"));
            std::filesystem::create_directory(h.folder.File("JWC_TEMP.TXT"));
            h.form.Button1.OnClick();
        } else {
            // The block ends the limit right after OK; while it holds, the checks below could not
            // open the files they read.
            NoNewFiles blocked;
            h.form.Button1.OnClick();
        }
        EXPECT_TRUE(h.form.IsClosed());
        EXPECT_EQ(h.Messages(), std::vector<std::u16string>{kNotWritten});
        EXPECT_TRUE(
            std::any_of(h.backend.Events.begin(), h.backend.Events.end(), [](const ui::UiEvent &e) {
                return e.Kind == ui::UiEventKind::Confirmation && e.Text == kNotWritten;
            }));
        if (folderInTheWay)
            EXPECT_TRUE(std::filesystem::is_directory(h.folder.File("JWC_TEMP.TXT")));
        else
            EXPECT_EQ(ReadBytes(h.folder.File("JWC_TEMP.TXT")), host);
        EXPECT_EQ(ReadBytes(h.folder.File("zt12.dat")), settings);

        std::filesystem::remove(h.folder.File("JWC_TEMP.TXT"));
        h.WriteHost(kBelow);
        // A second form on the same folder plays the user's next run. Had the chain advanced, the
        // new point would coincide with its end at y -500 and the answer could not equal the
        // reference.
        ui::HeadlessBackend nextBackend;
        TForm1 next(nextBackend, [&h] { return h.folder.Folder(); });
        next.Show();
        next.Button1.OnClick();
        EXPECT_EQ(h.Answer(), expectedAnswer);
    }
}

// What stands at JWC_TEMP.TXT: nothing, a folder, or a file with its bytes.
std::string HostFileState(const FormHarness &h) {
    const std::string path = h.folder.File("JWC_TEMP.TXT");
    if (fs::is_directory(path)) {
        return "a folder";
    }
    // The prefix keeps an empty file apart from a missing one, which reads as nothing.
    return fs::is_regular_file(path) ? "a file: " + ReadBytes(path) : "nothing";
}

// The answer of a drawn run, as it stays in the folder afterwards.
std::string AnswerOfAnEarlierRun() {
    ShownForm earlier;
    earlier.form.Button1.OnClick();
    return earlier.Answer();
}

// Started by hand, not by the host: JWC_TEMP.TXT is missing, something else stands in its place,
// or it holds no pair of indicated points (an answer left by an earlier run, an empty one, an empty
// file, a file cut short). The previous dimension lies above the origin, where points read as 0
// would draw. OK draws nothing, leaves JWC_TEMP.TXT as it was and keeps the chain's lines as they
// were, but stores the dialog's settings and position.
TEST(FormCloseTest, WithoutBothIndicatedPointsOkStoresOnlyTheDialogsSettings) {
    std::vector<std::string> hostPoint1Only = kBelow;
    hostPoint1Only.pop_back();
    const struct {
        const char *name;
        std::function<void(FormHarness &)> place;
    } cases[] = {
        {"no JWC_TEMP.TXT", [](FormHarness &) {}},
        {"a folder named JWC_TEMP.TXT",
         [](FormHarness &h) { fs::create_directory(h.folder.File("JWC_TEMP.TXT")); }},
        {"a drawn answer left by an earlier run",
         [answer = AnswerOfAnEarlierRun()](FormHarness &h) {
             WriteBytes(h.folder.File("JWC_TEMP.TXT"), answer);
         }},
        {"the empty answer",
         [](FormHarness &h) { WriteBytes(h.folder.File("JWC_TEMP.TXT"), "hq\r\n"); }},
        {"an empty file", [](FormHarness &h) { WriteBytes(h.folder.File("JWC_TEMP.TXT"), ""); }},
        {"point 1 only", [&](FormHarness &h) { h.WriteHost(hostPoint1Only); }},
    };
    // 0.5e3 and 8e2 mean 500 and 800. Reading and rewriting them would change the spelling, as
    // with 1e15 above, so comparing text shows that the chain lines are carried over untouched. A
    // missing point taken as 0 would lie 500 below this chain.
    std::vector<std::string> settings = DefaultSettings();
    settings[26] = "0.5e3"; // chain lines in a spelling of another program's
    settings[29] = "8e2";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // ShownForm would write a JWC_TEMP.TXT of its own; here the case decides what stands
        // there.
        FormHarness h;
        h.WriteSettings(settings);
        c.place(h);
        const std::string hostBefore = HostFileState(h);
        h.form.Show();
        // Missing points do not keep the dialog from opening; they are reported when OK is
        // pressed.
        ASSERT_FALSE(h.form.IsClosed());
        h.form.Left = 30;
        h.form.Edit2.SetText(u"H=");
        h.form.Button1.OnClick();
        EXPECT_TRUE(h.form.IsClosed());
        EXPECT_EQ(h.Messages(), std::vector<std::u16string>{kNotStartedByHost});
        EXPECT_EQ(HostFileState(h), hostBefore);
        std::vector<std::string> expected = settings;
        expected[0] = "30";
        expected[8] = "H=";
        EXPECT_EQ(h.Settings(), expected);
    }
}

TEST(FormCloseTest, StartedWithoutTheHostFileCancelStoresNothing) {
    FormHarness h;
    h.WriteSettings(DefaultSettings());
    const std::string before = ReadBytes(h.folder.File("zt12.dat"));
    h.form.Show();
    h.form.Edit2.SetText(u"H=");
    h.form.Button2.OnClick();
    EXPECT_TRUE(h.Messages().empty());
    EXPECT_EQ(ReadBytes(h.folder.File("zt12.dat")), before);
    EXPECT_FALSE(fs::exists(h.folder.File("JWC_TEMP.TXT")));
}

// The two indicated points are all the host must write: the rest of the drawing's state keeps its
// defaults, and the dimension is drawn.
TEST(FormCloseTest, AHostFileOfTheTwoPointsAloneGetsAnAnswer) {
    FormHarness h;
    // Point 1 at the origin is a real point and must be told from a missing one. With the chain's
    // lower end set to y 500, it gives a dimension of 500.
    h.WriteHost({"hp1 0 0", "hp2 -400 200"});
    std::vector<std::string> settings = DefaultSettings();
    settings[26] = "500";
    h.WriteSettings(settings);
    h.form.Show();
    h.form.Button1.OnClick();
    EXPECT_TRUE(h.Messages().empty());
    EXPECT_GT(h.AnswerLines().size(), 10u);
    const std::vector<std::string> stored = h.Settings();
    ASSERT_EQ(stored.size(), 31u);
    EXPECT_EQ(stored[26], "0") << "the chain now reaches the new point";
    EXPECT_EQ(stored[28], "1000");
}

// zt12.dat cannot be replaced at the end (a folder has taken its place after it was read): the
// user learns that the settings, and with them the chain, were not stored.
TEST(FormCloseTest, SettingsThatCannotBeStoredAreReported) {
    struct Case {
        const char *name;
        bool hostFile;
        const char16_t *message;
    };
    const Case cases[] = {
        {"after a drawn dimension", true, kSettingsNotWritten},
        {"started without the host file", false, kNotStartedByHostNotStored},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FormHarness h;
        if (c.hostFile) {
            h.WriteHost(kBelow);
        }
        h.WriteSettings(DefaultSettings());
        h.form.Show();
        // Swapped only after Show, which needs a readable zt12.dat. The file inside keeps the
        // folder from being removed as an empty one, and must still be there at the end.
        fs::remove(h.folder.File("zt12.dat"));
        fs::create_directory(h.folder.File("zt12.dat"));
        WriteBytes(h.folder.File("zt12.dat/kept.txt"), "kept");
        h.form.Button1.OnClick();
        // One box in both cases: without the host's points, the failed store is told in a combined
        // text, not a second box.
        EXPECT_EQ(h.Messages(), std::vector<std::u16string>{c.message});
        EXPECT_TRUE(std::any_of(
            h.backend.Events.begin(), h.backend.Events.end(), [&](const ui::UiEvent &e) {
                return e.Kind == ui::UiEventKind::Confirmation && e.Text == c.message;
            }));
        EXPECT_EQ(ReadBytes(h.folder.File("zt12.dat/kept.txt")), "kept");
        EXPECT_EQ(fs::is_regular_file(h.folder.File("JWC_TEMP.TXT")), c.hostFile);
        if (c.hostFile) {
            EXPECT_GT(h.AnswerLines().size(), 10u) << "the dimension is drawn";
        }
    }
}

} // namespace
