#pragma once
// A compiled Java class file read field by field, its constant pool entries, and its texts.

#include "foundation/ObjectBase.h"

#include <algorithm>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace modelyard {

class FileStream;
class JavaClassFile;

// The bytes of one class file, read front to back with every read bounds-checked.
// Every count and length taken from the file is compared with what is left
// before anything is sized by it, so a file that lies about a length is refused
// and never read past its end.
class ClassFileInput {
public:
    ClassFileInput(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}
    ClassFileInput(const ClassFileInput&) = delete;
    ClassFileInput& operator=(const ClassFileInput&) = delete;

    // False once a read wanted more bytes than were left.
    bool good() const { return !failed_; }
    std::size_t position() const { return position_; }
    std::uint64_t bytesLeft() const { return size_ - position_; }
    // The bytes not read yet.
    std::span<const std::uint8_t> rest() const { return {bytes_ + position_, size_ - position_}; }
    // True when count records of at least recordSize bytes each can still follow.
    bool canHold(std::uint64_t count, std::uint64_t recordSize) const { return count <= bytesLeft() / recordSize; }

    // The next count bytes, stepped over; when fewer are left, none, and the input
    // fails and stands at its end.
    std::span<const std::uint8_t> take(std::size_t count)
    {
        if (count > size_ - position_) {
            failed_ = true;
            position_ = size_;
            return {};
        }
        const std::uint8_t* from = bytes_ + position_;
        position_ += count;
        return {from, count};
    }
    // The next number of the given width, most significant byte first; 0 when the
    // bytes are not there.
    template <typename Number>
    Number number()
    {
        const std::span<const std::uint8_t> bytes = take(sizeof(Number));
        Number value = 0;
        for (std::uint8_t byte : bytes)
            value = static_cast<Number>(value << 8 | byte);
        return value;
    }

private:
    const std::uint8_t* bytes_;
    std::size_t size_;
    std::size_t position_ = 0;
    bool failed_ = false;
};

// The u2 and u4 at an offset of bytes already taken, most significant byte first;
// 0 when they are not there (as after a take that failed).
inline std::uint16_t classFileU2(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return bytes.size() >= offset + 2 ? static_cast<std::uint16_t>(bytes[offset] << 8 | bytes[offset + 1]) : 0;
}
inline std::uint32_t classFileU4(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return bytes.size() >= offset + 4 ? std::uint32_t{classFileU2(bytes, offset)} << 16 | classFileU2(bytes, offset + 2)
                                      : 0;
}

// Read one, two or four bytes, most significant first. They do not test the state;
// a number whose bytes are not there reads as 0 and the next test of the reader fails.
inline ClassFileInput& readClassFileU1(ClassFileInput& input, std::uint8_t& destination)
{
    destination = input.number<std::uint8_t>();
    return input;
}
inline ClassFileInput& readClassFileU2(ClassFileInput& input, std::uint16_t& destination)
{
    destination = input.number<std::uint16_t>();
    return input;
}
inline ClassFileInput& readClassFileU4(ClassFileInput& input, std::uint32_t& destination)
{
    destination = input.number<std::uint32_t>();
    return input;
}

// Tags of the constant pool. Tag 2 (Unicode) is an old form kept for old files; the
// tags from 15 on are read by their sizes only, nothing looks inside them.
enum class ConstantPoolTag : std::uint8_t {
    Utf8 = 1,
    Unicode = 2,
    Integer = 3,
    Float = 4,
    Long = 5,
    Double = 6,
    Class = 7,
    String = 8,
    Fieldref = 9,
    Methodref = 10,
    InterfaceMethodref = 11,
    NameAndType = 12,
    MethodHandle = 15,
    MethodType = 16,
    Dynamic = 17,
    InvokeDynamic = 18,
    Module = 19,
    Package = 20,
};

// One slot of the constant pool. Entries of the same layout share a class and
// differ in their tag; the owner resolves the indexes an entry holds. Entries live
// in the owner's pool array and are never deleted through this base, so that the
// array is freed in one piece.
class ConstantPoolEntry {
public:
    ConstantPoolEntry(const JavaClassFile* owner, ConstantPoolTag tag) : owner_(owner), tag_(tag) {}

