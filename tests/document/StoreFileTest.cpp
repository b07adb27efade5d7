/*
 * Builds store files byte by byte, puts them in a temporary folder and checks how StoreFile opens,
 * edits and writes them back. The helpers stack up: entry makes the records that nameChunkData
 * joins, and storeFile sets the header in front of the chunks and the end chunk behind them. The
 * fixture gives two paths in one folder; the first is preferred for reading and is the one written
 * to. Checks of takeStatus depend on their order, because taking a status also sets it back to
 * openedFirst. Two tests near the end work on StoreSection directly, without a file.
 */
#include "model/StoreFile.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace modelyard {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, whatever the byte order of the machine: 0x0135 goes out as 35 01.
void put16(Bytes& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Both signatures go in with their terminating zero, then the version, then filler. The parameters
// let a test spoil one part while the rest stays as it should be.
Bytes header(std::uint16_t version = StoreFile::version, const char* first = StoreFile::firstSignature)
{
    Bytes out(first, first + std::strlen(first) + 1);
    out.insert(out.end(), StoreFile::secondSignature,
               StoreFile::secondSignature + std::strlen(StoreFile::secondSignature) + 1);
    put16(out, version);
    // The filler differs from byte to byte, so a header written back with bytes moved or zeroed no
    // longer equals the original.
    while (out.size() < StoreFile::headerSize)
        out.push_back(static_cast<std::uint8_t>(0xA0 + out.size()));  // kept as read
    return out;
}

// A chunk is a 16-bit tag, a 16-bit length and the data. The length is cast without a check, so
// callers must stay within 65,535 bytes; tag -1 goes out as FF FF.
void chunk(Bytes& out, std::int16_t tag, const Bytes& data)
{
    put16(out, static_cast<std::uint16_t>(tag));
    put16(out, static_cast<std::uint16_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
}

// A name entry as another tool may write it: its own mark, bytes after the name.
Bytes entry(const std::string& name, const char* mark = "OTHR", std::uint16_t flags = 0)
{
    // Filler stands in the bytes a reader should pass over, 0x7E behind the name's zero byte and
    // 0x11 elsewhere, so reading too far changes the result. The name must be shorter than
    // nameField, as its zero byte is copied too.
    Bytes out(StoreFile::entrySize, 0x11);
    out[0] = static_cast<std::uint8_t>(flags);
    out[1] = static_cast<std::uint8_t>(flags >> 8);
    std::memset(out.data() + StoreFile::nameOffset, 0x7E, StoreFile::nameField);
    std::memcpy(out.data() + StoreFile::nameOffset, name.c_str(), name.size() + 1);
    std::memcpy(out.data() + StoreFile::ownerMarkOffset, mark, 4);
    return out;
}

Bytes nameChunkData(const std::vector<Bytes>& entries)
{
    Bytes out;
    for (const Bytes& e : entries)
        out.insert(out.end(), e.begin(), e.end());
    return out;
}

// The empty name of the end entry is why the name lists expected below close with an empty string.
Bytes endEntry() { return entry("", "\0\0\0\0", StoreFile::endEntryFlag); }

// Header, the given chunks, the end chunk.
Bytes storeFile(const std::vector<std::pair<std::int16_t, Bytes>>& chunks)
{
    Bytes out = header();
    for (const auto& [tag, data] : chunks)
        chunk(out, tag, data);
    chunk(out, -1, {});
    return out;
}

// Built from iterators and not from a C string, so the zero bytes of a store file survive in the
// std::string.
std::string text(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }
Bytes bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

std::vector<std::string> names(StoreFile& file)
{
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < file.entryCount(); ++i)
        out.emplace_back(file.entryName(i).chars());
    return out;
}

class StoreFileTest : public ::testing::Test {
protected:
    std::string first() const { return folder.file("first.store"); }
    std::string second() const { return folder.file("second.store"); }
    void writeFirst(const Bytes& bytes) { writeTextFile(first(), text(bytes)); }

    TestFolder folder;
};

TEST_F(StoreFileTest, OpensUnderTheFirstOrTheSecondNameAndWritesUnderTheFirst)
{
    Bytes bytes = storeFile({{53, nameChunkData({entry("A.CPP"), endEntry()})}});
    {
        // Neither path exists yet. The second takeStatus shows the reset: the failure is reported
        // once, then the status rests at openedFirst although nothing was opened.
        StoreFile file(first().c_str(), second().c_str());
        EXPECT_FALSE(file.open());
        EXPECT_EQ(file.takeStatus(), StoreFileStatus::notFound);
        EXPECT_EQ(file.takeStatus(), StoreFileStatus::openedFirst);
    }
    writeTextFile(second(), text(bytes));
    {
        StoreFile file(first().c_str(), second().c_str());
        ASSERT_TRUE(file.open());
        EXPECT_EQ(file.takeStatus(), StoreFileStatus::openedSecond);
        ASSERT_TRUE(file.write());
    }
    EXPECT_EQ(readTextFile(first()), text(bytes));
    // The second file no longer holds a store, so the open below can succeed only by reading the
    // first.
    writeTextFile(second(), "other");
    StoreFile file(first().c_str(), second().c_str());
    ASSERT_TRUE(file.open());
    EXPECT_EQ(file.takeStatus(), StoreFileStatus::openedFirst);
    EXPECT_EQ(names(file), (std::vector<std::string>{"A.CPP", ""}));
}

TEST_F(StoreFileTest, TheHeaderDecidesWhetherTheFileIsOpened)
{
    struct Case {
        const char* what;
        Bytes head;
        bool opens;
    };
    Bytes whole = header();
    // The low byte of the version may differ, the high byte may not: adding 1 changes the minor
    // part, adding 0x100 the major one. The last case keeps just 12 bytes of the header.
    Case cases[] = {
        {"same version", header(), true},
        {"other minor version", header(StoreFile::version + 1), true},
        {"other major version", header(StoreFile::version + 0x100), false},
        {"other first signature", header(StoreFile::version, "MYSTORF"), false},
        {"second signature cut", Bytes(whole.begin(), whole.begin() + 12), false},
    };
    for (const Case& c : cases) {
        Bytes bytes = c.head;
        // A whole header gets an end chunk, so that a refusal can come from the header alone.
        if (bytes.size() == StoreFile::headerSize)
            chunk(bytes, -1, {});
        writeFirst(bytes);
        StoreFile file(first().c_str(), second().c_str());
        EXPECT_EQ(file.open(), c.opens) << c.what;
        EXPECT_EQ(file.isOpen(), c.opens) << c.what;
        EXPECT_EQ(file.takeStatus(), c.opens ? StoreFileStatus::openedFirst : StoreFileStatus::damaged) << c.what;
    }
}

TEST_F(StoreFileTest, AFileCutAtAnyByteIsRefused)
{
    // A filled, an opaque and an empty chunk put cuts inside tags, lengths and data and also
    // between chunks. A cut between chunks leaves whole chunks only, and then it is the absent end
    // chunk that gives it away.
    Bytes whole = storeFile({{53, nameChunkData({entry("A.CPP"), endEntry()})}, {77, bytesOf("opaque")}, {50, {}}});
    for (std::size_t size = 0; size < whole.size(); ++size) {
        writeFirst(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)));
        StoreFile file(first().c_str(), second().c_str());
        EXPECT_FALSE(file.open()) << size;
        EXPECT_EQ(file.takeStatus(), StoreFileStatus::damaged) << size;
        EXPECT_FALSE(file.addEntry("X")) << size;
        EXPECT_EQ(file.takeStatus(), StoreFileStatus::notOpen) << size;
    }
    writeFirst(whole);
    StoreFile file(first().c_str(), second().c_str());
    EXPECT_TRUE(file.open());
}

