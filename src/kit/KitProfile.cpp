/*
 * Loads an INI-style file into a list of sections, lets callers look up and change keys in memory,
 * and writes the result back merged with what the file holds by then. Text runs from readFile
 * through parse and readLine into sections_, and out again through written. base_ keeps the
 * sections as last read or written, so that mergeKeys can tell changes made here from changes made
 * on disk. Nothing reaches the file before release, which locks it, reads it afresh into a second
 * profile, merges and replaces it. Key lookups depend on the section selected before them.
 */
#include "kit/KitProfile.h"

#include "kit/KitFileLock.h"
#include "kit/KitFileReplacer.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace modelyard {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Narrows the view without copying, so the result points into the caller's text and must not
// outlive it. A text of blanks alone ends up empty.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The character that a backslash before c stands for, or 0 when c does not
// make an escape (the backslash then stays as it is).
char escapedChar(char c)
{
    // The letter x is not listed, because unescaped reads the two digits of \xHH itself.
    switch (c) {
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case '\\':
    case '=':
    case '[':
    case ']':
    case ';': return c;
    default: return 0;
    }
}

// Gives a form that stays on one line and that findUnescaped and trimmed cannot cut in the wrong
// place. unescaped reverses it, so a new escape here needs its counterpart there or in
// escapedChar. For example " a=b" becomes \x20a\=b.
std::string escaped(const KitString& text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    std::string_view bytes = text.view();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        auto c = static_cast<unsigned char>(bytes[i]);
        // trimmed would drop a blank at either end on the next read, so such a blank is written as
        // \x20. A tab needs no such test, since it becomes \t wherever it stands.
        bool edgeBlank = c == ' ' && (i == 0 || i + 1 == bytes.size());
        switch (c) {
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        case '\\':
        case '=':
        case '[':
        case ']':
        case ';':
            out += '\\';
            out += static_cast<char>(c);
            continue;
        default: break;
        }
        if (c < 0x20 || c == 0x7F || edgeBlank) {
            out += "\\x";
            // High half first: byte 0x1B gives digits[1] and digits[11], so \x1B.
            out += digits[c >> 4];
            out += digits[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

KitString unescaped(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            if (char plain = escapedChar(text[i + 1])) {
                out += plain;
                ++i;
                continue;
            }
            // Both digits must lie inside the text, hence the test of i + 3 before either is read.
            // For \x41 at i = 0 the size is 4, high is 4 and low is 1, which gives byte 65. With a
            // bad digit low stays negative and the backslash is copied as plain text.
            int high = i + 3 < text.size() && text[i + 1] == 'x' ? KitString::hexDigitValue(text[i + 2]) : -1;
            int low = high >= 0 ? KitString::hexDigitValue(text[i + 3]) : -1;
            if (low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 3;
                continue;
            }
        }
        out += c;
    }
    return KitString(out);
}

// The position of the first c that no backslash escapes, or npos.
std::size_t findUnescaped(std::string_view text, char c)
{
    // A backslash takes the next character with it. In a\=b=c the search for = passes over
    // position 2 and returns 4.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == c)
            return i;
    }
    return std::string_view::npos;
}

bool sameName(const KitString& a, const KitString& b)
{
    return a.compareNoCase(b) == 0;
}

// Does for a loose list, such as base_ or the sections on disk, what findSection does for the
// profile's own.
template <class Section>
const Section* findIn(const std::vector<Section>& sections, const KitString& name)
{
    for (const Section& section : sections)
        if (section.hasHeader && sameName(section.name, name))
            return &section;
    return nullptr;
}

template <class Section>
auto* findKey(Section& section, const KitString& key)
{
    for (auto& entry : section.entries)
        if (entry.isKey && sameName(entry.key, key))
            return &entry;
    // Both returns must deduce one pointer type, so the null takes the type of an entry's address,
    // const or not as the section is.
    return static_cast<decltype(&section.entries.front())>(nullptr);
}

// Order and raw lines count as well, so a section with only a changed comment line is a different
// section.
template <class Section>
bool sameEntries(const Section& a, const Section& b)
{
    return std::equal(a.entries.begin(), a.entries.end(), b.entries.begin(), b.entries.end(),
                      [](const auto& x, const auto& y) {
                          return x.isKey == y.isKey && x.key == y.key && x.value == y.value && x.raw == y.raw;
                      });
}

template <class Section>
bool sameSections(const std::vector<Section>& a, const std::vector<Section>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Section& x, const Section& y) {
        return x.hasHeader == y.hasHeader && x.name == y.name && sameEntries(x, y);
    });
}

