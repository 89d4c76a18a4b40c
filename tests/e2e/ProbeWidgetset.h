#pragma once
// The widgetset of the test-only builds: a platform's real one, except that
// it fails inside a handler on two texts, as a platform that runs out of
// memory would, and that it writes each error box to stderr before showing it.
// Asked for the shape cases (ProbeArguments), it draws the bars a to e each
// with the pen and brush of one case of ShapePaintCases.h, in their order,
// from the moment the form is shown: the cases' fill is the bar's own, so
// lighting b to e gives each case its colour. Asked for the contract, it
// checks the widgetset contract (WidgetsetContract.h) on the platform's own
// windows once the form is shown, and writes "contract: N faults" and each
// fault to stderr.

#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "SysUtils.h"
#include "Types.h"
#include "Unit1.h"
#include "../window/ShapePaintCases.h"
#include "../window/WidgetsetContract.h"

class TFont;
class TWidgetset;

// What the start-up's arguments ask of the probe: "--shape-cases", "--contract".
inline bool gProbeDrawsShapeCases = false;
inline bool gProbeChecksContract = false;
inline void ProbeArguments(const char* arguments)
{
    if (std::strstr(arguments, "--shape-cases")) gProbeDrawsShapeCases = true;
    if (std::strstr(arguments, "--contract")) gProbeChecksContract = true;
}

// The platform's own windows of the probe's widgetset, as its toolkit shows
// them; each platform's start-up of the probe defines it.
std::unique_ptr<NativeWindows> ProbeNativeWindows(TWidgetset& widgets);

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

    void RunLoop() override
    {
        if (gProbeDrawsShapeCases) {
            TShape* bars[] = {Form1->Shape1, Form1->Shape2, Form1->Shape3, Form1->Shape4, Form1->Shape5};
            static_assert(std::size(bars) == std::size(kShapePaintCases));
            for (std::size_t i = 0; i < std::size(bars); ++i) {
                bars[i]->Pen().SetStyle(kShapePaintCases[i].Pen);
                bars[i]->Brush().SetStyle(kShapePaintCases[i].Brush);
            }
        }
        if (gProbeChecksContract) {
            const std::vector<std::string> faults = ContractFaults(*ProbeNativeWindows(*this), *Form1);
            std::fprintf(stderr, "contract: %zu faults\n", faults.size());
            for (const std::string& fault : faults) std::fprintf(stderr, "contract fault: %s\n", fault.c_str());
            std::fflush(stderr);
        }
        Base::RunLoop();
    }

    void ShowErrorBox(const std::string& text, const std::string& caption) override
    {
        std::fprintf(stderr, "error box: caption=[%s] text=[%s]\n", caption.c_str(), text.c_str());
        std::fflush(stderr);
        Base::ShowErrorBox(text, caption);
    }
};
