#pragma once
// The fixed texts of the declaration and definition generators that differ between
// the two target languages. A document of flavour A is generated as Java, every
// other one as C++.

#include <cstdint>
#include <string_view>

namespace modelyard {

class DocumentBase;

struct TargetTexts {
    bool java;
    // Class head: "class A : public B, public C {" or "class A extends B implements C {".
    // A list is its lead, its word (a catalogue text where the id is not 0), the text
    // after the word and the names with the separator between them. In C++ the
    // flagged bases continue the list of the unflagged ones.
    std::string_view baseLead;
    std::uint32_t baseWordId;
    std::string_view baseWord;
    std::string_view afterBaseWord;
    std::string_view baseSeparator;
    std::string_view flaggedLead;
    std::string_view flaggedLeadAfterBases;
    std::uint32_t flaggedWordId;
    std::string_view flaggedWord;
    std::string_view afterFlaggedWord;
    std::string_view flaggedSeparator;
    std::string_view classClosing;
    // Member declarations.
    std::string_view afterVisibility;
    std::string_view virtualWord;
    // The word of string 11210 (Java "final") before the type; C++ writes the name
    // table's operation suffix ("const") after an operation's parameters instead.
    bool flagBWordBeforeType;
    // An exception clause: lead, word, the list, end.
    std::string_view exceptionLead;
    std::string_view exceptionWord;
    std::string_view exceptionEnd;
};

// C++ has no dynamic exception lists since C++17: the list stays readable in a comment.
inline constexpr TargetTexts cppTexts = {
    .java = false,
    .baseLead = " : ",
    .baseWordId = 0,
    .baseWord = "public",
    .afterBaseWord = " ",
    .baseSeparator = ", public ",
    .flaggedLead = " : ",
    .flaggedLeadAfterBases = ", ",
    .flaggedWordId = 0,
    .flaggedWord = "public",
    .afterFlaggedWord = " ",
    .flaggedSeparator = ", public ",
    .classClosing = "};\n",
    .afterVisibility = ": ",
    .virtualWord = "virtual ",
    .flagBWordBeforeType = false,
    .exceptionLead = " ",
    .exceptionWord = "/* throws ",
    .exceptionEnd = " */",
};

inline constexpr TargetTexts javaTexts = {
    .java = true,
    .baseLead = " ",
    .baseWordId = 11209,
    .baseWord = "",
    .afterBaseWord = " ",
    .baseSeparator = ", ",
    .flaggedLead = " ",
    .flaggedLeadAfterBases = " ",
    .flaggedWordId = 11213,
    .flaggedWord = "",
    .afterFlaggedWord = " ",
    .flaggedSeparator = ", ",
    .classClosing = "}\n",
    .afterVisibility = " ",
    .virtualWord = "abstract ",
    .flagBWordBeforeType = true,
    .exceptionLead = " ",
    .exceptionWord = "throws ",
    .exceptionEnd = "",
};

// Java for a document of flavour A, C++ otherwise (and without a document).
const TargetTexts& targetTextsFor(const DocumentBase* document);

}  // namespace modelyard
