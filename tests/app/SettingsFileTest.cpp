#include <gtest/gtest.h>

#include <functional>

#include "FormHarness.h"

namespace {

// One line of an otherwise default file, and the condition the form must meet after reading it.
struct ReadCase {
    int line;
    const char *text;
    std::function<bool(const TForm1 &)> holds;
    const char *what;
};

TEST(SettingsFileTest, AppliesEachLineByItsRule) {
    // Each kind of field has its own fallback. A list index beyond the end leaves no selection,
    // while a radio index beyond the end takes the last choice; negative indexes read as 0 in
    // both. A check box is set by a number other than 0. The layer group must be a decimal from 0
    // to 15, else it is 0, and the scale must be above 0, else it is 1.
    const ReadCase cases[] = {
        {0, "-20", [](const TForm1 &f) { return f.Fmx == -20 && f.Left == -20; }, "left"},
        {1, "abc", [](const TForm1 &f) { return f.Fmy == 0; }, "unreadable top reads 0"},
        {2, "12", [](const TForm1 &f) { return f.ComboBox1.ItemIndex() == -1; },
         "index beyond the marks: no selection"},
        {3, "11", [](const TForm1 &f) { return f.ComboBox2.ItemIndex() == 11; }, "last mark"},
        {2, "-3", [](const TForm1 &f) { return f.ComboBox1.ItemIndex() == 0; }, "negative reads 0"},
        {4, "10", [](const TForm1 &f) { return f.ComboBox3.ItemIndex() == 10; }, "text type 10"},
        {5, "9", [](const TForm1 &f) { return f.ComboBox4.ItemIndex() == -1; },
         "precision beyond the list"},
        {6, "x", [](const TForm1 &f) { return f.ComboBox5.ItemIndex() == 0; }, "rounding of x"},
        {8, " a ", [](const TForm1 &f) { return f.Edit2.Text() == u" a "; }, "prefix unchanged"},
        {15, "abc", [](const TForm1 &f) { return f.Edit9.Text() == u"abc"; },
         "edit keeps any text"},
        {16, "5", [](const TForm1 &f) { return f.RadioGroup1.ItemIndex() == 1; },
         "radio beyond its last choice"},
        {17, "-1", [](const TForm1 &f) { return f.RadioGroup2.ItemIndex() == 0; },
         "negative radio index"},
        {18, "2", [](const TForm1 &f) { return f.CheckBox1.Checked; }, "2 checks"},
        {19, "", [](const TForm1 &f) { return !f.CheckBox2.Checked; }, "empty leaves unchecked"},
        {20, "on", [](const TForm1 &f) { return !f.CheckBox3.Checked; }, "text leaves unchecked"},
        {21, "-1", [](const TForm1 &f) { return f.CheckBox4.Checked; }, "-1 checks"},
        {22, "16", [](const TForm1 &f) { return f.plg == 0; }, "group 16 reads 0"},
        {22, "-1", [](const TForm1 &f) { return f.plg == 0; }, "group -1 reads 0"},
        {22, "F", [](const TForm1 &f) { return f.plg == 0; }, "F is no decimal number"},
        {22, "15", [](const TForm1 &f) { return f.plg == 15; }, "group 15"},
        {23, "0", [](const TForm1 &f) { return f.psc == 1.0; }, "scale 0 reads 1"},
        {23, "-50", [](const TForm1 &f) { return f.psc == 1.0; }, "negative scale reads 1"},
        {23, "1:50", [](const TForm1 &f) { return f.psc == 1.0; }, "unreadable scale reads 1"},
        {23, "2e-10", [](const TForm1 &f) { return f.psc == 2e-10; }, "tiny scale kept"},
        {24, "-30.5", [](const TForm1 &f) { return f.pjk == -30.5; }, "axis angle"},
        {30, "1e3", [](const TForm1 &f) { return f.p3y == 1000; }, "last point"},
    };
    for (const ReadCase &c : cases) {
        // A new harness for each case keeps one case's form and file from reaching the next.
        FormHarness h;
        std::vector<std::string> lines = DefaultSettings();
        lines[c.line] = c.text;
        h.WriteSettings(lines);
        h.form.Show();
        EXPECT_TRUE(c.holds(h.form)) << "line " << c.line << " \"" << c.text << "\": " << c.what;
    }
}

// Both texts are spelled out here, so a change of wording in the program fails the test until this
// copy is changed too.
constexpr char16_t kMissingSettings[] =
    u"zt12_垂直寸法線／zt39_垂直寸法線Ａが一度も実行されていません。先にそちらを実行して下さい。";
constexpr char16_t kChainRecordIncomplete[] =
    u"設定ファイル（zt12.dat）の直前の寸法の記録が不完全です。先に zt12_垂直寸法線／"
    u"zt39_垂直寸法線Ａで垂直寸法を一度作図して下さい。";

// A file cut short inside the chain record (lines 22 to 30) would draw from points read as 0: it
// is refused at show, with its own message when the layer group is there, and nothing is written.
TEST(SettingsFileTest, ARecordCutShortIsRefusedAndNothingIsWritten) {
    const struct {
        std::size_t lines;
        const char16_t *message;
    } cases[] = {
        {22, kMissingSettings},
        {23, kChainRecordIncomplete},
        {27, kChainRecordIncomplete},
        {30, kChainRecordIncomplete},
        {31, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines);
        FormHarness h;
        h.WriteHost(HostFile("1000 -500", "600 -250"));
        std::vector<std::string> lines = DefaultSettings();
        lines.resize(c.lines);
        h.WriteSettings(lines);
        // Both files are taken as they stand before Show, to be compared with what is there after
        // the refusal.
        const std::string host = h.Answer();
        const std::string settings = ReadBytes(h.folder.File("zt12.dat"));
        h.form.Show();
        if (c.message == nullptr) {
            EXPECT_FALSE(h.form.IsClosed());
            EXPECT_TRUE(h.Messages().empty());
            continue;
        }
        EXPECT_TRUE(h.form.IsClosed());
        ASSERT_EQ(h.Messages(), std::vector<std::u16string>{c.message});
        EXPECT_EQ(h.backend.Events[0].Kind, ui::UiEventKind::Confirmation);
        EXPECT_EQ(h.Answer(), host);
        EXPECT_EQ(ReadBytes(h.folder.File("zt12.dat")), settings);
    }
}

TEST(SettingsFileTest, TwentyTwoLinesApplyTheSettingsButAreRefused) {
    FormHarness h;
    std::vector<std::string> lines = DefaultSettings();
    lines[13] = "4.5";
    lines[0] = "300";
    lines.resize(22);
    h.WriteSettings(lines);
    h.form.Show();
    EXPECT_EQ(h.form.Edit7.Text(), u"4.5");
    EXPECT_EQ(h.form.Fmx, 300);
    EXPECT_EQ(h.form.plg, -1);
    EXPECT_TRUE(h.form.IsClosed());
}

TEST(SettingsFileTest, WithoutAFileTheDefaultsStand) {
    FormHarness h;
    h.form.Show();
    EXPECT_EQ(h.form.Fmx, 50);
    EXPECT_EQ(h.form.Fmy, 50);
    EXPECT_EQ(h.form.plg, -1);
    EXPECT_EQ(h.form.psc, 1.0);
    EXPECT_EQ(h.form.Edit7.Text(), u"3");
    EXPECT_EQ(h.form.ComboBox4.ItemIndex(), 3);
}

// The two files also differ in line ends, CR LF in one and LF alone in the other, and both must
// split into the same lines.
TEST(SettingsFileTest, ReadsTheCodePageWithoutAMarkAndUtf16WithOne) {
    // Line 8, the prefix, is 高さ: in code page 932 without a mark, then in UTF-16 LE with one.
    std::string ansi;
    std::u16string wide = u"\uFEFF";
    std::vector<std::string> lines = DefaultSettings();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ansi += (i == 8 ? std::string("\x8D\x82\x82\xB3") : lines[i]) + "\r\n";
        wide += (i == 8 ? std::u16string(u"高さ") : os::Utf8ToUtf16(lines[i])) + u"\n";
    }
    std::string wideBytes;
    // The low byte goes first, which turns the leading U+FEFF into the bytes FF FE that mark
    // UTF-16 LE.
    for (const char16_t unit : wide) {
        wideBytes += static_cast<char>(unit & 0xFF);
        wideBytes += static_cast<char>(unit >> 8);
    }
    for (const std::string &bytes : {ansi, wideBytes}) {
        FormHarness h;
        WriteBytes(h.folder.File("zt12.dat"), bytes);
        h.form.Show();
        EXPECT_EQ(os::Utf16ToUtf8(h.form.Edit2.Text()), "高さ");
        EXPECT_EQ(h.form.p3y, 500);
    }
}

