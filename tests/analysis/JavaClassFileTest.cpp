// The class-file reader: header, constant pool, members and attributes, and
// refusal of damaged or lying files.
#include "analysis/JavaClassFile.h"

#include "ClassFileBytes.h"
#include "JdkTools.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>

namespace modelyard {
namespace {

using testing::be16;
using testing::ClassFileBytes;

// The stream lives only for this call, so whatever a test asks of the object afterwards has to be
// held by the object itself.
bool readBytes(JavaClassFile& file, const std::string& bytes)
{
    std::istringstream stream(bytes, std::ios::binary);
    return file.read(stream);
}

// A class p/Q derived from java/lang/Object with the given further pool entries
// (from slot 5 on) and nothing after the pool.
ClassFileBytes classWithPool(std::uint16_t extraSlots, const std::string& extraEntries)
{
    ClassFileBytes bytes;
    // The pool count is one more than the last slot, since slot 0 is counted but holds nothing.
    // Slots 1 to 4 are the name p/Q, its Class entry, the name java/lang/Object and its Class
    // entry, hence 5 with no extras. The caller passes slots, not entries: a long with one Utf8
    // entry needs 3.
    bytes.header().u2(5 + extraSlots).utf8("p/Q").classRef(1).utf8("java/lang/Object").classRef(3).raw(extraEntries);
    return bytes;
}

// Completes a class after its pool: access flags 0x0021, this class in slot 2, superclass in slot
// 4, then zero interfaces, fields, methods and attributes. The pool must therefore hold its Class
// entries in slots 2 and 4, as classWithPool lays them out.
std::string emptyBody(ClassFileBytes bytes)
{
    return bytes.u2(0x0021).u2(2).u2(4).u2(0).u2(0).u2(0).u2(0).bytes();
}

// What javac 17 writes for data/Shapes.java (its pool holds method handles, method
// types and invokedynamic entries), kept so that these tests need no JDK.
std::string shapesFixture()
{
    // Callers check that the result is not empty, because with no bytes the truncation loop would
    // run zero times and pass without testing anything.
    return readTextFile(MODELYARD_TEST_DATA "/Shapes.class");
}

TEST(JavaClassFileTest, NewObjectIsEmpty)
{
    JavaClassFile file;
    EXPECT_EQ(file.magic(), 0u);
    EXPECT_EQ(file.constantPoolCount(), 0);
    // A fresh object has not failed; failure is the outcome of a read, not the state before one.
    EXPECT_FALSE(file.failed());
    // Lookups must answer null before any pool exists, for the unused slot 0 as well as for an
    // ordinary slot.
    EXPECT_EQ(file.poolEntry(0), nullptr);
    EXPECT_EQ(file.classEntry(1), nullptr);
}

TEST(JavaClassFileTest, WrongMagicFailsAfterFourBytes)
{
    // The magic number differs from the right one in its last bit only, so all four bytes have to
    // be compared.
    std::istringstream stream(ClassFileBytes().u4(0xCAFEBABF).u2(0).u2(61).u2(1).bytes());
    JavaClassFile file;
    EXPECT_FALSE(file.read(stream));
    // tellg gives -1 on a failed stream, so 4 shows both that nothing after the magic was consumed
    // and that the reader refused the value without running the stream into an error.
    EXPECT_EQ(stream.tellg(), 4);
    EXPECT_TRUE(file.failed());
}

TEST(JavaClassFileTest, ReadsTheHeaderAndAnyVersion)
{
    JavaClassFile file;
    // Minor version 0xFFFF and major version 1 are accepted: the reader reports versions and does
    // not judge them. Two different numbers also show up a swap of the two fields.
    ASSERT_TRUE(readBytes(file, emptyBody(ClassFileBytes().header(0xFFFF, 1).u2(5).utf8("p/Q").classRef(1).utf8(
                                    "java/lang/Object").classRef(3))));
    EXPECT_FALSE(file.failed());
    EXPECT_EQ(file.magic(), JavaClassFile::expectedMagic);
    EXPECT_EQ(file.minorVersion(), 0xFFFF);
    EXPECT_EQ(file.majorVersion(), 1);
    EXPECT_EQ(file.constantPoolCount(), 5);
    EXPECT_EQ(file.accessFlags(), 0x0021);
    EXPECT_EQ(file.thisClass(), 2);
    EXPECT_EQ(file.superClass(), 4);
    ASSERT_NE(file.classEntry(2), nullptr);
    // The Class entry keeps the raw index of its name, and slot 1 holds that name in its file form
    // with a slash. classNameText is the call that gives dots.
    EXPECT_EQ(file.classEntry(2)->nameIndex(), 1);
    EXPECT_EQ(file.utf8Entry(1)->text(), "p/Q");
    EXPECT_EQ(file.poolEntry(0), nullptr);
}

TEST(JavaClassFileTest, PoolCountsZeroAndOneGiveNoEntries)
{
    // Both counts leave no usable slot. A loop bound of count - 1 in unsigned arithmetic would
    // wrap for 0 and take the class body for pool entries.
    for (std::uint16_t count : {0, 1}) {
        JavaClassFile file;
        ASSERT_TRUE(readBytes(file, ClassFileBytes().header().u2(count).u2(1).u2(0).u2(0).u2(0).u2(0).u2(0).u2(0).bytes()))
            << count;
        // The flags are the first value after the pool count, so reading 1 here proves that no
        // byte was taken as an entry.
        EXPECT_EQ(file.accessFlags(), 1);
        EXPECT_EQ(file.poolEntry(0), nullptr);
        EXPECT_EQ(file.utf8Entry(1), nullptr);
    }
}

TEST(JavaClassFileTest, LongAndDoubleTakeTwoSlots)
{
    ClassFileBytes entries;
    // The long takes slots 5 and 6, the text 7, the double 8 and 9, the last text 10. That is 6
    // extra slots for 4 entries, which gives a pool count of 11.
    entries.wide(1, 2, 5).utf8("after long").wide(3, 4, 6).utf8("after double");
    JavaClassFile file;
    ASSERT_TRUE(readBytes(file, emptyBody(classWithPool(6, entries.bytes()))));
    const auto* longEntry = dynamic_cast<const ConstantWide*>(file.poolEntry(5));
    ASSERT_NE(longEntry, nullptr);
    EXPECT_EQ(longEntry->tag(), 5);
    EXPECT_EQ(longEntry->high(), 1u);
    EXPECT_EQ(longEntry->low(), 2u);
    // Slots 6 and 9 are the second halves of the wide entries. Each kind of lookup must give null
    // there, since an index in a class file may point at them.
    for (std::uint16_t skipped : {6, 9}) {
        EXPECT_EQ(file.poolEntry(skipped), nullptr);
        EXPECT_EQ(file.utf8Entry(skipped), nullptr);
        EXPECT_EQ(file.classEntry(skipped), nullptr);
        EXPECT_EQ(file.nameAndTypeEntry(skipped), nullptr);
    }
    EXPECT_EQ(file.utf8Entry(7)->text(), "after long");
    EXPECT_EQ(file.poolEntry(8)->tag(), 6);
    EXPECT_EQ(file.utf8Entry(10)->text(), "after double");
}

TEST(JavaClassFileTest, LongInTheLastSlotIsAcceptedWithoutWritingPastThePool)
{
    JavaClassFile file;
    // With one extra slot the count is 6 and the last slot is 5, yet a long also claims slot 6.
    // The entry is kept and the slot past the end stays out of reach.
    ASSERT_TRUE(readBytes(file, emptyBody(classWithPool(1, ClassFileBytes().wide(7, 8, 5).bytes()))));
    EXPECT_EQ(file.constantPoolCount(), 6);
    EXPECT_EQ(file.poolEntry(5)->tag(), 5);
    EXPECT_EQ(file.poolEntry(6), nullptr);
}

TEST(JavaClassFileTest, UnicodeEntryIsReadLikeUtf8ButNeverFoundAsAName)
{
    ClassFileBytes entries;
    // Tag 2 is written with the same layout as Utf8. It lands in slot 5, and the Class entry in
    // slot 6 uses it as its name.
    entries.utf8("old", 2).classRef(5);
    JavaClassFile file;
    ASSERT_TRUE(readBytes(file, emptyBody(classWithPool(2, entries.bytes()))));
    const auto* unicode = dynamic_cast<const ConstantText*>(file.poolEntry(5));
    ASSERT_NE(unicode, nullptr);
    EXPECT_EQ(unicode->tag(), 2);
    EXPECT_EQ(unicode->text(), "old");
    // The lookup goes by tag and not by the C++ type: the entry is a ConstantText, but only tag 1
    // counts as a name. A Class entry pointing at it is still found, with an empty text.
    EXPECT_EQ(file.utf8Entry(5), nullptr);
    EXPECT_EQ(file.classEntry(6)->text(), "");
}

TEST(JavaClassFileTest, TagsOutsideThePoolKindsFailTheRead)
{
    // These values lie just outside or between the known kinds, and at the far ends of a byte. 255
    // would turn negative in a signed char. Four bytes and a whole class body follow the tag, so
    // the tag and not a lack of bytes causes the refusal.
    for (std::uint32_t tag : {0u, 13u, 14u, 21u, 22u, 127u, 255u}) {
        JavaClassFile file;
        EXPECT_FALSE(readBytes(file, emptyBody(classWithPool(1, ClassFileBytes().u1(tag).u4(0).bytes())))) << tag;
        EXPECT_TRUE(file.failed());
    }
}

// A class whose pool holds one entry of each tag from 15 to 20 (slots 5 to 10),
// then a Utf8 entry "end" and a Class entry naming it.
std::string modernPoolClass()
{
    ClassFileBytes entries;
    entries.u1(15).u1(6).u2(0x1234)  // MethodHandle: kind, reference
        .u1(16).u2(1)                // MethodType: descriptor
        .pair(17, 0, 0x0102)         // Dynamic: bootstrap method, name and type
        .pair(18, 3, 0x0405)         // InvokeDynamic
        .u1(19).u2(1)                // Module: name
        .u1(20).u2(3)                // Package: name
        .utf8("end")
        .classRef(11);
    // Eight entries of one slot each fill slots 5 to 12, so "end" is in 11 and its Class entry in
    // 12. Indexes such as 0x1234 point far outside this pool; reading keeps them as they are and
    // does not follow them.
    return emptyBody(classWithPool(8, entries.bytes()));
}

// Tags 15 to 20 are read by their published sizes; the entries after them land in
// the right slots, and none of them is found as a name or class.
TEST(JavaClassFileTest, ModernPoolKindsAreReadByTheirSizes)
{
    JavaClassFile file;
    ASSERT_TRUE(readBytes(file, modernPoolClass()));
    for (std::uint16_t slot = 5; slot <= 10; ++slot) {
        ASSERT_NE(file.poolEntry(slot), nullptr) << slot;
        // Slot 5 holds tag 15 and slot 10 holds tag 20, so the tag is the slot plus 10. One wrong
        // entry size would shift all later slots and break this.
        EXPECT_EQ(file.poolEntry(slot)->tag(), 10 + slot);
        EXPECT_EQ(file.classEntry(slot), nullptr);
        EXPECT_EQ(file.utf8Entry(slot), nullptr);
        EXPECT_EQ(file.nameAndTypeEntry(slot), nullptr);
    }
    const auto* handle = dynamic_cast<const ConstantMethodHandle*>(file.poolEntry(5));
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->referenceKind(), 6);
    EXPECT_EQ(handle->referenceIndex(), 0x1234);
    const auto* invokeDynamic = dynamic_cast<const ConstantDynamic*>(file.poolEntry(8));
    ASSERT_NE(invokeDynamic, nullptr);
    EXPECT_EQ(invokeDynamic->bootstrapMethodIndex(), 3);
    EXPECT_EQ(invokeDynamic->nameAndTypeIndex(), 0x0405);
    EXPECT_EQ(dynamic_cast<const ConstantIndex&>(*file.poolEntry(10)).index(), 3);
    EXPECT_EQ(file.classEntry(12)->text(), "end");
    // Class entries are listed in slot order, the class itself included, with slashes turned into
    // dots. The Module and Package entries also point at names but do not appear.
    EXPECT_EQ(file.referencedClasses(), "p.Q\njava.lang.Object\nend\n");
}

TEST(JavaClassFileTest, NinetyNineInterfacesAreReadAndAHundredFail)
{
    // All the interface indexes are really present for both counts, so only the reader's own limit
    // can refuse 100; the bound by bytes left does not come into play.
    for (std::uint16_t count : {99, 100}) {
        ClassFileBytes bytes = classWithPool(0, "");
        bytes.u2(0x0021).u2(2).u2(4).u2(count);
        for (std::uint16_t i = 0; i < count; ++i)
            bytes.u2(4);
        bytes.u2(0).u2(0).u2(0);
        JavaClassFile file;
        EXPECT_EQ(readBytes(file, bytes.bytes()), count == 99) << count;
        if (count == 99) {
            EXPECT_EQ(file.interfaces().size(), 99u);
        }
    }
}

TEST(JavaClassFileTest, EmptyTextsAndAttributesAreReadAsEmpty)
{
    ClassFileBytes bytes = classWithPool(2, ClassFileBytes().utf8("").utf8("Empty").bytes());
    // The attribute is the last thing in the file and its length is 0, so an empty body has to be
    // accepted with no bytes left to read.
    bytes.u2(0).u2(2).u2(4).u2(0).u2(0).u2(0).u2(1).attribute(6, "");
    JavaClassFile file;
    ASSERT_TRUE(readBytes(file, bytes.bytes()));
    EXPECT_EQ(file.utf8Entry(5)->length(), 0);
    EXPECT_EQ(file.utf8Entry(5)->text(), "");
    ASSERT_EQ(file.attributes().size(), 1u);
    EXPECT_EQ(file.attributes()[0].length(), 0u);
}

TEST(JavaClassFileTest, MembersAndAttributesKeepTheirFileOrder)
{
    ClassFileBytes bytes = classWithPool(4, ClassFileBytes().utf8("a").utf8("b").utf8("I").utf8("Note").bytes());
    bytes.u2(0).u2(2).u2(4).u2(0);
    // Slots 5 to 8 hold "a", "b", "I" and "Note". The second field is written out by hand because
    // it carries two attributes; "second" gives the length 6 checked below.
    bytes.u2(2).member(0x0002, 5, 7).u2(0x0001).u2(6).u2(7).u2(2).attribute(8, "first").attribute(5, "second");
    bytes.u2(1).member(0x0008, 6, 7);
    // The contents grow from 1 to 3 bytes, so each length tells which place in the file its
    // attribute had.
    bytes.u2(3).attribute(8, "x").attribute(6, "yy").attribute(5, "zzz");
    JavaClassFile file;
    ASSERT_TRUE(readBytes(file, bytes.bytes()));
    ASSERT_EQ(file.fields().size(), 2u);
    EXPECT_EQ(file.fields()[0].nameText(), "a");
    EXPECT_EQ(file.fields()[1].nameText(), "b");
    EXPECT_EQ(file.fields()[1].accessFlags(), 0x0001);
    ASSERT_EQ(file.fields()[1].attributes().size(), 2u);
    EXPECT_EQ(file.fields()[1].attributes()[0].nameIndex(), 8);
    EXPECT_EQ(file.fields()[1].attributes()[1].length(), 6u);
    ASSERT_EQ(file.methods().size(), 1u);
    EXPECT_EQ(file.methods()[0].accessFlags(), 0x0008);
    ASSERT_EQ(file.attributes().size(), 3u);
    EXPECT_EQ(file.attributes()[0].length(), 1u);
    EXPECT_EQ(file.attributes()[1].length(), 2u);
    EXPECT_EQ(file.attributes()[2].length(), 3u);
    EXPECT_EQ(std::string(file.attributes()[2].contents().begin(), file.attributes()[2].contents().end()), "zzz");
}

// Counts and lengths are bounded by the bytes left: a file that claims more is
// refused right after the claim, before anything is sized by it or read for it.
TEST(JavaClassFileTest, LyingCountsAndLengthsAreRefused)
{
    // Flags, this class and superclass: what stands between the pool and the interface count. The
    // cases add the later counts one at a time to reach the claim they test.
    const std::string afterPool = ClassFileBytes().u2(0).u2(2).u2(4).bytes();
    const std::string noMembers = ClassFileBytes().u2(0).u2(0).u2(0).bytes();
    // bytesAfterClaim is what remains once the false number itself has been read. For the pool
    // count these are the 4 bytes of the entry "x": tag, two length bytes, one letter. The
    // interface claim is 90, below the fixed limit, so only the 2 bytes left can refuse it.
    const struct {
        const char* what;
        std::string bytes;
        std::size_t bytesAfterClaim;
    } cases[] = {
        {"pool count", ClassFileBytes().header().u2(0xFFFF).utf8("x").bytes(), 4},
        {"utf8 length", ClassFileBytes().header().u2(2).u1(1).u2(0xFFFF).raw("abc").bytes(), 3},
        {"interface count", classWithPool(0, "").raw(afterPool).u2(90).u2(4).bytes(), 2},
        {"field count", classWithPool(0, "").raw(afterPool).u2(0).u2(0xFFFF).member(0, 1, 1).bytes(), 8},
        {"method count", classWithPool(0, "").raw(afterPool).u2(0).u2(0).u2(0x8000).member(0, 1, 1).bytes(), 8},
        {"attribute count", classWithPool(0, "").raw(afterPool).raw(noMembers).u2(0xFFFF).attribute(1, "").bytes(), 6},
        {"member attribute count", classWithPool(0, "").raw(afterPool).u2(0).u2(1).u2(0).u2(1).u2(1).u2(0x4000).bytes(), 0},
        {"attribute length", classWithPool(0, "").raw(afterPool).raw(noMembers).u2(1).u2(1).u4(0xFFFFFFFF).raw("ab").bytes(), 2},
        {"attribute length by one", classWithPool(0, "").raw(afterPool).raw(noMembers).u2(1).u2(1).u4(3).raw("ab").bytes(), 2},
    };
    for (const auto& lying : cases) {
        std::istringstream stream(lying.bytes);
        JavaClassFile file;
        EXPECT_FALSE(file.read(stream)) << lying.what;
        EXPECT_TRUE(file.failed()) << lying.what;
        // The stream must stand exactly behind the claim. A reader that tried to read the claimed
        // data would have moved on or failed the stream, and tellg would then give -1, which
        // matches no case after the cast.
        EXPECT_EQ(static_cast<std::size_t>(stream.tellg()), lying.bytes.size() - lying.bytesAfterClaim) << lying.what;
    }
}

// A stream that cannot seek cannot tell how many bytes are left.
class ForwardOnlyBuffer : public std::streambuf {
public:
    // The read pointers aim into bytes_, so they are set in the body, after the member has taken
    // over the text. No seek function is overridden, and the default ones report failure.
    explicit ForwardOnlyBuffer(std::string bytes) : bytes_(std::move(bytes))
    {
        setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
    }

private:
    std::string bytes_;
};

TEST(JavaClassFileTest, StreamWithoutASizeIsRefused)
{
    // The content is a well-formed class, so the missing size is the only ground for refusal.
    ForwardOnlyBuffer buffer(emptyBody(classWithPool(0, "")));
    std::istream stream(&buffer);
    JavaClassFile file;
    EXPECT_FALSE(file.read(stream));
}

TEST(JavaClassFileTest, ReadsFromWhereTheStreamStands)
{
    std::istringstream stream("junk" + emptyBody(classWithPool(0, "")));
    // Skips the 4 letters of "junk". The bytes left have to be counted from here, not from the
    // start of the stream.
    stream.seekg(4);
    JavaClassFile file;
    EXPECT_TRUE(file.read(stream));
}

// A file is read through one read of the whole file; its texts stay in the object.
TEST(JavaClassFileTest, ReadsAFileByItsPath)
{
    TestFolder folder;
    const std::string path = folder.file("Q.class");
    writeTextFile(path, emptyBody(classWithPool(0, "")));
    JavaClassFile file;
    ASSERT_TRUE(file.readFile(path.c_str()));
    EXPECT_EQ(file.classNameText(), "p.Q");

    // The header and pool count take 10 bytes, the entry p/Q 6 and its Class entry 3. Byte 20 is
    // thus the tag of the third entry, and the cut falls before its length.
    writeTextFile(path, emptyBody(classWithPool(0, "")).substr(0, 20));
    JavaClassFile cut;
    EXPECT_FALSE(cut.readFile(path.c_str()));
    EXPECT_TRUE(cut.failed());
    JavaClassFile missing;
    EXPECT_FALSE(missing.readFile(folder.file("missing.class").c_str()));
}

TEST(JavaClassFileTest, CompiledFixtureReads)
{
    const std::string bytes = shapesFixture();
    ASSERT_FALSE(bytes.empty());
    JavaClassFile file;
    ASSERT_TRUE(readBytes(file, bytes));
    EXPECT_EQ(file.classNameText(), "fixtures.shapes.Shapes");
    // 61 is the class-file major version of Java 17.
    EXPECT_EQ(file.majorVersion(), 61);
    EXPECT_EQ(file.fields().size(), 8u);
}

// Every file cut short fails, and what was read up to the cut is freed (the
// sanitizers check that).
TEST(JavaClassFileTest, EveryTruncationFails)
{
    for (const std::string& bytes : {shapesFixture(), modernPoolClass()}) {
        ASSERT_FALSE(bytes.empty());
        // The loop stops one short of the full length, which would be read successfully. Length 0
        // covers the empty file.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            JavaClassFile file;
            ASSERT_FALSE(readBytes(file, bytes.substr(0, length))) << "cut at " << length;
            ASSERT_TRUE(file.failed());
        }
    }
}

