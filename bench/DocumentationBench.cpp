// The model documentation of a 2,000-class model as linked HTML pages and as one
// styled RTF file; beside the pages, where doxygen is installed, the time doxygen
// takes for HTML pages of the same classes written as C++ headers (EXTRACT_ALL).
#include "OffscreenApplication.h"
#include "PeerRuns.h"
#include "ReportModel.h"

#include "document/ProjectDocument.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"
#include "reports/ModelDocumenter.h"
#include "reports/StyledDocumenter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace modelyard {
namespace {

constexpr int classCount = 2000;

struct Subject {
    std::unique_ptr<ProjectDocument> document = makeReportModel(classCount);
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "modelyard-documentation-bench";
    Subject()
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "pages");
        std::filesystem::create_directories(folder / "sources");
        writeSources();
    }
    ~Subject() { std::filesystem::remove_all(folder); }

    // The same classes, comments and members as C++ headers, ten classes a file,
    // and a doxygen configuration for their HTML pages.
    void writeSources() const
    {
        std::ofstream file;
        for (int i = 0; i < classCount; ++i) {
            if (i % 10 == 0) {
                file.close();
                file.open(folder / "sources" / ("classes" + std::to_string(i / 10) + ".h"));
            }
            const std::string name = "Class" + std::to_string(10000 + i);
            file << "/// " << benchClassComment << "\nclass " << name;
            if (i > 0 && i % 10 == 0)
                file << " : public Class" << (10000 + i - 1);
            file << " {\npublic:\n";
            for (int m = 0; m < 5; ++m)
                file << "    /// " << benchMemberComment << "\n    " << (m < 3 ? "char member" : "void member") << m
                     << (m < 3 ? ";\n" : "();\n");
            file << "};\n\n";
        }
        file.close();
        std::ofstream configuration(folder / "Doxyfile");
        configuration << "INPUT = " << (folder / "sources").string() << "\nOUTPUT_DIRECTORY = "
                      << (folder / "doxygen").string()
                      << "\nEXTRACT_ALL = YES\nGENERATE_HTML = YES\nGENERATE_LATEX = NO\nQUIET = YES\n"
                         "WARNINGS = NO\nHAVE_DOT = NO\nSEARCHENGINE = NO\n";
    }
};

std::unique_ptr<Subject> subject;

Subject& theSubject()
{
    if (!subject)
        subject = std::make_unique<Subject>();
    return *subject;
}

// A whole run each: the document built from the model and written as pages.
void BM_DocumentationAsHtmlPages(benchmark::State& state)
{
    Subject& s = theSubject();
    const std::string top = (s.folder / "pages" / "index.html").string();
    PairedRuns runs;
    std::size_t pages = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        RtfModelDocumenter documenter(*s.document, nullptr);
        documenter.build();
        if (documenter.writePagesTo(top, false))
            state.SkipWithError("the pages were not written");
        const double ours = secondsSince(start);
        pages = documenter.document().sectionCount();
        state.PauseTiming();
        std::optional<double> peer;
        if (!onSearchPath("doxygen").empty())
            peer = runPeer({"doxygen", (s.folder / "Doxyfile").string()});
        runs.add(ours, peer);
        state.ResumeTiming();
    }
    runs.report(state, "doxygen");
    state.counters["pages"] = double(pages);
    state.counters["pages_per_s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DocumentationAsHtmlPages)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

// A whole run each: the paragraphs built from the model and written as styled RTF.
void BM_DocumentationAsStyledRtf(benchmark::State& state)
{
    Subject& s = theSubject();
    const std::string path = (s.folder / "styled.rtf").string();
    std::size_t paragraphs = 0;
    for (auto _ : state) {
        StyledModelDocumenter documenter(*s.document, nullptr, nullptr);
        documenter.build();
        if (!documenter.write(path))
            state.SkipWithError("the file was not written");
        paragraphs = documenter.paragraphs().size();
    }
    state.counters["paragraphs"] = double(paragraphs);
    state.counters["paragraphs_per_s"] =
        benchmark::Counter(double(paragraphs), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DocumentationAsStyledRtf)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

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
