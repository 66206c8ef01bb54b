// Runs of the tool in one folder, each as the host starts it: the host file taken once, the
// history of the records drawn, 記録を戻す, and the notice of another drawing.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "FormHarness.h"
#include "app/ChainHistory.h"

namespace {

namespace fs = std::filesystem;

constexpr char16_t kNotStarted[] =
    u"Jw_cad の外部変形で２点を指示して起動されていない（JWC_TEMP.TXT に今回の指示点がない）ため、"
    u"何も作図していません。直前の寸法の記録もそのままです。ダイアログの設定は保存しました。";

// What one run showed and left.
struct RunSeen {
    bool stepBackEnabled = false; // when the dialog was on the screen
    std::u16string status;        // the status line then
    std::vector<std::u16string> messages;
};

// One folder, and in it the runs of the tool one after another.
class Folder {
public:
    Folder() {
        ui::Application.Title = kAppTitle;
        WriteBytes(folder.File("zt12.dat"), Utf8File(DefaultSettings()));
    }

    // The host writes its file for a run at new point (1000, y): each a second later than the
    // one before, as a drafter's runs are, whatever the file system's clock grain.
    void HostWrites(const std::string &y, const std::string &drawing = "") {
        std::vector<std::string> lines = HostFile("1000 " + y, "600 -250");
        lines.insert(lines.begin(), "hq");
        if (!drawing.empty()) {
            lines.insert(lines.begin() + 1, "file=" + drawing);
        }
        WriteBytes(folder.File("JWC_TEMP.TXT"), Utf8File(lines));
        Touch("JWC_TEMP.TXT");
    }
    // The host file written anew with the bytes it had.
    void Touch(const std::string &name) {
        ++seconds_;
        fs::last_write_time(folder.File(name), start_ + std::chrono::seconds(seconds_));
    }

    // A run: `act` works the dialog (OK, Cancel, Button3 ...); the form is then cancelled if
    // still open.
    RunSeen RunTool(const std::function<void(TForm1 &)> &act) {
        ui::HeadlessBackend backend;
        TForm1 form(backend, [this] { return folder.Folder(); });
        RunSeen run;
        form.Show();
        form.Shown();
        run.stepBackEnabled = form.Button3.Enabled;
        run.status = form.LabelM.Caption;
        if (!form.IsClosed()) {
            act(form);
        }
        if (!form.IsClosed()) {
            form.Button2.OnClick();
        }
        for (const ui::UiEvent &event : backend.Events) {
            if (event.Kind == ui::UiEventKind::Message ||
                event.Kind == ui::UiEventKind::Confirmation) {
                run.messages.push_back(event.Text);
            }
        }
        return run;
    }
    RunSeen Ok() {
        return RunTool([](TForm1 &f) { f.Button1.OnClick(); });
    }

    std::string Bytes(const std::string &name) const { return ReadBytes(folder.File(name)); }
    // Lines 22 to 30 of zt12.dat.
    std::vector<std::string> Record() const {
        const std::vector<std::string> lines = ReadLines(folder.File("zt12.dat"));
        return lines.size() < 31 ? lines
                                 : std::vector<std::string>(lines.begin() + 22, lines.begin() + 31);
    }
    ChainHistory History() const { return LoadChainHistory(folder.Folder() + kHistoryFileName); }
    // The value text of the answer's dimension.
    std::string Value() const {
        for (const std::string &line : ReadLines(folder.File("JWC_TEMP.TXT"))) {
            const std::size_t quote = line.find('"');
            if (line.rfind("cs ", 0) == 0 && quote != std::string::npos) {
                return line.substr(quote + 1);
            }
        }
        return "<no value>";
    }