TEST_F(StoreFileTest, EveryOperationOnAClosedFileSaysSo)
{
    StoreFile file(first().c_str(), second().c_str());
    // The lambdas bring the operations to one signature; entryName has no bool result, so its
    // empty text is turned into false. takeStatus resets the status after each case, so a notOpen
    // comes from the operation just run.
    struct Case {
        const char* what;
        bool (*run)(StoreFile&);
    } cases[] = {
        {"write", [](StoreFile& f) { return f.write(); }},
        {"add", [](StoreFile& f) { return f.addEntry("A"); }},
        {"remove", [](StoreFile& f) { return f.removeEntry("A"); }},
        {"trim", [](StoreFile& f) { return f.trimToEndMarker(); }},
        {"own entry", [](StoreFile& f) { return f.isOwnEntry(0); }},
        {"entry name", [](StoreFile& f) { return f.entryName(0).length() != 0; }},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.run(file)) << c.what;
        EXPECT_EQ(file.takeStatus(), StoreFileStatus::notOpen) << c.what;
    }
}

TEST_F(StoreFileTest, AddingPutsTheUpperCasedNameFirstAndOnlyOnce)
{
    writeFirst(storeFile({{53, nameChunkData({entry("OLD.H"), endEntry()})}}));
    StoreFile file(first().c_str(), second().c_str());
    ASSERT_TRUE(file.open());
    // Three calls leave one new entry. Names are compared without regard to case, so the second
    // spelling finds the first and old.h finds the entry already there. A name already present
    // counts as success.
    EXPECT_TRUE(file.addEntry("src/new.cpp"));
    EXPECT_TRUE(file.addEntry("SRC/New.CPP"));
    EXPECT_TRUE(file.addEntry("old.h"));
    EXPECT_EQ(names(file), (std::vector<std::string>{"SRC/NEW.CPP", "OLD.H", ""}));
    EXPECT_TRUE(file.isOwnEntry(0));
    EXPECT_FALSE(file.isOwnEntry(1));
    EXPECT_EQ(file.section(53)->length(), 3 * StoreFile::entrySize);

    // The new entry carries the fixed values of a new entry.
    const std::uint8_t* e = file.section(53)->data().data();
    Bytes expected(StoreFile::entrySize, 0);
    std::memset(expected.data() + 8, 0xFF, 10);
    std::memcpy(expected.data() + StoreFile::nameOffset, "SRC/NEW.CPP", 11);
    std::memcpy(expected.data() + StoreFile::ownerMarkOffset, "KRUM", 4);
    EXPECT_EQ(Bytes(e, e + StoreFile::entrySize), expected);
}

