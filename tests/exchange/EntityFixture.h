#pragma once
// Test helpers: entities put straight into the tables of TJGdata, with their index entries, as the
// reader leaves them; and a readable form of attribute records in failure messages.

#include <cstdint>
#include <ostream>

#include "exchange/JwwGaibu.h"

template <class T>
void PutEntity(TJGdata &g, JwwKind kind, std::int32_t &count, JwwTable<T> &table, const T &e) {
    g.SetEntNo(kind, count);
    AppendEntry(count, table) = e;
}

inline void PutLine(TJGdata &g, const TJwwEntAttr &att, std::int32_t crv, double x1, double y1,
                    double x2, double y2) {
    PutEntity(g, kJwwLine, g.EntLineN, g.EntLine, TJwwEntLine{att, crv, x1, y1, x2, y2});
}

inline void PutCircle(TJGdata &g, const TJwwEntAttr &att, double cx, double cy, double cr) {
    PutEntity(g, kJwwCircle, g.EntCircN, g.EntCirc, TJwwEntCircle{att, cx, cy, cr});
}

// Attribute record from the drawing attributes, with no picking point.
inline TJwwEntAttr Att(std::int32_t lgrp, std::int32_t lay, std::int32_t col, std::int32_t ltp,
                       std::int32_t wid, std::int32_t attr = 0) {
    return TJwwEntAttr{0, lgrp, lay, col, ltp, wid, attr};
}

static inline void PrintTo(const TJwwEntAttr &a, std::ostream *os) {
    *os << "{IPNo " << a.IPNo << ", LGrp " << a.LGrp << ", Lay " << a.Lay << ", Col " << a.Col
        << ", Ltp " << a.Ltp << ", Wid " << a.Wid << ", Attr " << a.Attr << "}";
}