    TempFolder folder;

private:
    fs::file_time_type start_ = fs::file_time_type::clock::now();
    int seconds_ = 0;
};

ChainRecordText AsRecord(const std::vector<std::string> &lines) {
    ChainRecordText record;
    for (std::size_t i = 0; i < record.size() && i < lines.size(); ++i) {
        record[i] = os::Utf8ToUtf16(lines[i]);
    }
    return record;
}

// Three dimensions drawn down from the previous one's lower end at 0: to -500, -1000, -1500.
void DrawThree(Folder &f) {
    for (const char *y : {"-500", "-1000", "-1500"}) {
        f.HostWrites(y);
        ASSERT_TRUE(f.Ok().messages.empty()) << y;
    }
}

TEST(HostFileTakenTest, AHostFileLeftByACancelledRunDrawsNothingStartedByHand) {
    Folder f;
    f.HostWrites("-500");
    const std::string host = f.Bytes("JWC_TEMP.TXT");
    const std::vector<std::string> record = f.Record();
    f.RunTool([](TForm1 &form) { form.Button2.OnClick(); });

    const RunSeen byHand = f.Ok(); // the same file, its points and all, still in the folder
    EXPECT_EQ(byHand.messages, std::vector<std::u16string>{kNotStarted});
    EXPECT_FALSE(byHand.stepBackEnabled);
    EXPECT_EQ(f.Bytes("JWC_TEMP.TXT"), host);
    EXPECT_EQ(f.Record(), record);

    f.Touch("JWC_TEMP.TXT"); // the host writes the same points again
    EXPECT_TRUE(f.Ok().messages.empty());
    EXPECT_EQ(f.Value(), "500");
}

// Without its record the tool cannot tell a leftover; it then goes by the points alone.
TEST(HostFileTakenTest, ARecordThatCannotBeWrittenLeavesThePointsToDecide) {
    Folder f;
    f.HostWrites("-500");
    fs::create_directory(f.folder.File("zt47-taken.txt"));
    f.RunTool([](TForm1 &form) { form.Button2.OnClick(); });
    EXPECT_TRUE(f.Ok().messages.empty());
    EXPECT_EQ(f.Value(), "500");
}

TEST(ChainStepsTest, EachDrawnRunAddsTheRecordsItReadAndWrote) {
    Folder f;
    const std::vector<std::string> first = f.Record();
    DrawThree(f);
    const ChainHistory history = f.History();
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[0].before, AsRecord(first));
    EXPECT_EQ(history[2].after, AsRecord(f.Record()));
    EXPECT_EQ(history[1].after, history[2].before);
    EXPECT_EQ(history[2].drawing, u"");
    EXPECT_EQ(history[2].time.size(), 19u);
}

TEST(ChainStepsTest, TwoStepsBackThenOkContinuesFromTheRecordBeforeTheSecondRun) {
    Folder f;
    DrawThree(f);
    const ChainHistory drawn = f.History();
    f.HostWrites("-800"); // two dimensions undone in the host: the chain ends at -500
    const RunSeen run = f.RunTool([](TForm1 &form) {
        form.Button3.OnClick();
        EXPECT_EQ(form.LabelM.Caption, u"直前の寸法の記録を１つ戻しました");
        EXPECT_TRUE(form.Button3.Enabled);
        form.Button3.OnClick();
        EXPECT_EQ(form.LabelM.Caption, u"直前の寸法の記録を２つ戻しました");
        form.Button1.OnClick();
    });
    EXPECT_TRUE(run.stepBackEnabled);
    EXPECT_TRUE(run.messages.empty());
    EXPECT_EQ(f.Value(), "300"); // from -500 to -800
    EXPECT_EQ(f.Record()[4], "-800");
    const ChainHistory history = f.History();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0], drawn[0]);
    EXPECT_EQ(history[1].before, drawn[1].before);
    EXPECT_EQ(history[1].after, AsRecord(f.Record()));
}

TEST(ChainStepsTest, StepsBackNoFurtherThanTheOldestEntry) {
    Folder f;
    f.HostWrites("-500");
    f.Ok();
    f.HostWrites("-300");
    f.RunTool([](TForm1 &form) {
        form.Button3.OnClick();
        EXPECT_FALSE(form.Button3.Enabled);
        form.Button3.OnClick(); // as a click on a disabled button would, if it came through
        EXPECT_EQ(form.LabelM.Caption, u"直前の寸法の記録を１つ戻しました");
        form.Button1.OnClick();
    });
    EXPECT_EQ(f.Value(), "300"); // from the sibling tool's record at 0
}

TEST(ChainStepsTest, ARecordWrittenByASiblingToolSinceDisablesTheButton) {
    Folder f;
    DrawThree(f);
    std::vector<std::string> settings = ReadLines(f.folder.File("zt12.dat"));
    settings[26] = "-1700"; // zt12 drew the next dimension
    WriteBytes(f.folder.File("zt12.dat"), Utf8File(settings));
    f.HostWrites("-2000");
    EXPECT_FALSE(f.RunTool([](TForm1 &) {}).stepBackEnabled);
}

