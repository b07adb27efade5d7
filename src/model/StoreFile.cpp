/*
 * Reads a store file into memory as a 32-byte header and a chain of tagged chunks, lets the name
 * chunk and keyed values be edited there, and writes everything back. Opening takes the bytes
 * through a signature and version check and then splits them into sections; a failure at either
 * step leaves nothing open. The name operations share one upper-cased, fixed-width form of a name
 * and treat the first end entry as the limit of their search. A section's count is stored beside
 * its data, so code that resizes the data must set the count too. Edits reach the disk only
 * through a later write.
 */
#include "model/StoreFile.h"

#include "foundation/FileStream.h"
#include "kit/KitFileEntry.h"
#include "kit/KitFileReplacer.h"
#include "kit/KitString.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace modelyard {
namespace {

// No store file of the other tool comes near this; a larger one is not read.
constexpr std::size_t largestFile = 16u * 1024u * 1024u;
// Two bytes of tag or key, then two of length. Chunks and the keyed sub-records inside them have
// the same head, so both walks use this size.
constexpr std::size_t chunkHead = 4;
// The most a 16-bit length word can state. It holds 606 name entries of 108 bytes (65448); a 607th
// would need 65556.
constexpr std::size_t largestChunk = 0xFFFF;

// Puts the low byte first whatever the machine's own byte order: the bytes 35 00 in hex give 53,
// the tag of the name chunk. Two bytes must be readable.
std::uint16_t word16(const std::uint8_t* at)
{
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

std::int32_t int32At(const std::uint8_t* at)
{
    // Each byte is widened to unsigned before its shift, because shifting a high byte into the
    // sign bit of an int is not dependable.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8)
                                     | (static_cast<std::uint32_t>(at[2]) << 16)
                                     | (static_cast<std::uint32_t>(at[3]) << 24));
}

void putWord16(std::uint8_t* at, std::uint16_t value)
{
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

// Works on the unsigned bits so that negative values shift predictably: -2 is stored as FE FF FF
// FF, and int32At gives -2 back.
void putInt32(std::uint8_t* at, std::int32_t value)
{
    auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

void appendWord16(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// True means the file could be opened, even if it is empty or too large. The caller can thus tell
// a bad file from an absent one and does not go on to the second name for a bad one.
bool readWholeFile(const char* name, std::vector<std::uint8_t>& bytes, bool& tooLarge)
{
    FileStream stream;
    if (!name || !*name || !stream.open(name, FileAccess::read, FileSharing::denyNone))
        return false;
    std::uint8_t block[4096];
    tooLarge = false;
    for (;;) {
        std::size_t got = stream.readSome(block, sizeof block);
        if (got == 0)
            break;
        bytes.insert(bytes.end(), block, block + got);
        // Checked after each block, so at most one block beyond the limit is ever held in memory.
        if (bytes.size() > largestFile) {
            tooLarge = true;
            break;
        }
    }
    stream.close();
    return true;
}

// The kinds of the keyed sub-records the program knows.
enum class KeyKind { byteValue, intValue, signedByte, signedByteMinusOne, text, unknown };

struct KeySpec {
    std::uint16_t key;
    KeyKind kind;
    std::int32_t fallback;
    std::vector<std::int32_t> accepted;  // empty: any value
};

// The table is static, so the pointer handed out stays valid. Null means the key is unknown, and
// callers must test for it.
const KeySpec* keySpec(std::uint16_t key)
{
    static const KeySpec specs[] = {
        {252, KeyKind::byteValue, 0xFF, {0, 1, 2, 3, 4, 5}},
        {279, KeyKind::intValue, -1, {1, 256, 512, 1024, 2048, 0x4000, 0x8000}},
        {246, KeyKind::intValue, -1, {1, 1792, 0x4800, 0x8000}},
        {206, KeyKind::signedByte, 0, {}},
        {3004, KeyKind::signedByte, 0, {}},
        {3005, KeyKind::signedByteMinusOne, -1, {0, 1, 2}},
        {3006, KeyKind::signedByteMinusOne, -1, {0, 1, 2}},
        {3007, KeyKind::signedByteMinusOne, -1, {0, 1, 2}},
        {301, KeyKind::text, -1, {}},
        {302, KeyKind::text, -1, {}},
        {303, KeyKind::text, -1, {}},
        {307, KeyKind::text, -1, {}},
    };
    for (const KeySpec& spec : specs) {
        if (spec.key == key)
            return &spec;
    }
    return nullptr;
}

// The name as the name chunk holds it: upper case, at most the field less its
// terminator. True when it had to be cut.
bool storedName(const char* name, char (&field)[StoreFile::nameField])
{
    // Zeroing the whole field first supplies the terminator and gives the unused bytes a fixed
    // value, since fillNewEntry copies all 76 of them into the file.
    std::memset(field, 0, sizeof field);
    std::size_t length = name ? std::strlen(name) : 0;
    // The field has 76 bytes, so 75 characters fit; a name of 80 loses its last five. A null name
    // counts as empty.
    bool cut = length > StoreFile::nameField - 1;
    length = std::min(length, StoreFile::nameField - 1);
    for (std::size_t i = 0; i < length; ++i)
        field[i] = KitString::upperChar(name[i]);
    return cut;
}

bool isEndEntry(const std::uint8_t* entry)
{
    return (word16(entry) & StoreFile::endEntryFlag) != 0;
}

bool entryHasName(const std::uint8_t* entry, const char (&field)[StoreFile::nameField])
{
    // Another tool may leave bytes after the terminator, or fill the field to its end.
    const auto* stored = reinterpret_cast<const char*>(entry + StoreFile::nameOffset);
    std::size_t length = strnlen(stored, StoreFile::nameField);
    // The comparison is exact, and the field passed in is already upper-cased, so an entry stored
    // with lower-case letters does not match.
    return length == std::strlen(field) && std::memcmp(stored, field, length) == 0;
}

// The zeroed first word leaves the end flag clear, which makes this a named entry. The name field
// covers bytes 20 to 95 and the owner mark follows directly at 96, so neither overwrites the
// other.
void fillNewEntry(std::uint8_t* entry, const char (&field)[StoreFile::nameField])
{
    std::memset(entry, 0, StoreFile::entrySize);
    putInt32(entry + 8, -1);
    putInt32(entry + 12, -1);
    putWord16(entry + 16, 0xFFFF);
    std::memcpy(entry + StoreFile::nameOffset, field, StoreFile::nameField);
    std::memcpy(entry + StoreFile::ownerMarkOffset, StoreFile::ownerMark, 4);
}

}  // namespace

StoreSection::StoreSection(std::int16_t tag, std::vector<std::uint8_t> data, std::uint32_t position)
    : tag_(tag), data_(std::move(data)), position_(position)
{
    deriveCount();
}

// Runs once from the constructor; later changes to the data do not trigger it. Divisions drop a
// partial last entry: 250 bytes in the name chunk count as two entries of 108.
void StoreSection::deriveCount()
{
    switch (static_cast<StoreChunkTag>(tag_)) {
    case StoreChunkTag::names:
        count_ = static_cast<std::int32_t>(data_.size() / StoreFile::entrySize);
        break;
    case StoreChunkTag::records10:
        count_ = static_cast<std::int32_t>(data_.size() / 324);
        break;
    case StoreChunkTag::counted51:
        // The number starts after the first two bytes, hence the six needed here. Shorter data
        // gives -1, while chunks 54 and 55 give 0.
        count_ = data_.size() >= 6 ? int32At(data_.data() + 2) : -1;
        break;
    case StoreChunkTag::counted54:
    case StoreChunkTag::counted55:
        count_ = data_.size() >= 4 ? int32At(data_.data()) : 0;
        break;
    default:
        count_ = 0;
        break;
    }
}

// Steps from head to head by the stored lengths. With a one-byte value in the first sub-record,
// that value lies at offset 4 and the next head at 5. The outputs are set only on success.
bool StoreSection::findKeyed(std::uint16_t key, std::size_t& offset, std::size_t& length) const
{
    std::size_t at = 0;
    while (at + chunkHead <= data_.size()) {
        std::uint16_t recordKey = word16(data_.data() + at);
        std::size_t recordLength = word16(data_.data() + at + 2);
        // A length that runs past the data makes every later position meaningless, so the search
        // ends here instead of reading outside the buffer.
        if (at + chunkHead + recordLength > data_.size())
            return false;
        if (recordKey == key) {
            offset = at + chunkHead;
            length = recordLength;
            return true;
        }
        at += chunkHead + recordLength;
    }
    return false;
}

std::int32_t StoreSection::keyedValue(std::uint16_t key) const
{
    const KeySpec* spec = keySpec(key);
    if (!spec || spec->kind == KeyKind::text)
        return -1;
    std::size_t offset = 0;
    std::size_t length = 0;
    if (!findKeyed(key, offset, length))
        return spec->fallback;
    // A byte value is read unsigned, 0 to 255. The two signed kinds share the default case, where
    // a byte FF gives -1; they differ in the fallback from the table, 0 or -1.
    switch (spec->kind) {
    case KeyKind::byteValue:
        return length >= 1 ? data_[offset] : spec->fallback;
    case KeyKind::intValue:
        return length >= 4 ? int32At(data_.data() + offset) : spec->fallback;
    default:
        return length >= 1 ? static_cast<std::int8_t>(data_[offset]) : spec->fallback;
    }
}

bool StoreSection::setKeyedValue(std::uint16_t key, std::int32_t value)
{
    const KeySpec* spec = keySpec(key);
    if (!spec || spec->kind == KeyKind::text)
        return false;
    // The table's list is tested before the data is touched, so a refused value leaves the section
    // as it was. Key 3005, for instance, takes 0, 1 and 2 but not 3.
    if (!spec->accepted.empty()
        && std::find(spec->accepted.begin(), spec->accepted.end(), value) == spec->accepted.end())
        return false;
    std::size_t offset = 0;
    std::size_t length = 0;
    if (!findKeyed(key, offset, length))
        return false;
    if (spec->kind == KeyKind::byteValue) {
        if (length < 1)
            return false;
        data_[offset] = static_cast<std::uint8_t>(value);
        return true;
    }
    if (length < 4)
        return false;
    // This kind is stored as a plain yes or no: 5 becomes 1. The low byte goes first, so
    // keyedValue finds it in the byte it reads.
    if (spec->kind == KeyKind::signedByte)
        value = value != 0 ? 1 : 0;
    putInt32(data_.data() + offset, value);
    return true;
}

// Overwrites the value in place and leaves the sub-record's length alone, so the sub-records
// behind it keep their positions. Bytes after the new terminator keep their old content.
bool StoreSection::setKeyedText(std::uint16_t key, const char* text)
{
    const KeySpec* spec = keySpec(key);
    if (!spec || spec->kind != KeyKind::text || !text)
        return false;
    std::size_t offset = 0;
    std::size_t length = 0;
    if (!findKeyed(key, offset, length))
        return false;
    std::size_t textLength = std::strlen(text);
    // One byte must remain for the terminator: a sub-record of 8 bytes takes at most 7 characters.
    if (textLength >= length)
        return false;
    std::memcpy(data_.data() + offset, text, textLength + 1);
    return true;
}

// The length word has 16 bits, so data beyond 65535 bytes would be written with a wrong length.
// Chunks from parse fit by their origin, and addEntry checks before it grows the name chunk.
void StoreSection::write(std::vector<std::uint8_t>& out) const
{
    appendWord16(out, static_cast<std::uint16_t>(tag_));
    appendWord16(out, length());
    out.insert(out.end(), data_.begin(), data_.end());
}

StoreFile::StoreFile(const char* firstName, const char* secondName)
    : firstName_(DynString::fromChars(firstName)), secondName_(DynString::fromChars(secondName))
{
}

// Reading the status clears it, so a caller that needs it twice must keep the result. openedFirst
// is 0 and also serves as the resting value.
StoreFileStatus StoreFile::takeStatus()
{
    StoreFileStatus status = status_;
    status_ = StoreFileStatus::openedFirst;
    return status;
}

void StoreFile::freeSections()
{
    chain_.clear();
    open_ = false;
}

// The guard at the start of the operations that need an open file. True means refused, with the
// status already set.
bool StoreFile::refuseClosed()
{
    if (open_)
        return false;
    status_ = StoreFileStatus::notOpen;
    return true;
}

// The signatures are compared with their terminators, 8 and 9 bytes, which puts the version word
// at offset 17. Against version 0x0100, a file with 0x0105 gives 2 and one with 0x0200 gives 0.
int StoreFile::checkHeader(const std::vector<std::uint8_t>& bytes)
{
    std::size_t first = std::strlen(firstSignature) + 1;
    std::size_t second = std::strlen(secondSignature) + 1;
    if (bytes.size() < first + second + 2 || bytes.size() < headerSize)
        return 3;
    if (std::memcmp(bytes.data(), firstSignature, first) != 0
        || std::memcmp(bytes.data() + first, secondSignature, second) != 0)
        return 3;
    std::uint16_t fileVersion = word16(bytes.data() + first + second);
    if ((fileVersion >> 8) != (version >> 8))
        return 0;
    return fileVersion == version ? 1 : 2;
}

bool StoreFile::parse(const std::vector<std::uint8_t>& bytes)
{
    // The chain is built aside and moved into the member at the end, so a file that proves cut
    // halfway leaves no partial chain behind.
    std::vector<std::unique_ptr<StoreSection>> chain;
    std::size_t at = headerSize;
    for (;;) {
        // A chain that stops short of its end chunk is a cut file.
        if (at + chunkHead > bytes.size())
            return false;
        auto tag = static_cast<std::int16_t>(word16(bytes.data() + at));
        std::size_t length = word16(bytes.data() + at + 2);
        if (at + chunkHead + length > bytes.size())
            return false;
        // The end chunk is not kept in the chain, because write adds its own. Whatever follows it
        // in the file is not read.
        if (tag == static_cast<std::int16_t>(StoreChunkTag::end))
            break;
        std::vector<std::uint8_t> data(bytes.begin() + static_cast<std::ptrdiff_t>(at + chunkHead),
                                       bytes.begin() + static_cast<std::ptrdiff_t>(at + chunkHead + length));
        chain.push_back(std::make_unique<StoreSection>(tag, std::move(data), static_cast<std::uint32_t>(at)));
        // The first chunk starts at 32; if it holds 216 bytes, the next one starts at 32 + 4 + 216
        // = 252.
        at += chunkHead + length;
    }
    chain_ = std::move(chain);
    std::memcpy(header_, bytes.data(), headerSize);
    return true;
}

bool StoreFile::open()
{
    std::vector<std::uint8_t> bytes;
    bool tooLarge = false;
    if (readWholeFile(firstName_.chars(), bytes, tooLarge)) {
        status_ = StoreFileStatus::openedFirst;
    } else if (readWholeFile(secondName_.chars(), bytes, tooLarge)) {
        status_ = StoreFileStatus::openedSecond;
    } else {
        status_ = StoreFileStatus::notFound;
        open_ = false;
        return false;
    }
    int header = checkHeader(bytes);
    // Content from an earlier open is dropped before the new bytes are judged, so after a damaged
    // file the object is closed rather than showing old entries.
    freeSections();
    if (tooLarge || (header != 1 && header != 2) || !parse(bytes)) {
        status_ = StoreFileStatus::damaged;
        return false;
    }
    open_ = true;
    return true;
}

bool StoreFile::write()
{
    if (refuseClosed())
        return false;
    // The header goes back byte for byte as it was read, so a file with another minor version
    // keeps its version word.
    std::vector<std::uint8_t> out(header_, header_ + headerSize);
    for (const auto& chunk : chain_)
        chunk->write(out);
    appendWord16(out, static_cast<std::uint16_t>(StoreChunkTag::end));
    appendWord16(out, 0);
    KitFileReplacer replacer(KitFileEntry(KitString(firstName_.chars())));
    // The order matters: commit is reached only when the replacer is open and has taken all the
    // bytes. On failure the chain stays open in memory.
    if (!replacer.isOpen() || !replacer.write(reinterpret_cast<const char*>(out.data()), out.size())
        || !replacer.commit()) {
        status_ = StoreFileStatus::damaged;
        return false;
    }
    return true;
}

// The pointer belongs to the chain and is valid until the sections are freed, which the next
// successful read of a file does.
StoreSection* StoreFile::section(std::int16_t tag) const
{
    for (const auto& chunk : chain_) {
        if (chunk->tag() == tag)
            return chunk.get();
    }
    return nullptr;
}

std::int32_t StoreFile::entryCount() const
{
    StoreSection* names = section(static_cast<std::int16_t>(StoreChunkTag::names));
    return names ? names->count() : -1;
}

// The index of the first end entry equals the number of entries before it. The loop relies on the
// count not exceeding the entries really present in the data.
std::int32_t StoreFile::namedEntryCount(const StoreSection& names) const
{
    std::int32_t count = std::max(names.count(), 0);
    for (std::int32_t i = 0; i < count; ++i) {
        if (isEndEntry(names.data().data() + static_cast<std::size_t>(i) * entrySize))
            return i;
    }
    return count;
}

// The search compares the shortened form, so two long names that agree in their first 75
// characters are one entry.
bool StoreFile::addEntry(const char* name)
{
    if (refuseClosed())
        return false;
    char field[nameField];
    bool cut = storedName(name, field);
    StoreSection* names = section(static_cast<std::int16_t>(StoreChunkTag::names));
    if (names) {
        std::int32_t named = namedEntryCount(*names);
        for (std::int32_t i = 0; i < named; ++i) {
            if (entryHasName(names->data().data() + static_cast<std::size_t>(i) * entrySize, field))
                return true;
        }
    }
    if (!names || names->count() <= 0) {
        // An empty list needs two entries, the new one and an end entry behind it, 216 bytes in
        // all. Without the second, the list would have no end mark.
        std::vector<std::uint8_t> data(2 * entrySize, 0);
        fillNewEntry(data.data(), field);
        putWord16(data.data() + entrySize, endEntryFlag);
        if (names) {
            names->data() = std::move(data);
        } else {
            // The name chunk leads the chain, as the program writes it.
            chain_.insert(chain_.begin(), std::make_unique<StoreSection>(
                                              static_cast<std::int16_t>(StoreChunkTag::names), std::move(data), 0));
            names = chain_.front().get();
        }
        names->setCount(2);
    } else {
        if (names->data().size() + entrySize > largestChunk) {
            status_ = StoreFileStatus::nameChunkFull;
            return false;
        }
        std::vector<std::uint8_t> data(entrySize);
        fillNewEntry(data.data(), field);
        // Putting the new entry in front moves the existing ones up by one, so an index obtained
        // before the call now names a different entry.
        data.insert(data.end(), names->data().begin(), names->data().end());
        names->data() = std::move(data);
        names->setCount(names->count() + 1);
    }
    if (cut)
        status_ = StoreFileStatus::nameShortened;
    return true;
}

bool StoreFile::removeEntry(const char* name)
{
    if (refuseClosed())
        return false;
    StoreSection* names = section(static_cast<std::int16_t>(StoreChunkTag::names));
    if (!names)
        return true;
    char field[nameField];
    // The name takes the same form as in addEntry, so the full text of a name that was cut there
    // still finds its entry.
    storedName(name, field);
    std::int32_t named = namedEntryCount(*names);
    for (std::int32_t i = 0; i < named; ++i) {
        auto at = static_cast<std::size_t>(i) * entrySize;
        if (!entryHasName(names->data().data() + at, field))
            continue;
        // With a single entry left the data is emptied entirely, and addEntry will then build a
        // fresh pair of entry and end entry.
        if (names->count() < 2) {
            names->data().clear();
            names->setCount(0);
        } else {
            auto begin = names->data().begin() + static_cast<std::ptrdiff_t>(at);
            names->data().erase(begin, begin + static_cast<std::ptrdiff_t>(entrySize));
            names->setCount(names->count() - 1);
        }
        return true;
    }
    return true;
}

bool StoreFile::trimToEndMarker()
{
    if (refuseClosed())
        return false;
    StoreSection* names = section(static_cast<std::int16_t>(StoreChunkTag::names));
    if (!names)
        return true;
    std::int32_t count = std::max(names->count(), 0);
    std::int32_t named = namedEntryCount(*names);
    // The end entry itself is kept: with five entries and the end flag at index 3, four remain.
    // Without an end entry the count is unchanged.
    if (named < count)
        count = named + 1;
    names->data().resize(static_cast<std::size_t>(count) * entrySize);
    names->setCount(count);
    return true;
}

bool StoreFile::isOwnEntry(std::int32_t index)
{
    if (refuseClosed())
        return false;
    StoreSection* names = section(static_cast<std::int16_t>(StoreChunkTag::names));
    if (!names || index < 0 || index >= namedEntryCount(*names))
        return false;
    const std::uint8_t* mark = names->data().data() + static_cast<std::size_t>(index) * entrySize + ownerMarkOffset;
    for (int i = 0; i < 4; ++i) {
        // Only the stored byte is upper-cased, since the mark it is compared with is already in
        // capitals.
        if (KitString::upperChar(static_cast<char>(mark[i])) != ownerMark[i])
            return false;
    }
    return true;
}

DynString StoreFile::entryName(std::int32_t index)
{
    if (refuseClosed())
        return {};
    StoreSection* names = section(static_cast<std::int16_t>(StoreChunkTag::names));
    // The limit here is the full count, not the named entries, so the end entry and anything after
    // it can be read as well.
    if (!names || index < 0 || index >= names->count())
        return {};
    const auto* field = reinterpret_cast<const char*>(names->data().data() + static_cast<std::size_t>(index) * entrySize
                                                      + nameOffset);
    // Another tool may fill the field to its end without a terminator.
    return DynString::fromChars(std::string(field, strnlen(field, nameField)).c_str());
}

}  // namespace modelyard
