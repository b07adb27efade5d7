// Fuzz target: the model file reader. Any bytes give a document or a refused magic,
// never a crash or a hang; a file that read whole saves and reads back whole, and from
// then on saves to the same bytes. (The first save may differ: reading names the
// relations that the file lacked. A file without the relations part gets its relations
// made at the second reading only, and named at the third.)
#include "document/ModelDocument.h"
#include "model/ModelFile.h"
#include "model/ModelFileVersion.h"
#include "foundation/BinaryIo.h"
#include "foundation/FileStream.h"
#include "model/ModelRecords.h"
#include "platform/TemporaryFile.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

using modelyard::FileAccess;
using modelyard::FileStream;
using modelyard::ModelDocument;
using modelyard::ModelFilePartRead;
namespace Magic = modelyard::ModelFileMagic;

// Both parts as the open flow reads them; false for a magic that names no model file.
bool readFile(ModelDocument& document, const std::string& path, bool& whole, bool* withRelations = nullptr)
{
    FileStream in;
    if (!in.open(path.c_str(), FileAccess::read))
        return false;
    std::int32_t magic = 0;
    modelyard::binReadInt16(in, magic);
    if (magic < Magic::plain || magic > Magic::flavourBWithRelations)
        return false;
    modelyard::setModelFileMagic(magic);
    document.setFlavourA(Magic::isFlavourA(magic));
    document.setFlavourB(Magic::isFlavourB(magic));
    whole = modelyard::readModelFile(document, in) == ModelFilePartRead::whole;
    const bool relationPart = magic == Magic::plainWithRelations || magic == Magic::flavourAWithRelations ||
                              magic == Magic::flavourBWithRelations;
    if (relationPart)
        whole = document.loadDocument(in) == ModelFilePartRead::whole && whole;
    if (withRelations)
        *withRelations = relationPart;
    modelyard::setModelFileVersion(modelyard::currentModelFileVersion);
    modelyard::setModelFileMagic(Magic::plainWithRelations);
    return true;
}

std::string saveFile(ModelDocument& document, const std::string& path)
{
    {
        FileStream out;
        if (!out.open(path.c_str(), FileAccess::write))
            std::abort();
        modelyard::binWriteInt16(out, Magic::written(document.isFlavourA(), document.isFlavourB()));
        const modelyard::ClassNumberTable classIds = modelyard::makeClassIdTable(document);
        modelyard::writeModelFile(document, out, classIds);
        document.saveDocument(out);
        if (!out.close())
            std::abort();
    }
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::optional<modelyard::TemporaryFile> input = modelyard::TemporaryFile::create("model-fuzz");
    std::optional<modelyard::TemporaryFile> output = modelyard::TemporaryFile::create("model-fuzz");
    if (!input || !output)
        return 0;
    std::ofstream(input->path(), std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    ModelDocument document;
    bool whole = false;
    bool withRelations = false;
    if (!readFile(document, input->path(), whole, &withRelations) || !whole)
        return 0;
    saveFile(document, output->path());
    if (!withRelations) {
        ModelDocument made;
        if (!readFile(made, output->path(), whole) || !whole)
            std::abort();
        saveFile(made, output->path());
    }
    ModelDocument again;
    if (!readFile(again, output->path(), whole) || !whole)
        std::abort();
    const std::string saved = saveFile(again, output->path());
    ModelDocument third;
    if (!readFile(third, output->path(), whole) || !whole || saveFile(third, output->path()) != saved)
        std::abort();
    return 0;
}
