/*
 * Finds, replaces and appends words in C strings and DynStrings. Both replacers build their result
 * in a separate string and assign it to the text only once it is known to fit, so the text's
 * characters stay readable during the search. The bulk rename takes two routes: old names made
 * only of word characters go into a hash table that is consulted once per candidate word, and the
 * others go through findWord one by one, before the table pass. The table has to be filled through
 * add before a text is walked, since a look-up needs slots.
 */
#include "foundation/TextEdits.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

namespace modelyard {

const char* findWord(const char* text, const char* find, bool wholeWords, const char* textStart)
{
    // strstr finds an empty find text at every position, so it is turned away here.
    if (!text || !find || !*find)
        return nullptr;
    const char* start = textStart ? textStart : text;
    const std::size_t length = std::strlen(find);
    // Going on one character past a rejected hit also tests overlapping hits. The character behind
    // a hit is at worst the terminator, which is no word character.
    for (const char* at = std::strstr(text, find); at; at = std::strstr(at + 1, find)) {
        if (!wholeWords || ((at == start || !isWordChar(at[-1])) && !isWordChar(at[length])))
            return at;
    }
    return nullptr;
}

bool replaceInText(DynString& text, const char* find, const char* replacement, bool wholeWords)
{
    const std::size_t findLength = find ? std::strlen(find) : 0;
    if (findLength == 0)
        return false;
    const std::size_t replacementLength = replacement ? std::strlen(replacement) : 0;
    const char* chars = text.chars();
    std::string result;
    bool replaced = false;
    std::size_t copied = 0;
    // The resumed search passes chars as the text start so that the character before it counts:
    // whole-word "+a" in "+a+a" is replaced only at 0, because the hit at 2 follows an 'a'.
    for (const char* at = findWord(chars, find, wholeWords); at; at = findWord(at, find, wholeWords, chars)) {
        const std::size_t start = std::size_t(at - chars);
        const std::size_t end = start + findLength;
        // With "a" to "xy" in "a ab a", the hits are at 0 and 5; the second round copies the four
        // characters " ab " from offset 1, giving "xy ab xy".
        result.append(chars + copied, start - copied);
        result.append(replacement ? replacement : "", replacementLength);
        copied = end;
        at = chars + end;
        replaced = true;
    }
    if (!replaced)
        return false;
    result.append(chars + copied);
    if (result.size() >= DynString::appendLimit)
        return false;
    text.assignChars(result.c_str());
    return true;
}

bool replaceWord(DynString& text, const char* find, const char* replacement, bool wholeWords)
{
    // Without this, text "a b" with find "a" and replacement "a b" would grow to "a b b".
    if (replacement && std::strcmp(text.chars(), replacement) == 0)
        return false;
    return replaceInText(text, find, replacement, wholeWords);
}

std::uint32_t WordRenames::hashOf(std::string_view name)
{
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(name));
}

// Linear probing that ends at the name or at a free slot. It needs a non-empty table with a free
// slot, which makeSlots provides; equal hashes still have their names compared.
std::size_t WordRenames::slotOf(std::string_view name, std::uint32_t hash) const
{
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t place = slots_[slot];
        if (place == 0)
            return slot;
        const Word& word = words_[place - 1];
        if (word.hash == hash && oldNameOf(word) == name)
            return slot;
    }
}

void WordRenames::makeSlots(std::size_t count)
{
    // Eight words fit in 16 slots; the ninth needs 18 and so gets 32. The size stays a power of
    // two because slotOf masks the hash.
    std::size_t size = 16;
    while (size < 2 * count)
        size *= 2;
    if (size <= slots_.size())
        return;
    slots_.assign(size, 0);
    // A new size changes the mask and so each word's home slot; the stored hashes spare hashing
    // the names again.
    for (std::size_t place = 0; place < words_.size(); ++place)
        slots_[slotOf(oldNameOf(words_[place]), words_[place].hash)] = static_cast<std::uint32_t>(place + 1);
}

void WordRenames::reserve(std::size_t count)
{
    words_.reserve(count);
    makeSlots(count);
}