TEST_F(StoreFileTest, AddingToAnEmptyOrMissingNameChunkMakesTheEntryAndTheEndEntry)
{
    struct Case {
        const char* what;
        Bytes file;
    } cases[] = {
        {"empty chunk", storeFile({{51, bytesOf("abcdef")}, {53, {}}})},
        {"no chunk", storeFile({{51, bytesOf("abcdef")}})},
    };
    for (const Case& c : cases) {
        writeFirst(c.file);
        StoreFile file(first().c_str(), second().c_str());
        ASSERT_TRUE(file.open()) << c.what;
        ASSERT_TRUE(file.addEntry("a.cpp")) << c.what;
        // The end entry is made along with the name, which gives two entries and 2 * 108 = 216
        // bytes.
        EXPECT_EQ(file.entryCount(), 2) << c.what;
        EXPECT_EQ(file.section(53)->length(), 216) << c.what;
        EXPECT_FALSE(file.isOwnEntry(1)) << c.what;
        ASSERT_TRUE(file.write()) << c.what;

        StoreFile again(first().c_str(), second().c_str());
        ASSERT_TRUE(again.open()) << c.what;
        EXPECT_EQ(names(again), (std::vector<std::string>{"A.CPP", ""})) << c.what;
        EXPECT_EQ(again.section(51)->data(), bytesOf("abcdef")) << c.what;
    }
}

