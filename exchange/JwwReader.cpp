// Reading the host's exchange file: loading, the order in which records are recognised, and the
// records that are not entities (header, layer, attribute, context and indicated points).

#include <algorithm>
#include <array>
#include <vector>

#include "exchange/JwwReadStages.h"
#include "exchange/JwwRecordRules.h"
#include "os/ChunkPrefetch.h"
#include "os/TextFile.h"
#include "util/MyFunc.h"

namespace {

using Rules = JwwRecordRules;
using Match = JwwRecordRules::Match;
constexpr int kAny = JwwRecordRules::kAnyCount;

// Every rule but "file=" (tested first, anywhere in field 0) and the plain line (the fallback for
// any line of four fields), in order of recognition.
constexpr JwwRecordRules::Rule kRules[] = {
    {u"hk", Match::Exact, 2, kAny, Rules::AxisAngle, 0},
    {u"hs", Match::Exact, 17, kAny, Rules::Scales, 0},
    {u"hzs", Match::Exact, 3, kAny, Rules::SheetSize, 0},
    {u"hcw", Match::Exact, 11, kAny, Rules::TextTypes, 0},
    {u"hch", Match::Exact, 11, kAny, Rules::TextTypes, 1},
    {u"hcd", Match::Exact, 11, kAny, Rules::TextTypes, 2},
    {u"hcc", Match::Exact, 11, kAny, Rules::TextTypes, 3},
    {u"bz", Match::Exact, 1, kAny, Rules::DrawingSize, 0},
    {u"hn", Match::Exact, 5, kAny, Rules::Area, 0},
    {u"hrgb", Match::Exact, 9, kAny, Rules::Colours, 0},
    {u"lgn", Match::Begins, 1, kAny, Rules::LayerGroupName, 0},
    {u"lyn", Match::Begins, 1, kAny, Rules::LayerName, 0},
    {u"lg", Match::Begins, 1, kAny, Rules::LayerGroup, 0},
    {u"ly", Match::Begins, 1, kAny, Rules::Layer, 0},
    {u"lc", Match::Begins, 1, kAny, Rules::Colour, 0},
    {u"lt", Match::Begins, 1, kAny, Rules::LineType, 0},
    {u"lw", Match::Begins, 1, kAny, Rules::Width, 0},
    {u"cn$", Match::Begins, 1, kAny, Rules::Font, 0},
    {u"cn", Match::Begins, 1, kAny, Rules::TextType, 0},
    {u"cc", Match::Begins, 1, kAny, Rules::TextCode, 0},
    {u"z1", Match::Exact, 1, kAny, Rules::AttributeBit, 1},
    {u"z2", Match::Exact, 1, kAny, Rules::AttributeBit, 2},
    {u"z3", Match::Exact, 1, kAny, Rules::AttributeBit, 4},
    {u"z4", Match::Exact, 1, kAny, Rules::AttributeBit, 8},
    {u"z5", Match::Exact, 1, kAny, Rules::AttributeBit, 16},
    {u"pn", Match::Begins, 1, kAny, Rules::PointColour, 0},
    {u"pl", Match::Exact, 1, kAny, Rules::PolylineBegin, 0},
    {u"msg", Match::Exact, 1, kAny, Rules::DimensionBegin, 0},
    {u"#", Match::Exact, 1, kAny, Rules::ContextEnd, 0},
    {u"hp", Match::Begins, 3, kAny, Rules::IndicatedPoint, 0},
    {u"hhp", Match::Begins, 1, kAny, Rules::PickingPoint, 0},
    // Entity records.
    {u"ci", Match::Exact, 4, 4, Rules::Circle, 0},
    {u"ci", Match::Exact, 8, kAny, Rules::Arc, 0},
    {u"ch", Match::Exact, 6, kAny, Rules::Text, 0},
    {u"cv", Match::Exact, 6, kAny, Rules::Text, 1},
    {u"cs", Match::Exact, 6, kAny, Rules::Text, 2},
    {u"cr", Match::Exact, 6, kAny, Rules::Text, 3},
    {u"co", Match::Exact, 6, kAny, Rules::Text, 4},
    {u"cp", Match::Exact, 6, kAny, Rules::Text, 5},
    {u"ct", Match::Exact, 6, kAny, Rules::Text, 6},
    {u"ck", Match::Exact, 6, kAny, Rules::Text, 7},
    {u"cz", Match::Exact, 6, kAny, Rules::Text, 8},
    {u"c2", Match::Exact, 6, kAny, Rules::Text, 9},
    {u"pt", Match::Exact, 3, 3, Rules::Point, 0},
    {u"pt", Match::Exact, 6, kAny, Rules::Marker, 0},
    {u"BL", Match::Exact, 4, kAny, Rules::Block, 0},
    {u"sl", Match::Exact, 5, 5, Rules::Solid2, 0},
    {u"sl", Match::Exact, 7, 7, Rules::SolidPoints, 3},
    {u"sl", Match::Exact, 9, kAny, Rules::SolidPoints, 4},
    {u"sc", Match::Exact, 9, kAny, Rules::SolidArc, kJwwSolidC},
    {u"se", Match::Exact, 9, kAny, Rules::SolidArc, kJwwSolidE},
    {u"so", Match::Exact, 9, kAny, Rules::SolidRing, kJwwSolidO},
    {u"sg", Match::Exact, 9, kAny, Rules::SolidRing, kJwwSolidG},
};

// A keyword as JwwFields::KeyCode gives field 0 that begins with it: one byte a character.
constexpr std::uint64_t KeywordCode(std::u16string_view keyword) {
    std::uint64_t code = 0;
    for (std::size_t i = 0; i < keyword.size(); ++i)
        code |= std::uint64_t{keyword[i]} << (8 * i);
    return code;
}

// A rule with its keyword as a code: the test of field 0 is a comparison of two integers.
struct KeyedRule {
    std::uint64_t code = 0, mask = 0;
    std::uint32_t length = 0;
    const JwwRecordRules::Rule *rule = nullptr;
};

// kRules grouped by the first two characters of the keyword (the one character of "#"), order
// kept, so that a line is tried only against the rules it could fit, most often one or two: the
// rules of the characters c0 c1 (c1 0 for a keyword of one) are rules[start[b]] to
// rules[start[b + 1]], b + 1 being group[c0 * 128 + c1], 0 where no keyword begins so.
constexpr std::size_t kRuleCount = std::size(kRules);

struct RuleIndex {
    std::array<KeyedRule, kRuleCount> rules{};
    std::array<std::uint8_t, 128 * 128> group{};
    std::array<std::uint8_t, kRuleCount + 1> start{};
};

constexpr std::size_t GroupOf(std::u16string_view keyword) {
    return keyword[0] * 128u + (keyword.size() > 1 ? keyword[1] : 0u);
}

constexpr RuleIndex MakeRuleIndex() {
    static_assert(kRuleCount < 255);
    RuleIndex index;
    std::uint8_t n = 0, groups = 0;
    for (const JwwRecordRules::Rule &first : kRules) {
        const std::size_t group = GroupOf(first.keyword);
        if (index.group[group] != 0)
            continue; // its group is there already
        index.start[groups] = n;
        index.group[group] = ++groups;
        for (const JwwRecordRules::Rule &rule : kRules) {
            if (GroupOf(rule.keyword) != group)
                continue;
            const auto length = static_cast<std::uint32_t>(rule.keyword.size());
            index.rules[n++] = {KeywordCode(rule.keyword), (std::uint64_t{1} << (8 * length)) - 1,
                                length, &rule};
        }
    }
    index.start[groups] = n;
    return index;
}

constexpr RuleIndex kRuleIndex = MakeRuleIndex();

// The field count first: it is the cheaper test, and it tells many rules of one keyword apart.
bool Fits(const KeyedRule &keyed, int count, std::uint64_t key, std::uint32_t keyLength) {
    const JwwRecordRules::Rule &rule = *keyed.rule;
    if (count < rule.minFields || count > rule.maxFields)
        return false;
    if (rule.match == Match::Exact)
        return keyLength == keyed.length && key == keyed.code;
    return keyLength >= keyed.length && (key & keyed.mask) == keyed.code;
}

std::u16string_view Tail(std::u16string_view text, std::size_t start) {
    return start < text.size() ? text.substr(start) : std::u16string_view();
}

// A character read as one hexadecimal digit; 0 when it is none.
std::int32_t HexDigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return 0;
}