void WordRenames::add(const char* oldName, const char* newName)
{
    if (!oldName || !*oldName)
        return;
    bool wordOnly = true;
    for (const char* c = oldName; *c; ++c)
        wordOnly = wordOnly && isWordChar(*c);
    if (!newName)
        newName = "";
    // The walk over a text yields only runs of word characters, so a name such as "a::b" would
    // never come up there.
    if (!wordOnly) {
        others_.emplace_back(oldName, newName);
        return;
    }
    const std::string_view name(oldName);
    const std::uint32_t hash = hashOf(name);
    // Must come before slotOf, as growing the table moves the slots.
    makeSlots(words_.size() + 1);
    const std::size_t slot = slotOf(name, hash);
    if (slots_[slot] != 0)
        return;
    const std::string_view renamed(newName);
    // Offsets, not pointers, because names_ may move as it grows. The first pair "ab" to "xyz"
    // gets old 0, length 2, new 2, length 3.
    const auto oldAt = static_cast<std::uint32_t>(names_.size());
    names_.append(name);
    const auto newAt = static_cast<std::uint32_t>(names_.size());
    names_.append(renamed);
    words_.push_back({hash, oldAt, static_cast<std::uint32_t>(name.size()), newAt,
                      static_cast<std::uint32_t>(renamed.size())});
    slots_[slot] = static_cast<std::uint32_t>(words_.size());
    // The walk skips words outside these bounds, so a name not counted here would never be found.
    firstChars_.set(static_cast<unsigned char>(*oldName));
    shortest_ = std::min(shortest_, name.size());
    longest_ = std::max(longest_, name.size());
}

template <class Found>
void WordRenames::forEachRenamedWord(const char* chars, Found&& found) const
{
    for (std::size_t at = 0; chars[at];) {
        if (!isWordChar(chars[at])) {
            ++at;
            continue;
        }
        const std::size_t start = at;
        while (isWordChar(chars[at]))
            ++at;
        const std::size_t length = at - start;
        // With names "abc" and "total", the word "at" is dropped for its length before anything is
        // hashed.
        if (!firstChars_.test(static_cast<unsigned char>(chars[start])) || length < shortest_ || length > longest_)
            continue;
        const std::string_view word(chars + start, length);
        const std::uint32_t place = slots_[slotOf(word, hashOf(word))];
        if (place != 0 && !found(start, at, newNameOf(words_[place - 1])))
            return;
    }
}

bool WordRenames::applyTo(DynString& text) const
{
    bool replaced = false;
    for (const auto& [oldName, newName] : others_)
        replaced |= replaceInText(text, oldName.c_str(), newName.c_str(), true);
    // Also keeps the walk from probing a table that has no slots yet.
    if (words_.empty())
        return replaced;
    // Read through the const text: an empty text that nothing renames keeps no storage.
    const char* chars = std::as_const(text).chars();
    std::string result;
    bool renamed = false;
    std::size_t copied = 0;
    forEachRenamedWord(chars, [&](std::size_t start, std::size_t end, std::string_view newName) {
        result.append(chars + copied, start - copied);
        result.append(newName);
        copied = end;
        renamed = true;
        return true;
    });
    // A result that is too long drops only the table pass; replacements made through others_ stay
    // and are still reported.
    if (!renamed || result.size() + std::strlen(chars + copied) >= DynString::appendLimit)
        return replaced;
    result.append(chars + copied);
    text.assignChars(result.c_str());
    return true;
}

bool WordRenames::renamesIn(const char* text) const
{
    if (!text || !*text)
        return false;
    for (const auto& entry : others_) {
        if (findWord(text, entry.first.c_str(), true))
            return true;
    }
    if (words_.empty())
        return false;
    bool found = false;
    forEachRenamedWord(text, [&found](std::size_t, std::size_t, std::string_view) {
        found = true;
        // Answering false ends the walk at the first hit.
        return false;
    });
    return found;
}

namespace {

// Appends the addition after a blank when the text (of that length) is not empty and
// the test passes; answers the length after it.
template <class NeedsBlank>
std::uint32_t appendAfterBlank(DynString& text, std::uint32_t length, const char* addition, NeedsBlank needsBlank)
{
    // The length must be the text's real one, since the last character is read just before it;
    // zero has no such character.
    if (length != 0 && needsBlank(text.chars()[length - 1]))
        length = text.appendCharAfter(length, ' ');
    return addition ? text.appendAfter(length, addition, static_cast<std::uint32_t>(std::strlen(addition))) : length;
}

}  // namespace

void appendSeparated(DynString& text, const char* addition)
{
    // Unlike appendSpacedAfter, this adds the blank even for a null or empty addition.
    appendAfterBlank(text, text.length(), addition, [](char) { return true; });
}

void appendSpaced(DynString& text, const char* addition)
{
    appendSpacedAfter(text, text.length(), addition);
}

std::uint32_t appendSpacedAfter(DynString& text, std::uint32_t length, const char* addition)
{
    if (!addition || !*addition)
        return length;
    // "unsigned" and "int" get a blank between them, "f" and "(" do not.
    return appendAfterBlank(text, length, addition,
                            [addition](char last) { return isWordChar(last) && isWordChar(addition[0]); });
}

}  // namespace modelyard
