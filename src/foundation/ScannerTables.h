#pragma once
// The source scanner's tables: character classes, marker comment texts and the
// keyword table with its look-up.

#include "foundation/SourceMarkers.h"
#include "foundation/DynString.h"
#include "foundation/ItemList.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace modelyard {

// Four classes over the byte values 0..255; bytes from 128 up are in none.
class CharClassTables {
public:
    static bool isWordStart(int c) { return tables().wordStart[index(c)]; }
    static bool isWordContinuation(int c) { return tables().wordContinuation[index(c)]; }
    static bool isNumberStart(int c) { return tables().numberStart[index(c)]; }
    static bool isNumberContinuation(int c) { return tables().numberContinuation[index(c)]; }

private:
    using Table = std::array<bool, 256>;
    struct Tables {
        Table wordStart{};
        Table wordContinuation{};
        Table numberStart{};
        Table numberContinuation{};
    };

    static constexpr std::size_t index(int c) { return static_cast<std::size_t>(c) & 0xFF; }
    static constexpr void set(Table& table, char first, char last)
    {
        for (int c = first; c <= last; ++c)
            table[index(c)] = true;
    }
    static constexpr Tables build()
    {
        Tables t;
        set(t.wordStart, 'A', 'Z');
        set(t.wordStart, 'a', 'z');
        set(t.wordStart, '_', '_');
        set(t.wordStart, '~', '~');
        set(t.wordContinuation, 'A', 'Z');
        set(t.wordContinuation, 'a', 'z');
        set(t.wordContinuation, '0', '9');
        set(t.wordContinuation, '_', '_');
        set(t.wordContinuation, '.', '.');
        set(t.numberStart, '0', '9');
        set(t.numberContinuation, '0', '9');
        set(t.numberContinuation, '.', '.');
        set(t.numberContinuation, 'e', 'e');
        set(t.numberContinuation, 'x', 'x');
        return t;
    }
    static const Tables& tables()
    {
        static constexpr Tables built = build();
        return built;
    }
};

class KeywordEntry : public ObjectBase {
public:
    KeywordEntry(const DynString& keyword, std::int32_t keywordCode) : text(keyword), code(keywordCode) {}

    DynString text;
    std::int32_t code;
};

// The keywords by code 1 to 30, found through a small hash table: the analysis asks
// for every word it reads.
class KeywordTable {
public:
    static constexpr int count = 30;
    // The catalogue id of each keyword's text; the code is the place from 1.
    static const std::array<std::uint32_t, count> stringIds;

    KeywordTable();
    KeywordTable(const KeywordTable&) = delete;
    KeywordTable& operator=(const KeywordTable&) = delete;

    // Replaces the entries by the catalogue's keywords.
    void load();
    // The code of the keyword equal to the word, 0 for any other word.
    std::int32_t codeOf(const char* word) const;

private:
    static constexpr std::size_t slotCount = 64;
    static std::size_t slotOf(const char* word, std::size_t length);

    ItemList entries_;
    // The code of the keyword in each slot, 0 for a free slot; a clash takes the next.
    std::array<std::uint8_t, slotCount> slots_{};
    std::array<const KeywordEntry*, count> byCode_{};
    // Each keyword's length by code, and the longest: a word is measured only so far,
    // and told apart from a keyword by its length before its characters. Most words
    // start with a character no keyword starts with, and are not measured at all.
    std::array<std::size_t, count> lengths_{};
    std::size_t longest_ = 0;
    std::array<bool, 256> firstChars_{};
};

// Loads the marker texts and the keywords from the catalogue. The application's
// start-up calls it once before any document is opened; a second call loads again.
void initScannerTables();
// A marker comment's text as loaded (SourceMarker ids); empty before loading.
const DynString& markerCommentText(std::uint32_t markerId);
// The id of the first marker comment equal to the text, in SourceMarker::ids
// order; 0 when none is.
std::uint32_t markerCommentId(const DynString& text);
std::int32_t keywordCode(const char* word);

// The codes keywordCode answers for the keywords the analysis acts on (the place of
// each keyword's text in KeywordTable::stringIds, from 1); 0 for any other word.
namespace Keyword {
constexpr std::int32_t none = 0;
constexpr std::int32_t virtualWord = 1;
constexpr std::int32_t constWord = 2;
constexpr std::int32_t privateWord = 3;
constexpr std::int32_t publicWord = 4;
constexpr std::int32_t protectedWord = 5;
constexpr std::int32_t staticWord = 6;
constexpr std::int32_t transientWord = 7;
constexpr std::int32_t finalWord = 8;
constexpr std::int32_t abstractWord = 9;
constexpr std::int32_t structWord = 11;
constexpr std::int32_t classWord = 13;
constexpr std::int32_t enumWord = 14;
constexpr std::int32_t extendsWord = 15;
constexpr std::int32_t typedefWord = 16;
constexpr std::int32_t templateWord = 17;
constexpr std::int32_t implementsWord = 18;
constexpr std::int32_t importWord = 19;
constexpr std::int32_t namespaceWord = 20;
constexpr std::int32_t interfaceWord = 21;
constexpr std::int32_t nativeWord = 23;
constexpr std::int32_t packageWord = 24;
constexpr std::int32_t synchronizedWord = 26;
constexpr std::int32_t throwsWord = 27;
constexpr std::int32_t externWord = 28;
constexpr std::int32_t volatileWord = 30;
}  // namespace Keyword

}  // namespace modelyard
