#pragma once
// How test failures print the library's small value types.

#include <ostream>

#include "Types.h"

inline void PrintTo(const TRect& r, std::ostream* out)
{
    *out << "(" << r.Left << "," << r.Top << " " << r.Width() << "x" << r.Height() << ")";
}

inline void PrintTo(const TPoint& p, std::ostream* out) { *out << "(" << p.X << "," << p.Y << ")"; }
