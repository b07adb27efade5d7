#pragma once
// Small edits of texts shared by the model and the analysis: whole-word replacement
// and appending with a separator.

#include "foundation/DynString.h"

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace modelyard {

// An ASCII letter, a digit or '_': what a whole word may not touch on either side.
// Told without the locale: the analysis asks for many characters of every source.
inline bool isWordChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return static_cast<unsigned char>((u | 0x20) - 'a') < 26 || static_cast<unsigned char>(u - '0') < 10 || u == '_';
}

// The first occurrence of the find text in the text; with whole words the first
// one with no word character on either side. The text may start inside a longer
// one that begins at textStart, whose character before the text then counts.
const char* findWord(const char* text, const char* find, bool wholeWords, const char* textStart = nullptr);

// Replaces every occurrence of the find text, left to right; the search goes on
// behind each inserted replacement, so a replacement is never searched again. With
// whole words, an occurrence next to a word character is skipped. True when anything
// was replaced. An empty find text, or a result too long for a text, changes nothing.
bool replaceInText(DynString& text, const char* find, const char* replacement, bool wholeWords);

// As replaceInText, but a text that is the replacement already stays as it is. The
// text grows as needed, and a result too long for a text is refused.
bool replaceWord(DynString& text, const char* find, const char* replacement, bool wholeWords);

// What the items' replaceWord applies to each of their texts.
class TextReplacement {
public:
    virtual ~TextReplacement() = default;
    // True when the text was changed.
    virtual bool applyTo(DynString& text) const = 0;
};

// One find text, as replaceInText replaces it.
class WordReplacement : public TextReplacement {
public:
    WordReplacement(const char* find, const char* replacement, bool wholeWords)
        : find_(find), replacement_(replacement), wholeWords_(wholeWords)
    {
    }
    bool applyTo(DynString& text) const override { return replaceInText(text, find_, replacement_, wholeWords_); }

private:
    const char* find_;
    const char* replacement_;
    bool wholeWords_;
};

// Many names, each replaced by its new name as a whole word, all in one pass over a
// text: a rename of thousands of names costs one look-up per word of the texts, not one
// search per name. Each occurrence in the text as it was is replaced once, so a new
// name that is another's old name is not renamed again.
class WordRenames : public TextReplacement {
public:
    // An empty old name renames nothing; the first new name given for a name holds.
    void add(const char* oldName, const char* newName);
    // Room for that many names, for a caller that adds many at once.
    void reserve(std::size_t count);
    bool empty() const { return words_.empty() && others_.empty(); }
    bool applyTo(DynString& text) const override;
    // Whether the text holds a name to rename: applyTo leaves every other text as it
    // is. Only reads, so several threads may ask at once.
    bool renamesIn(const char* text) const;

private:
    // A name of word characters and its new name, as places in names_.
    struct Word {
        std::uint32_t hash;
        std::uint32_t oldAt;
        std::uint32_t oldLength;
        std::uint32_t newAt;
        std::uint32_t newLength;
    };

    static std::uint32_t hashOf(std::string_view name);
    // The slot that holds the name, or the free slot where it would go.
    std::size_t slotOf(std::string_view name, std::uint32_t hash) const;
    std::string_view oldNameOf(const Word& word) const { return {names_.data() + word.oldAt, word.oldLength}; }
    std::string_view newNameOf(const Word& word) const { return {names_.data() + word.newAt, word.newLength}; }
    // Room in the slots for that many words, at most half of them taken.
    void makeSlots(std::size_t count);

    // Calls found(start, end, new name) for each word of the text that is a name of
    // words_, left to right, until it answers false.
    template <class Found>
    void forEachRenamedWord(const char* chars, Found&& found) const;

    // Names made of word characters only, found as the words of a text: their texts
    // in one block and a table over them with open addressing. A merge renames
    // thousands at once; a node and two strings for each would cost more than the
    // look-ups.
    std::string names_;
    std::vector<Word> words_;
    // Places in words_ plus one, 0 for a free slot; a power of two in size.
    std::vector<std::uint32_t> slots_;
    // What every such name starts with and how long they are: most words of a text
    // are told apart by these before any look-up.
    std::bitset<256> firstChars_;
    std::size_t shortest_ = ~std::size_t(0);
    std::size_t longest_ = 0;
    // Names with other characters, searched for one by one.
    std::vector<std::pair<std::string, std::string>> others_;
};

// Appends the addition, with a blank first when the text is not empty.
void appendSeparated(DynString& text, const char* addition);
// Appends the addition, with a blank first only where two words would otherwise
// run together (a letter, digit or '_' on both sides).
void appendSpaced(DynString& text, const char* addition);
// The same for a caller that knows the text's length (length()): a text grown a
// piece at a time is not scanned for its end at each piece. Answers the length after it.
std::uint32_t appendSpacedAfter(DynString& text, std::uint32_t length, const char* addition);

}  // namespace modelyard
