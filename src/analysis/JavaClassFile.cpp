#include "analysis/JavaClassFile.h"

#include "foundation/FileStream.h"

#include <istream>
#include <new>
#include <type_traits>

namespace modelyard {
namespace {

// The fewest bytes each kind of record takes in a well-formed file, so that a
// count can be refused when even records of that size would not fit.
constexpr std::uint64_t minPoolEntrySize = 3;   // a tag and one u2
constexpr std::uint64_t interfaceSize = 2;
constexpr std::uint64_t minMemberSize = 8;      // flags, name, descriptor, attribute count
constexpr std::uint64_t minAttributeSize = 6;   // name index and length
// Bytes of a class file per attribute, about.
constexpr std::size_t attributeBytesExpected = 256;

// Room for the bytes of a file of that size; false when there is not that much
// memory, so that a huge file is refused rather than ending the program.
bool makeRoom(std::string& bytes, std::uint64_t size)
{
    if (size > bytes.max_size())
        return false;
    try {
        bytes.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

}  // namespace

bool JavaClassFile::readEntry(PoolSlot& slot, const JavaClassFile* owner, std::uint8_t tag, ClassFileInput& input)
{
    // The pool, the members and the attributes are freed without a call per item.
    static_assert(std::is_trivially_destructible_v<PoolSlot>);
    static_assert(std::is_trivially_destructible_v<JavaMemberInfo>);
    static_assert(std::is_trivially_destructible_v<JavaAttributeInfo>);
    // Each kind is read as itself, without a call through the base.
    const auto kind = static_cast<ConstantPoolTag>(tag);
    switch (kind) {
    case ConstantPoolTag::Utf8:
    case ConstantPoolTag::Unicode:
        return slot.emplace<ConstantText>(owner, kind).read(input);
    case ConstantPoolTag::Integer:
    case ConstantPoolTag::Float:
        return slot.emplace<ConstantNumber>(owner, kind).read(input);
    case ConstantPoolTag::Long:
    case ConstantPoolTag::Double:
        return slot.emplace<ConstantWide>(owner, kind).read(input);
    case ConstantPoolTag::Class:
        return slot.emplace<ConstantClass>(owner, kind).read(input);
    case ConstantPoolTag::String:
        return slot.emplace<ConstantString>(owner, kind).read(input);
    case ConstantPoolTag::Fieldref:
    case ConstantPoolTag::Methodref:
    case ConstantPoolTag::InterfaceMethodref:
        return slot.emplace<ConstantMemberRef>(owner, kind).read(input);
    case ConstantPoolTag::NameAndType:
        return slot.emplace<ConstantNameAndType>(owner, kind).read(input);
    case ConstantPoolTag::MethodHandle:
        return slot.emplace<ConstantMethodHandle>(owner, kind).read(input);
    case ConstantPoolTag::MethodType:
    case ConstantPoolTag::Module:
    case ConstantPoolTag::Package:
        return slot.emplace<ConstantIndex>(owner, kind).read(input);
    case ConstantPoolTag::Dynamic:
    case ConstantPoolTag::InvokeDynamic:
        return slot.emplace<ConstantDynamic>(owner, kind).read(input);
    }
    return false;
}

void JavaClassFile::makeEntries() const
{
    if (entriesMade_)
        return;
    entriesMade_ = true;
    constantPool_.assign(poolSlots_.size(), PoolSlot());
    for (std::size_t index = 0; index < poolSlots_.size(); ++index) {
        const std::span<const std::uint8_t> bytes = poolBytes(static_cast<std::uint16_t>(index));
        if (bytes.empty())
            continue;
        // The bytes read whole once already.
        ClassFileInput input(bytes.data(), bytes.size());
        readEntry(constantPool_[index], this, poolTag(static_cast<std::uint16_t>(index)), input);
    }
}

bool ConstantText::read(ClassFileInput& input)
{
    const std::uint16_t length = input.number<std::uint16_t>();
    if (!input.good() || !input.canHold(length, 1))
        return false;
    const std::span<const std::uint8_t> bytes = input.take(length);
    bytes_ = std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return true;
}

// The fixed-size entries take all their bytes at once: when any is missing, the
// input fails and stands at its end, as when their numbers are read one by one.
bool ConstantNumber::read(ClassFileInput& input)
{
    const std::span<const std::uint8_t> bytes = input.take(4);
    value_ = classFileU4(bytes, 0);
    return !bytes.empty();
}

bool ConstantWide::read(ClassFileInput& input)
{
    const std::span<const std::uint8_t> bytes = input.take(8);
    high_ = classFileU4(bytes, 0);
    low_ = classFileU4(bytes, 4);
    return !bytes.empty();
}

bool ConstantClass::read(ClassFileInput& input)
{
    const std::span<const std::uint8_t> bytes = input.take(2);
    nameIndex_ = classFileU2(bytes, 0);
    return !bytes.empty();
}

bool ConstantString::read(ClassFileInput& input)
{
    const std::span<const std::uint8_t> bytes = input.take(2);
    stringIndex_ = classFileU2(bytes, 0);
    return !bytes.empty();
}

bool ConstantNameAndType::read(ClassFileInput& input)
{
    const std::span<const std::uint8_t> bytes = input.take(4);
    nameIndex_ = classFileU2(bytes, 0);
    descriptorIndex_ = classFileU2(bytes, 2);
    return !bytes.empty();
}

bool ConstantMemberRef::read(ClassFileInput& input)
{
    const std::span<const std::uint8_t> bytes = input.take(4);
    classIndex_ = classFileU2(bytes, 0);
    nameAndTypeIndex_ = classFileU2(bytes, 2);
    return !bytes.empty();
}

bool ConstantMethodHandle::read(ClassFileInput& input)
{
    const std::span<const std::uint8_t> bytes = input.take(3);
    referenceKind_ = bytes.empty() ? 0 : bytes[0];
    referenceIndex_ = classFileU2(bytes, 1);
    return !bytes.empty();
}

bool ConstantIndex::read(ClassFileInput& input)
{
    const std::span<const std::uint8_t> bytes = input.take(2);
    index_ = classFileU2(bytes, 0);
    return !bytes.empty();
}

bool ConstantDynamic::read(ClassFileInput& input)
{
    const std::span<const std::uint8_t> bytes = input.take(4);
    bootstrapMethodIndex_ = classFileU2(bytes, 0);
    nameAndTypeIndex_ = classFileU2(bytes, 2);
    return !bytes.empty();
}

bool JavaAttributeInfo::read(ClassFileInput& input)
{
    const std::span<const std::uint8_t> head = input.take(6);
    nameIndex_ = classFileU2(head, 0);
    const std::uint32_t length = classFileU4(head, 2);
    if (head.empty() || !input.canHold(length, 1))
        return false;
    contents_ = input.take(length);
    return true;
}

bool readJavaAttributes(ClassFileInput& input, const JavaClassFile* owner, JavaAttributeStore& store,
                        JavaAttributeRange& range)
{
    range = {static_cast<std::uint32_t>(store.size()), 0};
    const std::uint16_t count = input.number<std::uint16_t>();
    if (!input.good() || !input.canHold(count, minAttributeSize))
        return false;
    for (; range.count < count; ++range.count) {
        if (!store.emplace_back(owner).read(input))
            return false;
    }
    return true;
}

bool JavaMemberInfo::read(ClassFileInput& input, JavaAttributeStore& store)
{
    const std::span<const std::uint8_t> head = input.take(6);
    accessFlags_ = classFileU2(head, 0);
    nameIndex_ = classFileU2(head, 2);
    descriptorIndex_ = classFileU2(head, 4);
    return readJavaAttributes(input, owner_, store, attributes_);
}

JavaAttributeList JavaMemberInfo::attributes() const
{
    return owner_ ? owner_->attributesIn(attributes_) : JavaAttributeList();
}

bool JavaClassFile::read(std::istream& stream)
{
    failed_ = true;
    const std::istream::pos_type start = stream.tellg();
    if (start == std::istream::pos_type(-1))
        return false;
    stream.seekg(0, std::ios::end);
    const std::istream::pos_type end = stream.tellg();
    stream.seekg(start);
    if (end == std::istream::pos_type(-1) || !stream || end < start) {
        stream.setstate(std::ios::failbit);
        return false;
    }
    std::string bytes;
    if (!makeRoom(bytes, static_cast<std::uint64_t>(end - start)))
        return false;
    stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(stream.gcount()));
    const bool read = readContents(std::move(bytes));
    // The stream stands where the reader stopped, failed when the file ran short,
    // as though it had been read number by number.
    stream.clear();
    stream.seekg(start + static_cast<std::streamoff>(stoppedAt_));
    if (ranShort_)
        stream.setstate(std::ios::failbit);
    return read;
}

bool JavaClassFile::readFile(const char* path)
{
    failed_ = true;
    FileStream file;
    return file.open(path, FileAccess::read) && read(file);
}

bool JavaClassFile::read(FileStream& file)
{
    failed_ = true;
    const std::int64_t size = file.bytesLeft();
    std::string bytes;
    if (size < 0 || !makeRoom(bytes, static_cast<std::uint64_t>(size)))
        return false;
    if (file.readSome(bytes.data(), bytes.size()) != bytes.size())
        return false;
    return readContents(std::move(bytes));
}

bool JavaClassFile::readContents(std::string bytes)
{
    failed_ = true;
    constantPoolCount_ = 0;
    poolSlots_.clear();
    constantPool_.clear();
    entriesMade_ = false;
    interfaces_.clear();
    fields_.clear();
    methods_.clear();
    attributeStore_.clear();
    attributes_ = {};
    contents_ = std::move(bytes);
    // About as many attributes as the class files of java.base hold for their size,
    // so that the store seldom grows.
    attributeStore_.reserve(contents_.size() / attributeBytesExpected + 8);
    ClassFileInput input(reinterpret_cast<const std::uint8_t*>(contents_.data()), contents_.size());
    const bool read = readFrom(input);
    stoppedAt_ = input.position();
    ranShort_ = !input.good();
    if (read)
        failed_ = false;
    return read;
}

bool JavaClassFile::readFrom(ClassFileInput& input)
{
    readClassFileU4(input, magic_);
    if (magic_ != expectedMagic)
        return false;
    readClassFileU2(input, minorVersion_);
    readClassFileU2(input, majorVersion_);
    if (!readConstantPool(input))
        return false;
    readClassFileU2(input, accessFlags_);
    readClassFileU2(input, thisClass_);
    readClassFileU2(input, superClass_);
    return readInterfaces(input) && readFields(input) && readMethods(input) && readAttributes(input);
}

bool JavaClassFile::readConstantPool(ClassFileInput& input)
{
    if (!readClassFileU2(input, constantPoolCount_).good())
        return false;
    if (constantPoolCount_ > 1 && !input.canHold(constantPoolCount_ - 1u, minPoolEntrySize))
        return false;
    // Every slot starts empty (slot 0, the slot after a Long or Double, and the
    // slots a failed read did not reach) and notes where its entry stands. The
    // entries are stepped over by pointer, each checked against the end; the input
    // then stands where it would after reading them field by field: behind a tag
    // that is not the pool's or a text length that is too long, at the end and
    // failed where the bytes ran short.
    poolSlots_.assign(constantPoolCount_, 0);
    // The bytes after the tag of the entries of a fixed size; 0 for the tags that
    // are not the pool's and for the texts.
    static constexpr std::uint8_t fixedSizes[] = {0, 0, 0, 4, 4, 8, 8, 2, 2, 4, 4, 4, 4, 0, 0, 3, 2, 4, 4, 2, 2};
    const auto isText = [](std::uint8_t tag) {
        return tag == static_cast<std::uint8_t>(ConstantPoolTag::Utf8)
               || tag == static_cast<std::uint8_t>(ConstantPoolTag::Unicode);
    };
    const auto fixedSize = [](std::uint8_t tag) -> std::size_t { return tag < std::size(fixedSizes) ? fixedSizes[tag] : 0; };
    const std::size_t poolStart = input.position();
    const std::span<const std::uint8_t> rest = input.rest();
    const std::uint8_t* const begin = rest.data();
    const std::uint8_t* const end = begin + rest.size();
    const std::uint8_t* at = begin;
    std::uint64_t* const slots = poolSlots_.data();
    const std::size_t count = constantPoolCount_;
    for (std::size_t index = 1; index < count; ++index) {
        // Every entry takes at least three bytes. The size, tag and length field
        // included, is chosen without a jump, as texts and other entries alternate.
        const auto left = static_cast<std::size_t>(end - at);
        if (left < 3)
            break;
        const std::uint8_t tag = at[0];
        const bool text = isText(tag);
        const std::size_t fixed = fixedSize(tag);
        const std::size_t textMask = 0 - static_cast<std::size_t>(text);
        const std::size_t size = 1 + fixed + (textMask & (2 + static_cast<std::size_t>(at[1] << 8 | at[2])));
        if (static_cast<int>(!text & (fixed == 0)) | static_cast<int>(size > left))
            break;
        slots[index] = std::uint64_t{poolStart + static_cast<std::size_t>(at - begin) + 1} << 8 | tag;
        at += size;
        // A Long or Double takes two slots; in the last slot it takes only its own.
        if (tag == static_cast<std::uint8_t>(ConstantPoolTag::Long)
            || tag == static_cast<std::uint8_t>(ConstantPoolTag::Double))
            ++index;
        if (index + 1 >= count) {
            input.take(static_cast<std::size_t>(at - begin));
            return true;
        }
    }
    if (count <= 1)
        return true;
    // The entry at hand does not read: a tag that is not the pool's, or a text
    // longer than the bytes left, is refused where it stands; else the bytes ran short.
    const auto left = static_cast<std::size_t>(end - at);
    if (left > 0 && !isText(at[0]) && fixedSize(at[0]) == 0) {
        input.take(static_cast<std::size_t>(at - begin) + 1);
        return false;
    }
    if (left >= 3 && isText(at[0])) {
        input.take(static_cast<std::size_t>(at - begin) + 3);
        return false;
    }
    input.take(input.bytesLeft() + 1);
    return false;
}

bool JavaClassFile::readInterfaces(ClassFileInput& input)
{
    std::uint16_t count = 0;
    if (!readClassFileU2(input, count).good() || count >= interfaceLimit || !input.canHold(count, interfaceSize))
        return false;
    interfaces_.assign(count, 0);
    for (std::uint16_t& index : interfaces_)
        readClassFileU2(input, index);
    return true;
}

bool JavaClassFile::readMembers(ClassFileInput& input, JavaMemberList& members)
{
    std::uint16_t count = 0;
    if (!readClassFileU2(input, count).good() || !input.canHold(count, minMemberSize))
        return false;
    members.reserve(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        members.emplace_back(this);
        if (!members.back().read(input, attributeStore_))
            return false;
    }
    return true;
}

bool JavaClassFile::readFields(ClassFileInput& input)
{
    return readMembers(input, fields_);
}

bool JavaClassFile::readMethods(ClassFileInput& input)
{
    return readMembers(input, methods_);
}

bool JavaClassFile::readAttributes(ClassFileInput& input)
{
    return readJavaAttributes(input, this, attributeStore_, attributes_);
}

const ConstantPoolEntry* JavaClassFile::poolEntry(std::uint16_t index) const
{
    if (poolTag(index) == 0)
        return nullptr;
    makeEntries();
    return std::visit(
        [](const auto& entry) -> const ConstantPoolEntry* {
            if constexpr (std::is_same_v<std::decay_t<decltype(entry)>, std::monostate>)
                return nullptr;
            else
                return &entry;
        },
        constantPool_[index]);
}

}  // namespace modelyard
