/*
 * Compiles and runs POSIX regular expressions byte by byte. compile returns a program that owns
 * its regex_t, and execute stores the offsets it finds in that same program, where subMatch reads
 * them until the next execution replaces them. Both steps switch the thread's locale for their
 * duration. As the results live in the program, two threads must not execute the same one at once.
 */
#include "platform/PatternEngine.h"

#include <clocale>
#include <locale.h>
#include <regex.h>

namespace modelyard {

struct PatternProgram::Compiled {
    regex_t regex;
    bool valid = false;  // regfree only what regcomp made
    ~Compiled()
    {
        if (valid)
            regfree(&regex);
    }
};

namespace {

// Switches the calling thread to the "C" locale for as long as it lives, so that
// the engine treats every byte as one character.
class ByteLocale {
public:
    ByteLocale()
    {
        // If the locale could not be made, the thread keeps its own, and previous_ stays null so
        // that the destructor restores nothing.
        if (locale_)
            previous_ = uselocale(locale_);
    }
    ~ByteLocale()
    {
        if (previous_)
            uselocale(previous_);
    }
    ByteLocale(const ByteLocale&) = delete;
    ByteLocale& operator=(const ByteLocale&) = delete;

private:
    // Shared by all instances; uselocale affects the calling thread alone, unlike setlocale.
    static inline const locale_t locale_ = newlocale(LC_ALL_MASK, "C", locale_t{});
    locale_t previous_ = locale_t{};
};

}  // namespace

PatternProgram::PatternProgram(std::unique_ptr<Compiled> compiled) : compiled_(std::move(compiled)) {}

// Defined here because unique_ptr needs the complete Compiled to delete it.
PatternProgram::~PatternProgram() = default;

PatternProgram::SubMatch PatternProgram::subMatch(int n) const
{
    if (n < 0 || n >= subMatchCount)
        return {};
    return subMatches_[n];
}

std::unique_ptr<PatternProgram> PatternEngine::compile(const char* pattern, std::string* errorText, bool ignoreCase)
{
    if (!pattern) {
        if (errorText)
            *errorText = "no pattern";
        return nullptr;
    }
    ByteLocale byteLocale;
    auto compiled = std::make_unique<PatternProgram::Compiled>();
    int result = regcomp(&compiled->regex, pattern, REG_EXTENDED | (ignoreCase ? REG_ICASE : 0));
    if (result != 0) {
        if (errorText) {
            char message[256];
            regerror(result, &compiled->regex, message, sizeof message);
            *errorText = message;
        }
        return nullptr;
    }
    compiled->valid = true;
    return std::unique_ptr<PatternProgram>(new PatternProgram(std::move(compiled)));
}

bool PatternEngine::execute(PatternProgram& program, const char* subject)
{
    if (!subject) {
        for (PatternProgram::SubMatch& subMatch : program.subMatches_)
            subMatch = {};
        return false;
    }
    return execute(program, std::string_view(subject), 0);
}

bool PatternEngine::execute(PatternProgram& program, std::string_view subject, std::size_t from)
{
    // Cleared first, so that each failing return leaves -1 offsets instead of those of an earlier
    // match.
    for (PatternProgram::SubMatch& subMatch : program.subMatches_)
        subMatch = {};
    // An offset equal to the size is allowed: an empty match can still be found there.
    if (from > subject.size())
        return false;
    ByteLocale byteLocale;
    // The range to search is given in the first sub-match; the engine reads
    // the subject before it for the context of its first character.
    regmatch_t matches[PatternProgram::subMatchCount];
    // With REG_STARTEND the end comes from rm_eo, so the view needs no terminating zero. Searching
    // "abcabc" for abc from 3 gives 3 and 6.
    matches[0].rm_so = static_cast<regoff_t>(from);
    matches[0].rm_eo = static_cast<regoff_t>(subject.size());
    if (regexec(&program.compiled_->regex, subject.data(), PatternProgram::subMatchCount, matches, REG_STARTEND) != 0)
        return false;
    for (int n = 0; n < PatternProgram::subMatchCount; ++n) {
        if (matches[n].rm_so >= 0)
            program.subMatches_[n] = {static_cast<int>(matches[n].rm_so), static_cast<int>(matches[n].rm_eo)};
    }
    return true;
}

}  // namespace modelyard
