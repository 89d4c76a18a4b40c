#pragma once
// Pixels per inch per window. Windows has them from Windows 10 (version
// 1607) on; the functions are looked up when first needed, so the program
// imports nothing new and still starts on older systems and under Wine.

#include <windows.h>

#include "Types.h"

class TForm;

// The pixels per inch the window is drawn at, 0 where Windows cannot say.
UINT WindowPixelsPerInch(HWND window);
// The thickness of a window's frame (caption and borders) on each side,
// Left, Top, Right, Bottom, for these styles at these pixels per inch; at
// the system's where dpi is 0 or Windows cannot give them for another.
TRect FrameAt(DWORD style, DWORD exStyle, UINT dpi);

// The form's window was made: the form learns the pixels per inch Windows
// shows it at, which differ from the screen's it was scaled to where the
// window opened on another monitor.
void ReportPixelsPerInch(TForm& form, HWND window);
// WM_DPICHANGED: the new pixels per inch in wParam, the suggested outer
// rectangle in lParam.
void DeliverPixelsPerInchChanged(TForm& form, WPARAM wParam, LPARAM lParam);
