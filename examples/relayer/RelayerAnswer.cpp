#include "RelayerAnswer.h"

#include <set>

#include "exchange/JwwGaibu.h"
#include "util/MyFunc.h"

namespace {

// The re-emission's override for "the entity's own value".
constexpr std::int32_t kOwn = -1;

std::int32_t LayerOverride(const LayerChoice &choice, std::int32_t current) {
    switch (choice.kind) {
    case LayerChoice::Kind::Fixed:
        return choice.value;
    case LayerChoice::Kind::Keep:
        return kOwn;
    case LayerChoice::Kind::Current:
        break;
    }
    return current;
}

// The note needs one layer group and layer of its own: the chosen one, else the current one.
std::int32_t NoteLayer(const LayerChoice &choice, std::int32_t current) {
    return choice.kind == LayerChoice::Kind::Fixed ? choice.value : current;
}

void SendNote(TJGdata &jg, const RelayerSettings &settings, std::int32_t count) {
    const TJwwIndPoint &point = jg.IPoints[1];
    if (!point.flg || settings.note.empty())
        return;
    jg.S_LGrp(NoteLayer(settings.group, jg.CurLGrp));
    jg.S_Lay(NoteLayer(settings.layer, jg.CurLay));
    jg.S_Mjs(jg.CurMjs, jg.CurMjsW, jg.CurMjsH, jg.CurMjsD, jg.CurMjsC, 0);
    if (!jg.CurFont.empty())
        jg.S_Font(jg.CurFont);
    // Along the drawing's axis: the unit vector turned by the axis angle.
    double dx = 0, dy = 0;
    RotatePoint(1, 0, 0, 0, jg.Jikukaku, dx, dy);
    jg.S_Text(0, point.x, point.y, dx, dy, NoteText(settings.note, count));
}

} // namespace

std::int32_t CountSelectedFigures(const TJGdata &jg) {
    std::int32_t count = 0;
    std::set<std::int32_t> polylines;
    for (std::int32_t p = 0; p < jg.EntN; ++p) {
        const TJwwEntNo &entity = jg.EntNo[p];
        if (entity.yn == kJwwBlock)
            continue;
        if (entity.yn == kJwwLine && jg.EntLine[entity.no].CrvNo > 0 &&
            !polylines.insert(jg.EntLine[entity.no].CrvNo).second)
            continue;
        ++count;
    }
    return count;
}

std::u16string NoteText(std::u16string_view note, std::int32_t count) {
    constexpr std::u16string_view placeholder = u"{n}";
    const std::u16string number = IntToText(count);
    std::u16string text;
    std::size_t from = 0;
    for (std::size_t at; (at = note.find(placeholder, from)) != std::u16string_view::npos;
         from = at + placeholder.size()) {
        text.append(note.substr(from, at - from)).append(number);
    }
    return text.append(note.substr(from));
}

bool HoldsWhatCannotBeWrittenBack(const TJGdata &jg) {
    for (std::int32_t p = 0; p < jg.EntN; ++p) {
        if (jg.EntNo[p].yn == kJwwBlock)
            return true;
    }
    return false;
}

const char16_t *OutcomeMessage(RelayerOutcome outcome) {
    switch (outcome) {
    case RelayerOutcome::BlocksSelected:
        return kBlocksSelectedMessage;
    case RelayerOutcome::ReadingIncomplete:
        return kReadingIncompleteMessage;
    case RelayerOutcome::Stopped:
        return kStoppedMessage;
    case RelayerOutcome::Moved:
    case RelayerOutcome::NothingSelected:
        break;
    }
    return nullptr;
}

RelayerOutcome SendRelayerAnswer(TJGdata &jg, const RelayerSettings &settings, bool readWhole) {
    // A part of the selection that was not read would be erased by the host and never drawn back.
    if (!readWhole)
        return RelayerOutcome::ReadingIncomplete;
    if (HoldsWhatCannotBeWrittenBack(jg))
        return RelayerOutcome::BlocksSelected;
    const std::int32_t count = CountSelectedFigures(jg);
    if (count == 0)
        return RelayerOutcome::NothingSelected;
    SendNote(jg, settings, count);
    // The colour goes to lines, points and solids, and to texts and dimension values as the
    // colour of their (then free) text type; the line type, width, text code and solid RGB value
    // stay the entities' own.
    const std::int32_t colour = settings.colour.value_or(kOwn);
    const bool written = jg.S_EntAllp(LayerOverride(settings.group, jg.CurLGrp),
                                      LayerOverride(settings.layer, jg.CurLay), colour, kOwn, kOwn,
                                      colour, kOwn, kOwn);
    // Stopped by Esc, the answer is the empty one whatever was sent: the note is gone too.
    return written ? RelayerOutcome::Moved : RelayerOutcome::Stopped;
}
