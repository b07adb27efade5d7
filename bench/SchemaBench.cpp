// The schema script of a model of 2,000 table classes (each with a key and five
// columns; every third one refers to the class before it, every fifth derives from
// one by key, every tenth has a many-valued member and so a link table), beside
// sqlite3 running that script in memory. Ours: the whole run, derived from the model
// and written to its file. The peer: one whole `sqlite3 :memory:` process reading the
// script (start, parse, every table made). Each iteration is one paired run; the
// counters are the medians and the median of the pairs' ratios. The goal is below
// 50 ms for 2,000 tables. Without sqlite3 only our figure is shown.
#include "OffscreenApplication.h"
#include "PeerRuns.h"
#include "codegen/Schema.h"
#include "document/ProjectDocument.h"
#include "model/ClassMember.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "model/Relation.h"
#include "platform/TemporaryFile.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace modelyard {
namespace {

ClassMember* addColumn(ModelClass* owner, const std::string& name, const char* type)
{
    auto* member = new ClassMember(owner);
    member->setName(name.c_str());
    member->setTypeCode(MemberTypeCode::namedType);
    member->setTypeFromText(type);
    return member;
}

struct Subject {
    std::unique_ptr<ProjectDocument> document = std::make_unique<ProjectDocument>();
    std::vector<std::unique_ptr<Relation>> relations;

    explicit Subject(std::int64_t n)
    {
        std::vector<ModelClass*> made;
        for (std::int64_t i = 0; i < n; ++i) {
            auto* modelClass = new ModelClass(document.get());
            document->addItem(modelClass);
            modelClass->setName(("T" + std::to_string(i)).c_str());
            modelClass->setOptionWord(1);
            addColumn(modelClass, "id", "int")->setKey(true);
            addColumn(modelClass, "name", "String")->setMandatory(true);
            addColumn(modelClass, "amount", "double");
            addColumn(modelClass, "count", "long");
            addColumn(modelClass, "since", "Date");
            if (i % 10 == 9)
                addColumn(modelClass, "tags", "String")->setMultiplicity("*");
            if (i % 3 == 2) {
                auto* member = new ClassMember(modelClass);
                member->setName("previous");
                member->setTypeCode(MemberTypeCode::classReference);
                member->setReferencedClass(made.back());
                relations.push_back(
                    std::make_unique<Relation>(modelClass, made.back(), RelationKind::classReference, member));
            }
            if (i % 5 == 4)
                document->addBaseLink(made[std::size_t(i / 2)], modelClass, 0, 1, "", 1);
            made.push_back(modelClass);
        }
    }
};

void BM_SchemaScript(benchmark::State& state)
{
    Subject subject(state.range(0));
    auto script = TemporaryFile::create("schema-bench", {});
    if (!script) {
        state.SkipWithError("no temporary file");
        return;
    }
    subject.document->setSchemaText(script->path().c_str());
    const bool hasSqlite = !onSearchPath("sqlite3").empty();
    PairedRuns runs;
    std::size_t tables = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        SchemaGenerator generator(nullptr, *subject.document);
        if (!generator.run()) {
            state.SkipWithError(("the schema failed: " + generator.errorText()).c_str());
            return;
        }
        const double ours = secondsSince(start);
        tables = generator.tables().size();
        std::optional<double> peer;
        if (hasSqlite) {
            state.PauseTiming();
            peer = runPeer({"sqlite3", "-batch", "-bail", ":memory:", ".read " + script->path()});
            state.ResumeTiming();
        }
        runs.add(ours, peer);
    }
    runs.report(state, "sqlite3");
    state.counters["classes"] = double(state.range(0));
    state.counters["tables"] = double(tables);
}
BENCHMARK(BM_SchemaScript)->Arg(2000)->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace modelyard

int main(int argc, char** argv)
{
    return modelyard::runOffscreenBenchmarks(argc, argv);
}
