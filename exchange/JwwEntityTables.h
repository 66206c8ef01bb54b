#pragma once
// The fifteen entity tables of the exchange object, listed once.

#include "exchange/JwwGaibu.h"

// Calls `visit(kind, name, count, table)` for every entity table, from kind 1 (lines) to kind 15,
// where `count` and `table` point to the members of TJGdata (`g.*count`, `g.*table`), so that one
// visit can reach the same table of several objects.
template <class Visit> void ForEachTable(Visit &&visit) {
    visit(kJwwLine, "EntLine", &TJGdata::EntLineN, &TJGdata::EntLine);
    visit(kJwwCircle, "EntCirc", &TJGdata::EntCircN, &TJGdata::EntCirc);
    visit(kJwwArc, "EntArc", &TJGdata::EntArcN, &TJGdata::EntArc);
    visit(kJwwText, "EntText", &TJGdata::EntTextN, &TJGdata::EntText);
    visit(kJwwPoint, "EntPnt", &TJGdata::EntPntN, &TJGdata::EntPnt);
    visit(kJwwMark, "EntMark", &TJGdata::EntMarkN, &TJGdata::EntMark);
    visit(kJwwDim, "EntDim", &TJGdata::EntDimN, &TJGdata::EntDim);
    visit(kJwwBlock, "EntBlk", &TJGdata::EntBlkN, &TJGdata::EntBlk);
    visit(kJwwSolid2, "EntSld2", &TJGdata::EntSld2N, &TJGdata::EntSld2);
    visit(kJwwSolid3, "EntSld3", &TJGdata::EntSld3N, &TJGdata::EntSld3);
    visit(kJwwSolid4, "EntSld4", &TJGdata::EntSld4N, &TJGdata::EntSld4);
    visit(kJwwSolidC, "EntSldC", &TJGdata::EntSldCN, &TJGdata::EntSldC);
    visit(kJwwSolidE, "EntSldE", &TJGdata::EntSldEN, &TJGdata::EntSldE);
    visit(kJwwSolidO, "EntSldO", &TJGdata::EntSldON, &TJGdata::EntSldO);
    visit(kJwwSolidG, "EntSldG", &TJGdata::EntSldGN, &TJGdata::EntSldG);
}
