#pragma once
// The record rules of the host's exchange file, in their order of recognition. Each rule names
// the keyword of field 0, how field 0 must match it and how many fields the line must have; the
// first rule that fits a line takes it. The non-entity records are applied in JwwReader.cpp, the
// entity records in JwwEntRecord.cpp.

#include <cstdint>
#include <span>
#include <string_view>

#include "exchange/JwwGaibu.h"
#include "exchange/JwwTokenizer.h"

struct JwwRecordRules {
    enum class Match { Exact, Begins };
    static constexpr int kAnyCount = JwwFields::kMaxFields;

    using Apply = void (*)(TJGdata &g, const JwwFields &f, int arg);

    struct Rule {
        std::u16string_view keyword;
        Match match;
        int minFields, maxFields; // n must lie in [minFields, maxFields]
        Apply apply;
        int arg; // the rule's own constant: a bit, a text record code, a table
    };

    // The first rule that fits the split line, "file=" and the plain line of four fields
    // included; null for a line that no rule takes. Depends on the line alone.
    static const Rule *Recognise(const JwwFields &f);

    // Applies the first rule that fits the split line, line `number` of the file (from 1). A
    // line no rule takes changes nothing; the first such one is noted in the reading's report.
    static void ParseFields(TJGdata &g, const JwwFields &f, std::int64_t number) {
        ApplyRule(g, f, Recognise(f), number);
    }

    // Applies `rule`, found for the split line by Recognise (null: no rule took it).
    static void ApplyRule(TJGdata &g, const JwwFields &f, const Rule *rule, std::int64_t number) {
        if (rule != nullptr)
            rule->apply(g, f, rule->arg);
        else if (g.reading_.skippedLine == 0)
            NoteSkipped(g, f, number);
    }

    // Notes line `number`, split into `f`, as the first one that no rule took.
    static void NoteSkipped(TJGdata &g, const JwwFields &f, std::int64_t number);

    // ---- Non-entity records (JwwReader.cpp) ----
    static void FileName(TJGdata &g, const JwwFields &f);
    static void AxisAngle(TJGdata &g, const JwwFields &f, int);
    static void Scales(TJGdata &g, const JwwFields &f, int);
    static void SheetSize(TJGdata &g, const JwwFields &f, int);
    static void TextTypes(TJGdata &g, const JwwFields &f, int member);
    static void DrawingSize(TJGdata &g, const JwwFields &f, int);
    static void Area(TJGdata &g, const JwwFields &f, int);
    static void Colours(TJGdata &g, const JwwFields &f, int);
    static void LayerGroupName(TJGdata &g, const JwwFields &f, int);
    static void LayerName(TJGdata &g, const JwwFields &f, int);
    static void LayerGroup(TJGdata &g, const JwwFields &f, int);
    static void Layer(TJGdata &g, const JwwFields &f, int);
    static void Colour(TJGdata &g, const JwwFields &f, int);
    static void LineType(TJGdata &g, const JwwFields &f, int);
    static void Width(TJGdata &g, const JwwFields &f, int);
    static void Font(TJGdata &g, const JwwFields &f, int);
    static void TextType(TJGdata &g, const JwwFields &f, int);
    static void TextCode(TJGdata &g, const JwwFields &f, int);
    static void AttributeBit(TJGdata &g, const JwwFields &f, int bit);
    static void PointColour(TJGdata &g, const JwwFields &f, int);
    static void PolylineBegin(TJGdata &g, const JwwFields &f, int);
    static void DimensionBegin(TJGdata &g, const JwwFields &f, int);
    static void ContextEnd(TJGdata &g, const JwwFields &f, int);
    static void IndicatedPoint(TJGdata &g, const JwwFields &f, int);
    static void PickingPoint(TJGdata &g, const JwwFields &f, int);

    // ---- Entity records (JwwEntRecord.cpp) ----
    static void Circle(TJGdata &g, const JwwFields &f, int);
    static void Arc(TJGdata &g, const JwwFields &f, int);
    static void Text(TJGdata &g, const JwwFields &f, int no);
    static void Point(TJGdata &g, const JwwFields &f, int);
    static void Marker(TJGdata &g, const JwwFields &f, int);
    static void Block(TJGdata &g, const JwwFields &f, int);
    static void Solid2(TJGdata &g, const JwwFields &f, int);
    static void SolidPoints(TJGdata &g, const JwwFields &f, int corners);
    static void SolidArc(TJGdata &g, const JwwFields &f, int kind);
    static void SolidRing(TJGdata &g, const JwwFields &f, int kind);
    static void PlainLine(TJGdata &g, const JwwFields &f);

    // Clears the polyline flag, as every attribute record but "z1" to "z5" does.
    static void EndPolyline(TJGdata &g) { g.w_CrvFl = false; }

    // After an entity the picking point and the attribute bits are used up; every entity but the
    // plain line also ends the polyline and dimension context.
    static void EndEntity(TJGdata &g, bool endContext);

    // A text's own fields: code, type, size and colour from the working state, then position,
    // direction, font and the text (field 5).
    static void FillText(const TJGdata &g, const JwwFields &f, TJwwEntText &t, int no);
};