TEST(ChainStepsTest, CancelAfterSteppingWritesNothing) {
    Folder f;
    DrawThree(f);
    f.HostWrites("-800");
    const std::string settings = f.Bytes("zt12.dat");
    const std::string history = f.Bytes("zt47-history.txt");
    for (const bool closeBox : {false, true}) {
        f.RunTool([closeBox](TForm1 &form) {
            form.Button3.OnClick();
            closeBox ? form.Close() : form.Button2.OnClick();
        });
        EXPECT_EQ(f.Bytes("zt12.dat"), settings);
        EXPECT_EQ(f.Bytes("zt47-history.txt"), history);
    }
}

TEST(ChainStepsTest, StartedByHandTheButtonStaysDisabled) {
    Folder f;
    DrawThree(f);
    fs::remove(f.folder.File("JWC_TEMP.TXT"));
    EXPECT_FALSE(f.RunTool([](TForm1 &) {}).stepBackEnabled);
}

// Missing, damaged, longer than it keeps, or in the way of being written: the history changes
// nothing of what a run draws and stores.
TEST(ChainStepsTest, AHistoryThatCannotServeLeavesTheRunAsWithoutIt) {
    Folder plain;
    plain.HostWrites("-500");
    plain.Ok();
    const std::string answer = plain.Bytes("JWC_TEMP.TXT");
    const std::string settings = plain.Bytes("zt12.dat");

    ChainHistory many(25, {u"t", u"", AsRecord(Folder().Record()), AsRecord(Folder().Record())});
    const std::vector<std::pair<const char *, std::function<void(Folder &)>>> histories = {
        {"damaged",
         [](Folder &f) { WriteBytes(f.folder.File("zt47-history.txt"), "\xEF\xBB\xBFx"); }},
        {"25 entries",
         [&many](Folder &f) { SaveChainHistory(f.folder.Folder() + kHistoryFileName, many); }},
        {"a folder in its place",
         [](Folder &f) { fs::create_directory(f.folder.File("zt47-history.txt")); }},
    };
    for (const auto &[name, make] : histories) {
        Folder f;
        make(f);
        f.HostWrites("-500");
        EXPECT_TRUE(f.Ok().messages.empty()) << name;
        EXPECT_EQ(f.Bytes("JWC_TEMP.TXT"), answer) << name;
        EXPECT_EQ(f.Bytes("zt12.dat"), settings) << name;
    }
    Folder damaged;
    WriteBytes(damaged.folder.File("zt47-history.txt"), "\xEF\xBB\xBFx");
    damaged.HostWrites("-500");
    damaged.Ok();
    EXPECT_EQ(damaged.History().size(), 1u); // written anew
    Folder longer;
    SaveChainHistory(longer.folder.Folder() + kHistoryFileName, many);
    longer.HostWrites("-500");
    longer.Ok();
    EXPECT_EQ(longer.History().size(), kHistoryEntries);
}

TEST(ChainStepsTest, TellsWhenThePreviousDimensionWasDrawnInAnotherDrawing) {
    struct DrawingCase {
        const char *name;
        std::string before, now;
        std::u16string status;
    };
    const DrawingCase cases[] = {
        {"another drawing", "C:\\jww\\南立面図.jww", "C:\\jww\\北立面図.jww",
         u"直前の寸法は別の図面（南立面図.jww）で作図されています"},
        {"the same drawing", "C:\\jww\\南立面図.jww", "C:\\jww\\南立面図.jww", u""},
        {"no name now", "C:\\jww\\南立面図.jww", "", u""},
        {"no name then", "", "C:\\jww\\北立面図.jww", u""},
    };
    for (const DrawingCase &c : cases) {
        Folder f;
        f.HostWrites("-500", c.before);
        f.Ok();
        f.HostWrites("-1000", c.now);
        const RunSeen run = f.Ok();
        EXPECT_EQ(run.status, c.status) << c.name;
        EXPECT_TRUE(run.messages.empty()) << c.name;
        EXPECT_EQ(f.Value(), "500") << c.name; // it draws all the same
    }
}

} // namespace