// While `first` is set, the value also becomes the current attribute and `first` is cleared.
void TakeFirst(bool &first, std::int32_t &current, std::int32_t value) {
    if (first) {
        current = value;
        first = false;
    }
}

// Field 0 without its first `skip` characters, then every further field after one space.
std::u16string JoinName(const JwwFields &f, std::size_t skip) {
    std::u16string name(Tail(f[0], skip));
    for (int k = 1; k < f.Count(); ++k) {
        name += u' ';
        name += f[k];
    }
    return name;
}

template <class T> void StoreAt(std::vector<T> &table, std::int64_t index, T value) {
    if (index >= 0 && index < static_cast<std::int64_t>(table.size()))
        table[static_cast<std::size_t>(index)] = std::move(value);
}

std::int64_t LayerIndex(std::int32_t group, std::int32_t layer) {
    if (group < 0 || group > 15 || layer < 0 || layer > 15)
        return -1;
    return group * 16 + layer;
}

// The number text of an indicated point ends at the last of the markers found in field 0.
struct PointMarker {
    std::u16string_view text;
    std::int32_t code;
};
constexpr PointMarker kPointMarkers[] = {{u"-", 1}, {u"ln", 2}, {u"ci", 3}, {u"ch", 4}};

} // namespace

namespace {

// Rules outside the table of keywords: "file=" anywhere in field 0, tested first, and the plain
// line, the fallback for any line of four fields.
constexpr JwwRecordRules::Rule kFileName = {
    u"file=",
    Match::Begins,
    1,
    1,
    [](TJGdata &g, const JwwFields &f, int) { JwwRecordRules::FileName(g, f); },
    0};
constexpr JwwRecordRules::Rule kPlainLine = {
    u"",
    Match::Begins,
    4,
    4,
    [](TJGdata &g, const JwwFields &f, int) { JwwRecordRules::PlainLine(g, f); },
    0};

} // namespace

