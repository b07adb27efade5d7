/*
 * Keeps a byte string in a growing, zero-terminated buffer and runs compiled patterns over it.
 * Matching goes through PatternRegex, whose program holds the groups of the latest search, so
 * callers read the groups before they search again. substitute and translate build the new text
 * aside and hand it to assign, so the old text stays whole while it is read. split, grep and the
 * group matches fill a PatternStringList with copies. A PatternSubstring refers back to its string
 * and writes through replace, so it must not outlive that string.
 */
#include "editor/PatternString.h"

#include "foundation/FailedCheck.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace modelyard {
namespace {

// Null flags count as no flag set.
bool hasFlag(const char* flags, char letter)
{
    return flags && std::strchr(flags, letter) != nullptr;
}

// The characters a blank split cuts at.
constexpr const char* blankSet = " \t\n\r\f\v";

// A replacement with "$&" and "$d" standing for the groups of the match in
// the text, and "\$" and "\\" for the character.
void appendExpanded(std::string& result, const char* replacement, const PatternRegex& regex, std::string_view text)
{
    // With the text "ab-cd", the pattern "(b)-(c)" and the replacement "<$2$1>", groups is 3 and
    // "<cb>" is appended.
    std::int32_t groups = regex.groupCount();
    for (const char* c = replacement; *c; ++c) {
        // c[1] is at worst the terminator, so a "$" that ends the replacement falls through to the
        // plain copy below.
        if (*c == '$' && (c[1] == '&' || (c[1] >= '0' && c[1] <= '9'))) {
            std::int32_t group = c[1] == '&' ? 0 : c[1] - '0';
            if (group < groups) {
                PatternRange range = regex.groupRange(group);
                // An empty group's one character may be the text's end.
                result.append(text.substr(std::size_t(range.start), std::size_t(range.length)));
            } else {
                // No such group: the reference stays as it is written.
                result.append(c, 2);
            }
            // The second character of the reference is used up here, the loop's own step passes
            // the first.
            ++c;
        } else if (*c == '\\' && (c[1] == '\\' || c[1] == '$')) {
            result.push_back(c[1]);
            ++c;
        } else {
            result.push_back(*c);
        }
    }
}

}  // namespace

// Both ends belong to the range, so 3 to 5 has length 3 and 3 to 3 has length 1. An empty range
// comes from the default constructor, not from a valid pair of ends.
PatternRange::PatternRange(std::int32_t s, std::int32_t e)
{
    if (s < 0 || e < s) {
        reportFailedCheck(__FILE__, __LINE__);
        return;
    }
    start = s;
    end = e;
    length = e - s + 1;
}

// A null pattern is compiled as the empty one. A null program is the sign of a pattern that did
// not compile, and the methods below test for it.
PatternRegex::PatternRegex(const char* pattern, bool ignoreCase)
    : program_(PatternEngine::compile(pattern ? pattern : "", nullptr, ignoreCase))
{
}

bool PatternRegex::execute(const char* text)
{
    return program_ && PatternEngine::execute(*program_, text);
}

// A negative start is refused before the cast, which would turn it into a huge unsigned position.
bool PatternRegex::execute(std::string_view text, std::int32_t from)
{
    return program_ && from >= 0 && PatternEngine::execute(*program_, text, std::size_t(from));
}

PatternProgram::SubMatch PatternRegex::subMatch(std::int32_t n) const
{
    return program_ ? program_->subMatch(n) : PatternProgram::SubMatch();
}

// Counting stops at the first group with a negative start, so a later group that did match is left
// out. If "(a)|(b)" matches through its second branch, group 1 is unset and the count is 1.
std::int32_t PatternRegex::groupCount() const
{
    if (!program_)
        return 0;
    std::int32_t n = 0;
    while (n < PatternProgram::subMatchCount && program_->subMatch(n).start >= 0)
        ++n;
    return n;
}

PatternRange PatternRegex::groupRange(std::int32_t n) const
{
    // A group outside 0 to 9 is a caller's error and is reported; a missing program or an unset
    // group quietly gives the empty range.
    if (n < 0 || n > 9) {
        reportFailedCheck(__FILE__, __LINE__);
        return PatternRange();
    }
    if (!program_)
        return PatternRange();
    PatternProgram::SubMatch m = program_->subMatch(n);
    if (m.start < 0)
        return PatternRange();
    // The engine's end is one past the group, the range's end is its last position. A group from 3
    // to 5 becomes 3 to 4; an empty one at 3 would become 3 to 2, which PatternRange rejects, so
    // max makes it 3 to 3 with length 1.
    return PatternRange(m.start, std::max(m.start, m.end - 1));
}

