#pragma once
// StoreFile: the name store file that this program shares with another tool, a
// header and a chain of tagged chunks of which only the name chunk is changed here.

#include "foundation/DynString.h"
#include "foundation/ObjectBase.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace modelyard {

enum class StoreFileStatus : std::int32_t {
    openedFirst = 0,    // opened under the first name
    openedSecond = 1,   // opened under the second name
    notFound = 2,       // neither name could be opened
    damaged = 3,        // short, wrong signature, other major version, or not writable
    notOpen = 4,        // an operation on a store file that is not open
    noMemory = 5,
    // The name chunk's length is 16 bits: a further entry would not fit, so the
    // add was refused.
    nameChunkFull = 6,
    // A name longer than its field was cut to fit; the entry was added.
    nameShortened = 7,
};

// The tags of the chunks the program knows; the other tool may add further ones.
enum class StoreChunkTag : std::int16_t {
    names = 53,
    counted51 = 51,
    records10 = 10,
    keyed50 = 50,
    block52 = 52,
    counted54 = 54,
    counted55 = 55,
    end = -1,
};

// One chunk of the chain: its tag, its data and where it was found. Every chunk
// read is kept, known or not, so that the other tool's data goes back as it came.
class StoreSection : public ObjectBase {
public:
    StoreSection(std::int16_t tag, std::vector<std::uint8_t> data, std::uint32_t position);

    std::int16_t tag() const { return tag_; }
    // The offset of the chunk's tag word in the file read; 0 for a new chunk.
    std::uint32_t position() const { return position_; }
    std::vector<std::uint8_t>& data() { return data_; }
    const std::vector<std::uint8_t>& data() const { return data_; }
    std::uint16_t length() const { return static_cast<std::uint16_t>(data_.size()); }
    // What the tag's data says of its size: entries of the name chunk, records of
    // chunk 10, the leading int32 of chunks 51, 54 and 55; 0 for the others.
    std::int32_t count() const { return count_; }
    void setCount(std::int32_t count) { count_ = count; }
    // Recomputes the count from the data by the rule of the tag.
    void deriveCount();

    // Keyed sub-records {uint16 key, uint16 length, value}: the value of the key, or
    // the key's default when no sub-record holds it (or it is too short); keys of
    // no known kind answer -1.
    std::int32_t keyedValue(std::uint16_t key) const;
    // False, changing nothing, when the key is unknown, the value is not accepted
    // for it, no sub-record holds the key or its value does not fit.
    bool setKeyedValue(std::uint16_t key, std::int32_t value);
    // For the text keys (301, 302, 303, 307): a text shorter than the sub-record,
    // stored with its terminating zero.
    bool setKeyedText(std::uint16_t key, const char* text);

    void write(std::vector<std::uint8_t>& out) const;

private:
    // The offset of the value of the first sub-record with the key and its length;
    // false when none lies wholly inside the data.
    bool findKeyed(std::uint16_t key, std::size_t& offset, std::size_t& length) const;

    std::int16_t tag_;
    std::vector<std::uint8_t> data_;
    std::uint32_t position_;
    std::int32_t count_ = -1;
};

// Made for one synchronisation or one listing: construct, open, work on the names,
// trim, write, destroy. The file is held open only inside open and write. Every
// failure is told by a false or empty result and the status.
class StoreFile : public ObjectBase {
public:
    static constexpr std::size_t headerSize = 32;
    static constexpr std::size_t entrySize = 108;
    static constexpr std::size_t nameOffset = 20;
    static constexpr std::size_t nameField = 76;
    static constexpr std::size_t ownerMarkOffset = 96;
    static constexpr std::uint16_t endEntryFlag = 0x8000;
    // The two signatures at the start of the header and the version word after them;
    // a file of another major version (high byte) is refused.
    static constexpr const char* firstSignature = "MYSTORE";
    static constexpr const char* secondSignature = "NAMELIST";
    static constexpr std::uint16_t version = 0x0100;
    // The mark of the entries this program writes, compared without case.
    static constexpr const char* ownerMark = "KRUM";

    StoreFile(const char* firstName, const char* secondName);

    // Reads the file under the first name, else under the second.
    bool open();
    // Always under the first name, through a file written beside it and renamed into
    // place, so a failed write leaves the old file whole.
    bool write();
    // Upper-cased; an entry of that name already present changes nothing. The new
    // entry goes first.
    bool addEntry(const char* name);
    // The first entry of that name goes; true also when there was none.
    bool removeEntry(const char* name);
    // Drops whatever follows the first end entry.
    bool trimToEndMarker();
    // Before the first end entry and carrying this program's owner mark.
    bool isOwnEntry(std::int32_t index);
    // The name of entry index; empty (status notOpen) when not open or out of range.
    DynString entryName(std::int32_t index);
    // The entries of the name chunk, the end entry included; -1 when the file has
    // no name chunk.
    std::int32_t entryCount() const;
    bool isOpen() const { return open_; }
    // The status, which is then reset to openedFirst.
    StoreFileStatus takeStatus();

    // The first chunk of the tag; none when the file has none.
    StoreSection* section(std::int16_t tag) const;
    const std::vector<std::unique_ptr<StoreSection>>& chain() const { return chain_; }

private:
    // Reads the header and the chain from the file's bytes.
    bool parse(const std::vector<std::uint8_t>& bytes);
    // 0 another major version, 1 the same version, 2 another minor one, 3 damaged.
    static int checkHeader(const std::vector<std::uint8_t>& bytes);
    // The entries before the first end entry (or all of them).
    std::int32_t namedEntryCount(const StoreSection& names) const;
    void freeSections();
    bool refuseClosed();

    DynString firstName_;
    DynString secondName_;
    std::vector<std::unique_ptr<StoreSection>> chain_;
    std::uint8_t header_[headerSize] = {};
    StoreFileStatus status_ = StoreFileStatus::openedFirst;
    bool open_ = false;
};

}  // namespace modelyard
