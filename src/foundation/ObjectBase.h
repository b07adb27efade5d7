#pragma once
// Root of the program's own classes that are owned and deleted through a base pointer.

namespace modelyard {

class ObjectBase {
public:
    ObjectBase() = default;
    ObjectBase(const ObjectBase&) = default;
    ObjectBase& operator=(const ObjectBase&) = default;
    virtual ~ObjectBase() = default;
};

}  // namespace modelyard
