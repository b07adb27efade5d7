#pragma once
// The three template outputs of a generation run: a template file copied line by line
// with its marker lines replaced by generated listings of the document's names, or a
// default sequence of the listings when there is no template.

#include <cstdint>
#include <string_view>

namespace modelyard {

class DocumentBase;

// The first output: template outputPathA into outputPathB; the second: C into D;
// the third: E into F. The output is written beside its file and renamed over it.
// False, after an error box that names the output file, when it could not be made
// or written whole; the old file then stays as it was.
bool writeTemplateOutput1(DocumentBase& document);
bool writeTemplateOutput2(DocumentBase& document);
bool writeTemplateOutput3(DocumentBase& document);

// A template line that starts with one of these texts (exactly, all of its
// characters) is replaced by the marker's listing. Markers are tested in the order
// of their output's list, and the first that matches wins.
namespace templateMarkers {
inline constexpr std::string_view namePairs = "//## name pairs";         // first output
inline constexpr std::string_view names = "//## name entries";           // first output
inline constexpr std::string_view includes = "//## inclusions";          // first output: dropped
inline constexpr std::string_view secondNames = "//## second name lines"; // second output
inline constexpr std::string_view classNames = "//## listed names";       // third output
inline constexpr std::string_view classModules = "//## includes of classes"; // third output
static_assert(namePairs.size() == 15 && names.size() == 17 && includes.size() == 15);
static_assert(secondNames.size() == 22 && classNames.size() == 17 && classModules.size() == 24);
}  // namespace templateMarkers

// The texts, by string id and help id.
namespace templateOutputTexts {
inline constexpr std::uint32_t writing = 1110;
inline constexpr std::int32_t helpFirst = 3207;
inline constexpr std::int32_t helpSecond = 3208;
inline constexpr std::int32_t helpThird = 3209;
}  // namespace templateOutputTexts

}  // namespace modelyard
