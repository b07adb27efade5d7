#include "document/ModelFile.h"

#include "codegen/SourceModule.h"
#include "document/ModelFileVersion.h"
#include "foundation/BinaryIo.h"
#include "foundation/FileStream.h"
#include "model/ModelRecords.h"
#include "support/ModelComparison.h"
#include "support/ModelFixtures.h"
#include "support/SampleModel.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace modelyard {
namespace {

// Where two files first differ, and their lengths: shorter to read than the bytes.
std::string firstDifference(const std::string& a, const std::string& b)
{
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    if (at == a.size() && at == b.size())
        return "same";
    return "first difference at " + std::to_string(at) + " of " + std::to_string(a.size()) + " and " +
           std::to_string(b.size());
}

struct PartsRead {
    ModelFilePartRead main;
    ModelFilePartRead relations;
};

class ModelFileTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        setModelFileVersion(currentModelFileVersion);
        setModelFileMagic(ModelFileMagic::plainWithRelations);
    }

    // The file as a save writes it: the magic, the main part, the relations part.
    std::string save(ModelDocument& document)
    {
        FileStream out;
        EXPECT_TRUE(out.open(path.c_str(), FileAccess::write));
        binWriteInt16(out, ModelFileMagic::written(document.isFlavourA(), document.isFlavourB()));
        const ClassNumberTable classIds = makeClassIdTable(document);
        writeModelFile(document, out, classIds);
        document.saveDocument(out);
        EXPECT_TRUE(out.close());
        EXPECT_FALSE(out.failed());
        return readTextFile(path);
    }

    // The file read as an open reads it, from bytes written to the file first.
    PartsRead open(RecordingDocument& document, const std::string& bytes)
    {
        writeTextFile(path, bytes);
        FileStream in;
        EXPECT_TRUE(in.open(path.c_str(), FileAccess::read));
        std::int32_t magic = 0;
        binReadInt16(in, magic);
        setModelFileMagic(magic);
        document.setFlavours(ModelFileMagic::isFlavourA(magic), ModelFileMagic::isFlavourB(magic), false);
        PartsRead read{readModelFile(document, in, nullptr), ModelFilePartRead::whole};
        if (!ModelFileMagic::isPlain(magic) || magic == ModelFileMagic::plainWithRelations)
            read.relations = document.loadDocument(in);
        setModelFileVersion(currentModelFileVersion);
        return read;
    }

    TestFolder folder;
    std::string path = folder.file("model.mdl");
};

struct Flavours {
    bool a;
    bool b;
    bool c;
};

class ModelFileRoundTripTest : public ModelFileTest, public ::testing::WithParamInterface<Flavours> {};

TEST_P(ModelFileRoundTripTest, EveryKindOfItemReadsBackFieldByFieldAndSavesToTheSameBytes)
{
    RecordingDocument original;
    original.setFlavours(GetParam().a, GetParam().b, GetParam().c);
    buildFileModel(original);
    original.setModified(true);
    const std::string bytes = save(original);
    EXPECT_FALSE(original.isModified());

    RecordingDocument copy;
    copy.namedTypes().append(new NamedTypeEntry("Money", 3));
    const PartsRead read = open(copy, bytes);
    EXPECT_EQ(read.main, ModelFilePartRead::whole);
    EXPECT_EQ(read.relations, ModelFilePartRead::whole);
    expectSameDocument(copy, original);
    EXPECT_EQ(firstDifference(save(copy), bytes), "same");
}

INSTANTIATE_TEST_SUITE_P(Flavours, ModelFileRoundTripTest,
                         ::testing::Values(Flavours{false, false, false}, Flavours{true, false, true},
                                           Flavours{false, true, false}));

// A file cut anywhere, at a section boundary or inside a record, reads as far as it
// goes and says that a part ended short; only the whole file reads whole.
TEST_F(ModelFileTest, AFileCutAnywhereEndsShort)
{
    RecordingDocument original;
    buildFileModel(original);
    const std::string bytes = save(original);
    for (std::size_t length = 2; length < bytes.size(); ++length) {
        RecordingDocument copy;
        const PartsRead read = open(copy, bytes.substr(0, length));
        EXPECT_TRUE(read.main == ModelFilePartRead::endedShort || read.relations == ModelFilePartRead::endedShort)
            << "cut at " << length;
    }
}

}  // namespace
}  // namespace modelyard