    // Reads the entry's fields; true when the stream is still good afterwards.
    virtual bool read(ClassFileInput& input) = 0;
    int tag() const { return static_cast<int>(tag_); }
    const JavaClassFile* owner() const { return owner_; }

protected:
    ~ConstantPoolEntry() = default;

private:
    const JavaClassFile* owner_;
    ConstantPoolTag tag_;
};

// Utf8 and Unicode: the bytes exactly as stored, no terminator, no conversion;
// they stay in the owner's copy of the file.
class ConstantText final : public ConstantPoolEntry {
public:
    using ConstantPoolEntry::ConstantPoolEntry;
    bool read(ClassFileInput& input) override;
    std::uint16_t length() const { return static_cast<std::uint16_t>(bytes_.size()); }
    std::string_view text() const { return bytes_; }

private:
    std::string_view bytes_;
};

// Integer and Float: one 32-bit word (a Float's is its bit pattern).
class ConstantNumber final : public ConstantPoolEntry {
public:
    using ConstantPoolEntry::ConstantPoolEntry;
    bool read(ClassFileInput& input) override;
    std::uint32_t value() const { return value_; }

private:
    std::uint32_t value_ = 0;
};

// Long and Double: a high and a low word. The pool slot after one stays empty.
class ConstantWide final : public ConstantPoolEntry {
public:
    using ConstantPoolEntry::ConstantPoolEntry;
    bool read(ClassFileInput& input) override;
    std::uint32_t high() const { return high_; }
    std::uint32_t low() const { return low_; }

private:
    std::uint32_t high_ = 0;
    std::uint32_t low_ = 0;
};

// Class: the index of its internal name.
class ConstantClass final : public ConstantPoolEntry {
public:
    using ConstantPoolEntry::ConstantPoolEntry;
    bool read(ClassFileInput& input) override;
    std::uint16_t nameIndex() const { return nameIndex_; }
    // The dotted class name; empty when it does not resolve.
    std::string text() const;

private:
    std::uint16_t nameIndex_ = 0;
};

// String: the index of its Utf8 text.
class ConstantString final : public ConstantPoolEntry {
public:
    using ConstantPoolEntry::ConstantPoolEntry;
    bool read(ClassFileInput& input) override;
    std::uint16_t stringIndex() const { return stringIndex_; }
    // The text unchanged; empty when it does not resolve.
    std::string text() const;

private:
    std::uint16_t stringIndex_ = 0;
};

// NameAndType: a name and a descriptor, both Utf8 entries.
class ConstantNameAndType final : public ConstantPoolEntry {
public:
    using ConstantPoolEntry::ConstantPoolEntry;
    bool read(ClassFileInput& input) override;
    std::uint16_t nameIndex() const { return nameIndex_; }
    std::uint16_t descriptorIndex() const { return descriptorIndex_; }
    std::string nameText() const;
    // The descriptor decoded into a type text, or as stored when decoded is false.
    std::string typeText(bool decoded = true) const;

private:
    std::uint16_t nameIndex_ = 0;
    std::uint16_t descriptorIndex_ = 0;
};

// Fieldref, Methodref and InterfaceMethodref: a class and a NameAndType.
class ConstantMemberRef final : public ConstantPoolEntry {
public:
    using ConstantPoolEntry::ConstantPoolEntry;
    bool read(ClassFileInput& input) override;
    std::uint16_t classIndex() const { return classIndex_; }
    std::uint16_t nameAndTypeIndex() const { return nameAndTypeIndex_; }
    std::string classText() const;
    std::string nameText() const;
    std::string typeText(bool decoded = true) const;

private:
    std::uint16_t classIndex_ = 0;
    std::uint16_t nameAndTypeIndex_ = 0;
};

// MethodHandle: a reference kind and the index of the referenced member.
class ConstantMethodHandle final : public ConstantPoolEntry {
public:
    using ConstantPoolEntry::ConstantPoolEntry;
    bool read(ClassFileInput& input) override;
    std::uint8_t referenceKind() const { return referenceKind_; }
    std::uint16_t referenceIndex() const { return referenceIndex_; }

private:
    std::uint8_t referenceKind_ = 0;
    std::uint16_t referenceIndex_ = 0;
};

// MethodType, Module and Package: one index of a Utf8 entry.
class ConstantIndex final : public ConstantPoolEntry {
public:
    using ConstantPoolEntry::ConstantPoolEntry;
    bool read(ClassFileInput& input) override;
    std::uint16_t index() const { return index_; }

private:
    std::uint16_t index_ = 0;
};