const JwwRecordRules::Rule *JwwRecordRules::Recognise(const JwwFields &f) {
    // An equals sign ends the splitting, so a field 0 holding "file=" is the line's only field.
    const std::uint32_t keyLength = f.Length(0);
    if (f.Count() == 1 && keyLength >= 5 && f[0].find(u"file=") != std::u16string_view::npos)
        return &kFileName;
    const std::uint64_t key = f.KeyCode();
    const std::uint64_t first = key & 0xFF, second = (key >> 8) & 0xFF;
    // A character from U+0080 on begins no keyword.
    if (first < 128 && second < 128) {
        if (const std::uint8_t group = kRuleIndex.group[first * 128 + second]; group != 0) {
            for (std::uint8_t i = kRuleIndex.start[group - 1]; i < kRuleIndex.start[group]; ++i) {
                if (Fits(kRuleIndex.rules[i], f.Count(), key, keyLength))
                    return kRuleIndex.rules[i].rule;
            }
        }
    }
    return f.Count() == 4 ? &kPlainLine : nullptr;
}

namespace {

void ParseLine(TJGdata &g, JwwFields &fields, std::u16string_view line, std::int64_t number) {
    fields.Split(line);
    if (!fields.Blank())
        JwwRecordRules::ParseFields(g, fields, number);
}

// Applies the record of every line, split where it stands. One field table for every line:
// splitting then allocates nothing once it has grown.
class LineParser final : public JwwSplittingSink<LineParser> {
public:
    explicit LineParser(TJGdata &g) : g_(g) {}
    void Take(const JwwFields &fields, std::int64_t number) {
        if (!fields.Blank())
            JwwRecordRules::ParseFields(g_, fields, number);
    }

private:
    TJGdata &g_;
};

} // namespace

