#pragma once
// The unit records of a source module in the model file.

namespace modelyard {

class FileStream;
class SourceModule;

// The count of units, each unit's kind and fields in list order, then the module's
// stamp. A unit that stands for a model item is written as the name it is found by
// again: a class by its full name, a member by its class's full name and its place
// among the class's members, a code item by its name, a data type by its name.
void saveModuleUnits(SourceModule& module, FileStream& stream);

// Reads the records of saveModuleUnits under the version word of the file being read
// (files before version 36 hold only class names, files before 27 nothing). Value
// units are made at the end of the module; the units of the items named are moved to
// its end, so that the stored order comes back; a record that names an item the
// document lacks is read and dropped. With no module every record is read and
// dropped and nothing is made or moved: the reader's way past the records of a
// module it does not know. A count that the rest of the file cannot hold marks the
// stream failed; reading stops at the first failed read.
void loadModuleUnits(SourceModule* module, FileStream& stream);

}  // namespace modelyard
