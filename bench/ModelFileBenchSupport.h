#pragma once
// What the model-file benchmarks share: writing a document as a model file with both
// parts, reading one back, and the large model they time.

#include "document/ModelDocument.h"
#include "model/ModelFile.h"
#include "model/ModelFileVersion.h"
#include "foundation/BinaryIo.h"
#include "foundation/FileStream.h"
#include "model/ClassMember.h"
#include "model/ModelClass.h"
#include "model/ModelRecords.h"

#include <cstdint>
#include <memory>
#include <string>

namespace modelyard {

// The file's length, or 0 when it could not be written.
inline std::int64_t saveModelFileForBench(ModelDocument& document, const std::string& path)
{
    FileStream out;
    out.open(path.c_str(), FileAccess::write);
    binWriteInt16(out, ModelFileMagic::plainWithRelations);
    const ClassNumberTable classIds = makeClassIdTable(document);
    writeModelFile(document, out, classIds);
    document.saveDocument(out);
    const std::int64_t length = out.position();
    return out.close() && !out.failed() ? length : 0;
}

// True when both parts read whole.
inline bool loadModelFileForBench(ModelDocument& document, const std::string& path)
{
    FileStream in;
    in.open(path.c_str(), FileAccess::read);
    std::int32_t magic = 0;
    binReadInt16(in, magic);
    const bool whole = readModelFile(document, in) == ModelFilePartRead::whole &&
                       document.loadDocument(in) == ModelFilePartRead::whole;
    setModelFileVersion(currentModelFileVersion);
    return whole;
}

constexpr int benchMembersPerClass = 20;

// A model of the classes given, "Class0" on, with benchMembersPerClass members each,
// "member0" on, of type codes 1 and 5 in turn.
inline std::unique_ptr<ModelDocument> largeModelForBench(int classCount)
{
    auto document = std::make_unique<ModelDocument>();
    for (int c = 0; c < classCount; ++c) {
        auto* modelClass = new ModelClass(document.get());
        document->addItem(modelClass);
        modelClass->setName(("Class" + std::to_string(c)).c_str());
        for (int m = 0; m < benchMembersPerClass; ++m) {
            auto* member = new ClassMember(modelClass);
            member->setName(("member" + std::to_string(m)).c_str());
            member->setTypeCode(m % 2 == 0 ? 1 : 5);
        }
    }
    return document;
}

}  // namespace modelyard
