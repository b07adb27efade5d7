#pragma once
// The main part of the model file: its writer, its reader and how a read part ended.

#include "kit/Rect16.h"
#include "model/ModelRecords.h"

#include <cstdint>

namespace modelyard {

class ClassMember;
class DocumentBase;
class FileStream;
class ModelDocument;

// How a part of the model file was read. A part that ended short (the file ends inside
// it, it holds a length that the rest of the file cannot, or damage that the reader read
// past, noteModelFileDamage) leaves in the document
// what was read before the damage; a file with such a part must be opened read-only, so
// that no save overwrites what could not be read.
enum class ModelFilePartRead { whole, endedShort };

// The record counts of the model file's sections. A count up to 32767 is an int16; a
// larger one is the int16 -1 followed by the count as an int32.
constexpr std::int32_t maxShortCount = 32767;
constexpr std::int32_t longCountMarker = -1;
void writeModelFileCount(FileStream& stream, std::int32_t count);
std::int32_t readModelFileCount(FileStream& stream);
// The count of a section whose records take at least `smallestRecord` bytes each. A
// negative count reads as none; so does one that the rest of the file cannot hold,
// which also marks the stream failed.
std::int32_t readModelFileCount(FileStream& stream, std::int64_t smallestRecord);

// The document's classes numbered in list order from 1: the class ids of one write.
ClassNumberTable makeClassIdTable(DocumentBase& document);

// Everything from the version word to the end of the main part, at the stream's
// position; the caller has written the magic and writes the entity/relationship part
// (ModelDocument::saveDocument) after it. Write failures are left in the stream.
void writeModelFile(DocumentBase& document, FileStream& stream, const ClassNumberTable& classIds);

// One member of the member section: the id of its class, then its record.
void writeMemberRecordStep(ClassMember& member, std::int32_t classId, FileStream& stream,
                           const ClassNumberTable& classIds);

// Reads the main part into a freshly made document, from the version word on: the
// caller has read the magic, set it with setModelFileMagic and switched the document's
// flavours from it. The version word is left set for the item readers until the caller
// has read the entity/relationship part too; the caller then sets it back to the current
// version. Any bytes give a document: damage is reported as a part that ended short.
ModelFilePartRead readModelFile(DocumentBase& document, FileStream& stream);

// Entity/relationship parts before version 5 stored the classes' positions in grid
// cells of the entity diagram, which measures its cell in the document's name font.
// The diagram installs its measure; until then a cell has the fixed default size.
using GridCellMeasure = Size16 (*)(ModelDocument& document);
constexpr Size16 defaultGridCell{120, 60};
void setGridCellMeasure(GridCellMeasure measure);
Size16 measureGridCell(ModelDocument& document);

}  // namespace modelyard