// The whole file; false when it exists but cannot be read as a plain file.
bool readFile(const std::string& path, std::string& text, bool& exists)
{
    int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Only ENOENT means there is no file. That case returns true with empty text, so a profile can
    // start from nothing, while a file that cannot be opened returns false.
    exists = descriptor >= 0 || errno != ENOENT;
    if (descriptor < 0)
        return !exists;
    struct stat status {};
    bool ok = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    char block[8192];
    while (ok) {
        ssize_t count = ::read(descriptor, block, sizeof block);
        if (count < 0 && errno == EINTR)
            continue;
        // Zero is the end of the file and a negative count an error. After an error text may hold
        // part of the file, so the caller must check the result before using it.
        if (count <= 0) {
            ok = count == 0;
            break;
        }
        text.append(block, static_cast<std::size_t>(count));
    }
    close(descriptor);
    return ok;
}

}  // namespace

KitProfile::KitProfile(const KitFileEntry& file) : file_(file)
{
    read();
}

// The result of release is dropped here; a caller that must know whether the write worked has to
// call release itself.
KitProfile::~KitProfile()
{
    release();
}

void KitProfile::read()
{
    std::string text;
    bool exists = false;
    readable_ = file_.isValid() && readFile(file_.nativePath(), text, exists);
    if (!readable_)
        return;
    parse(text);
    // Copied before anyone can change a key, so that a later merge sees what this profile altered.
    base_ = sections_;
}

// Drops one \r before each \n, so both kinds of line end read alike. A last line without \n is
// read too: end is then npos and the whole rest is removed.
void KitProfile::parse(std::string_view text)
{
    std::string_view rest(text);
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        readLine(line);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
}

// Adds a section for a header line, or an entry to the last section for another line. Blank lines
// are dropped; written puts its own between sections.
void KitProfile::readLine(std::string_view line)
{
    std::string_view content = trimmed(line);
    if (content.empty())
        return;
    if (content.front() == '[') {
        // An escaped bracket belongs to the name. A line without a closing bracket falls through
        // and is read as an ordinary entry.
        std::size_t close = findUnescaped(content, ']');
        if (close != std::string_view::npos) {
            sections_.push_back(Section{true, unescaped(trimmed(content.substr(1, close - 1))), {}});
            return;
        }
    }
    // Lines above the first header go into a section without one. It is made only while the list
    // is empty, so it can only come first.
    if (sections_.empty())
        sections_.push_back(Section{false, KitString(), {}});
    Entry entry;
    // Only the first unescaped = splits the line: a=b=c gives key a and value b=c.
    std::size_t equals = findUnescaped(content, '=');
    std::string_view key = trimmed(content.substr(0, equals));
    std::string_view value = equals == std::string_view::npos ? std::string_view() : trimmed(content.substr(equals + 1));
    // Keys count only inside a section and only when they fit the library's
    // string; anything else is kept as it stands.
    entry.isKey = sections_.back().hasHeader && equals != std::string_view::npos && content.front() != ';' &&
                  key.size() <= KitString::maxLength && value.size() <= KitString::maxLength;
    if (entry.isKey) {
        entry.key = unescaped(key);
        entry.value = unescaped(value);
    } else {
        // The untrimmed line, so that its indentation survives.
        entry.raw = std::string(line);
    }
    sections_.back().entries.push_back(std::move(entry));
}

std::string KitProfile::written() const
{
    std::string text;
    for (const Section& section : sections_) {
        if (!text.empty())
            text += '\n';
        if (section.hasHeader)
            text += '[' + escaped(section.name) + "]\n";
        for (const Entry& entry : section.entries)
            text += entry.isKey ? escaped(entry.key) + '=' + escaped(entry.value) + '\n' : entry.raw + '\n';
    }
    return text;
}

