#include "analysis/JavaClassFile.h"

#include <algorithm>
#include <istream>

namespace modelyard {
namespace {

// The fewest bytes each kind of record takes in a well-formed file, so that a
// count can be refused when even records of that size would not fit.
constexpr std::uint64_t minPoolEntrySize = 3;   // a tag and one u2
constexpr std::uint64_t interfaceSize = 2;
constexpr std::uint64_t minMemberSize = 8;      // flags, name, descriptor, attribute count
constexpr std::uint64_t minAttributeSize = 6;   // name index and length

}  // namespace

ClassFileInput::ClassFileInput(std::istream& stream) : stream_(stream)
{
    const std::istream::pos_type start = stream.tellg();
    if (start == std::istream::pos_type(-1))
        return;
    stream.seekg(0, std::ios::end);
    const std::istream::pos_type end = stream.tellg();
    stream.seekg(start);
    if (end == std::istream::pos_type(-1) || !stream || end < start) {
        stream.setstate(std::ios::failbit);
        return;
    }
    sizeKnown_ = true;
    bytesLeft_ = static_cast<std::uint64_t>(end - start);
}

bool ClassFileInput::good() const
{
    return sizeKnown_ && !stream_.fail();
}

bool ClassFileInput::canHold(std::uint64_t count, std::uint64_t recordSize) const
{
    return count <= bytesLeft_ / recordSize;
}

void ClassFileInput::readBytes(std::uint8_t* destination, std::size_t count)
{
    stream_.read(reinterpret_cast<char*>(destination), static_cast<std::streamsize>(count));
    const auto delivered = static_cast<std::size_t>(stream_.gcount());
    std::fill(destination + delivered, destination + count, std::uint8_t{0});
    bytesLeft_ -= std::min<std::uint64_t>(bytesLeft_, delivered);
}

ClassFileInput& readClassFileU1(ClassFileInput& input, std::uint8_t& destination)
{
    input.readBytes(&destination, 1);
    return input;
}

ClassFileInput& readClassFileU2(ClassFileInput& input, std::uint16_t& destination)
{
    std::uint8_t bytes[2];
    input.readBytes(bytes, 2);
    destination = static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
    return input;
}

ClassFileInput& readClassFileU4(ClassFileInput& input, std::uint32_t& destination)
{
    std::uint8_t bytes[4];
    input.readBytes(bytes, 4);
    destination = std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8
                  | bytes[3];
    return input;
}

std::unique_ptr<ConstantPoolEntry> makeConstantPoolEntry(const JavaClassFile* owner, std::uint8_t tag)
{
    const auto kind = static_cast<ConstantPoolTag>(tag);
    switch (kind) {
    case ConstantPoolTag::Utf8:
    case ConstantPoolTag::Unicode:
        return std::make_unique<ConstantText>(owner, kind);
    case ConstantPoolTag::Integer:
    case ConstantPoolTag::Float:
        return std::make_unique<ConstantNumber>(owner, kind);
    case ConstantPoolTag::Long:
    case ConstantPoolTag::Double:
        return std::make_unique<ConstantWide>(owner, kind);
    case ConstantPoolTag::Class:
        return std::make_unique<ConstantClass>(owner, kind);
    case ConstantPoolTag::String:
        return std::make_unique<ConstantString>(owner, kind);
    case ConstantPoolTag::Fieldref:
    case ConstantPoolTag::Methodref:
    case ConstantPoolTag::InterfaceMethodref:
        return std::make_unique<ConstantMemberRef>(owner, kind);
    case ConstantPoolTag::NameAndType:
        return std::make_unique<ConstantNameAndType>(owner, kind);
    case ConstantPoolTag::MethodHandle:
        return std::make_unique<ConstantMethodHandle>(owner, kind);
    case ConstantPoolTag::MethodType:
    case ConstantPoolTag::Module:
    case ConstantPoolTag::Package:
        return std::make_unique<ConstantIndex>(owner, kind);
    case ConstantPoolTag::Dynamic:
    case ConstantPoolTag::InvokeDynamic:
        return std::make_unique<ConstantDynamic>(owner, kind);
    }
    return nullptr;
}

bool ConstantText::read(ClassFileInput& input)
{
    std::uint16_t length = 0;
    if (!readClassFileU2(input, length).good() || !input.canHold(length, 1))
        return false;
    bytes_.resize(length);
    input.readBytes(reinterpret_cast<std::uint8_t*>(bytes_.data()), length);
    return input.good();
}

bool ConstantNumber::read(ClassFileInput& input)
{
    return readClassFileU4(input, value_).good();
}

bool ConstantWide::read(ClassFileInput& input)
{
    readClassFileU4(input, high_);
    return readClassFileU4(input, low_).good();
}

bool ConstantClass::read(ClassFileInput& input)
{
    return readClassFileU2(input, nameIndex_).good();
}

bool ConstantString::read(ClassFileInput& input)
{
    return readClassFileU2(input, stringIndex_).good();
}

bool ConstantNameAndType::read(ClassFileInput& input)
{
    readClassFileU2(input, nameIndex_);
    return readClassFileU2(input, descriptorIndex_).good();
}

bool ConstantMemberRef::read(ClassFileInput& input)
{
    readClassFileU2(input, classIndex_);
    return readClassFileU2(input, nameAndTypeIndex_).good();
}

bool ConstantMethodHandle::read(ClassFileInput& input)
{
    readClassFileU1(input, referenceKind_);
    return readClassFileU2(input, referenceIndex_).good();
}

bool ConstantIndex::read(ClassFileInput& input)
{
    return readClassFileU2(input, index_).good();
}

bool ConstantDynamic::read(ClassFileInput& input)
{
    readClassFileU2(input, bootstrapMethodIndex_);
    return readClassFileU2(input, nameAndTypeIndex_).good();
}

bool JavaAttributeInfo::read(ClassFileInput& input)
{
    std::uint32_t length = 0;
    readClassFileU2(input, nameIndex_);
    if (!readClassFileU4(input, length).good() || !input.canHold(length, 1))
        return false;
    contents_.resize(length);
    input.readBytes(contents_.data(), length);
    return input.good();
}

bool readJavaAttributes(ClassFileInput& input, const JavaClassFile* owner, JavaAttributeList& attributes)
{
    std::uint16_t count = 0;
    if (!readClassFileU2(input, count).good() || !input.canHold(count, minAttributeSize))
        return false;
    attributes.reserve(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        attributes.push_back(std::make_unique<JavaAttributeInfo>(owner));
        if (!attributes.back()->read(input))
            return false;
    }
    return true;
}

bool JavaMemberInfo::read(ClassFileInput& input)
{
    readClassFileU2(input, accessFlags_);
    readClassFileU2(input, nameIndex_);
    readClassFileU2(input, descriptorIndex_);
    return readJavaAttributes(input, owner_, attributes_);
}

bool JavaClassFile::read(std::istream& stream)
{
    failed_ = true;
    ClassFileInput input(stream);
    if (!input.good())
        return false;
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
    if (!readInterfaces(input) || !readFields(input) || !readMethods(input) || !readAttributes(input))
        return false;
    failed_ = false;
    return true;
}

bool JavaClassFile::readConstantPool(ClassFileInput& input)
{
    if (!readClassFileU2(input, constantPoolCount_).good())
        return false;
    if (constantPoolCount_ > 1 && !input.canHold(constantPoolCount_ - 1u, minPoolEntrySize))
        return false;
    constantPool_.resize(constantPoolCount_);
    for (std::uint32_t i = 1; i < constantPoolCount_; ++i) {
        std::uint8_t tag = 0;
        readClassFileU1(input, tag);
        std::unique_ptr<ConstantPoolEntry> entry = makeConstantPoolEntry(this, tag);
        if (!entry)
            return false;
        ConstantPoolEntry& slot = *(constantPool_[i] = std::move(entry));
        if (!slot.read(input))
            return false;
        // A Long or Double takes two slots; in the last slot it takes only its own.
        if (tag == static_cast<std::uint8_t>(ConstantPoolTag::Long)
            || tag == static_cast<std::uint8_t>(ConstantPoolTag::Double))
            ++i;
    }
    return true;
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
        members.push_back(std::make_unique<JavaMemberInfo>(this));
        if (!members.back()->read(input))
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
    return readJavaAttributes(input, this, attributes_);
}

const ConstantPoolEntry* JavaClassFile::poolEntry(std::uint16_t index) const
{
    return index < constantPool_.size() ? constantPool_[index].get() : nullptr;
}

const ConstantPoolEntry* JavaClassFile::entryOfTag(std::uint16_t index, ConstantPoolTag tag) const
{
    const ConstantPoolEntry* entry = poolEntry(index);
    return entry && entry->tag() == static_cast<int>(tag) ? entry : nullptr;
}

const ConstantClass* JavaClassFile::classEntry(std::uint16_t index) const
{
    return static_cast<const ConstantClass*>(entryOfTag(index, ConstantPoolTag::Class));
}

const ConstantText* JavaClassFile::utf8Entry(std::uint16_t index) const
{
    return static_cast<const ConstantText*>(entryOfTag(index, ConstantPoolTag::Utf8));
}

const ConstantNameAndType* JavaClassFile::nameAndTypeEntry(std::uint16_t index) const
{
    return static_cast<const ConstantNameAndType*>(entryOfTag(index, ConstantPoolTag::NameAndType));
}

}  // namespace modelyard
