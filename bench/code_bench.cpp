// The converter's two hot paths, each beside a baseline measured in the
// same run: FormatCodes against the standard library's own conversion, and
// a press through the object model against the same work done directly.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <map>

#include "FakeWidgetset.h"
#include "SegmentCode.h"
#include "Unit1.h"

namespace {

constexpr CodeBase kBases[] = {CodeBase::BIN, CodeBase::OCT, CodeBase::DEC, CodeBase::HEX};
constexpr int kRadix[] = {2, 8, 10, 16};

void FormatCodesAll(benchmark::State& state)
{
    for (auto _ : state)
        for (unsigned code = 0; code < 128; ++code)
            for (CodeBase base : kBases) benchmark::DoNotOptimize(FormatCodes(static_cast<SegmentCode>(code), base));
}
BENCHMARK(FormatCodesAll);

// Baseline: both numbers of every code in every radix with std::to_chars, unpadded.
void ToCharsAll(benchmark::State& state)
{
    for (auto _ : state)
        for (unsigned code = 0; code < 128; ++code)
            for (int radix : kRadix) {
                char cathode[8], anode[8];
                auto c = std::to_chars(cathode, cathode + 8, code, radix).ptr;
                auto a = std::to_chars(anode, anode + 8, code ^ 0xFFu, radix).ptr;
                benchmark::DoNotOptimize(std::string(cathode, c));
                benchmark::DoNotOptimize(std::string(anode, a));
            }
}
BENCHMARK(ToCharsAll);

// One press on a bar, from the form's hit test to both labels rewritten.
void PressToRefresh(benchmark::State& state)
{
    HeadlessApplication app;
    Application->CreateForm(Form1);
    Form1->WindowActivated();
    for (auto _ : state) Form1->DeliverMouseDown(TMouseButton::mbLeft, 0, 104, 32);
}
BENCHMARK(PressToRefresh);

// Baseline: the same work without the object model: toggle a colour, read
// seven colours, encode, format, store two strings.
void DirectToggleAndFormat(benchmark::State& state)
{
    std::array<std::uint32_t, 7> colours;
    colours.fill(0xFFFFFF);
    std::string cathode, anode;
    for (auto _ : state) {
        colours[0] = colours[0] == 0xFFFFFF ? 0x0000FF : 0xFFFFFF;
        std::array<bool, 7> lit{};
        for (int i = 0; i < 7; ++i) lit[i] = IsSegmentLit(colours[i]);
        CodeTexts texts = FormatCodes(EncodeSegments(lit), CodeBase::BIN);
        cathode = std::move(texts.Cathode);
        anode = std::move(texts.Anode);
        benchmark::DoNotOptimize(cathode);
        benchmark::DoNotOptimize(anode);
    }
}
BENCHMARK(DirectToggleAndFormat);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) Times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> Times;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* a, const char* b) {
        if (reporter.Times.count(a) && reporter.Times.count(b))
            std::printf("%s / %s = %.2f\n", a, b, reporter.Times[a] / reporter.Times[b]);
    };
    ratio("FormatCodesAll", "ToCharsAll");
    ratio("PressToRefresh", "DirectToggleAndFormat");
    return 0;
}
