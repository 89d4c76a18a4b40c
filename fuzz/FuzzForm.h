#pragma once
// What both fuzz targets do with a form stream: build the converter's window
// from it, as the program would from its resource, and destroy it. The only
// acceptable failure is an EReadError that leaves nothing half built.

#include <span>

#include "FakeWidgetset.h"
#include "FormReader.h"
#include "Unit1.h"

class TFuzzForm : public TForm1 {
public:
    using TForm1::TForm1;
    static const TClassInfo& StaticClass()
    {
        static const TClassInfo info{.Name = "TFuzzForm", .Parent = &TForm1::StaticClass()};
        return info;
    }
    const TClassInfo& ClassInfo() const override { return StaticClass(); }
    void AfterConstruction() override { ReadComponentStream(*this, Stream, "TFUZZFORM"); }
    static inline std::span<const unsigned char> Stream;
};

inline void ReadFuzzForm(std::span<const unsigned char> stream)
{
    static HeadlessApplication app;
    TFuzzForm::Stream = stream;
    try {
        Free(Create<TFuzzForm>(Application));
    } catch (const EReadError&) {
    }
    if (!Application->Components().empty()) __builtin_trap();  // a half-built form was left behind
}
