#pragma once
// Member type codes, the two type-name tables, visibilities and the member sort orders.

#include <cstdint>

namespace modelyard {

// What a member is: a built-in type (0 to 3, 6, 9 to 16) or one of the codes below.
// Stored in the model file: never renumber.
namespace MemberTypeCode {
enum : std::int32_t {
    classType = 4,       // the type is a class of the model
    operation = 5,
    namedType = 7,       // a type outside the model, by its text
    classReference = 8,  // made by a relation
    dataType = 17,       // the member's own enumeration or alias
    namedTypeEntry = 18, // an entry of the document's named-type list stands for the type
    sectionMarkerA = 19,
    sectionMarkerB = 20,
    comment = 21,
    directive = 22,
    include = 23,
    verbatim = 24,
    nestedClass = 25,
};
constexpr std::int32_t count = 26;

// The codes that are types of the language, with their own names in the tables.
bool isBuiltIn(std::int32_t code);
// The name shown to the user and the name written in declarations; a code outside
// the tables gives the empty text.
const char* shownName(std::int32_t code);
const char* declaredName(std::int32_t code);
// The lowest code whose declared or shown name equals the text, or -1.
std::int32_t codeOfTypeName(const char* text);
}  // namespace MemberTypeCode

// 0 to 2 are declared with the words of strings 2174, 2183 and 2184; 3, a new
// member's, declares no word.
namespace MemberVisibility {
constexpr std::int32_t none = 3;
// The short marker of a visibility in member labels; a value outside 0 to 3 gives the
// marker of 3.
const char* marker(std::int32_t visibility);
// The word that names a visibility in the member dialogs; a value outside 0 to 3 gives
// the word of 3.
const char* word(std::int32_t visibility);
}  // namespace MemberVisibility

// The orders of a class's members in views. Stored with the view settings: never renumber.
enum class MemberSortOrder : std::int32_t {
    unsorted = 0,
    byName = 1,
    byKind = 2,
    byVisibility = 3,
    byClass = 4,
};

}  // namespace modelyard
