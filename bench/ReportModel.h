/*
 * Builds a document in memory that is the same for the same class count. Each pass of one loop
 * adds a class, fills it and may link it to the class of the pass before. The caller owns the
 * result; a count of zero gives a titled document without classes.
 */
#pragma once
// The model that the report and documentation benchmarks share: classes with a
// comment, three attributes and two operations each, every tenth deriving from the
// one before.
#include "document/ProjectDocument.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"

#include <memory>
#include <string>

namespace modelyard {

constexpr const char* benchClassComment = "A class of the benchmark model with a comment of a few words that wraps in its cell";
constexpr const char* benchMemberComment = "what the member holds";

inline std::unique_ptr<ProjectDocument> makeReportModel(int classCount)
{
    auto document = std::make_unique<ProjectDocument>();
    document->documentTitle().assign("Benchmark model");
    ModelClass* previous = nullptr;
    for (int i = 0; i < classCount; ++i) {
        auto* modelClass = new ModelClass(document.get());
        document->addItem(modelClass);
        // Starting at 10000 keeps the names equally long up to 90,000 classes.
        modelClass->setName(("Class" + std::to_string(10000 + i)).c_str());
        modelClass->setComment(benchClassComment);
        for (int m = 0; m < 5; ++m) {
            auto* member = new ClassMember(modelClass);
            member->setName(("member" + std::to_string(m)).c_str());
            member->setTypeCode(m < 3 ? 1 : 5);
            member->setComment(benchMemberComment);
        }
        // Class 0 has no predecessor, so the links start with 10 to 9; 2,000 classes give 199
        // links.
        if (previous && i % 10 == 0) {
            modelClass->addBaseRef(previous, 0, 1, previous->name().chars(), 0);
            // The link is entered on both sides, base and derived.
            previous->addDerivedRef(modelClass, 0, 1, modelClass->name().chars(), 0);
        }
        previous = modelClass;
    }
    return document;
}

}  // namespace modelyard