void TJGdata::ParseTempLine(std::u16string_view line) {
    JwwFields fields;
    ParseLine(*this, fields, line, 1);
}

void JwwRecordRules::NoteSkipped(TJGdata &g, const JwwFields &f, std::int64_t number) {
    g.reading_.skippedLine = number;
    g.reading_.skippedText = JoinName(f, 0);
}

namespace {

// A file's reading reports whether it reached the end, and tells the prefetch how far it has got;
// one in memory always reaches its end.
bool ForEachLine(const os::RawTextFile &file, os::TextLineSink &sink,
                 os::ChunkPrefetch &prefetch) {
    return os::ForEachTextLine(file, sink, [&file, &prefetch](std::uint64_t done) {
        prefetch.Progress(done, file.size);
    });
}

bool ForEachLine(const os::RawText &text, os::TextLineSink &sink, os::ChunkPrefetch &) {
    os::ForEachTextLine(text, sink);
    return true;
}

std::uint64_t SizeOf(const os::RawTextFile &file) {
    return file.size;
}

std::uint64_t SizeOf(const os::RawText &text) {
    return text.text.size();
}

JwwReadReason ReasonOf(jww::TwoStageResult result) {
    switch (result) {
    case jww::TwoStageResult::Whole:
        return JwwReadReason::Whole;
    case jww::TwoStageResult::ReadFailed:
        return JwwReadReason::ReadFailed;
    default:
        return JwwReadReason::OutOfMemory;
    }
}

JwwReadReason ReasonOf(os::ReadProblem problem) {
    switch (problem) {
    case os::ReadProblem::None:
        return JwwReadReason::Whole;
    case os::ReadProblem::Missing:
        return JwwReadReason::Missing;
    case os::ReadProblem::NotAFile:
        return JwwReadReason::NotAFile;
    case os::ReadProblem::Unreadable:
        return JwwReadReason::Unreadable;
    case os::ReadProblem::ReadFailed:
        return JwwReadReason::ReadFailed;
    default:
        return JwwReadReason::OutOfMemory;
    }
}

} // namespace

template <class Raw> JwwReadReason TJGdata::ParseTempLines(const Raw &raw) {
    if (!FixedTablesSized())
        SizeFixedTables(); // an object whose defaults found no memory
    MojiCode = raw.encoding == os::TextEncoding::Utf8;
    // A large reading may fault the tables' next blocks in ahead on a thread of its own, which
    // ends with the reading, whichever way it ends.
    os::ChunkPrefetch prefetch(arena_);
    const std::size_t helperThreads = os::ChunkPrefetch::HelperThreads(arena_.Source());
    if (SizeOf(raw) >= jww::TwoStageThreshold(helperThreads)) {
        const jww::TwoStageResult result = jww::ReadInTwoStages(
            *this, [&raw, &prefetch](os::TextLineSink &sink) {
                return ForEachLine(raw, sink, prefetch);
            });
        if (result != jww::TwoStageResult::NoThread)
            return ReasonOf(result);
    }
    LineParser parser(*this);
    return ForEachLine(raw, parser, prefetch) ? JwwReadReason::Whole : JwwReadReason::ReadFailed;
}

void TJGdata::BeginReading() {
    MojiCode = false;
    reading_.reason = JwwReadReason::OutOfMemory; // until it has ended otherwise
    reading_.skippedLine = 0;
    reading_.skippedText.clear();
}

bool TJGdata::OpenTempFile(const std::u16string &fn) noexcept {
    BeginReading();
    try {
        // Reading refuses what is no regular file (a folder, a pipe, a device) as FileExistsSafe
        // does, so a missing or unsuitable file is simply not read.
        const os::RawTextFile file = os::ReadRawTextFile(fn);
        reading_.reason = file.ok ? ParseTempLines(file) : ReasonOf(file.problem);
    } catch (...) {
        // Running out of memory on a huge file ends the reading with what was read so far.
        reading_.reason = JwwReadReason::OutOfMemory;
    }
    return reading_.Whole();
}

