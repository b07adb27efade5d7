#pragma once
// The build-rules file of the generated modules, made from its template: a dependency
// rule per module from the modules' include directives, the object list with the link
// rule; and the linker response file that lists every module's object.

#include <cstdint>
#include <string>

namespace modelyard {

class DocumentBase;
class KitWindow;

// What the build rules take from the document. The build file (pathTextB) and its
// template (pathTextA) are in the document's folder unless they are full paths.
struct BuildSettings {
    std::string buildFile;
    std::string buildTemplate;
    std::string headerText1;
    std::string headerText2;
    std::string linkRuleText;
    std::string responseText3;
    std::string responseText6;
    std::string objectListText;
    std::string responseText2;
    std::string responseText7;
    std::string extraSourceFile;
    bool extraSourceFlag = false;

    static BuildSettings of(DocumentBase& document);
};

// The rule of one file: "file.o:", then each file it includes (by quoted name, at any
// depth, each once, in the order first met), then the file itself unless an include
// chain reached it already. A quoted name is the file as written when it exists, else
// the first along the ';'-separated search path, else as written; an angle-bracket
// name counts only with systemIncludes. A file that cannot be read includes nothing.
// The scan stops between files once the flag the cancel pointer shows is set.
std::string dependencyLine(const char* fileName, const char* searchPath, bool systemIncludes,
                           const std::uint8_t* cancel = nullptr);

// Command 706: the build file and the response file (the build file's name with
// responseExtension), under the busy indicator's progress dialog, whose Cancel stops
// the dependency scan. Each file is written beside its target and renamed over it;
// one that cannot be made or written is told in a notice (1001, 1002) and stays as
// it was.
void generateBuildFile(DocumentBase& document, KitWindow* owner);

inline constexpr const char* responseExtension = "rsp";
inline constexpr const char* objectExtension = "o";
// The search path joins the header and source directory lists with it.
inline constexpr const char* searchPathSeparator = ";";

// The texts, by string id.
namespace buildRuleTexts {
inline constexpr std::uint32_t noBuildFile = 1413;
inline constexpr std::int32_t helpNoBuildFile = 3122;
inline constexpr std::uint32_t buildFileNotWritten = 1001;
inline constexpr std::int32_t helpBuildFileNotWritten = 3123;
inline constexpr std::uint32_t responseFileNotWritten = 1002;
inline constexpr std::int32_t helpResponseFileNotWritten = 3124;
inline constexpr std::uint32_t title = 1125;
inline constexpr std::uint32_t scanning = 1126;
inline constexpr std::uint32_t listingObjects = 1127;
inline constexpr std::uint32_t responseTitle = 1128;
inline constexpr std::uint32_t responseListing = 1129;
// The template's marker lines: exactly 14 and 11 characters.
inline constexpr std::uint32_t dependencyMarker = 11150;
inline constexpr std::uint32_t objectMarker = 11151;
inline constexpr std::size_t dependencyMarkerLength = 14;
inline constexpr std::size_t objectMarkerLength = 11;
}  // namespace buildRuleTexts

}  // namespace modelyard
