// The model report of a 2,000-class model: printed to PDF and written as RTF, with
// the pages each run makes per second; beside them, where LibreOffice is installed,
// the time it takes to turn the same RTF file into a PDF.
#include "OffscreenApplication.h"
#include "PeerRuns.h"
#include "ReportModel.h"

#include "document/ProjectDocument.h"
#include "kit/KitFileEntry.h"
#include "kit/KitPrinter.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"
#include "reports/ModelReport.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace modelyard {
namespace {

constexpr int classCount = 2000;

struct Subject {
    std::unique_ptr<ProjectDocument> document = makeReportModel(classCount);
    KitPrinter printer;
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "modelyard-report-bench";
    Subject()
    {
        std::filesystem::create_directories(folder);
        printer.setPdfFile(KitFileEntry(KitString((folder / "report.pdf").c_str())));
    }
    ~Subject() { std::filesystem::remove_all(folder); }
};

std::unique_ptr<Subject> subject;

Subject& theSubject()
{
    if (!subject)
        subject = std::make_unique<Subject>();
    return *subject;
}

std::unique_ptr<ModelReport> makeReport(Subject& s)
{
    auto report = std::make_unique<ModelReport>(nullptr, s.printer, *s.document, nullptr);
    report->prepare();
    report->setTitle(KitString("Benchmark report"));
    return report;
}

std::int32_t pagesOf(ModelReport& report)
{
    std::int32_t pages = 0;
    while (report.hasPage(pages + 1))
        ++pages;
    return pages;
}

// A whole run each: the content built, every page laid out and printed.
void BM_ModelReportToPdf(benchmark::State& state)
{
    Subject& s = theSubject();
    std::int32_t pages = 0;
    for (auto _ : state) {
        auto report = makeReport(s);
        if (!report->print())
            state.SkipWithError("the report was not printed");
        pages = s.printer.pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ModelReportToPdf)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

// A whole run each: the content built and written as RTF; its pages are those the
// same report prints. LibreOffice converts that RTF file to PDF beside it.
void BM_ModelReportToRtf(benchmark::State& state)
{
    Subject& s = theSubject();
    const std::int32_t pages = pagesOf(*makeReport(s));
    const std::string rtf = (s.folder / "report.rtf").string();
    PairedRuns runs;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto report = makeReport(s);
        if (!report->writeRtf(rtf.c_str()))
            state.SkipWithError("the RTF file was not written");
        const double ours = secondsSince(start);
        state.PauseTiming();
        std::optional<double> peer;
        if (!onSearchPath("soffice").empty())
            peer = runPeer({"soffice", "--headless", "--convert-to", "pdf", "--outdir", s.folder.string(), rtf});
        runs.add(ours, peer);
        state.ResumeTiming();
    }
    runs.report(state, "soffice");
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ModelReportToRtf)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

void freeSubject()
{
    subject.reset();
}

}  // namespace
}  // namespace modelyard

int main(int argc, char** argv)
{
    return modelyard::runOffscreenBenchmarks(argc, argv, modelyard::freeSubject);
}