// Dynamic and InvokeDynamic: a bootstrap method and a NameAndType.
class ConstantDynamic final : public ConstantPoolEntry {
public:
    using ConstantPoolEntry::ConstantPoolEntry;
    bool read(ClassFileInput& input) override;
    std::uint16_t bootstrapMethodIndex() const { return bootstrapMethodIndex_; }
    std::uint16_t nameAndTypeIndex() const { return nameAndTypeIndex_; }

private:
    std::uint16_t bootstrapMethodIndex_ = 0;
    std::uint16_t nameAndTypeIndex_ = 0;
};

// An attribute of the class, a field or a method; its contents stay uninterpreted.
class JavaAttributeInfo {
public:
    explicit JavaAttributeInfo(const JavaClassFile* owner) : owner_(owner) {}

    bool read(ClassFileInput& input);
    std::uint16_t nameIndex() const { return nameIndex_; }
    std::uint32_t length() const { return static_cast<std::uint32_t>(contents_.size()); }
    // The bytes in the owner's copy of the file.
    std::span<const std::uint8_t> contents() const { return contents_; }

    std::string nameText() const;
    // The attribute as declaration text (a constant value, a throws clause, the
    // source-file line, a body, or a comment naming another attribute).
    std::string text() const;
    // The text, appended.
    void appendText(std::string& out) const;
    // The name as it stands in the pool; empty when it does not resolve.
    std::string_view nameView() const;

private:
    const JavaClassFile* owner_;
    std::uint16_t nameIndex_ = 0;
    std::span<const std::uint8_t> contents_;
};

// The attributes of an owner, in file order. The attributes of the class and of
// all its members stand in one array of the class file; an owner holds its range.
using JavaAttributeList = std::span<const JavaAttributeInfo>;
using JavaAttributeStore = std::vector<JavaAttributeInfo>;
struct JavaAttributeRange {
    std::uint32_t first = 0;
    std::uint16_t count = 0;
};

// A field or a method record; both read alike and differ in the array that holds them.
class JavaMemberInfo {
public:
    explicit JavaMemberInfo(const JavaClassFile* owner) : owner_(owner) {}

    // Reads the record; its attributes go to the end of the store.
    bool read(ClassFileInput& input, JavaAttributeStore& store);
    std::uint16_t accessFlags() const { return accessFlags_; }
    std::uint16_t nameIndex() const { return nameIndex_; }
    std::uint16_t descriptorIndex() const { return descriptorIndex_; }
    JavaAttributeList attributes() const;

    std::string accessText() const;
    std::string nameText() const;
    // The descriptor decoded into a type text, or as stored when decoded is false.
    std::string typeText(bool decoded = true) const;
    // The texts of every attribute, in file order (a field's).
    std::string attributesText() const;
    // The texts of the Exceptions attributes, then of the Code attributes (a method's).
    std::string methodAttributesText() const;
    // The same two texts, appended.
    void appendAttributesText(std::string& out) const;
    void appendMethodAttributesText(std::string& out) const;

private:
    const JavaClassFile* owner_;
    std::uint16_t accessFlags_ = 0;
    std::uint16_t nameIndex_ = 0;
    std::uint16_t descriptorIndex_ = 0;
    JavaAttributeRange attributes_;
};

using JavaMemberList = std::vector<JavaMemberInfo>;

// One class file: constructed empty, read once, then only queried. After a read
// that failed it holds what was read up to the failure and is fit only to be
// destroyed. Versions are not checked; Unicode entries are accepted; a class has
// fewer than 100 interfaces.
class JavaClassFile : public ObjectBase {
public:
    static constexpr std::uint32_t expectedMagic = 0xCAFEBABE;
    static constexpr std::uint16_t interfaceLimit = 100;
    static constexpr std::uint16_t interfaceFlag = 0x0200;

    JavaClassFile() = default;
    JavaClassFile(const JavaClassFile&) = delete;
    JavaClassFile& operator=(const JavaClassFile&) = delete;

