#pragma once
// The window procedures of the windowed controls. Each hands its input to
// its control, paints the control's graphic children through the canvas,
// and lets no C++ exception cross into Windows.

#include <windows.h>

class TWin32Widgetset;

extern const wchar_t kFormClass[];
extern const wchar_t kPanelClass[];

LRESULT CALLBACK FormWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK PanelWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Option buttons are the system's BUTTON, with this procedure in front of it.
LRESULT CALLBACK OptionWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The widgetset whose windows these are.
TWin32Widgetset& Win32Widgetset();
