#pragma once
// What the model-file benchmarks share: writing a document as a model file with both
// parts, and reading one back.

#include "document/ModelDocument.h"
#include "document/ModelFile.h"
#include "document/ModelFileVersion.h"
#include "foundation/BinaryIo.h"
#include "foundation/FileStream.h"
#include "model/ModelRecords.h"

#include <cstdint>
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

}  // namespace modelyard