    // Reads the class file from where a stream opened in binary mode stands to its
    // end; true on success. The stream is left behind the last byte the reader
    // took. A stream whose size cannot be told (it does not seek) is not read.
    bool read(std::istream& stream);
    // Reads the class file from where an open file stands to its end, through one
    // read of all of it.
    bool read(FileStream& file);
    // Reads the class file at a path, through one read of the whole file.
    bool readFile(const char* path);
    // Reads the class file from its bytes, which the object keeps: the texts of the
    // pool and the contents of attributes stay in them.
    bool readContents(std::string bytes);
    bool readConstantPool(ClassFileInput& input);
    bool readInterfaces(ClassFileInput& input);
    bool readFields(ClassFileInput& input);
    bool readMethods(ClassFileInput& input);
    bool readAttributes(ClassFileInput& input);

    std::uint32_t magic() const { return magic_; }
    std::uint16_t minorVersion() const { return minorVersion_; }
    std::uint16_t majorVersion() const { return majorVersion_; }
    std::uint16_t constantPoolCount() const { return constantPoolCount_; }
    // The entry in a pool slot; none for slot 0, the slot after a Long or Double,
    // and any index outside the pool.
    const ConstantPoolEntry* poolEntry(std::uint16_t index) const;
    // What a slot holds, told without its entry: the tag (0 for none, as for
    // poolEntry), the u2 or u4 at an offset of the bytes after the tag (0 where
    // they are not there), and the text of a Utf8 entry (empty for any other slot).
    std::uint8_t poolTag(std::uint16_t index) const
    {
        return index < poolSlots_.size() ? static_cast<std::uint8_t>(poolSlots_[index]) : 0;
    }
    std::uint16_t poolU2(std::uint16_t index, std::size_t offset) const
    {
        return classFileU2(poolBytes(index), offset);
    }
    std::uint32_t poolU4(std::uint16_t index, std::size_t offset) const
    {
        return classFileU4(poolBytes(index), offset);
    }
    std::string_view utf8Text(std::uint16_t index) const
    {
        if (poolTag(index) != static_cast<std::uint8_t>(ConstantPoolTag::Utf8))
            return {};
        const std::span<const std::uint8_t> bytes = poolBytes(index);
        if (bytes.size() < 2)
            return {};
        const std::size_t length = std::min<std::size_t>(classFileU2(bytes, 0), bytes.size() - 2);
        return {reinterpret_cast<const char*>(bytes.data()) + 2, length};
    }
    std::uint16_t accessFlags() const { return accessFlags_; }
    std::uint16_t thisClass() const { return thisClass_; }
    std::uint16_t superClass() const { return superClass_; }
    const std::vector<std::uint16_t>& interfaces() const { return interfaces_; }
    const JavaMemberList& fields() const { return fields_; }
    const JavaMemberList& methods() const { return methods_; }
    JavaAttributeList attributes() const { return attributesIn(attributes_); }
    bool failed() const { return failed_; }

    // Pool lookups by kind: none when the slot is empty, outside the pool or of
    // another tag (so a Unicode entry is never found as a name).
    const ConstantClass* classEntry(std::uint16_t index) const
    {
        return entryOfKind<ConstantClass>(index, ConstantPoolTag::Class);
    }
    const ConstantText* utf8Entry(std::uint16_t index) const
    {
        return entryOfKind<ConstantText>(index, ConstantPoolTag::Utf8);
    }
    const ConstantNameAndType* nameAndTypeEntry(std::uint16_t index) const
    {
        return entryOfKind<ConstantNameAndType>(index, ConstantPoolTag::NameAndType);
    }

    // The class as Java declaration text: the source-file line, the class head, one
    // line per field and per method, the closing brace.
    std::string declarationText() const;
    // The dotted names of the classes the file refers to, one per line ending in a
    // line feed, each once, in order of first appearance.
    std::string referencedClasses() const;

