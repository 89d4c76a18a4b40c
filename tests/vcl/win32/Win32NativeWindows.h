/*
 * Reads a control's state back from its live window through Win32 queries, so that it can be
 * compared with the model. Every query starts from the handle FWidgets holds; without one, Read
 * returns its record untouched and Children an empty list. Read and Title share one text lookup.
 */
#pragma once
// The Win32 widgetset's windows as Windows shows them, for the widgetset
// contract (window/WidgetsetContract.h).

#include <windows.h>

#include "Win32Text.h"
#include "Win32Widgetset.h"
#include "../../window/WidgetsetContract.h"

class Win32NativeWindows : public NativeWindowsOf<TWin32Widgetset> {
public:
    using NativeWindowsOf::NativeWindowsOf;

    TNativeWindow Read(const TWinControl& control) override
    {
        TNativeWindow w;
        HWND window = FWidgets.Handle(control);
        if (!window) return w;
        w.Exists = true;
        const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
        // For a top-level window GetParent would return its owner, so only a child window is
        // asked.
        HWND parent = (style & WS_CHILD) ? GetParent(window) : nullptr;
        w.Parent = reinterpret_cast<std::uintptr_t>(parent);
        RECT outer{}, r{}, client{};
        GetWindowRect(window, &outer);
        r = outer;
        if (parent) MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
        w.Bounds = TRect{r.left, r.top, r.right, r.bottom};
        GetClientRect(window, &client);
        // Client is relative to the window's outer corner: a 193 by 33 panel with a one-pixel
        // border gives 1, 1, 192, 32.
        MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
        w.Client = TRect{client.left - outer.left, client.top - outer.top, client.right - outer.left,
                         client.bottom - outer.top};
        w.Shown = style & WS_VISIBLE;
        w.Enabled = !(style & WS_DISABLED);
        w.TabStop = style & WS_TABSTOP;
        w.Checked = SendMessageW(window, BM_GETCHECK, 0, 0) == BST_CHECKED;
        w.Text = TextOf(window);
        return w;
    }

    std::vector<std::uintptr_t> Children(const TWinControl& control) override
    {
        std::vector<std::uintptr_t> children;
        // Walks the direct children from the top of the Z order down, hidden ones included.
        if (HWND window = FWidgets.Handle(control))
            for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
                children.push_back(reinterpret_cast<std::uintptr_t>(child));
        return children;
    }

    std::string Title(const TForm& form) override { return TextOf(FWidgets.Handle(form)); }

private:
    static std::string TextOf(HWND window)
    {
        // Holds 255 characters and the terminator; longer text is cut, and a failed call leaves it
        // empty.
        wchar_t text[256] = L"";
        GetWindowTextW(window, text, 256);
        return ToUtf8(text);
    }
};
