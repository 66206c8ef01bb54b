#pragma once
// Repeated addition of a fixed step, each sum rounded to a double, in time that does not grow
// with the number of steps.

// The value of `a` after `a = a + step` has been repeated while a < bound (for a positive step)
// or while a >= bound (for a negative step). The step must be finite, non-zero and point from
// `a` toward zero, and `bound` must lie between zero and that end of the walk, so that the walk
// shrinks the magnitude. Returns NaN when a step no longer changes `a`, where the repetition
// would never end.
double RepeatStep(double a, double step, double bound);
