#pragma once
// A source module written to its file: the checks before, the overwrite question,
// the writing unit by unit, and the way back from a line of the file to the item
// that made it.

#include "kit/KitFileReplacer.h"

#include <cstdint>
#include <vector>

namespace modelyard {

class SourceModule;

// Writes the module's file (with onlyChanged, only when it needs it); true when the
// run goes on with the next module, false when it stops: the user cancelled, the
// file could not be written, or a unit produced no text. The file is written beside
// its target and renamed over it, so a failed write leaves the old file whole and
// says so in a box and in the output log. A
// file cut short by a failed unit keeps the module's old file time, so that it is
// written again.
bool generateModuleFile(SourceModule& module, bool onlyChanged);

// The module files of a generation run, put in place together: each module is
// written beside its target as generateModuleFile writes it, and commit() then syncs
// them all at once and renames each over its target (a run of thousands of modules
// waits for the disk once, not twice per file). A module's new time is stored only
// once its file is in place.
class ModuleFileBatch {
public:
    // As generateModuleFile, but the file is written by the batch's writers and goes
    // in place at the commit, which also tells of a write that failed.
    bool write(SourceModule& module, bool onlyChanged);
    // Puts the files written in place and stores their times; false when one could
    // not be put in place (its old file stays whole): each such module says so in the
    // output log, the first in a box too.
    bool commit();

private:
    struct Written {
        SourceModule* module;
        // False for a file cut short by a failed unit: it keeps the old time.
        bool whole;
    };

    KitFileBatch files_;
    std::vector<Written> modules_;
};

// Opens the item that made the line of the module's file, generating the module
// again (nothing is written); false when no item made that line.
bool openItemAtLine(SourceModule& module, std::int32_t line);

// The package statement of the module against its place and its classes; false
// when a warning was written to the output log.
bool checkModuleUnits(SourceModule& module);
// The module's folder ends in the package's folders, and the folder above them is
// on the class path; false when a warning was written.
bool checkPackageDirectory(SourceModule& module, const char* packageName);
inline constexpr const char* classPathVariable = "CLASSPATH";
// A class path entry that stands for the current folder.
inline constexpr const char* currentFolderEntry = ".";

// One line in the output log's generation page: the module's name and the message.
void warnModule(SourceModule& module, const char* message);

// The messages, by string id.
namespace moduleFileTexts {
inline constexpr std::uint32_t pageTitle = 12943;
inline constexpr std::uint32_t cannotOpen = 12940;
inline constexpr std::int32_t helpCannotOpen = 3162;
inline constexpr std::uint32_t changedOutside = 12941;
inline constexpr std::uint32_t olderThanWritten = 1411;
inline constexpr std::int32_t helpChanged = 3161;
inline constexpr std::uint32_t cannotWrite = 1412;
inline constexpr std::int32_t helpCannotWrite = 3164;
inline constexpr std::uint32_t cutShort = 12942;
inline constexpr std::uint32_t noClassPath = 11227;
inline constexpr std::uint32_t folderNotPackage = 11228;
inline constexpr std::uint32_t rootNotOnClassPath = 11229;
inline constexpr std::uint32_t packageTooLate = 11230;
inline constexpr std::uint32_t secondPackage = 11231;
inline constexpr std::uint32_t classNotInPackage = 11232;
inline constexpr std::uint32_t classWithoutPackage = 11233;
// Where 11232 and 11233 take the class's name and the package name.
inline constexpr const char* classPlaceholder = "%1";
inline constexpr const char* packagePlaceholder = "%2";
inline constexpr const char* separator = ": ";
}  // namespace moduleFileTexts

}  // namespace modelyard
