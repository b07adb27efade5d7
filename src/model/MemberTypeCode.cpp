/*
 * Describes member type codes through two parallel tables indexed by the code, one with the text
 * shown and one with the text declared, and finds a code again by searching both. Every lookup
 * checks its range first, so an unknown code gives the empty text and an unknown visibility falls
 * back to the last entry.
 */
#include "model/MemberTypeCode.h"

#include <cstring>

namespace modelyard {
namespace {

// Codes that are not types of the language carry bracketed names that no type text
// can equal, so the classification never answers them from the tables.
constexpr const char* shownNames[MemberTypeCode::count] = {
    "int", "char", "double", "float", "<class>", "<operation>", "bool", "<type>",
    "<reference>", "long", "short", "unsigned", "unsigned char", "unsigned short",
    "unsigned long", "string", "pointer", "<data type>", "<named type>", "<section>",
    "<section>", "<comment>", "<directive>", "<include>", "<verbatim>", "<nested class>",
};

// Differs from the shown names at 11, 15 and 16: "unsigned" is declared "unsigned int", "string"
// is "char*" and "pointer" is "void*".
constexpr const char* declaredNames[MemberTypeCode::count] = {
    "int", "char", "double", "float", "<class>", "<operation>", "bool", "<type>",
    "<reference>", "long", "short", "unsigned int", "unsigned char", "unsigned short",
    "unsigned long", "char*", "void*", "<data type>", "<named type>", "<section>",
    "<section>", "<comment>", "<directive>", "<include>", "<verbatim>", "<nested class>",
};

// Indexed by visibility; the last entry also serves every value out of range, so it must stay at
// index 3.
constexpr const char* visibilityMarkers[] = {"-", "+", "#", " "};
constexpr const char* visibilityWords[] = {"private", "public", "protected", "package"};

bool inTables(std::int32_t code)
{
    return code >= 0 && code < MemberTypeCode::count;
}

}  // namespace

bool MemberTypeCode::isBuiltIn(std::int32_t code)
{
    return inTables(code) && shownNames[code][0] != '<';
}

const char* MemberTypeCode::shownName(std::int32_t code)
{
    return inTables(code) ? shownNames[code] : "";
}

const char* MemberTypeCode::declaredName(std::int32_t code)
{
    return inTables(code) ? declaredNames[code] : "";
}

std::int32_t MemberTypeCode::codeOfTypeName(const char* text)
{
    // Most type texts differ from every name in their first character.
    const auto same = [text](const char* name) { return name[0] == text[0] && std::strcmp(text, name) == 0; };
    // "unsigned" and "unsigned int" both give 11. An empty text matches nothing and gives -1, but
    // a null one must not be passed.
    for (std::int32_t code = 0; code < count; ++code) {
        if (same(declaredNames[code]) || same(shownNames[code]))
            return code;
    }
    return -1;
}

const char* MemberVisibility::marker(std::int32_t visibility)
{
    return visibilityMarkers[visibility >= 0 && visibility < none ? visibility : none];
}

const char* MemberVisibility::word(std::int32_t visibility)
{
    return visibilityWords[visibility >= 0 && visibility < none ? visibility : none];
}

}  // namespace modelyard
