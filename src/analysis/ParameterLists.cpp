/*
 * Decides whether two parameter lists mean the same types, working from text alone. A list is
 * split at its commas, each pair of parameters is compared without default values, and only pairs
 * whose texts differ are scanned into reduced type texts. Results follow the strcmp habit: 0 means
 * the same, 1 means different.
 */
#include "analysis/ParameterLists.h"

#include "foundation/SourceMarkers.h"
#include "foundation/SourceScanner.h"
#include "analysis/SourceTextTools.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace modelyard {
namespace {

// The text up to its first '='.
std::string beforeDefault(const char* text)
{
    std::string_view whole(text ? text : "");
    return std::string(whole.substr(0, whole.find('=')));
}

bool startsWith(const DynString& text, const DynString& prefix)
{
    return std::strncmp(text.chars(), prefix.chars(), prefix.length()) == 0;
}

bool holdsPointerOrReference(const DynString& text)
{
    return std::strpbrk(text.chars(), "*&") != nullptr;
}

// Gives one part more than there are commas, so an empty text yields a single empty part.
std::vector<std::string> splitAtCommas(const char* text)
{
    std::vector<std::string> parts;
    std::string_view rest(text);
    for (;;) {
        std::size_t comma = rest.find(',');
        parts.emplace_back(rest.substr(0, comma));
        if (comma == std::string_view::npos)
            return parts;
        rest.remove_prefix(comma + 1);
    }
}

bool isPair(const char* a, const char* b, const char* first, const char* second)
{
    return std::strcmp(a, first) == 0 && std::strcmp(b, second) == 0;
}

}  // namespace

// Each token is held back until the next one arrives, so that a final word can still be dropped as
// the name. For "const char* p", const, char and * are appended in turn and p is left over. The
// output is cleared first, so the text must not point into it.
void parameterTypeText(DynString& out, const char* text)
{
    out.clear();
    SourceScanner scanner(text);
    DynString token;
    DynString previous;
    bool previousIsWord = false;
    bool beforeIsWord = false;
    bool havePrevious = false;
    bool appended = false;
    for (;;) {
        ScanTokenCode code = scanSignificantToken(token, scanner);
        if (code == ScanTokenCode::end)
            break;
        // The held token stays untouched, as if the skipped word were not in the text.
        if (std::strcmp(token.chars(), SourceText::parameterSkippedWord) == 0)
            continue;
        if (std::strcmp(token.chars(), SourceText::parameterStopToken) == 0) {
            if (havePrevious && !previousIsWord)
                out.append(previous);
            out.appendChars(SourceText::parameterWholeLeadIn);
            out.appendChars(text);
            return;
        }
        if (havePrevious) {
            // Only two neighbouring words need a separator; beforeIsWord tells whether the token
            // in front of the held one was a word.
            if (previousIsWord && beforeIsWord)
                out.appendChars(SourceText::parameterWordSeparator);
            out.append(previous);
            appended = true;
        }
        beforeIsWord = havePrevious && previousIsWord;
        previous = token;
        previousIsWord = code == ScanTokenCode::word;
        havePrevious = true;
    }
    // A trailing word is the parameter's name.
    if (havePrevious && !previousIsWord) {
        out.append(previous);
        appended = true;
    }
    // Nothing was appended when the parameter is one word such as "int", which is then the type
    // and not a name.
    if (!appended)
        out = previous;
}

int sameParameter(const char* a, const char* b)
{
    std::string typeA = beforeDefault(a);
    std::string typeB = beforeDefault(b);
    if (typeA == typeB)
        return 0;
    DynString reducedA;
    DynString reducedB;
    parameterTypeText(reducedA, typeA.c_str());
    parameterTypeText(reducedB, typeB.c_str());
    if (reducedA.equals(reducedB))
        return 0;
    // The prefix rule below must not see these: "char" is a prefix of "char*", yet the types
    // differ.
    if (holdsPointerOrReference(reducedA) || holdsPointerOrReference(reducedB))
        return 1;
    // "unsigned" and "unsigned int" are the same type.
    bool prefixed = (reducedA.length() > 0 && startsWith(reducedB, reducedA)) ||
                    (reducedB.length() > 0 && startsWith(reducedA, reducedB));
    // "unsigned x" reduces to "unsigned", a prefix of the reduced "unsigned int x", so the answer
    // is 0. The length checks keep an empty text, a prefix of everything, from matching.
    return prefixed ? 0 : 1;
}

int parameterListsDiffer(const char* a, const char* b)
{
    a = a ? a : "";
    b = b ? b : "";
    if (std::strcmp(a, b) == 0 || isPair(a, b, "", SourceText::emptyParameterWord) ||
        isPair(a, b, SourceText::emptyParameterWord, ""))
        return 0;
    // Equal comma counts give both splits the same size, which the shared index below relies on.
    // The second test catches an empty list against a single parameter, where neither has a comma.
    if (countChar(a, ',') != countChar(b, ',') || (*a == '\0') != (*b == '\0'))
        return 1;
    std::vector<std::string> partsA = splitAtCommas(a);
    std::vector<std::string> partsB = splitAtCommas(b);
    for (std::size_t i = 0; i < partsA.size(); ++i) {
        if (sameParameter(partsA[i].c_str(), partsB[i].c_str()))
            return 1;
    }
    return 0;
}

}  // namespace modelyard