// A flipped bit may leave a well-formed file (a changed letter in a name), so what
// must hold is that the reader and the texts neither crash nor hang, and that
// many flips are refused. Each byte gets its top bit and one other bit flipped.
TEST(JavaClassFileTest, FlippedBitsNeverCrash)
{
    const std::string bytes = shapesFixture();
    ASSERT_FALSE(bytes.empty());
    std::size_t refused = 0;
    std::size_t flips = 0;
    for (std::size_t offset = 0; offset < bytes.size(); ++offset) {
        // offset % 7 lies between 0 and 6 and so never repeats bit 7. At offset 9, for example,
        // bits 7 and 2 are flipped, each in a fresh copy.
        for (int bit : {7, static_cast<int>(offset % 7)}) {
            std::string damaged = bytes;
            damaged[offset] = static_cast<char>(damaged[offset] ^ (1 << bit));
            JavaClassFile file;
            ++flips;
            if (!readBytes(file, damaged)) {
                ++refused;
                continue;
            }
            EXPECT_FALSE(file.declarationText().empty());
            // The results do not matter here. The calls follow indexes that the flip may have sent
            // to an absent slot or to an entry of another kind.
            file.referencedClasses();
            file.memberReferencesText();
        }
    }
    EXPECT_GT(refused, flips / 10);
    // Some flips must be accepted, or the text calls above would never have run on a damaged file.
    EXPECT_LT(refused, flips);
}

TEST(JavaClassFileTest, BrokenStructureFails)
{
    const std::string bytes = shapesFixture();
    // Offset 10 is the highest one damaged below, so the fixture has to be longer than that.
    ASSERT_GT(bytes.size(), 10u);
    // Bytes 0 to 3 are the magic, 4 to 7 the versions, 8 and 9 the pool count, and 10 the tag of
    // the first entry. Setting byte 8 to 0x7F claims at least 0x7F00, or 32512, slots.
    const struct {
        std::size_t offset;
        char value;
        const char* what;
    } damages[] = {
        {0, '\x00', "magic"},
        {3, '\xBF', "magic"},
        {10, '\x00', "first pool tag 0"},
        {10, '\x0D', "first pool tag 13"},
        {10, '\x0E', "first pool tag 14"},
        {10, '\x15', "first pool tag 21"},
        {8, '\x7F', "pool count larger than the file"},
    };
    for (const auto& damage : damages) {
        std::string damaged = bytes;
        damaged[damage.offset] = damage.value;
        JavaClassFile file;
        EXPECT_FALSE(readBytes(file, damaged)) << damage.what;
    }
}

}  // namespace
}  // namespace modelyard
