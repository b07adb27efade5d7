/*
 * Appends encoded class-file fields to a string in one type and assembles whole files from names
 * in the other. ClassFileBytes checks nothing, so a test can write broken entries as easily as
 * good ones. ClassBuilder keeps the constant pool, fields and methods in separate buffers, because
 * the pool stands first in the file yet grows while the rest is described. Names become pool
 * indexes on the way, and bytes() adds the last entries before it joins the buffers. Indexes
 * inside attribute contents must come from the same builder.
 */
#pragma once
// Builds class-file bytes by hand for the reader's tests: big-endian fields in file order.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace modelyard::testing {

class ClassFileBytes {
public:
    ClassFileBytes& u1(std::uint32_t value)
    {
        bytes_ += static_cast<char>(value & 0xFF);
        return *this;
    }
    ClassFileBytes& u2(std::uint32_t value) { return u1(value >> 8).u1(value); }
    // Only the low bits of each part survive, so no masking is needed here: 0xCAFEBABE goes out as
    // CA FE from the shifted half, then BA BE from the full value.
    ClassFileBytes& u4(std::uint32_t value) { return u2(value >> 16).u2(value); }
    ClassFileBytes& raw(std::string_view bytes)
    {
        bytes_ += bytes;
        return *this;
    }

    // Magic and versions.
    ClassFileBytes& header(std::uint16_t minor = 0, std::uint16_t major = 61) { return u4(0xCAFEBABE).u2(minor).u2(major); }

    // Pool entries, each with its tag.
    ClassFileBytes& utf8(std::string_view text, std::uint32_t tag = 1) { return u1(tag).u2(text.size()).raw(text); }
    ClassFileBytes& classRef(std::uint16_t nameIndex) { return u1(7).u2(nameIndex); }
    ClassFileBytes& stringRef(std::uint16_t index) { return u1(8).u2(index); }
    ClassFileBytes& integer(std::uint32_t value, std::uint32_t tag = 3) { return u1(tag).u4(value); }
    // For the eight-byte constants, high half first. Such an entry has to be passed to
    // ClassBuilder::add with two slots.
    ClassFileBytes& wide(std::uint32_t high, std::uint32_t low, std::uint32_t tag) { return u1(tag).u4(high).u4(low); }
    ClassFileBytes& pair(std::uint32_t tag, std::uint16_t first, std::uint16_t second)
    {
        return u1(tag).u2(first).u2(second);
    }

    // An attribute with the given contents.
    ClassFileBytes& attribute(std::uint16_t nameIndex, std::string_view contents)
    {
        return u2(nameIndex).u4(contents.size()).raw(contents);
    }
    // A member without attributes.
    ClassFileBytes& member(std::uint16_t flags, std::uint16_t name, std::uint16_t descriptor)
    {
        return u2(flags).u2(name).u2(descriptor).u2(0);
    }

    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// Two big-endian bytes, for attribute contents.
inline std::string be16(std::uint16_t value)
{
    // The braces build a string of exactly two characters, so zero bytes are kept: 1 gives 00 01.
    return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
}

// A whole class file built from names: pool entries are added as they are asked for
// and answer their slot; texts are entered once.
class ClassBuilder {
public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;  // name, contents

    std::uint16_t utf8(const std::string& text)
    {
        // The map takes next_ before add() moves it on, so the stored slot is the one the new
        // entry gets. The first text gets 1; asking for it again answers 1 and adds nothing.
        auto [place, added] = texts_.try_emplace(text, next_);
        if (added)
            add(ClassFileBytes().utf8(text), 1);
        return place->second;
    }
    std::uint16_t classNamed(const std::string& internalName)
    {
        // The class entry holds the index of its name, so the text is entered first. Only the text
        // is shared: a second call for the same name adds another class entry.
        const std::uint16_t name = utf8(internalName);
        return add(ClassFileBytes().classRef(name), 1);
    }
    // A pre-encoded entry (tag and fields); Long and Double take two slots.
    std::uint16_t add(const ClassFileBytes& entry, int slots)
    {
        pool_.raw(entry.bytes());
        const std::uint16_t slot = next_;
        // The slot after a two-slot entry stays unused, as the format demands: a Long at 5 makes
        // the next entry 7.
        next_ = static_cast<std::uint16_t>(next_ + slots);
        return slot;
    }

    ClassBuilder& interfaceNamed(const std::string& internalName)
    {
        interfaces_.push_back(classNamed(internalName));
        return *this;
    }
    ClassBuilder& field(std::uint16_t flags, const std::string& name, const std::string& descriptor,
                        const Attributes& attributes = {})
    {
        member(fields_, flags, name, descriptor, attributes);
        ++fieldCount_;
        return *this;
    }
    ClassBuilder& method(std::uint16_t flags, const std::string& name, const std::string& descriptor,
                         const Attributes& attributes = {})
    {
        member(methods_, flags, name, descriptor, attributes);
        ++methodCount_;
        return *this;
    }
    ClassBuilder& attribute(const std::string& name, const std::string& contents)
    {
        // Kept as given until bytes() runs; only then does the name enter the pool.
        attributes_.push_back({name, contents});
        return *this;
    }

    // The file of a class with these flags, name and superclass (empty: none).
    std::string bytes(std::uint16_t flags, const std::string& name, const std::string& superName)
    {
        // The class entries and attribute names must be in the pool before it is copied into the
        // file, hence the separate buffer for the class attributes. As this adds class entries, a
        // second call gives a longer file.
        const std::uint16_t thisClass = classNamed(name);
        // Index 0 is how the format says that there is no superclass.
        const std::uint16_t superClass = superName.empty() ? 0 : classNamed(superName);
        ClassFileBytes classAttributes;
        writeAttributes(classAttributes, attributes_);
        ClassFileBytes file;
        // The pool count in the file is one more than the last slot in use, which is just what
        // next_ holds.
        file.header().u2(next_).raw(pool_.bytes()).u2(flags).u2(thisClass).u2(superClass).u2(interfaces_.size());
        for (std::uint16_t index : interfaces_)
            file.u2(index);
        file.u2(fieldCount_).raw(fields_.bytes()).u2(methodCount_).raw(methods_.bytes());
        return file.raw(classAttributes.bytes()).bytes();
    }

private:
    void writeAttributes(ClassFileBytes& out, const Attributes& attributes)
    {
        std::vector<std::uint16_t> names;
        for (const auto& attribute : attributes)
            names.push_back(utf8(attribute.first));
        // The count comes from the list itself, so it cannot disagree with the entries written
        // after it.
        out.u2(attributes.size());
        for (std::size_t i = 0; i < attributes.size(); ++i)
            out.attribute(names[i], attributes[i].second);
    }
    void member(ClassFileBytes& out, std::uint16_t flags, const std::string& name, const std::string& descriptor,
                const Attributes& attributes)
    {
        const std::uint16_t nameIndex = utf8(name);
        const std::uint16_t descriptorIndex = utf8(descriptor);
        out.u2(flags).u2(nameIndex).u2(descriptorIndex);
        writeAttributes(out, attributes);
    }

    ClassFileBytes pool_;
    // Slot 0 is never given out, since the format reserves it.
    std::uint16_t next_ = 1;
    std::map<std::string, std::uint16_t> texts_;
    std::vector<std::uint16_t> interfaces_;
    ClassFileBytes fields_;
    ClassFileBytes methods_;
    // Counted beside the buffer, because the joined member bytes do not show how many there are.
    std::uint16_t fieldCount_ = 0;
    std::uint16_t methodCount_ = 0;
    Attributes attributes_;
};

}  // namespace modelyard::testing