KitProfile::Section* KitProfile::findSection(const KitString& name)
{
    // Casting const away is sound because this overload runs only on a non-const profile.
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

const KitProfile::Section* KitProfile::findSection(const KitString& name) const
{
    for (const Section& section : sections_)
        if (section.hasHeader && sameName(section.name, name))
            return &section;
    return nullptr;
}

KitString KitProfile::sectionName(std::size_t index) const
{
    return index < sections_.size() && sections_[index].hasHeader ? sections_[index].name : KitString();
}

void KitProfile::selectSection(const KitString& name)
{
    selected_ = name;
}

KitString KitProfile::readKey(const KitString& key, const KitString& defaultValue) const
{
    // When a name is repeated, the first section and its first matching key count, the same ones
    // that writeKey changes.
    if (const Section* section = findSection(selected_))
        for (const Entry& entry : section->entries)
            if (entry.isKey && sameName(entry.key, key))
                return entry.value;
    return defaultValue;
}

void KitProfile::writeKey(const KitString& key, const KitString& value)
{
    Section* section = findSection(selected_);
    if (!section) {
        sections_.push_back(Section{true, selected_, {}});
        // Fetched after push_back, which may move the sections in memory.
        section = &sections_.back();
    }
    for (Entry& entry : section->entries) {
        if (entry.isKey && sameName(entry.key, key)) {
            // Writing the value a key already has does not by itself make release write the file.
            changed_ = changed_ || !(entry.value == value);
            entry.value = value;
            return;
        }
    }
    section->entries.push_back(Entry{true, key, value, {}});
    changed_ = true;
}

void KitProfile::deleteSection(const KitString& name)
{
    // Takes out repeated sections of the name too, but never the one without a header.
    auto removed = std::remove_if(sections_.begin(), sections_.end(), [&](const Section& section) {
        return section.hasHeader && sameName(section.name, name);
    });
    changed_ = changed_ || removed != sections_.end();
    sections_.erase(removed, sections_.end());
}

const KitProfile::Entry* KitProfile::keyEntry(std::uint16_t index) const
{
    const Section* section = findSection(selected_);
    if (!section)
        return nullptr;
    // The && keeps raw lines from lowering the index. With a comment, A and B as entries and index
    // 1, A lowers it to 0 and B is returned.
    for (const Entry& entry : section->entries)
        if (entry.isKey && index-- == 0)
            return &entry;
    return nullptr;
}

std::uint16_t KitProfile::keyCount() const
{
    const Section* section = findSection(selected_);
    if (!section)
        return 0;
    return static_cast<std::uint16_t>(
        std::count_if(section->entries.begin(), section->entries.end(), [](const Entry& e) { return e.isKey; }));
}

KitString KitProfile::keyAt(std::uint16_t index) const
{
    const Entry* entry = keyEntry(index);
    return entry ? entry->key : KitString();
}

KitString KitProfile::valueAt(std::uint16_t index) const
{
    const Entry* entry = keyEntry(index);
    return entry ? entry->value : KitString();
}

void KitProfile::setListMerge(const KitString& section, ListMerge merge)
{
    listMerges_.emplace_back(section, std::move(merge));
}

bool KitProfile::isListSection(const KitString& name) const
{
    return std::any_of(listMerges_.begin(), listMerges_.end(),
                       [&](const auto& merge) { return sameName(merge.first, name); });
}

// Three-way merge, key by key, of base_, the file and this profile; where both sides changed a
// key, this profile wins. With a=1 in base_ and a=5 on disk, a still 1 here becomes 5, but a set
// to 2 here stays 2. List sections are left to their handlers.
void KitProfile::mergeKeys(const std::vector<Section>& disk)
{
    for (const Section& theirs : disk) {
        if (!theirs.hasHeader || isListSection(theirs.name))
            continue;
        const Section* before = findIn(base_, theirs.name);
        Section* mine = findSection(theirs.name);
        if (!mine) {
            // A section this profile deleted stays deleted.
            if (!before)
                sections_.push_back(theirs);
            continue;
        }
        for (const Entry& entry : theirs.entries) {
            if (!entry.isKey)
                continue;
            // A key in neither base_ nor this profile is new on disk and is added. One in base_
            // but gone from here is not brought back.
            const Entry* old = before ? findKey(*before, entry.key) : nullptr;
            Entry* current = findKey(*mine, entry.key);
            if (!current && !old)
                mine->entries.push_back(entry);
            else if (current && old && current->value == old->value)
                current->value = entry.value;
        }
        if (!before)
            continue;
        for (const Entry& old : before->entries) {
            // Looks for keys that the file has dropped since base_ was taken; they go here too
            // unless their value was changed here.
            Entry* current = old.isKey && !findKey(theirs, old.key) ? findKey(*mine, old.key) : nullptr;
            if (current && current->value == old.value)
                mine->entries.erase(mine->entries.begin() + (current - mine->entries.data()));
        }
    }
    // Sections the file dropped and this profile left as they were go too.
    std::erase_if(sections_, [&](const Section& mine) {
        // A section not found in base_ was added here, so its absence from the file does not
        // remove it.
        const Section* before = mine.hasHeader && !isListSection(mine.name) ? findIn(base_, mine.name) : nullptr;
        return before && !findIn(disk, mine.name) && sameEntries(*before, mine);
    });
}

bool KitProfile::release()
{
    // Tested before readable_, so an unreadable profile that nobody changed still reports success.
    if (!changed_)
        return true;
    if (!readable_)
        return false;
    // Held from before the second read until the function returns, so reading, merging and
    // replacing happen under one lock.
    KitFileLock lock(file_.nativePath());
    // Handlers should only read this second profile: a change to it would make its destructor
    // start a release of its own while the lock is held.
    KitProfile onDisk(file_);
    if (!onDisk.isReadable())
        return false;
    // When the file still matches base_, this profile's sections can be written as they stand.
    if (!sameSections(onDisk.sections_, base_))
        mergeKeys(onDisk.sections_);
    // Always: a list handler also learns that its changes are now written.
    for (const auto& [section, merge] : listMerges_)
        merge(*this, onDisk);
    KitFileReplacer replacer(file_);
    // A failure leaves changed_ set, so a later release tries again.
    if (!replacer.write(written()) || !replacer.commit())
        return false;
    changed_ = false;
    // The next merge must compare with what was just written, not with the first read.
    base_ = sections_;
    return true;
}

}  // namespace modelyard
