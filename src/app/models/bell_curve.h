#pragma once
// The bell curve the result and profile screens draw their distributions with.

namespace kwal {

// `BellCurve`: the table value at trunc(|x| x 100), computed in single
// precision; 0 from index 410 on, and for a NaN or an infinite x.
float BellCurve(float x);

}  // namespace kwal
