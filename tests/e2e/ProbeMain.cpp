// The platform's start-up for the test-only builds: the real Qt widgetset,
// except that it fails inside a handler on two texts, as a platform that
// runs out of memory would, and that it writes each error box to stderr.

#include <cstdio>

#include "QtPlatform.h"
#include "SysUtils.h"

namespace {

class TProbeWidgetset : public TQtWidgetset {
public:
    TSize TextExtent(const TFont& font, const std::string& text) override
    {
        if (text == "00000010") throw Exception("Sin memoria para el texto");  // Shape2 alone
        if (text == "00000100") throw EAbort();                              // Shape3 alone
        return TQtWidgetset::TextExtent(font, text);
    }

    void ShowErrorBox(const std::string& text, const std::string& caption) override
    {
        std::fprintf(stderr, "error box: caption=[%s] text=[%s]\n", caption.c_str(), text.c_str());
        std::fflush(stderr);
        TQtWidgetset::ShowErrorBox(text, caption);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    return RunPlatform(argc, argv, [] { return std::make_unique<TProbeWidgetset>(); });
}
