#pragma once
// The next dimension as OK draws it, in two steps that OK and the preview share: the plan, read
// from the dialog's settings, the previous dimension in the form's fields and the drawing in JG,
// and the emission of its commands into an exchange object's buffer.

#include "app/ChainGeometry.h"
#include "app/Placement.h"
#include "app/ValueText.h"

class TForm1;
class TJGdata;

namespace dim {

// The dialog's settings as the construction uses them; lengths in drawing units.
struct DimSettings {
    EndMarkSettings marks;
    int kt = 0;
    ValueFormat format;
    bool dimensionEntity = false;
    double vg = 0, og = 0, eo = 0;
};

// The dialog's settings, the lengths taken at the current layer group's scale `S`.
DimSettings ReadDimSettings(const TForm1 &form, double S);

// The scale of the current layer group (1 for a group outside the sixteen).
double CurrentScale(const TJGdata &jg);

// Indicated point `n` as the host gave it; (0, 0) when there is no such entry.
Pt IndicatedPoint(const TJGdata &jg, std::size_t n);

enum class PlanOutcome { Ready, Inside, ZeroLength };

struct DimensionPlan {
    PlanOutcome outcome = PlanOutcome::Inside;
    double S = 1, theta = 0, pjk = 0;
    DimSettings set;
    ChainStep step; // its stored record holds the lengthened chain unless Inside
    double L = 0;   // the length of the new dimension line
};

// What OK would draw now. Reads the form and JG; changes nothing.
DimensionPlan PlanDimension(const TForm1 &form);

// Sends the dimension of a Ready plan into the buffer of `jg`, from the attribute preamble to the
// restored text type, exactly as OK does. `jg` holds the drawing state the plan was made in.
void EmitDimension(TJGdata &jg, const DimensionPlan &plan);

} // namespace dim
