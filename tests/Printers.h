/*
 * Writes rectangles, points and accessible descriptions as one-line text. googletest picks the
 * overload by the value's type when an assertion fails.
 */
#pragma once
// How test failures print the library's small value types.

#include <ostream>

#include "Types.h"

// Gives the top left corner and then the size, so the right and bottom edges are not printed
// themselves.
inline void PrintTo(const TRect& r, std::ostream* out)
{
    *out << "(" << r.Left << "," << r.Top << " " << r.Width() << "x" << r.Height() << ")";
}

inline void PrintTo(const TPoint& p, std::ostream* out) { *out << "(" << p.X << "," << p.Y << ")"; }

#include "Controls.h"

inline void PrintTo(const TAccessibleDescription& d, std::ostream* out)
{
    *out << "{role " << static_cast<int>(d.Role) << ", name \"" << d.Name << "\"";
    // Pairs each state with its word; the loop below prints just those that are set.
    const std::pair<bool, const char*> flags[] = {{d.Checkable, "checkable"},   {d.Checked, "checked"},
                                                  {d.Focusable, "focusable"},   {d.Invisible, "invisible"},
                                                  {d.Unavailable, "unavailable"}, {d.ReadOnly, "read-only"},
                                                  {d.LiveText, "live text"}};
    for (const auto& [set, name] : flags)
        if (set) *out << ", " << name;
    *out << ", action " << static_cast<int>(d.DefaultAction);
    // Either control pointer may be null, and its part is then left out.
    if (d.LabelledBy) *out << ", labelled by \"" << d.LabelledBy->Caption() << "\"";
    if (d.LabelFor) *out << ", label for a " << d.LabelFor->ClassName();
    *out << "}";
}
