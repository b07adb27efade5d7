#pragma once
// The model that the generation benchmarks generate: 2,000 classes of 20 members,
// each class in a header module of its own and the definitions of its operations and
// static members in a source module that includes that header. The modules' files
// are "include/ClassN.h" and "src/ClassN_def.cpp" below the document's folder (the
// current folder when none is given, as a saved document has the folder of its file).
#include "ModelFileBenchSupport.h"
#include "model/SourceModule.h"
#include "model/ValueUnits.h"

#include <filesystem>
#include <memory>
#include <string>

namespace modelyard {

constexpr int generationBenchClasses = 2000;

// Every fourth member an operation with parameters and a body, every fifth a
// static attribute with an initial value; comments on all of them.
inline std::unique_ptr<ModelDocument> generationBenchModel(std::string folder = {})
{
    if (folder.empty())
        folder = std::filesystem::current_path().string();
    auto document = std::make_unique<ModelDocument>();
    document->documentFolder().assignChars(folder.c_str());
    document->outputDirA().assignChars("include");
    document->outputDirB().assignChars("src");
    document->fileExtA().assign(".h");
    document->fileExtB().assign(".cpp");
    NamedValue* classKind = document->findNamedValue("class");
    for (int c = 0; c < generationBenchClasses; ++c) {
        auto* modelClass = new ModelClass(document.get());
        document->addItem(modelClass);
        modelClass->setName(("Class" + std::to_string(c)).c_str());
        modelClass->setAssignedItem(classKind);
        modelClass->setComment("A class of the benchmark's model,\nwith a comment of two lines.");
        SourceModule* declarations = classModule(modelClass, false);
        declarations->setHeader(1);
        declarations->setFilePath(moduleFileName(*declarations).chars());
        SourceModule* definitions = modelClass->secondModule(true);
        auto* include = new IncludeUnit(definitions);
        include->setIncludedModule(declarations);
        for (int m = 0; m < benchMembersPerClass; ++m) {
            auto* member = new ClassMember(modelClass);
            member->setName(("member" + std::to_string(m)).c_str());
            member->setComment("What the member holds, in one line.");
            member->setVisibility(m % 3);
            if (m % 4 == 0) {
                member->setTypeCode(5);
                member->setReturnType("int");
                member->setParameterText("int first, const char* second");
                member->setBody("int sum = first;\nfor (const char* c = second; *c; ++c)\n    sum += *c;\nreturn sum;\n");
                // Declared virtual, so that the body is defined in the source.
                member->setVirtual(true);
                member->setModule(definitions);
            } else {
                member->setTypeCode(1);
                if (m % 5 == 0) {
                    member->setStatic(true);
                    member->setInitialValue("42");
                    member->setModule(definitions);
                }
            }
        }
    }
    return document;
}

}  // namespace modelyard
