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

ConstantPoolEntry* JavaClassFile::emplaceEntry(std::vector<PoolSlot>& pool, const JavaClassFile* owner, std::uint8_t tag)
{
    const auto kind = static_cast<ConstantPoolTag>(tag);
    switch (kind) {
    case ConstantPoolTag::Utf8:
    case ConstantPoolTag::Unicode:
        return &std::get<ConstantText>(pool.emplace_back(std::in_place_type<ConstantText>, owner, kind));
    case ConstantPoolTag::Integer:
    case ConstantPoolTag::Float:
        return &std::get<ConstantNumber>(pool.emplace_back(std::in_place_type<ConstantNumber>, owner, kind));
    case ConstantPoolTag::Long:
    case ConstantPoolTag::Double:
        return &std::get<ConstantWide>(pool.emplace_back(std::in_place_type<ConstantWide>, owner, kind));
    case ConstantPoolTag::Class:
        return &std::get<ConstantClass>(pool.emplace_back(std::in_place_type<ConstantClass>, owner, kind));
    case ConstantPoolTag::String:
        return &std::get<ConstantString>(pool.emplace_back(std::in_place_type<ConstantString>, owner, kind));
    case ConstantPoolTag::Fieldref:
    case ConstantPoolTag::Methodref:
    case ConstantPoolTag::InterfaceMethodref:
        return &std::get<ConstantMemberRef>(pool.emplace_back(std::in_place_type<ConstantMemberRef>, owner, kind));
    case ConstantPoolTag::NameAndType:
        return &std::get<ConstantNameAndType>(pool.emplace_back(std::in_place_type<ConstantNameAndType>, owner, kind));
    case ConstantPoolTag::MethodHandle:
        return &std::get<ConstantMethodHandle>(pool.emplace_back(std::in_place_type<ConstantMethodHandle>, owner, kind));
    case ConstantPoolTag::MethodType:
    case ConstantPoolTag::Module:
    case ConstantPoolTag::Package:
        return &std::get<ConstantIndex>(pool.emplace_back(std::in_place_type<ConstantIndex>, owner, kind));
    case ConstantPoolTag::Dynamic:
    case ConstantPoolTag::InvokeDynamic:
        return &std::get<ConstantDynamic>(pool.emplace_back(std::in_place_type<ConstantDynamic>, owner, kind));
    }
    return nullptr;
}

bool ConstantText::read(ClassFileInput& input)
{
    std::uint16_t length = 0;
    if (!readClassFileU2(input, length).good() || !input.canHold(length, 1))
        return false;
    const std::span<const std::uint8_t> bytes = input.take(length);
    bytes_ = std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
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
    contents_ = input.take(length);
    return input.good();
}

bool readJavaAttributes(ClassFileInput& input, const JavaClassFile* owner, JavaAttributeStore& store,
                        JavaAttributeRange& range)
{
    std::uint16_t count = 0;
    range = {static_cast<std::uint32_t>(store.size()), 0};
    if (!readClassFileU2(input, count).good() || !input.canHold(count, minAttributeSize))
        return false;
    for (; range.count < count; ++range.count) {
        store.emplace_back(owner);
        if (!store.back().read(input))
            return false;
    }
    return true;
}

bool JavaMemberInfo::read(ClassFileInput& input, JavaAttributeStore& store)
{
    readClassFileU2(input, accessFlags_);
    readClassFileU2(input, nameIndex_);
    readClassFileU2(input, descriptorIndex_);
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
    if (!file.open(path, FileAccess::read))
        return false;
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
    constantPool_.clear();
    interfaces_.clear();
    fields_.clear();
    methods_.clear();
    attributeStore_.clear();
    attributes_ = {};
    contents_ = std::move(bytes);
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
    // Slots are added in order, each made once: empty, or with its entry in place.
    constantPool_.reserve(constantPoolCount_);
    if (constantPoolCount_ > 0)
        constantPool_.emplace_back();
    while (constantPool_.size() < constantPoolCount_) {
        std::uint8_t tag = 0;
        readClassFileU1(input, tag);
        ConstantPoolEntry* entry = emplaceEntry(constantPool_, this, tag);
        if (!entry || !entry->read(input))
            return false;
        // A Long or Double takes two slots; in the last slot it takes only its own.
        const bool wide = tag == static_cast<std::uint8_t>(ConstantPoolTag::Long)
                          || tag == static_cast<std::uint8_t>(ConstantPoolTag::Double);
        if (wide && constantPool_.size() < constantPoolCount_)
            constantPool_.emplace_back();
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
    if (index >= constantPool_.size())
        return nullptr;
    return std::visit(
        [](const auto& entry) -> const ConstantPoolEntry* {
            if constexpr (std::is_same_v<std::decay_t<decltype(entry)>, std::monostate>)
                return nullptr;
            else
                return &entry;
        },
        constantPool_[index]);
}

template <typename Entry>
const Entry* JavaClassFile::entryOfKind(std::uint16_t index, ConstantPoolTag tag) const
{
    // The slot's kind is told by the alternative it holds; one kind may serve two tags.
    const Entry* entry = index < constantPool_.size() ? std::get_if<Entry>(&constantPool_[index]) : nullptr;
    return entry && entry->tag() == static_cast<int>(tag) ? entry : nullptr;
}

const ConstantClass* JavaClassFile::classEntry(std::uint16_t index) const
{
    return entryOfKind<ConstantClass>(index, ConstantPoolTag::Class);
}

const ConstantText* JavaClassFile::utf8Entry(std::uint16_t index) const
{
    return entryOfKind<ConstantText>(index, ConstantPoolTag::Utf8);
}

const ConstantNameAndType* JavaClassFile::nameAndTypeEntry(std::uint16_t index) const
{
    return entryOfKind<ConstantNameAndType>(index, ConstantPoolTag::NameAndType);
}

}  // namespace modelyard