TEST(SettingsFileTest, WritesThirtyOneLinesInUtf8WithTheMarkAndCrLf) {
    FormHarness h;
    h.WriteHost({"hk 12.5", "hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 250", "lgF", "ly2"});
    h.WriteSettings(DefaultSettings());
    h.form.Show();
    h.form.Fmx = -5;
    h.form.Fmy = 7;
    h.form.ComboBox1.SetItemIndex(-1);
    h.form.Edit2.SetText(u"高 ");
    h.form.RadioGroup2.SetItemIndex(1);
    h.form.CheckBox3.Checked = true;
    // The sum is 0.30000000000000004 as a double, and must be written as 0.3; the next value must
    // come out as -1E-5, with a capital E and no padding.
    h.form.p1x = 0.1 + 0.2;
    h.form.p3y = -1e-5;
    h.form.SaveDatFile();
    EXPECT_EQ(ReadBytes(h.folder.File("zt12.dat")),
              "\xEF\xBB\xBF-5\r\n7\r\n-1\r\n0\r\n0\r\n3\r\n2\r\n1\r\n高 \r\n\r\n0.5\r\n2\r\n"
              "2\r\n3\r\n15\r\n2\r\n0\r\n1\r\n0\r\n0\r\n1\r\n0\r\n15\r\n250\r\n12.5\r\n"
              "0.3\r\n0\r\n1000\r\n1000\r\n800\r\n-1E-5\r\n");
}

