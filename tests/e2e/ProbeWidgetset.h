#pragma once
// The widgetset of the test-only builds: a platform's real one, except that
// it fails inside a handler on two texts, as a platform that runs out of
// memory would, and that it writes each error box to stderr before showing it.

#include <cstdio>
#include <string>

#include "SysUtils.h"
#include "Types.h"

class TFont;

template <class Base>
class TProbeWidgetset : public Base {
public:
    using Base::Base;

    TSize TextExtent(const TFont& font, const std::string& text) override
    {
        if (text == "00000010") throw Exception("Sin memoria para el texto");  // Shape2 alone
        if (text == "00000100") throw EAbort();                              // Shape3 alone
        return Base::TextExtent(font, text);
    }

    void ShowErrorBox(const std::string& text, const std::string& caption) override
    {
        std::fprintf(stderr, "error box: caption=[%s] text=[%s]\n", caption.c_str(), text.c_str());
        std::fflush(stderr);
        Base::ShowErrorBox(text, caption);
    }
};