TEST_F(StoreFileTest, RemovingTakesTheFirstEntryOfTheNameOnly)
{
    writeFirst(storeFile({{53, nameChunkData({entry("A"), entry("B"), entry("A"), endEntry()})}}));
    StoreFile file(first().c_str(), second().c_str());
    ASSERT_TRUE(file.open());
    EXPECT_TRUE(file.removeEntry("a"));
    EXPECT_TRUE(file.removeEntry("missing"));
    EXPECT_EQ(names(file), (std::vector<std::string>{"B", "A", ""}));

    // This name chunk has no end entry. Removing its one name empties the chunk but keeps the
    // section, so section(53) can still be asked for its length.
    writeFirst(storeFile({{53, nameChunkData({entry("ONLY")})}}));
    StoreFile single(first().c_str(), second().c_str());
    ASSERT_TRUE(single.open());
    EXPECT_TRUE(single.removeEntry("only"));
    EXPECT_EQ(single.entryCount(), 0);
    EXPECT_EQ(single.section(53)->length(), 0);
}

TEST_F(StoreFileTest, WhatFollowsTheEndEntryIsNoEntryAndIsTrimmed)
{
    // The lower-case mark krum still counts as own. The entry behind the end entry carries the
    // same mark and is refused for its position.
    writeFirst(storeFile(
        {{53, nameChunkData({entry("A", "krum"), endEntry(), entry("AFTER", "KRUM")})}}));
    StoreFile file(first().c_str(), second().c_str());
    ASSERT_TRUE(file.open());
    EXPECT_EQ(file.entryCount(), 3);
    EXPECT_TRUE(file.isOwnEntry(0));
    EXPECT_FALSE(file.isOwnEntry(1));
    EXPECT_FALSE(file.isOwnEntry(2));
    // Only names before the end entry count as present.
    EXPECT_TRUE(file.addEntry("after"));
    // entryCount includes what stands behind the end entry: three entries from the file and the
    // new one. Trimming then drops the old AFTER and keeps the new one in front.
    EXPECT_EQ(file.entryCount(), 4);
    EXPECT_TRUE(file.trimToEndMarker());
    EXPECT_EQ(names(file), (std::vector<std::string>{"AFTER", "A", ""}));
}

TEST_F(StoreFileTest, ChunksAreWrittenBackInTheirOrderByteForByte)
{
    Bytes opaque;
    for (int i = 0; i < 300; ++i)
        opaque.push_back(static_cast<std::uint8_t>(i * 7));
    Bytes original = storeFile({{51, bytesOf("\x01\x02\x03\x00\x00\x00")},
                                {99, opaque},
                                {53, nameChunkData({entry("KEEP.H"), endEntry()})},
                                {10, Bytes(324, 3)},
                                {-7, {}},
                                {55, bytesOf("tail")}});
    // One of these chunks has tag -7 and no data: neither a negative tag nor a zero length ends
    // the chain, that is left to -1.
    writeFirst(original);
    {
        StoreFile file(first().c_str(), second().c_str());
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write());
    }
    EXPECT_EQ(readTextFile(first()), text(original));

    StoreFile file(first().c_str(), second().c_str());
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.addEntry("new.cpp"));
    ASSERT_TRUE(file.write());
    StoreFile again(first().c_str(), second().c_str());
    ASSERT_TRUE(again.open());
    std::vector<std::int16_t> tags;
    for (const auto& section : again.chain())
        tags.push_back(section->tag());
    EXPECT_EQ(tags, (std::vector<std::int16_t>{51, 99, 53, 10, -7, 55}));
    EXPECT_EQ(again.section(99)->data(), opaque);
    EXPECT_EQ(names(again), (std::vector<std::string>{"NEW.CPP", "KEEP.H", ""}));
}

