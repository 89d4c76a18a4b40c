#pragma once
// The label sizes that the form's font, "MS Sans Serif" at 11 pixels, gives
// on a platform that has it: every widgetset's own tests check them.

#include <gtest/gtest.h>

#include "Unit1.h"

inline void ExpectTheLabelsFitTheirCaptionsInTheFormFont()
{
    const struct {
        TLabel* Label;
        TRect Bounds;
    } kLabels[] = {{Form1->Label1, Bounds(8, 10, 70, 13)},
                   {Form1->lblNormal, Bounds(88, 10, 23, 13)},
                   {Form1->Label5, Bounds(8, 10, 67, 13)},
                   {Form1->lblNegado, Bounds(88, 10, 32, 13)}};
    for (const auto& l : kLabels) EXPECT_EQ(l.Label->BoundsRect(), l.Bounds) << l.Label->Name();
    // A longer code text widens the label to the right, a shorter one narrows it.
    Form1->lblNormal->SetCaption("00000000");
    EXPECT_EQ(Form1->lblNormal->BoundsRect(), Bounds(88, 10, 48, 13));
    Form1->lblNormal->SetCaption("77");
    EXPECT_EQ(Form1->lblNormal->BoundsRect(), Bounds(88, 10, 12, 13));
}
