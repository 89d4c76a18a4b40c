// textshot OUT.ppm TEXT [TEXT_RGB BACK_RGB]: draws TEXT the way Windows itself
// draws a label's caption (the dialog font "MS Sans Serif" of height -11,
// opaque background) into an image exactly as large as GDI measures the text,
// and writes it as a binary PPM. Colours are hexadecimal RRGGBB; the default
// is the window text on the button face of the current colour scheme. Tests
// compare a program's painted labels with these pixels.

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

COLORREF ParseRgb(const wchar_t* text)
{
    const unsigned long rgb = std::wcstoul(text, nullptr, 16);
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

int Fail(const char* what)
{
    std::fprintf(stderr, "textshot: %s\n", what);
    return 1;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc != 3 && argc != 5) return Fail("usage: textshot OUT.ppm TEXT [TEXT_RGB BACK_RGB]");
    const std::wstring text = argv[2];
    const COLORREF ink = argc == 5 ? ParseRgb(argv[3]) : GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF back = argc == 5 ? ParseRgb(argv[4]) : GetSysColor(COLOR_BTNFACE);

    LOGFONTW logFont{};
    logFont.lfHeight = -11;
    logFont.lfCharSet = DEFAULT_CHARSET;
    lstrcpyW(logFont.lfFaceName, L"MS Sans Serif");
    HFONT font = CreateFontIndirectW(&logFont);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    if (size.cx <= 0 || size.cy <= 0) return Fail("the text has no extent");

    // A top-down 32-bit DIB section: its bits are BGRX rows.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return Fail("no bitmap");
    SelectObject(dc, bitmap);
    SetTextColor(dc, ink);
    SetBkColor(dc, back);
    SetBkMode(dc, OPAQUE);
    const RECT whole{0, 0, size.cx, size.cy};
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &whole, text.c_str(), static_cast<UINT>(text.size()), nullptr);
    GdiFlush();

    FILE* out = _wfopen(argv[1], L"wb");
    if (!out) return Fail("cannot write the image");
    std::fprintf(out, "P6\n%ld %ld\n255\n", size.cx, size.cy);
    const auto* pixel = static_cast<const unsigned char*>(bits);
    for (long i = 0; i < size.cx * size.cy; ++i, pixel += 4) {
        const unsigned char rgb[3] = {pixel[2], pixel[1], pixel[0]};
        std::fwrite(rgb, 1, 3, out);
    }
    const bool written = std::fclose(out) == 0;
    DeleteDC(dc);
    DeleteObject(bitmap);
    DeleteObject(font);
    LocalFree(argv);
    return written ? 0 : Fail("cannot write the image");
}