TEST_F(StoreFileTest, TheNameChunkRefusesAnEntryPastItsSixteenBitLength)
{
    // 605 names and the end entry: 65,448 bytes; one more entry would pass 65,535.
    std::vector<Bytes> entries;
    for (int i = 0; i < 605; ++i)
        entries.push_back(entry("N" + std::to_string(i)));
    entries.push_back(endEntry());
    Bytes full = storeFile({{53, nameChunkData(entries)}});
    writeFirst(full);
    StoreFile file(first().c_str(), second().c_str());
    ASSERT_TRUE(file.open());
    EXPECT_EQ(file.entryCount(), 606);
    // 65,448 + 108 = 65,556 does not fit the 16-bit length, so the entry is refused. Removing N0
    // further down makes room for exactly one.
    EXPECT_FALSE(file.addEntry("one.more"));
    EXPECT_EQ(file.takeStatus(), StoreFileStatus::nameChunkFull);
    EXPECT_TRUE(file.addEntry("n7"));  // present already: no growth needed
    EXPECT_EQ(file.takeStatus(), StoreFileStatus::openedFirst);
    EXPECT_TRUE(file.removeEntry("N0"));
    EXPECT_TRUE(file.addEntry("one.more"));
    ASSERT_TRUE(file.write());
    StoreFile again(first().c_str(), second().c_str());
    ASSERT_TRUE(again.open());
    EXPECT_EQ(again.entryCount(), 606);
    EXPECT_EQ(std::string(again.entryName(0).chars()), "ONE.MORE");
}

TEST_F(StoreFileTest, ANameLongerThanItsFieldIsCutAndReported)
{
    writeFirst(storeFile({{53, {}}}));
    StoreFile file(first().c_str(), second().c_str());
    ASSERT_TRUE(file.open());
    // Of the 90 characters 75 are kept, followed by the terminating zero. The call still returns
    // true; the cut shows in the status.
    std::string longName(90, 'p');
    EXPECT_TRUE(file.addEntry(longName.c_str()));
    EXPECT_EQ(file.takeStatus(), StoreFileStatus::nameShortened);
    EXPECT_EQ(std::string(file.entryName(0).chars()), std::string(75, 'P'));
    EXPECT_EQ(file.section(53)->data()[StoreFile::nameOffset + 75], 0);
    // The cut name is the one that is found again.
    EXPECT_TRUE(file.addEntry(longName.c_str()));
    // Still the cut name and the end entry, since a name is cut the same way before it is searched
    // for.
    EXPECT_EQ(file.entryCount(), 2);
    EXPECT_TRUE(file.removeEntry(longName.c_str()));
    EXPECT_EQ(names(file), std::vector<std::string>{""});
    EXPECT_TRUE(file.addEntry(std::string(75, 'q').c_str()));
    EXPECT_EQ(file.takeStatus(), StoreFileStatus::openedFirst);
}

