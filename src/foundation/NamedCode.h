#pragma once
// The {flag, name, value} entries of the document's code and kind lists.

#include "foundation/DynString.h"
#include "foundation/ObjectBase.h"

#include <cstdint>

namespace modelyard {

// The layout that NamedCode and NamedValue share.
class NamedIntEntry : public ObjectBase {
public:
    // A null name gives the empty name.
    NamedIntEntry(std::uint32_t flag, const char* name, std::int32_t value);

    const DynString& name() const { return name_; }
    void setName(const char* name) { name_.assignChars(name); }
    std::int32_t value() const { return value_; }
    void setValue(std::int32_t value) { value_ = value; }
    // Only the low byte of the flag word is read back.
    std::uint8_t flag() const { return static_cast<std::uint8_t>(flag_ & 0xFF); }

private:
    std::uint32_t flag_;
    DynString name_;
    std::int32_t value_;
};

class NamedCode : public NamedIntEntry {
public:
    using NamedIntEntry::NamedIntEntry;
};

class NamedValue : public NamedIntEntry {
public:
    using NamedIntEntry::NamedIntEntry;

    bool isBinaryFlag() const { return value() == 0 || value() == 1; }
};

}  // namespace modelyard
