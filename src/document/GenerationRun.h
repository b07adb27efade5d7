#pragma once
// The generation run: the files the document's generate commands write (the source
// modules, the three template outputs, the name store file and the schema script),
// chosen by the user, written in a fixed order and logged; and the build files opened
// in the editor.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace modelyard {

class DocumentBase;
class KitWindow;

enum class GenerationMode : std::uint8_t {
    // Every module that is not excluded from generation.
    all = 0,
    // Only such modules that need it: no file, a file changed outside, or a module
    // changed since it was written.
    changed = 1,
};

// Shows the candidate files over the owner and leaves in the list those the user
// keeps; false when the user cancelled or the window could not be made.
using OutputChoice = std::function<bool(KitWindow* owner, std::vector<std::string>& entries)>;

// Commands 668 (all) and 707 (changed). The empty modules go first (their question
// cancelled: false). Nothing to write: notice 1666, true. Otherwise the candidates
// are offered (the modules' paths; the name store file while option 763 is on; with
// flavour B the third, second and first template output; with flavour C the schema
// script when it is older than the last member change, or always for all), and what
// the user keeps is written under the busy indicator, whose Cancel stops the run
// between two files. The output log's page shows 11234, each target, and at the end
// 11235 when everything was written, else 12971. False when the user cancelled the
// choice or a file could not be written (its own box said why): a tool run after
// generation then runs nothing on what is left.
bool generateCode(DocumentBase& document, KitWindow* owner, GenerationMode mode, const OutputChoice& choose);

// The output log's page of a run.
inline constexpr const char* generationLogTitle = "Generation";

// Commands 696 and 8814: the build-rules file (pathTextB) and its response file in
// the document's folder, in an editor window.
void openBuildFile(DocumentBase& document);
void openResponseFile(DocumentBase& document);

// The texts, by string id.
namespace generationTexts {
inline constexpr std::uint32_t nothingToGenerate = 1666;
inline constexpr std::int32_t helpNothingToGenerate = 3126;
inline constexpr std::uint32_t title = 1109;
inline constexpr std::uint32_t syncingStore = 1199;
inline constexpr std::uint32_t opening = 11234;
inline constexpr std::uint32_t done = 11235;
inline constexpr std::uint32_t stopped = 12971;
inline constexpr std::int32_t helpSchemaProblem = 3236;
}  // namespace generationTexts

}  // namespace modelyard