TEST(SettingsFileTest, AFailedWriteKeepsTheEarlierFileWhole) {
    FormHarness h;
    h.WriteSettings(DefaultSettings());
    const std::string before = ReadBytes(h.folder.File("zt12.dat"));
    h.form.Show();
    h.form.Edit7.SetText(u"9");
    h.form.p1x = 123;
    {
        NoNewFiles blocked;
        EXPECT_FALSE(h.form.SaveDatFile());
    }
    EXPECT_EQ(ReadBytes(h.folder.File("zt12.dat")), before);
    EXPECT_TRUE(h.form.SaveDatFile());
    EXPECT_EQ(h.Settings()[13], "9");
}

// Saving the dialog's settings alone writes lines 0 to 21 from the dialog and the chain's lines
// as they stood in the file, in their own spelling.
TEST(SettingsFileTest, SavingWithTheChainAsReadKeepsItsLinesAsTheyWere) {
    std::vector<std::string> settings = DefaultSettings();
    // These spellings would not survive being read as numbers and written again: 1e3, for one,
    // would come back as 1000.
    settings[23] = "1.50";
    settings[25] = "1e3";
    settings[30] = " 500";
    FormHarness h;
    h.WriteSettings(settings);
    h.form.Show();
    h.form.Edit7.SetText(u"9");
    h.form.Left = 7;
    h.form.Fmx = 7;
    h.form.p1x = 123; // the chain moved in memory: not written
    ASSERT_TRUE(h.form.SaveDatFile(TForm1::ChainLines::AsRead));
    std::vector<std::string> expected = settings;
    expected[0] = "7";
    expected[13] = "9";
    EXPECT_EQ(h.Settings(), expected);
}

// Lines after the record belong to other programs or the user: every save writes them back as
// they were read, empty lines and text of any script included.
TEST(SettingsFileTest, EverySaveKeepsTheLinesAfterTheRecord) {
    const std::string kept = "zt99 の設定 高さ=3\r\n\r\n";
    // A chain whose dimension line lies so far off that the new dimension's length is 0.
    std::vector<std::string> zeroLength = DefaultSettings();
    zeroLength[24] = "30";
    zeroLength[27] = "500";
    zeroLength[28] = "866.0254037844386";
    zeroLength[29] = "1e15";
    zeroLength[30] = "0";
    const struct {
        const char *name;
        std::vector<std::string> host; // empty: no host file
        std::vector<std::string> settings;
    } cases[] = {
        {"a drawn dimension", HostFile("1000 -500", "600 -250"), DefaultSettings()},
        {"the zero-length refusal", HostFile("1000 -0.001", "0 0", "30"), zeroLength},
        {"a start by hand", {}, DefaultSettings()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FormHarness h;
        if (!c.host.empty()) {
            h.WriteHost(c.host);
        }
        WriteBytes(h.folder.File("zt12.dat"), Utf8File(c.settings) + kept);
        h.form.Show();
        h.form.Edit7.SetText(u"9");
        // The click leads to a different outcome in each case, a drawing, a refusal or a start
        // without a host file, and the save must keep the added lines in all of them.
        h.form.Button1.OnClick();
        const std::string stored = ReadBytes(h.folder.File("zt12.dat"));
        // This has to stop the test first: with a shorter file the subtraction below would wrap
        // round and substr would throw.
        ASSERT_GT(stored.size(), kept.size());
        EXPECT_EQ(stored.substr(stored.size() - kept.size()), kept);
        const std::vector<std::string> lines = h.Settings();
        // The record's 31 lines and the two kept ones, the second of which is empty.
        ASSERT_EQ(lines.size(), 33u);
        EXPECT_EQ(lines[13], "9");
    }
}

} // namespace