// Substrings.

PatternSubstring::PatternSubstring(PatternString& string, std::int32_t start, std::int32_t count) : string_(string)
{
    // The start is clamped first because the count's limit depends on it: in a string of 5, start
    // 3 and count 9 become 3 and 2. Later changes made directly to the string do not move the
    // span.
    start_ = std::clamp(start, 0, string.length());
    count_ = std::clamp(count, 0, string.length() - start_);
}

std::string_view PatternSubstring::view() const
{
    return string_.view().substr(std::size_t(start_), std::size_t(count_));
}

PatternSubstring& PatternSubstring::operator=(const PatternString& text)
{
    // The text may be the string itself.
    PatternString copy(text);
    string_.replace(start_, count_, copy.chars(), copy.length());
    // The span now covers the new text, so a second assignment replaces what the first one put in.
    count_ = copy.length();
    return *this;
}

PatternSubstring& PatternSubstring::operator=(const char* text)
{
    // The temporary selects the other overload. Null becomes an empty string, so assigning it
    // deletes the span.
    return *this = PatternString(text);
}

// Strings.

PatternString::PatternString() : PatternString(std::int32_t(defaultGrowth)) {}

// make_unique zeroes the buffer, so the string starts empty and terminated. At least one byte is
// needed for the terminator, and a growth step of at least 1 keeps grow from standing still.
PatternString::PatternString(std::int32_t capacity)
    : chars_(std::make_unique<char[]>(std::size_t(std::max(capacity, 1)))), capacity_(std::max(capacity, 1)),
      growth_(std::max(capacity, 1))
{
}

// The count must not be negative. The buffer fits the text and its terminator exactly, and the
// growth step stays at the default, so the first append usually reallocates.
PatternString::PatternString(const char* characters, std::int32_t count)
    : chars_(std::make_unique<char[]>(std::size_t(count + 1))), length_(count), capacity_(count + 1)
{
    if (count > 0)
        std::memcpy(chars_.get(), characters, std::size_t(count));
    chars_[std::size_t(count)] = '\0';
}

PatternString::PatternString(const char* text) : PatternString(text ? text : "", text ? std::int32_t(std::strlen(text)) : 0) {}

PatternString::PatternString(char c) : PatternString(&c, 1)
{
}

PatternString::PatternString(const PatternSubstring& span)
    : PatternString(span.view().data(), std::int32_t(span.view().size()))
{
}

// The copy takes over capacity and growth step as well as the text, so it has the same spare room
// as its source.
PatternString::PatternString(const PatternString& other)
    : chars_(std::make_unique<char[]>(std::size_t(other.capacity_))), length_(other.length_),
      capacity_(other.capacity_), growth_(other.growth_)
{
    std::memcpy(chars_.get(), other.chars_.get(), std::size_t(other.length_ + 1));
}

PatternString& PatternString::operator=(const PatternString& other)
{
    // Without this test a full string assigned to itself would replace its buffer and then copy
    // from the new, blank one.
    if (this == &other)
        return *this;
    // The old text is about to be overwritten, so a fresh buffer is allocated without the copying
    // that grow does. A buffer that is large enough is kept, along with its own capacity and
    // growth step.
    if (other.length_ + 1 >= capacity_) {
        chars_ = std::make_unique<char[]>(std::size_t(other.capacity_));
        capacity_ = other.capacity_;
        growth_ = other.growth_;
    }
    std::memcpy(chars_.get(), other.chars_.get(), std::size_t(other.length_ + 1));
    length_ = other.length_;
    return *this;
}

PatternString& PatternString::operator=(const char* text)
{
    // A null text empties the string.
    assign(text, text ? std::int32_t(std::strlen(text)) : 0);
    return *this;
}

char PatternString::charAt(std::int32_t position) const
{
    if (position < 0 || position >= length_) {
        reportFailedCheck(__FILE__, __LINE__);
        return '\0';
    }
    return chars_[std::size_t(position)];
}