bool TJGdata::ReadTempText(std::string_view bytes) noexcept {
    BeginReading();
    try {
        reading_.reason = ParseTempLines(os::ReadRawText(bytes));
    } catch (...) {
        // As for a file: what was read before memory ran out stays.
        reading_.reason = JwwReadReason::OutOfMemory;
    }
    return reading_.Whole();
}

// ---- Header records ----

void JwwRecordRules::FileName(TJGdata &g, const JwwFields &f) {
    g.ZumenFile = std::u16string(Tail(f[0], 5));
}

void JwwRecordRules::AxisAngle(TJGdata &g, const JwwFields &f, int) {
    g.Jikukaku = f.Real(1);
}

void JwwRecordRules::Scales(TJGdata &g, const JwwFields &f, int) {
    for (int k = 1; k <= 16; ++k)
        g.LGrpScale[k - 1] = f.Real(k);
}

void JwwRecordRules::SheetSize(TJGdata &g, const JwwFields &f, int) {
    g.ZumenXsize = f.Real(1);
    g.ZumenYsize = f.Real(2);
}

void JwwRecordRules::TextTypes(TJGdata &g, const JwwFields &f, int member) {
    for (int k = 1; k <= 10; ++k) {
        TJwwMojisyu &type = g.Mojisyu[k];
        switch (member) {
        case 0:
            type.W = f.Real(k);
            break;
        case 1:
            type.H = f.Real(k);
            break;
        case 2:
            type.D = f.Real(k);
            break;
        default:
            type.C = f.Integer(k);
            break;
        }
    }
}

void JwwRecordRules::DrawingSize(TJGdata &g, const JwwFields &, int) {
    g.Zusun = true;
}

void JwwRecordRules::Area(TJGdata &g, const JwwFields &f, int) {
    g.AreaX1 = f.Real(1);
    g.AreaY1 = f.Real(2);
    g.AreaX2 = f.Real(3);
    g.AreaY2 = f.Real(4);
}

void JwwRecordRules::Colours(TJGdata &g, const JwwFields &f, int) {
    // Numbers beyond the table's 356 entries are ignored.
    int last = std::min<int>(f.Count() - 1, static_cast<int>(g.RGB.size()));
    for (int k = 1; k <= last; ++k)
        g.RGB[k - 1] = f.Integer(k);
}

// ---- Layer names, layer group and layer ----

void JwwRecordRules::LayerGroupName(TJGdata &g, const JwwFields &f, int) {
    StoreAt(g.LGrpName, g.w_LGrp, JoinName(f, 3));
}

void JwwRecordRules::LayerName(TJGdata &g, const JwwFields &f, int) {
    StoreAt(g.LayName, LayerIndex(g.w_LGrp, g.w_Lay), JoinName(f, 3));
}

void JwwRecordRules::LayerGroup(TJGdata &g, const JwwFields &f, int) {
    std::int32_t value = HexDigitValue(f.CharAt(0, 2));
    TakeFirst(g.w_FlgLGrp, g.CurLGrp, value);
    g.w_LGrp = value;
    if (f.Count() >= 2)
        StoreAt(g.LGrpStat, value, f.Integer(1));
    EndPolyline(g);
}

void JwwRecordRules::Layer(TJGdata &g, const JwwFields &f, int) {
    std::int32_t value = HexDigitValue(f.CharAt(0, 2));
    TakeFirst(g.w_FlgLay, g.CurLay, value);
    g.w_Lay = value;
    if (f.Count() >= 2)
        StoreAt(g.LayStat, LayerIndex(g.w_LGrp, g.w_Lay), f.Integer(1));
    EndPolyline(g);
}

// ---- Colour, line type, width, font, text type and code ----

void JwwRecordRules::Colour(TJGdata &g, const JwwFields &f, int) {
    std::int32_t value = f.IntegerFrom(0, 2);
    TakeFirst(g.w_FlgCol, g.CurCol, value);
    g.w_Col = value;
    if (value == 10 && f.Count() >= 2)
        g.w_SlCol = f.Integer(1);
    EndPolyline(g);
}

