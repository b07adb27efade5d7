#pragma once
// The regular-expression engine: POSIX extended patterns with ten sub-matches as offsets.

#include <memory>
#include <string>
#include <string_view>

namespace modelyard {

// A compiled pattern and the sub-matches of its last execution.
class PatternProgram {
public:
    static constexpr int subMatchCount = 10;

    // A sub-match as offsets into the subject: start, and end one past its last
    // character. Both are -1 for a group that took no part.
    struct SubMatch {
        int start = -1;
        int end = -1;
        friend bool operator==(const SubMatch&, const SubMatch&) = default;
    };

    ~PatternProgram();
    PatternProgram(const PatternProgram&) = delete;
    PatternProgram& operator=(const PatternProgram&) = delete;

    // Sub-match n (0 to 9) of the last execution; 0 is the whole match. All
    // take no part before the first execution and after a failed one.
    SubMatch subMatch(int n) const;

private:
    friend class PatternEngine;
    struct Compiled;

    explicit PatternProgram(std::unique_ptr<Compiled> compiled);

    std::unique_ptr<Compiled> compiled_;
    SubMatch subMatches_[subMatchCount];
};

// POSIX <regex.h> extended syntax. Texts are bytes: the patterns and subjects
// are compiled and matched byte for byte, whatever the locale, so that 8-bit
// text matches as it stands in the program's files (and ignoring case folds
// the ASCII letters only).
class PatternEngine {
public:
    // The program of a zero-terminated pattern, or none when the pattern is
    // invalid; errorText, when given, then receives the engine's description.
    // Ignoring case is the engine's own, so that escapes such as \W keep
    // their meaning.
    static std::unique_ptr<PatternProgram> compile(const char* pattern, std::string* errorText = nullptr,
                                                   bool ignoreCase = false);
    // Searches the zero-terminated subject for a match anywhere in it; true on
    // a match. The program's sub-matches then hold the offsets found.
    static bool execute(PatternProgram& program, const char* subject);
    // Searches the subject from an offset on. The characters before the
    // offset stay part of the subject: "^" does not match at the offset, a
    // word boundary looks at the character before it, and the offsets found
    // count from the subject's start.
    static bool execute(PatternProgram& program, std::string_view subject, std::size_t from);
};

}  // namespace modelyard