TEST_F(StoreFileTest, KeyedSubRecordsAreReadAndWrittenByTheRulesOfTheirKey)
{
    Bytes data;
    auto record = [&](std::uint16_t key, Bytes value) {
        put16(data, key);
        put16(data, static_cast<std::uint16_t>(value.size()));
        data.insert(data.end(), value.begin(), value.end());
    };
    record(252, {3});
    record(279, {0, 1, 0, 0});
    record(206, {0xFE, 0, 0, 0});
    record(3005, {2, 0, 0, 0});
    record(301, Bytes(6, 'x'));
    record(246, {1, 0});  // too short for its int32
    StoreSection section(50, data, 40);

    // The key decides how a value is read. 279 is a little-endian int32, so 0 1 0 0 gives 256,
    // while 206 takes its first byte as signed, so FE gives -2 although zeros follow. Of the keys
    // here without a usable record, 3004 gives 0 and the others -1.
    struct Read {
        std::uint16_t key;
        std::int32_t value;
    } reads[] = {{252, 3}, {279, 256}, {206, -2}, {3005, 2}, {246, -1}, {3004, 0}, {3006, -1}, {999, -1}};
    for (const Read& r : reads)
        EXPECT_EQ(section.keyedValue(r.key), r.value) << r.key;

    // The rows run in order on one section, so a refused write must read back what was there
    // before: 252 takes 5, refuses 6 and still reads 5. For 206 the value 77 is stored as 1.
    struct Write {
        std::uint16_t key;
        std::int32_t value;
        bool accepted;
        std::int32_t readBack;
    } writes[] = {
        {252, 5, true, 5},      {252, 6, false, 5},          {279, 0x4000, true, 0x4000},
        {279, 3, false, 0x4000}, {206, 77, true, 1},          {206, 0, true, 0},
        {3005, 3, false, 2},     {3005, 0, true, 0},          {3004, 1, false, 0},
        {246, 1792, false, -1},  {999, 1, false, -1},
    };
    for (const Write& w : writes) {
        EXPECT_EQ(section.setKeyedValue(w.key, w.value), w.accepted) << w.key << " " << w.value;
        EXPECT_EQ(section.keyedValue(w.key), w.readBack) << w.key << " " << w.value;
    }
    EXPECT_TRUE(section.setKeyedText(301, "abcde"));
    EXPECT_FALSE(section.setKeyedText(301, "abcdef"));
    EXPECT_FALSE(section.setKeyedText(302, "a"));
    EXPECT_FALSE(section.setKeyedText(252, "a"));
    // Counted back from the end: record 246 takes 4 bytes of key and length and 2 of value, and
    // the text is the 6 bytes before it, so 45 - 12 = 33. A record added behind 301 changes this
    // sum.
    std::size_t textAt = data.size() - 6 - 4 - 2;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(section.data().data() + textAt)), "abcde");
    EXPECT_EQ(section.data().size(), data.size());

    // A sub-record whose length runs past the data ends the search.
    StoreSection broken(50, {252 & 0xFF, 0, 9, 0, 1}, 0);
    // The record claims 9 bytes and has 1. Key 252 then reads as 0xFF, not as the -1 that key 246
    // gave for its short record.
    EXPECT_EQ(broken.keyedValue(252), 0xFF);
    EXPECT_FALSE(broken.setKeyedValue(252, 1));
}

TEST_F(StoreFileTest, EachKnownChunkCountsItsDataByItsTag)
{
    // Tag 53 divides by the entry size, 329 / 108 = 3, and ignores the rest. Tag 51 reads a number
    // that starts at offset 2 and gives -1 without data; tag 54 reads one from the start.
    struct Case {
        std::int16_t tag;
        Bytes data;
        std::int32_t count;
    } cases[] = {
        {53, Bytes(3 * 108 + 5), 3}, {10, Bytes(700), 2},     {51, {9, 9, 4, 0, 0, 0}, 4},
        {51, {}, -1},                {54, {7, 0, 0, 0, 1}, 7}, {55, {}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoreSection(c.tag, c.data, 0).count(), c.count) << c.tag;
}

TEST_F(StoreFileTest, AFailedWriteLeavesTheFileItWasReadFrom)
{
    Bytes bytes = storeFile({{53, nameChunkData({entry("A.CPP"), endEntry()})}});
    writeTextFile(second(), text(bytes));
    // The folder of this path is never made. The open falls back to the second file, but the write
    // still aims at the first path and fails.
    std::string unreachable = folder.file("missing/first.store");
    StoreFile file(unreachable.c_str(), second().c_str());
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.addEntry("b.cpp"));
    EXPECT_FALSE(file.write());
    EXPECT_EQ(file.takeStatus(), StoreFileStatus::damaged);
    EXPECT_EQ(readTextFile(second()), text(bytes));
}

}  // namespace
}  // namespace modelyard