void JwwRecordRules::LineType(TJGdata &g, const JwwFields &f, int) {
    std::int32_t value = f.IntegerFrom(0, 2);
    TakeFirst(g.w_FlgLtp, g.CurLtp, value);
    g.w_Ltp = value;
    EndPolyline(g);
}

void JwwRecordRules::Width(TJGdata &g, const JwwFields &f, int) {
    std::int32_t value = f.IntegerFrom(0, 2);
    TakeFirst(g.w_FlgWid, g.CurWid, value);
    g.w_Wid = value;
    g.WidF = true;
    EndPolyline(g);
}

void JwwRecordRules::Font(TJGdata &g, const JwwFields &f, int) {
    g.w_Font = std::u16string(Tail(f[0], 3));
    if (g.CurFont.empty())
        g.CurFont = g.w_Font;
    EndPolyline(g);
}

void JwwRecordRules::TextType(TJGdata &g, const JwwFields &f, int) {
    std::int32_t value = f.IntegerFrom(0, 2);
    bool freeSize = value == 0 && f.Count() >= 5;
    if (g.w_FlgMjs) {
        g.CurMjs = value;
        if (freeSize) {
            g.CurMjsW = f.Real(1);
            g.CurMjsH = f.Real(2);
            g.CurMjsD = f.Real(3);
            g.CurMjsC = f.Integer(4);
        }
        g.w_FlgMjs = false;
    }
    g.w_Mjs = value;
    if (freeSize) {
        g.w_MjsW = f.Real(1);
        g.w_MjsH = f.Real(2);
        g.w_MjsD = f.Real(3);
        g.w_MjsC = f.Integer(4);
    }
    EndPolyline(g);
}

void JwwRecordRules::TextCode(TJGdata &g, const JwwFields &f, int) {
    const char16_t code = f.CharAt(0, 2);
    g.w_Mbs = code >= u'0' && code <= u'8' ? code - u'0' : 0;
    EndPolyline(g);
}

void JwwRecordRules::AttributeBit(TJGdata &g, const JwwFields &, int bit) {
    g.w_Attr |= bit;
}

void JwwRecordRules::PointColour(TJGdata &g, const JwwFields &f, int) {
    g.w_PtCol = f.IntegerFrom(0, 2);
    EndPolyline(g);
}

// ---- Polyline and dimension context ----

void JwwRecordRules::PolylineBegin(TJGdata &g, const JwwFields &, int) {
    ++g.w_CrvNo;
    g.w_CrvFl = true;
    g.w_DimFl = false;
}

void JwwRecordRules::DimensionBegin(TJGdata &g, const JwwFields &, int) {
    g.w_DimFl = true;
    g.w_CrvFl = false;
}

void JwwRecordRules::ContextEnd(TJGdata &g, const JwwFields &, int) {
    g.w_CrvFl = false;
    g.w_DimFl = false;
}

// ---- Indicated points ----

void JwwRecordRules::IndicatedPoint(TJGdata &g, const JwwFields &f, int) {
    std::u16string_view key = f[0];
    std::u16string_view number = Tail(key, 2);
    std::int32_t code = 0;
    for (const PointMarker &marker : kPointMarkers) {
        std::size_t p = key.find(marker.text);
        if (p != std::u16string_view::npos && p >= 2) {
            number = key.substr(2, p - 2);
            code = marker.code;
        }
    }
    std::int32_t no = StrToIntZero(number);
    if (no < 1 || no > 99 || no >= static_cast<std::int32_t>(g.IPoints.size()))
        return;
    g.IPoints[no] = TJwwIndPoint{true, f.Real(1), f.Real(2), code};
    ++g.IPointN;
}

void JwwRecordRules::PickingPoint(TJGdata &g, const JwwFields &f, int) {
    std::u16string_view key = f[0];
    std::u16string_view number = Tail(key, 3);
    for (const PointMarker &marker : std::span(kPointMarkers).subspan(1)) {
        std::size_t p = key.find(marker.text);
        if (p != std::u16string_view::npos && p >= 3)
            number = key.substr(3, p - 3);
    }
    g.w_IPNo = StrToIntZero(number);
}