    // The pieces of the declaration text.
    std::string attributesText() const;
    std::string classNameText() const;
    std::string superClassText() const;
    std::string interfacesText() const;
    std::string fieldsText() const;
    std::string methodsText() const;
    // The value of the constant in a pool slot, as a ConstantValue attribute writes it.
    std::string constantText(std::uint16_t index) const;
    // A listing of the field, method and interface-method references of the pool.
    std::string memberReferencesText() const;

private:
    // A pool slot holds its entry in place: the pool is one array, not a block per entry.
    using PoolSlot = std::variant<std::monostate, ConstantText, ConstantNumber, ConstantWide, ConstantClass,
                                  ConstantString, ConstantNameAndType, ConstantMemberRef, ConstantMethodHandle,
                                  ConstantIndex, ConstantDynamic>;
    // Puts the entry of a tag byte in the slot and reads it; false when the tag is
    // not one of the pool's or the entry does not read.
    static bool readEntry(PoolSlot& slot, const JavaClassFile* owner, std::uint8_t tag, ClassFileInput& input);
    // The bytes of the file from the place of a slot's entry (after its tag) to the
    // end; none for a slot without an entry. An entry's bytes follow whole.
    std::span<const std::uint8_t> poolBytes(std::uint16_t index) const
    {
        if (poolTag(index) == 0)
            return {};
        return std::span(reinterpret_cast<const std::uint8_t*>(contents_.data()), contents_.size())
            .subspan(static_cast<std::size_t>(poolSlots_[index] >> 8));
    }
    // Makes the entries of the pool from its bytes, the first time they are asked for.
    void makeEntries() const;
    friend class JavaMemberInfo;
    JavaAttributeList attributesIn(JavaAttributeRange range) const
    {
        return JavaAttributeList(attributeStore_).subspan(range.first, range.count);
    }
    bool readFrom(ClassFileInput& input);

    template <typename Entry>
    const Entry* entryOfKind(std::uint16_t index, ConstantPoolTag tag) const
    {
        if (poolTag(index) != static_cast<std::uint8_t>(tag))
            return nullptr;
        makeEntries();
        return std::get_if<Entry>(&constantPool_[index]);
    }
    bool readMembers(ClassFileInput& input, JavaMemberList& members);

    std::uint32_t magic_ = 0;
    std::uint16_t minorVersion_ = 0;
    std::uint16_t majorVersion_ = 0;
    std::uint16_t constantPoolCount_ = 0;
    // The bytes of the file, the offset at which the last read stopped, and whether
    // it stopped because the bytes ran short.
    std::string contents_;
    std::size_t stoppedAt_ = 0;
    bool ranShort_ = false;
    // The pool as read, all that reading and the texts need: per slot the offset in
    // the file of the entry's bytes after the tag, shifted past the tag byte (0 for
    // none). A file is far below 2^56 bytes.
    std::vector<std::uint64_t> poolSlots_;
    // The entries as objects, made when one is first asked for; a file is queried
    // from one thread at a time.
    mutable std::vector<PoolSlot> constantPool_;
    mutable bool entriesMade_ = false;
    std::uint16_t accessFlags_ = 0;
    std::uint16_t thisClass_ = 0;
    std::uint16_t superClass_ = 0;
    std::vector<std::uint16_t> interfaces_;
    JavaMemberList fields_;
    JavaMemberList methods_;
    JavaAttributeStore attributeStore_;
    JavaAttributeRange attributes_;
    bool failed_ = false;
};

// Reads an attribute count and that many attributes to the end of the store, and
// sets the range to the ones read; shared by the class and its members.
bool readJavaAttributes(ClassFileInput& input, const JavaClassFile* owner, JavaAttributeStore& store,
                        JavaAttributeRange& range);

// Texts shared by the class and its readers.

// The first 14 characters of a declaration text whose class names its source file;
// the rest of that first line is the source file name.
inline constexpr std::string_view javaSourceFileLeadIn = "//SourceFile: ";
static_assert(javaSourceFileLeadIn.size() == 14);

// The access words of the flags, each followed by a blank: at most one of public,
// protected, private, then static, final, synchronized, volatile, transient, native
// and abstract. The same words serve classes, fields and methods.
std::string accessFlagsText(std::uint16_t flags);
// A field or method descriptor as a type text. A method's text holds one
// javaNameMarker where its name belongs.
std::string decodeDescriptor(std::string_view descriptor);
// A String constant as a Java string literal, quotes included, in ASCII: the
// modified UTF-8 bytes of the class file decoded and escaped as Java source does.
std::string javaStringLiteral(std::string_view modifiedUtf8);
// An internal class name with every '/' made a '.'.
std::string javaClassNameText(std::string_view internalName);
// The dotted names of the classes a descriptor names, one per line.
std::string descriptorClassNames(std::string_view descriptor);

// Stands in a decoded method type where the method's name goes. No class or type
// name decoded from a well-formed descriptor holds it.
inline constexpr char javaNameMarker = ';';

}  // namespace modelyard