// A step of 0 or less means the string's own growth step. The text moves with its terminator to a
// new buffer, so pointers from chars() and views taken earlier are no longer valid.
void PatternString::grow(std::int32_t step)
{
    std::int32_t capacity = capacity_ + (step > 0 ? step : growth_);
    auto bigger = std::make_unique<char[]>(std::size_t(capacity));
    std::memcpy(bigger.get(), chars_.get(), std::size_t(length_ + 1));
    chars_ = std::move(bigger);
    capacity_ = capacity;
}

// The needed size leaves out the terminator, hence the growth already at equality. The new
// capacity comes to needed plus growth_: with capacity 6, growth 32 and needed 10 the step is 36
// and the capacity 42.
void PatternString::makeRoom(std::int32_t needed)
{
    if (needed >= capacity_)
        grow(needed + growth_ - capacity_);
}

void PatternString::assign(const char* characters, std::int32_t count)
{
    // The text may lie in this string's own buffer.
    std::string copy(characters ? characters : "", std::size_t(std::max(count, 0)));
    // Growing may replace the buffer that characters points into, which is why the copy comes
    // first. With capacity 6, growth 32 and count 5 the step is 31 and the new capacity 37.
    if (count + 1 >= capacity_)
        grow(count + growth_ - capacity_);
    std::memcpy(chars_.get(), copy.data(), copy.size());
    length_ = std::int32_t(copy.size());
    chars_[std::size_t(length_)] = '\0';
}

void PatternString::appendChar(char c)
{
    // One place is needed for the character and one for the terminator that follows it.
    if (length_ + 1 >= capacity_)
        grow(growth_);
    chars_[std::size_t(length_++)] = c;
    chars_[std::size_t(length_)] = '\0';
}

std::int32_t PatternString::append(const char* characters, std::int32_t count)
{
    // The copy is taken before makeRoom, since appending a string to itself would otherwise read
    // from a buffer already released.
    std::string copy(characters, std::size_t(std::max(count, 0)));
    makeRoom(length_ + count);
    std::memcpy(chars_.get() + length_, copy.data(), copy.size());
    length_ += std::int32_t(copy.size());
    chars_[std::size_t(length_)] = '\0';
    return count;
}

std::int32_t PatternString::append(const char* text)
{
    // The text must not be null here, unlike in assign and insert.
    return append(text, std::int32_t(std::strlen(text)));
}

// A position outside the string is clamped to its nearer end, and a null text inserts nothing.
void PatternString::insert(std::int32_t position, const char* text)
{
    std::string copy(text ? text : "");
    auto n = std::int32_t(copy.size());
    position = std::clamp(position, 0, length_);
    makeRoom(length_ + n);
    // The tail moves up together with its terminator, so none has to be written afterwards.
    // Inserting "cd" at 2 in "abef" moves three bytes from 2 to 4 and then fills the gap.
    std::memmove(chars_.get() + position + n, chars_.get() + position, std::size_t(length_ - position + 1));
    std::memcpy(chars_.get() + position, copy.data(), copy.size());
    length_ += n;
}

// Unlike insert, this does not clamp: a range that leaves the string is reported and the text
// stays as it was.
void PatternString::remove(std::int32_t position, std::int32_t count)
{
    if (position < 0 || count < 0 || position + count > length_) {
        reportFailedCheck(__FILE__, __LINE__);
        return;
    }
    // The tail closes the gap and brings its terminator along. Removing 2 at 2 from "abcdef" moves
    // three bytes, "ef" and the terminator, from 4 to 2.
    std::memmove(chars_.get() + position, chars_.get() + position + count,
                 std::size_t(length_ - position - count + 1));
    length_ -= count;
}

void PatternString::replace(std::int32_t position, std::int32_t count, const char* characters,
                            std::int32_t characterCount)
{
    // The characters may lie in this string, and remove would shift them before they are inserted.
    PatternString inserted(characters, characterCount);
    // A position at or past the end removes nothing and appends; a negative one counts as 0. The
    // count is cut to what the string has left, so remove's check holds.
    if (position < length_) {
        position = std::max(position, 0);
        remove(position, std::clamp(count, 0, length_ - position));
    } else {
        position = length_;
    }
    insert(position, inserted.chars());
}

char PatternString::chop()
{
    if (length_ == 0)
        return '\0';
    // The character is read first because remove moves the terminator onto its place.
    char last = chars_[std::size_t(length_ - 1)];
    remove(length_ - 1, 1);
    return last;
}

