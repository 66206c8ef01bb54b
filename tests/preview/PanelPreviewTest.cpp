// The dialog's preview panel, written by the headless runner with Preview=FILE: at the moment of
// OK it shows exactly what the answer holds, it follows the settings, and it says in words why OK
// would draw nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "PreviewFixture.h"
#include "app/Messages.h"
#include "exchange/JwwGaibu.h"
#include "os/TextFile.h"
#include "render/AnswerDrawing.h"
#include "render/DrawingPainter.h"
#include "render/MarkerSymbols.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary, so CR LF and the byte-order mark stay as they are and two files can be compared
// byte for byte. A file that cannot be opened gives an empty string, which the callers that read
// optional files lean on.
std::string ReadFile(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, closed at the end of the statement, so the bytes have left it before
// RunTool starts a process that reads the file.
void WriteFile(const fs::path &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Splits at LF and drops one CR before it, so files with either line ending give the same lines:
// "a\r\nb\r\n" gives "a" and "b". A final line end adds no empty line.
std::vector<std::string> Lines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Runs zt47-run on `work` with the script; its exit status.
int RunTool(const fs::path &work, const std::string &script) {
    const fs::path scriptFile = work / "script.txt";
    WriteFile(scriptFile, script);
    // The single quotes keep a path with spaces one argument for the shell. The runner's output
    // goes to out.txt in the work folder and stays out of the test's own.
    const std::string command = std::string("'") + ZT47_RUN + "' '" + work.string() + "' '" +
                                scriptFile.string() + "' > '" + (work / "out.txt").string() + "'";
    // What std::system returns for a failed command differs between platforms, so the callers
    // compare it with 0 and nothing else.
    return std::system(command.c_str());
}

// A file that is missing in `from` leaves the one in `to` untouched. That is how a later step of a
// case goes on with what the step before it left in the work folder.
void CopyInputs(const fs::path &from, const fs::path &to) {
    for (const char *name : {"JWC_TEMP.TXT", "zt12.dat"})
        if (fs::exists(from / name))
            fs::copy_file(from / name, to / name, fs::copy_options::overwrite_existing);
}

// An existing folder is taken as it is and not emptied, so two calls with one name in the same
// test share their files.
fs::path FreshFolder(const std::string &name) {
    const fs::path dir = fs::path(TestFolder()) / name;
    fs::create_directories(dir);
    return dir;
}

// The tolerance is relative above 1 and absolute below it: an expected 5000 may be off by 5e-6, an
// expected 0 by 1e-9.
bool Near(double expected, double actual) {
    return std::fabs(expected - actual) <= 1e-9 * std::max(1.0, std::fabs(expected));
}

// ---- At the moment of OK, the panel shows the answer ----

// One step of an end-to-end case: its folder and its name.
struct Step {
    fs::path dir;
    std::string name;
};

// Steps are counted from step1 up to the first gap, so step1, step2 and step4 give two steps. A
// case without step1 is its own single step.
std::vector<Step> CaseSteps(const fs::path &caseDir) {
    std::vector<fs::path> dirs;
    for (int i = 1; fs::exists(caseDir / ("step" + std::to_string(i))); ++i)
        dirs.push_back(caseDir / ("step" + std::to_string(i)));
    if (dirs.empty())
        dirs.push_back(caseDir);
    std::vector<Step> steps;
    // The name is taken from the folder above the case, as in "case/step2", so that a failure
    // message tells both the case and the step.
    for (const fs::path &dir : dirs)
        steps.push_back({dir, fs::relative(dir, caseDir.parent_path()).string()});
    return steps;
}

// The step writes an answer: its expected JWC_TEMP.TXT is not the one in the folder before it.
bool Draws(const Step &step, const std::string &hostFile) {
    const fs::path expected = step.dir / "expect" / "JWC_TEMP.TXT";
    // Without an UNCHANGED file the list is empty. A JWC_TEMP.TXT named in it settles that the
    // step draws nothing, whatever the expected file holds.
    const std::vector<std::string> unchanged = Lines(ReadFile(step.dir / "expect" / "UNCHANGED"));
    // The existence test has to come first: a missing expected file would read as empty, differ
    // from the host's file and pass for an answer.
    return fs::exists(expected) && ReadFile(expected) != hostFile &&
           std::find(unchanged.begin(), unchanged.end(), "JWC_TEMP.TXT") == unchanged.end();
}

// The script with a Preview line before every OK: the one written last before the OK that drew is
// what the panel showed at that moment (later lines do nothing once the dialog has closed).
std::string WithPreviews(const std::string &script, const fs::path &svg) {
    // Only a line that is exactly "OK" gets a picture before it, so "Edit7=0", "OK" becomes
    // "Edit7=0", "Preview=...", "OK". The pictures share one path, and each overwrites the one
    // before.
    std::string out;
    for (const std::string &line : Lines(script)) {
        if (line == "OK")
            out += "Preview=" + svg.string() + "\n";
        out += line + "\n";
    }
    return out;
}

// Compares the preview's answer layer with the answer's entities placed on the paper, kind by kind
// in file order.
class AnswerComparison {
public:
    AnswerComparison(const SvgDocument &doc, const TJGdata &host, const TJGdata &answer,
                     const std::string &name)
        : doc_(doc), host_(host), answer_(answer), name_(name) {}

    // Walking the entities fills the counters, and only then are they held against the number of
    // elements shown. An element missing from the panel fails in the walk, and a surplus line,
    // text or marker fails in the counts.
    void Run() {
        for (int i = 0; i < answer_.EntN; ++i)
            Expect(answer_.EntNo[i]);
        EXPECT_EQ(Select(doc_, "answer", "line").size(), lines_) << name_;
        EXPECT_EQ(Select(doc_, "answer", "text").size(), texts_) << name_;
        EXPECT_EQ(Select(doc_, "answer", "dim-line").size(), dims_) << name_;
        EXPECT_EQ(markers_, MarkerGroups().size()) << name_;
        // The points are counted from 1 here: entry n of IPoints belongs to the group "indicated
        // n".
        for (int n : {1, 2})
            ExpectIndicated(n);
    }

private:
    // `yn` chooses the array and `no` is the index in it, while the counters run over the elements
    // of each kind in the picture. This pairs the two only if the picture keeps the order of the
    // answer's entities.
    void Expect(const TJwwEntNo &e) {
        switch (e.yn) {
        case kJwwLine:
            ExpectLine("line", lines_++, answer_.EntLine[e.no]);
            break;
        case kJwwText:
            ExpectText("text", texts_++, answer_.EntText[e.no]);
            break;
        case kJwwDim:
            // The line and the value of one dimension share an index, so the counter moves on only
            // with the second call.
            ExpectLine("dim-line", dims_, answer_.EntDim[e.no].lin);
            ExpectText("dim-text", dims_++, answer_.EntDim[e.no].txt);
            break;
        case kJwwMark:
            ExpectMark(markers_++, answer_.EntMark[e.no]);
            break;
        default:
            // A kind that has no comparison here must fail rather than be passed over, or the
            // panel could leave it out unnoticed.
            ADD_FAILURE() << name_ << ": the answer holds an entity of kind " << e.yn;
        }
    }

    // The scale is the one the host gives for the entity's own layer group: with a group scale of
    // 50, x 500 lies at 10 on the paper.
    ui::draw::Pt Paper(const TJwwEntAttr &att, double x, double y) const {
        const double s = render::GroupScale(host_, att.LGrp);
        return {x / s, y / s};
    }

    void ExpectLine(const char *cls, std::size_t index, const TJwwEntLine &l) {
        const std::vector<SvgElement> shown = Select(doc_, "answer", cls);
        // Guards the index below. A fatal failure leaves only this helper, so Run still goes on to
        // the next entity.
        ASSERT_LT(index, shown.size()) << name_ << ": " << cls << " " << index;
        const ui::draw::Pt a = Paper(l.att, l.x1, l.y1), b = Paper(l.att, l.x2, l.y2);
        const SvgElement &e = shown[index];
        for (auto [key, value] : {std::pair{"x1", a.x}, {"y1", a.y}, {"x2", b.x}, {"y2", b.y}})
            EXPECT_TRUE(Near(value, e.Number(key)))
                << name_ << ": " << cls << " " << index << " " << key << " " << value
                << " shown as " << e.Attr(key);
    }

    void ExpectText(const char *cls, std::size_t index, const TJwwEntText &t) {
        const std::vector<SvgElement> shown = Select(doc_, "answer", cls);
        ASSERT_LT(index, shown.size()) << name_ << ": " << cls << " " << index;
        const SvgElement &e = shown[index];
        EXPECT_EQ(e.text, os::Utf16ToUtf8(t.st)) << name_;
        const std::vector<double> place = Numbers(e.Attr("transform"));
        ASSERT_EQ(place.size(), 5u) << name_; // translate(x y) rotate(a) scale(1 -1)
        const ui::draw::Pt at = Paper(t.att, t.x1, t.y1);
        EXPECT_TRUE(Near(at.x, place[0])) << name_ << ": text x " << at.x;
        EXPECT_TRUE(Near(at.y, place[1])) << name_ << ": text y " << at.y;
        // x2 and y2 are a direction and not an end point: (0, 10) gives 90 degrees. They need no
        // scaling, since dividing both by the same scale leaves the angle as it is.
        EXPECT_NEAR(std::atan2(t.y2, t.x2) * 180 / std::numbers::pi, place[2], 1e-9) << name_;
        // The height is a paper size already and is not divided by the group's scale. Its sign is
        // dropped for the comparison.
        EXPECT_TRUE(Near(std::fabs(t.mh), e.Number("font-size"))) << name_ << ": text height";
    }

    // The parts of each marker's group, in order.
    std::vector<std::vector<SvgElement>> MarkerGroups() const {
        // A "g" element whose class starts with "marker m" opens a new list, and the parts that
        // follow go to the list opened last. This needs the elements in document order, with a
        // group before its parts. Two neighbouring markers of the same code still stay apart,
        // because each has its own "g".
        std::vector<std::vector<SvgElement>> groups;
        for (const SvgElement &e : doc_.elements) {
            if (e.layer != "answer") {
                continue;
            }
            if (e.name == "g" && e.Attr("class").rfind("marker m", 0) == 0) {
                groups.push_back({});
            } else if (!groups.empty() && e.groupClass.rfind("marker m", 0) == 0) {
                groups.back().push_back(e);
            }
        }
        return groups;
    }

    // The marker's symbol at its position, angle and size, as the answer gives them.
    void ExpectMark(std::size_t index, const TJwwEntMark &m) {
        const auto groups = MarkerGroups();
        ASSERT_LT(index, groups.size()) << name_ << ": marker " << index;
        // The first part stands for the whole symbol: its place, angle and size are compared with
        // the first part that the symbol table gives for the same code.
        const SvgElement &part = groups[index].front();
        EXPECT_EQ(part.groupClass, "marker m" + std::to_string(m.cod)) << name_;
        const render::SymbolPart &symbol = render::SymbolFor(m.cod).parts.front();
        const ui::draw::Pt at = Paper(m.att, m.px, m.py);
        if (part.name == "circle") {
            // For a circle the symbol's first point is the centre. Place puts it at the marker's
            // position, angle and size, and the radius takes the size alone.
            const ui::draw::Pt centre = ui::draw::Place(symbol.points[0], at, m.ang, m.bai);
            EXPECT_TRUE(Near(centre.x, part.Number("cx")) && Near(centre.y, part.Number("cy")))
                << name_ << ": marker " << index;
            EXPECT_TRUE(Near(symbol.radius * m.bai, part.Number("r"))) << name_;
            return;
        }
        const std::vector<double> shown = Numbers(part.Attr("points"));
        // Each point is an x and a y, so a triangle has six numbers. The check also keeps the
        // indices 2i and 2i + 1 of the loop in range.
        ASSERT_EQ(shown.size(), 2 * symbol.points.size()) << name_ << ": marker " << index;
        for (std::size_t i = 0; i < symbol.points.size(); ++i) {
            const ui::draw::Pt p = ui::draw::Place(symbol.points[i], at, m.ang, m.bai);
            EXPECT_TRUE(Near(p.x, shown[2 * i]) && Near(p.y, shown[2 * i + 1]))
                << name_ << ": marker " << index << " point " << i;
        }
    }

    // A cross whose first stroke is centred on the point.
    void ExpectIndicated(int n) {
        const std::vector<SvgElement> parts =
            InGroup(doc_, "indicated", "indicated " + std::to_string(n));
        ASSERT_FALSE(parts.empty()) << name_ << ": indicated point " << n;
        // The stroke is x1, y1, x2, y2, and its middle is the point: a stroke from (7, 17) to (13,
        // 23) marks (10, 20).
        const std::vector<double> stroke = Numbers(parts[0].Attr("points"));
        ASSERT_EQ(stroke.size(), 4u);
        const TJwwIndPoint &p = host_.IPoints[n];
        // An indicated point is placed by the scale of the host's current layer group, where an
        // entity goes by the group in its own attributes.
        const ui::draw::Pt at = render::OnPaper(host_, host_.CurLGrp, p.x, p.y);
        EXPECT_NEAR((stroke[0] + stroke[2]) / 2, at.x, 1e-9 * std::max(1.0, std::fabs(at.x)));
        EXPECT_NEAR((stroke[1] + stroke[3]) / 2, at.y, 1e-9 * std::max(1.0, std::fabs(at.y)));
    }

    // The document and both drawings are borrowed from the caller and must outlive this object.
    const SvgDocument &doc_;
    const TJGdata &host_;
    const TJGdata &answer_;
    std::string name_;
    // The number of entities met so far of each kind: the index of the next element to compare
    // during the walk, and the expected total after it.
    std::size_t lines_ = 0, texts_ = 0, dims_ = 0, markers_ = 0;
};

// The steps of a case run one after another in the same work folder, so each builds on the files
// the one before it left. Each drawing step is checked twice: its answer against the expected
// file, then its picture against that answer.
TEST(PanelPreview, AtTheMomentOfOkShowsExactlyTheAnswerOfEveryCaseThatDraws) {
    std::vector<fs::path> cases;
    for (const fs::directory_entry &entry : fs::directory_iterator(ZT47_E2E))
        if (fs::exists(entry.path() / "dialog.txt") || fs::exists(entry.path() / "step1"))
            cases.push_back(entry.path());
    // A directory is listed in no fixed order. Sorting makes the run and its first failure the
    // same each time.
    std::sort(cases.begin(), cases.end());
    int compared = 0;
    for (const fs::path &caseDir : cases) {
        const fs::path work = FreshFolder(caseDir.filename().string());
        for (const Step &step : CaseSteps(caseDir)) {
            CopyInputs(step.dir, work);
            const fs::path svg = work / "preview.svg";
            // Removes the picture of the step before, which could otherwise pass for this one's if
            // the runner wrote none.
            fs::remove(svg);
            // Has to be read before the run, because the answer takes the place of the host's file
            // under the same name.
            const std::string host = ReadFile(work / "JWC_TEMP.TXT");
            const std::string script = ReadFile(step.dir / "dialog.txt");
            const bool draws = Draws(step, host);
            // A step that draws nothing is run all the same, with its plain script, since later
            // steps may need what it leaves in the folder.
            ASSERT_EQ(RunTool(work, draws ? WithPreviews(script, svg) : script), 0) << step.name;
            if (!draws)
                continue;
            const std::string answer = ReadFile(work / "JWC_TEMP.TXT");
            // The answer must first be the expected one, byte for byte, or a panel that agrees
            // with a wrong answer would pass.
            ASSERT_EQ(answer, ReadFile(step.dir / "expect" / "JWC_TEMP.TXT")) << step.name;
            TJGdata hostData, answerData;
            hostData.ReadTempText(host);
            // The answer is read on top of the host's state, so the host's file is read first and
            // its state handed over before ReadTempText runs on answerData.
            render::TakeHostState(hostData, answerData);
            ASSERT_TRUE(answerData.ReadTempText(answer)) << step.name;
            const SvgDocument doc = ParseSvg(ReadFile(svg));
            ASSERT_TRUE(doc.wellFormed) << step.name << ": " << doc.error;
            AnswerComparison(doc, hostData, answerData, step.name).Run();
            ++compared;
        }
    }
    EXPECT_GE(compared, 20); // the cases that draw are found at all
}

// ---- The panel follows the settings and says why nothing is drawn ----

// The panel's picture after each group of script lines, the runs sharing one copy of a case.
std::vector<SvgDocument> PanelsOf(const std::string &caseName,
                                  const std::vector<std::string> &settings) {
    const fs::path work = FreshFolder(caseName);
    CopyInputs(fs::path(ZT47_E2E) / caseName, work);
    std::string script;
    for (std::size_t i = 0; i < settings.size(); ++i) {
        // One process takes the groups in order, so the settings add up: picture i shows the
        // groups 0 to i together. An empty group leaves a blank line and shows the panel as it
        // opens.
        script +=
            settings[i] + "\nPreview=" + (work / (std::to_string(i) + ".svg")).string() + "\n";
    }
    // A fatal assertion cannot be used in a function that returns a value, so a failed run is
    // recorded here and the pictures are read regardless.
    EXPECT_EQ(RunTool(work, script), 0);
    std::vector<SvgDocument> panels;
    for (std::size_t i = 0; i < settings.size(); ++i)
        panels.push_back(ParseSvg(ReadFile(work / (std::to_string(i) + ".svg"))));
    return panels;
}

// With no value or several, the count comes back in words, such as "(0 texts)", so that the failed
// comparison shows what was there.
std::string ValueText(const SvgDocument &doc) {
    const std::vector<SvgElement> texts = Select(doc, "answer", "text");
    return texts.size() == 1 ? texts[0].text : "(" + std::to_string(texts.size()) + " texts)";
}

// The words of the panel, its lines joined.
std::string Notice(const SvgDocument &doc) {
    // The lines are joined with nothing between them, so a message broken over several lines still
    // equals the unbroken one.
    std::string words;
    for (const SvgElement &e : doc.elements)
        if (e.Attr("class") == "notice")
            words += e.text;
    return words;
}

bool DrawsNoDimension(const SvgDocument &doc) {
    return std::none_of(doc.elements.begin(), doc.elements.end(),
                        [](const SvgElement &e) { return e.layer == "answer"; });
}

TEST(PanelPreview, FollowsEachSettingAsTheAnswerWould) {
    // below-new-point draws a 500 long dimension with line arrows at both ends.
    const std::vector<SvgDocument> panels =
        PanelsOf("below-new-point", {"", "ComboBox1=1", "ComboBox4=1\nRadioGroup1=1",
                                     "RadioGroup2=1\nCheckBox2=1", "RadioGroup2=0\nEdit2=L="});
    // The number of lines on the untouched panel is the base for the next picture, where one
    // arrow's two barbs are gone.
    const std::size_t lines = Select(panels[0], "answer", "line").size();
    EXPECT_EQ(ValueText(panels[0]), "500");
    EXPECT_EQ(Notice(panels[0]), "");
    EXPECT_TRUE(InGroup(panels[0], "answer", "marker m1").empty());
    // A marker for the start's arrow: its two barbs go, the triangle comes.
    EXPECT_EQ(InGroup(panels[1], "answer", "marker m1").size(), 1u);
    EXPECT_EQ(Select(panels[1], "answer", "line").size(), lines - 2);
    // The settings are carried along from group to group. The decimal place set here is still
    // there in the last picture, "L=500.0mm", though that group sets only the unit and the prefix
    // anew.
    EXPECT_EQ(ValueText(panels[2]), "500.0");
    EXPECT_EQ(ValueText(panels[3]), "0.5ｍ");
    EXPECT_EQ(ValueText(panels[4]), "L=500.0mm");
}

TEST(PanelPreview, SaysWhatOkWouldSayAndDrawsNoDimension) {
    struct Case {
        std::string caseName, settings;
        const char16_t *words;
    };
    // The third and fourth cases differ only by ComboBox1=-1. With both settings wrong the panel
    // must show the start mark's message alone, not two messages.
    const Case cases[] = {
        {"inside-refusal", "", msg::kInside},
        {"zero-length-refusal", "", msg::kZeroLength},
        {"below-new-point", "Edit7=0", msg::kArrowLength},
        {"below-new-point", "ComboBox1=-1\nEdit7=0", msg::kStartMark}, // the first in OK's order
        {"missing-host-file", "", msg::kPreviewNotStarted},
    };
    for (const Case &c : cases) {
        // The document is copied out of the temporary vector. A reference to front() would dangle
        // after this statement.
        const SvgDocument panel = PanelsOf(c.caseName, {c.settings}).front();
        ASSERT_TRUE(panel.wellFormed) << c.caseName << ": " << panel.error;
        EXPECT_EQ(Notice(panel), os::Utf16ToUtf8(c.words)) << c.caseName << " " << c.settings;
        EXPECT_TRUE(DrawsNoDimension(panel)) << c.caseName << " " << c.settings;
        // The previous dimension shows all the same.
        EXPECT_EQ(Select(panel, "host", "line").size(), 3u) << c.caseName;
    }
}

TEST(PanelPreview, StartedWithoutPointsMarksNoPoints) {
    const SvgDocument panel = PanelsOf("missing-host-file", {""}).front();
    EXPECT_TRUE(std::none_of(panel.elements.begin(), panel.elements.end(),
                             [](const SvgElement &e) { return e.layer == "indicated"; }));
}

// A host file of drawing `drawing` with the new point at (1000, y), as the host writes it.
std::string HostFileOf(const std::string &drawing, const std::string &y) {
    // The hexadecimal escape ends at the "h", which is no hexadecimal digit. A letter from a to f
    // in its place would be read as part of the escape.
    std::string text = "\xEF\xBB\xBFhq\r\nfile=C:\\jww\\" + drawing + "\r\n";
    // With all sixteen scales at 1, paper and drawing coordinates are the same, so the spans read
    // from the picture can be compared with the points written here.
    for (const char *line :
         {"hk 0", "hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "lg0", "ly0", "lc1", "lt1", "cn3"})
        text += std::string(line) + "\r\n";
    return text + "hp1 1000 " + y + "\r\nhp2 600 -250\r\n";
}

// The dimension line of the previous dimension: the host layer's last line.
std::pair<double, double> PreviousSpan(const SvgDocument &doc) {
    const std::vector<SvgElement> lines = Select(doc, "host", "line");
    if (lines.empty())
        return {0, 0};
    // std::minmax returns references to its arguments, and the return type copies the values
    // before the statement ends. The lower end comes first, whichever way the line was drawn.
    return std::minmax(lines.back().Number("y1"), lines.back().Number("y2"));
}

TEST(PanelPreview, ShowsTheOtherDrawingNoticeAndTheRecordSteppedBack) {
    const fs::path work = FreshFolder("chain");
    CopyInputs(fs::path(ZT47_E2E) / "below-new-point", work);
    // The case's own host file is not wanted here, only the record beside it: the test writes host
    // files whose drawing name and new point it knows.
    fs::remove(work / "JWC_TEMP.TXT");
    WriteFile(work / "JWC_TEMP.TXT", HostFileOf("a.jww", "-500"));
    ASSERT_EQ(RunTool(work, "OK\n"), 0); // the chain now runs from -500 to 1000, drawn in a.jww
    WriteFile(work / "JWC_TEMP.TXT", HostFileOf("b.jww", "-1000"));
    // Both pictures come from one run, on either side of Button3. The first has the span -500 to
    // 1000 that the run in a.jww left, the second the span 0 to 1000 from before it.
    ASSERT_EQ(RunTool(work, "Preview=" + (work / "0.svg").string() +
                                "\nButton3\nPreview=" + (work / "1.svg").string() + "\n"),
              0);
    const SvgDocument before = ParseSvg(ReadFile(work / "0.svg"));
    const SvgDocument after = ParseSvg(ReadFile(work / "1.svg"));
    // OK still draws: the notice is advice.
    EXPECT_EQ(Notice(before), os::Utf16ToUtf8(std::u16string(msg::kOtherDrawingBefore) + u"a.jww" +
                                              msg::kOtherDrawingAfter));
    EXPECT_FALSE(DrawsNoDimension(before));
    EXPECT_EQ(PreviousSpan(before), (std::pair<double, double>{-500, 1000}));
    // Stepped back, the previous dimension is the one the first run drew from.
    EXPECT_EQ(PreviousSpan(after), (std::pair<double, double>{0, 1000}));
    EXPECT_EQ(Notice(after), "");
}

TEST(PanelPreview, APictureThatCannotBeWrittenIsAnError) {
    const fs::path work = FreshFolder("unwritable");
    CopyInputs(fs::path(ZT47_E2E) / "below-new-point", work);
    // The folder "no/such" does not exist, so the picture cannot be opened for writing. The run
    // must report that and still leave the host's file byte for byte as it was copied in.
    EXPECT_NE(RunTool(work, "Preview=" + (work / "no" / "such" / "a.svg").string() + "\n"), 0);
    EXPECT_EQ(ReadFile(work / "JWC_TEMP.TXT"),
              ReadFile(fs::path(ZT47_E2E) / "below-new-point" / "JWC_TEMP.TXT"));
}

} // namespace
