#pragma once
// ResId: the reference to a resource of the program by number.

#include <cstdint>

namespace modelyard {

// Every window, dialog, control, menu, image, pointer and string is found by one.
class ResId {
public:
    static constexpr std::uint16_t resourceType = 0x100;

    constexpr explicit ResId(std::uint16_t id) : id_(id) {}

    constexpr std::uint16_t id() const { return id_; }
    constexpr std::uint16_t type() const { return resourceType; }

    friend constexpr bool operator==(const ResId&, const ResId&) = default;

private:
    std::uint16_t id_;
};

}  // namespace modelyard