std::int32_t PatternString::index(const PatternString& other, std::int32_t start) const
{
    // A negative start searches from 0; cast as it is, it would become a huge position and find
    // nothing.
    std::size_t found = view().find(other.view(), std::size_t(std::max(start, 0)));
    return found == std::string_view::npos ? -1 : std::int32_t(found);
}

std::int32_t PatternString::rindex(const PatternString& other, std::int32_t position) const
{
    // The position is where the other text may end, so its start lies its length less one before
    // it. In "abcabc", looking for "bc" from the end tries 4 and finds it; with position 4 it
    // tries 3, 2 and then finds it at 1.
    std::int32_t candidate = position == -1 ? length_ - other.length_ : position + 1 - other.length_;
    // A position past the end is cut back to the last start that fits. A longer other text makes
    // the candidate negative, which gives -1.
    candidate = std::min(candidate, length_ - other.length_);
    for (; candidate >= 0; --candidate)
        if (view().substr(std::size_t(candidate), std::size_t(other.length_)) == other.view())
            return candidate;
    return -1;
}

PatternSubstring PatternString::substr(std::int32_t start, std::int32_t count)
{
    // This runs before a negative start is resolved, so the count can come out too large: length
    // 10 and start -3 give 13. The start then becomes 7 and the span's constructor cuts the count
    // to 3.
    if (count == -1)
        count = length_ - start;
    if (start < 0)
        start = std::max(start + length_, 0);
    return PatternSubstring(*this, start, count);
}

bool PatternString::match(PatternRegex& regex) const
{
    return regex.execute(chars());
}

bool PatternString::match(const char* pattern, const char* flags) const
{
    PatternRegex regex(pattern, hasFlag(flags, 'i'));
    return regex.execute(chars());
}

std::int32_t PatternString::match(const char* pattern, PatternStringList& groups, const char* flags) const
{
    PatternRegex regex(pattern, hasFlag(flags, 'i'));
    if (!regex.execute(chars()))
        return 0;
    groups.clear();
    std::int32_t count = regex.groupCount();
    // substr gives a writable span and so is not const; the groups are taken from a copy of this
    // string.
    PatternString self(*this);
    for (std::int32_t n = 0; n < count; ++n)
        groups.append(PatternString(self.substr(regex.groupRange(n))));
    return count;
}

// The replacement must not be null. With the flag g, the pattern "[0-9]+" and the replacement
// "<$&>", "a1b22" becomes "a<1>b<22>" and the result is 2.
std::int32_t PatternString::substitute(const char* pattern, const char* replacement, const char* flags)
{
    bool global = hasFlag(flags, 'g');
    // Without a "$" the replacement is copied byte for byte, so its backslashes are not treated as
    // escapes either.
    bool references = std::strchr(replacement, '$') != nullptr;
    PatternRegex regex(pattern, hasFlag(flags, 'i'));
    // The new text is made in one pass, left to right: the text between the
    // matches and each match's replacement, whose groups are read from the
    // text as it was. Each search after the first goes on in the same text,
    // so "^" matches only at its start.
    std::string result;
    std::int32_t copied = 0;
    std::int32_t count = 0;
    for (std::int32_t from = 0; regex.execute(view(), from);) {
        PatternRange whole = regex.groupRange(0);
        result.append(chars() + copied, std::size_t(whole.start - copied));
        if (references)
            appendExpanded(result, replacement, regex, view());
        else
            result.append(replacement);
        // An empty match takes the character it stands on, if there is one.
        copied = std::min(whole.start + whole.length, length_);
        ++count;
        // A match that reaches the last character ends the loop, so no further empty match is made
        // at the text's end.
        if (!global || whole.end >= length_ - 1)
            break;
        // The match's end is at or after the search's start even for an empty match, so each round
        // moves forward and the loop ends.
        from = whole.end + 1;
    }
    if (count == 0)
        return 0;
    // assign follows only now because the views and positions used in the loop refer to the old
    // text.
    result.append(chars() + copied, std::size_t(length_ - copied));
    assign(result.data(), std::int32_t(result.size()));
    return count;
}

