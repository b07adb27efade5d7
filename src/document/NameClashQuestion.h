#pragma once
// What a class paste asks the user when the document has a class of a pasted name
// already: how that class comes in, and how later clashes do. The application
// installs the question (the name-clash dialog) when it is made; before that the
// plain answer renames the class to the free name.

#include "foundation/DynString.h"
#include "foundation/ServiceSlot.h"

#include <cstdint>

namespace modelyard {

class KitWindow;

struct NameClashReply {
    std::uint16_t answer;
    // The name the user gave (the free name unless he changed it).
    DynString name;
};

// The answers; the name-clash dialog ends with them.
struct NameClashAnswers {
    // Rename to the name given; rename this and every later clash to the free name.
    static constexpr std::uint16_t renameThis = 2;
    static constexpr std::uint16_t renameAll = 50;
    // Paste into the class of that name; do so for every later clash too.
    static constexpr std::uint16_t keepThis = 3;
    static constexpr std::uint16_t keepAll = 51;
    // No more clash handling in this paste.
    static constexpr std::uint16_t stopAsking = 449;
};

class NameClashQuestion : public NameClashAnswers {
public:
    virtual ~NameClashQuestion() = default;

    // Asked over the parent with the taken name and a free one the user may change.
    virtual NameClashReply ask(KitWindow*, const DynString&, const DynString& freeName)
    {
        return {renameThis, freeName};
    }
};

// The installed question, or the plain one.
inline NameClashQuestion& nameClashQuestion()
{
    return ServiceSlot<NameClashQuestion>::get();
}
// Installs a question (none restores the plain one); the caller keeps it alive.
inline void installNameClashQuestion(NameClashQuestion* question)
{
    ServiceSlot<NameClashQuestion>::install(question);
}

}  // namespace modelyard
