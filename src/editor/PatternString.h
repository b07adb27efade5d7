#pragma once
// PatternString and its family: a byte string with pattern matching,
// substitution with group references, character translation, splitting, and
// the string list that joins and greps.

#include "platform/PatternEngine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace modelyard {

class PatternString;
class PatternStringList;

// An inclusive range of positions; the default range is empty (0, -1).
struct PatternRange {
    PatternRange() = default;
    // A range that runs backward or starts below 0 fails a check and is empty.
    PatternRange(std::int32_t start, std::int32_t end);
    std::int32_t start = 0;
    std::int32_t end = -1;
    std::int32_t length = 0;
};

// A compiled pattern (POSIX extended) with up to ten groups, group 0 the
// whole match. Ignoring case is the engine's (ASCII letters). A pattern that
// does not compile matches nothing.
class PatternRegex {
public:
    PatternRegex(const char* pattern, bool ignoreCase);
    bool hasError() const { return !program_; }
    bool execute(const char* text);
    // From a position of the text on, which still counts as the middle of the
    // text: "^" does not match there. Positions count from the text's start.
    bool execute(std::string_view text, std::int32_t from);
    // The leading groups that took part, at most ten.
    std::int32_t groupCount() const;
    // Group n (0 to 9); an empty group is the one position where it stands.
    PatternRange groupRange(std::int32_t n) const;
    // Group n as the engine found it, an empty one empty.
    PatternProgram::SubMatch subMatch(std::int32_t n) const;

private:
    std::unique_ptr<PatternProgram> program_;
};

// A span of a string, clamped to it; assigning to it replaces the span.
class PatternSubstring {
public:
    PatternSubstring(PatternString& string, std::int32_t start, std::int32_t count);
    std::int32_t start() const { return start_; }
    std::int32_t count() const { return count_; }
    std::string_view view() const;
    PatternSubstring& operator=(const PatternString& text);
    PatternSubstring& operator=(const char* text);

private:
    PatternString& string_;
    std::int32_t start_;
    std::int32_t count_;
};

// Flags are letters tested anywhere in a text: i ignores case (matching,
// substitution, grep), g substitutes every match, and c (complement), d
// (delete) and s (squeeze) change a translation. The buffer grows by its
// growth step, and is always larger than the text with its terminator.
class PatternString {
public:
    static constexpr std::int32_t defaultGrowth = 32;
    // The pattern that splits at runs of blanks, dropping empty pieces.
    static constexpr const char* blankSplit = " ";

    PatternString();
    explicit PatternString(std::int32_t capacity);
    PatternString(const char* text);
    PatternString(const char* characters, std::int32_t count);
    explicit PatternString(char c);
    PatternString(const PatternSubstring& span);
    PatternString(const PatternString& other);
    PatternString& operator=(const PatternString& other);
    PatternString& operator=(const char* text);
    ~PatternString() = default;

    const char* chars() const { return chars_.get(); }
    std::string_view view() const { return std::string_view(chars_.get(), std::size_t(length_)); }
    std::int32_t length() const { return length_; }
    std::int32_t capacity() const { return capacity_; }
    char charAt(std::int32_t position) const;
    bool equals(const char* text) const { return view() == text; }

    void grow(std::int32_t step);
    void assign(const char* characters, std::int32_t count);
    void appendChar(char c);
    std::int32_t append(const char* characters, std::int32_t count);
    std::int32_t append(const char* text);
    std::int32_t append(const PatternString& other) { return append(other.chars(), other.length()); }
    void insert(std::int32_t position, const char* text);
    void remove(std::int32_t position, std::int32_t count);
    void replace(std::int32_t position, std::int32_t count, const char* characters, std::int32_t characterCount);
    // The removed last character, 0 for an empty string.
    char chop();

    // The first position at or after start where the other text stands, -1
    // for none; an empty text is found at the start.
    std::int32_t index(const PatternString& other, std::int32_t start = 0) const;
    // The last position where the other text ends at or before the position
    // (-1: the end), -1 for none.
    std::int32_t rindex(const PatternString& other, std::int32_t position = -1) const;
    // A count of -1 runs to the end; a negative start counts from the end.
    PatternSubstring substr(std::int32_t start, std::int32_t count = -1);
    PatternSubstring substr(const PatternRange& range) { return substr(range.start, range.length); }

    bool match(PatternRegex& regex) const;
    bool match(const char* pattern, const char* flags = "") const;
    // With the groups: on a match the list gets them (group 0 first) and the
    // result is their number; without one, 0 and the list stays.
    std::int32_t match(const char* pattern, PatternStringList& groups, const char* flags = "") const;
    // In the replacement "$&" is the whole match and "$d" group d; "\$" and
    // "\\" stand for the character. A replacement without "$" is taken as
    // it is. The number of replacements.
    std::int32_t substitute(const char* pattern, const char* replacement, const char* flags = "");
    // The characters of the search list (a-z ranges) become those of the
    // replacement list in the same place; the number found.
    std::int32_t translate(const char* search, const char* replacement, const char* flags = "");
    // Limit 0: no cut; n: at most n - 1 cuts; negative: every cut, and the
    // empty pieces at the end dropped. An empty pattern gives the characters;
    // the blank split its words. Groups of a pattern go in between.
    PatternStringList split(const char* pattern, std::int32_t limit = -1) const;
    std::int32_t split(PatternStringList& list, const char* pattern, std::int32_t limit = -1) const;

    friend PatternString operator+(const PatternString& a, const PatternString& b);
    friend PatternString operator+(const PatternString& a, const char* b);
    friend PatternString operator+(const PatternString& a, char b);
    friend PatternString operator+(const char* a, const PatternString& b);

private:
    void makeRoom(std::int32_t needed);

    std::unique_ptr<char[]> chars_;
    std::int32_t length_ = 0;
    std::int32_t capacity_ = 0;
    std::int32_t growth_ = defaultGrowth;
};

// A list of strings.
class PatternStringList {
public:
    bool isEmpty() const { return strings_.empty(); }
    std::int32_t count() const { return std::int32_t(strings_.size()); }
    const PatternString& operator[](std::int32_t i) const { return strings_[std::size_t(i)]; }
    void append(const PatternString& string) { strings_.push_back(string); }
    void clear() { strings_.clear(); }
    // The first string, taken out (an empty string from an empty list).
    PatternString shift();
    // The strings from start on, taken out.
    PatternStringList splice(std::int32_t start);
    PatternString join(const char* separator) const;
    // The strings that the pattern matches.
    PatternStringList grep(const char* pattern, const char* flags = "") const;
    // The groups of the pattern in the text, appended; their number, 0 without a match.
    std::int32_t matchGroups(const char* pattern, const char* text, const char* flags = "");

private:
    std::vector<PatternString> strings_;
};

}  // namespace modelyard