// Both lists are expanded and checked before the text is touched, so a bad list gives 0 and leaves
// the string alone. The result counts the characters selected, including those deleted, squeezed
// away or replaced by themselves.
std::int32_t PatternString::translate(const char* search, const char* replacement, const char* flags)
{
    if (length_ == 0 || !search || !*search)
        return 0;
    bool complement = hasFlag(flags, 'c');
    bool remove = hasFlag(flags, 'd');
    bool squeeze = hasFlag(flags, 's');
    // Each character's latest place in the search list, counted from 1.
    std::array<std::uint8_t, 256> place{};
    std::uint8_t next = 0;
    int before = -1;
    for (const char* c = search; *c; ++c) {
        auto u = static_cast<unsigned char>(*c);
        // A hyphen is an ordinary character at the start of the list; further on it needs an upper
        // end.
        if (*c == '-' && c != search) {
            if (!c[1]) {
                reportFailedCheck(__FILE__, __LINE__);
                return 0;
            }
            // The lower end already has its place from the step before, so the range goes on one
            // after it: "a-d" gives a place 1 here and b, c and d the places 2 to 4.
            int from = before < 0 ? 1 : before + 1;
            int to = static_cast<unsigned char>(c[1]);
            if (to < from - 1) {
                reportFailedCheck(__FILE__, __LINE__);
                return 0;
            }
            for (int x = from; x <= to; ++x)
                place[std::size_t(x)] = ++next;
            ++c;
            before = -1;
            continue;
        }
        place[u] = ++next;
        before = u;
    }
    std::int32_t positions = next;
    std::string with;
    for (const char* c = replacement ? replacement : ""; *c; ++c) {
        // The replacement's ranges also continue after the character already added, and a leading
        // hyphen stands for itself.
        if (*c == '-' && !with.empty()) {
            if (!c[1]) {
                reportFailedCheck(__FILE__, __LINE__);
                return 0;
            }
            int from = static_cast<unsigned char>(with.back());
            int to = static_cast<unsigned char>(c[1]);
            if (to < from) {
                reportFailedCheck(__FILE__, __LINE__);
                return 0;
            }
            for (int x = from + 1; x <= to; ++x)
                with.push_back(static_cast<char>(x));
            ++c;
            continue;
        }
        with.push_back(*c);
    }
    // A complement without deletion writes the last replacement character, so there has to be one.
    if (complement && !remove && with.empty()) {
        reportFailedCheck(__FILE__, __LINE__);
        return 0;
    }
    // A short replacement is filled up with its last character: five places and "xy" give "xyyyy".
    // With the flag d it stays short, and the places past its end mark characters to delete.
    if (!remove && !with.empty() && std::int32_t(with.size()) < positions)
        with.append(std::size_t(positions) - with.size(), with.back());
    auto r = std::int32_t(with.size());
    std::string result;
    std::int32_t found = 0;
    // Squeezing compares with the last character written, whether that one was translated or
    // passed through.
    auto endsWith = [&](char c) { return !result.empty() && result.back() == c; };
    for (char c : view()) {
        std::int32_t p = place[static_cast<unsigned char>(c)];
        // The characters outside the list are the selected ones here. "a1b2" with the list "0-9",
        // the replacement "_" and the flag c becomes "_1_2", and 2 are found.
        if (complement) {
            if (p != 0) {
                result.push_back(c);
                continue;
            }
            ++found;
            if (!remove && !(squeeze && endsWith(with.back())))
                result.push_back(with.back());
            continue;
        }
        if (p == 0) {
            result.push_back(c);
            continue;
        }
        ++found;
        // With no replacement and no deletion the characters stand for themselves, which serves to
        // count them or to squeeze runs: "aabb" with "a-z" and the flag s becomes "ab", with 4
        // found.
        if (r == 0 && !remove) {
            if (!(squeeze && endsWith(c)))
                result.push_back(c);
        } else if (p - 1 < r) {
            char to = with[std::size_t(p - 1)];
            if (!(squeeze && endsWith(to)))
                result.push_back(to);
        }
    }
    assign(result.data(), std::int32_t(result.size()));
    return found;
}

PatternStringList PatternString::split(const char* pattern, std::int32_t limit) const
{
    PatternStringList list;
    split(list, pattern, limit);
    return list;
}

// The pieces are added to whatever the list already holds, and the returned count covers the whole
// list. The limit has no effect on the empty pattern or the blank split.
std::int32_t PatternString::split(PatternStringList& list, const char* pattern, std::int32_t limit) const
{
    if (!pattern || !*pattern) {
        for (char c : view())
            list.append(PatternString(c));
        return list.count();
    }
    if (std::strcmp(pattern, blankSplit) == 0) {
        std::string_view text = view();
        std::size_t at = 0;
        while ((at = text.find_first_not_of(blankSet, at)) != std::string_view::npos) {
            // The last word may run to the text's end, where the search finds no blank, so the end
            // is cut to the text's size.
            std::size_t end = std::min(text.find_first_of(blankSet, at), text.size());
            list.append(PatternString(text.data() + at, std::int32_t(end - at)));
            at = end;
        }
        return list.count();
    }
    PatternRegex regex(pattern, false);
    // One pass over the text as it is, as substitute makes: each search goes on
    // after the last match, so "^" matches only at the text's start.
    std::int32_t pieceStart = 0;
    // k counts from 1, so a limit of 3 allows two cuts, and 0 or 1 none. "a,b,c" cut at "," with
    // limit 2 gives "a" and "b,c".
    for (std::int32_t k = 1; (limit < 0 || k < limit) && pieceStart < length_ && regex.execute(view(), pieceStart);
         ++k) {
        PatternRange whole = regex.groupRange(0);
        list.append(PatternString(chars() + pieceStart, whole.start - pieceStart));
        for (std::int32_t n = 1; n < regex.groupCount(); ++n) {
            PatternRange group = regex.groupRange(n);
            list.append(PatternString(chars() + group.start, group.length));
        }
        // An empty match still takes the character where it stands.
        pieceStart = whole.end + 1;
    }
    if (pieceStart < length_)
        list.append(PatternString(chars() + pieceStart, length_ - pieceStart));
    // "a,b,," cut at "," yields "a", "b" and an empty piece, which is dropped here. splice takes
    // the tail out, and its returned list is thrown away.
    if (limit < 0) {
        std::int32_t keep = list.count();
        while (keep > 0 && list[keep - 1].length() == 0)
            --keep;
        list.splice(keep);
    }
    return list.count();
}

PatternString operator+(const PatternString& a, const PatternString& b)
{
    // The copy of the left side brings its spare room along, which append uses before it grows.
    PatternString sum(a);
    sum.append(b);
    return sum;
}

PatternString operator+(const PatternString& a, const char* b)
{
    PatternString sum(a);
    sum.append(b);
    return sum;
}

PatternString operator+(const PatternString& a, char b)
{
    PatternString sum(a);
    sum.appendChar(b);
    return sum;
}

PatternString operator+(const char* a, const PatternString& b)
{
    PatternString sum(a);
    sum.append(b);
    return sum;
}

// Lists.

PatternString PatternStringList::shift()
{
    if (strings_.empty())
        return PatternString();
    PatternString first = strings_.front();
    // Strings have no move operations, so each remaining one is copied a place forward; emptying a
    // long list this way costs accordingly.
    strings_.erase(strings_.begin());
    return first;
}

PatternStringList PatternStringList::splice(std::int32_t start)
{
    PatternStringList taken;
    // A start outside the list takes nothing and leaves the list as it is.
    if (start < 0 || start >= count())
        return taken;
    taken.strings_.assign(strings_.begin() + start, strings_.end());
    strings_.erase(strings_.begin() + start, strings_.end());
    return taken;
}

// The separator goes between strings, so it is not read for fewer than two; beyond that it must
// not be null.
PatternString PatternStringList::join(const char* separator) const
{
    PatternString joined;
    for (std::size_t i = 0; i < strings_.size(); ++i) {
        if (i > 0)
            joined.append(separator);
        joined.append(strings_[i]);
    }
    return joined;
}

PatternStringList PatternStringList::grep(const char* pattern, const char* flags) const
{
    PatternStringList matching;
    // The pattern is compiled once for the whole list; one that does not compile gives an empty
    // result.
    PatternRegex regex(pattern, hasFlag(flags, 'i'));
    for (const PatternString& string : strings_)
        if (regex.execute(string.chars()))
            matching.append(string);
    return matching;
}

std::int32_t PatternStringList::matchGroups(const char* pattern, const char* text, const char* flags)
{
    // The copy gives substr a writable string, and it keeps the text valid if it comes from a
    // string in this list, which append may move. Earlier entries stay, unlike in the match that
    // fills a list.
    PatternString subject(text);
    PatternRegex regex(pattern, hasFlag(flags, 'i'));
    if (!regex.execute(subject.chars()))
        return 0;
    std::int32_t count = regex.groupCount();
    for (std::int32_t n = 0; n < count; ++n)
        append(PatternString(subject.substr(regex.groupRange(n))));
    return count;
}

}  // namespace modelyard
