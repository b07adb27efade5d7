#pragma once
// PackedDate: a calendar date as the number year * 10000 + month * 100 + day.

#include <compare>
#include <cstdint>

namespace modelyard {

// Packed dates compare in date order. Each part is taken as an unsigned 16-bit
// value and cut to its field (year mod 10000, month and day mod 100).
class PackedDate {
public:
    constexpr PackedDate(std::uint16_t day, std::uint16_t month, std::uint16_t year)
        : value_(static_cast<std::int32_t>(year % 10000) * 10000 + (month % 100) * 100 + day % 100)
    {
    }
    constexpr explicit PackedDate(std::int32_t packed) : value_(packed) {}

    constexpr std::int32_t value() const { return value_; }
    constexpr int day() const { return value_ % 100; }
    constexpr int month() const { return value_ / 100 % 100; }
    constexpr int year() const { return value_ / 10000; }

    friend constexpr auto operator<=>(const PackedDate&, const PackedDate&) = default;

private:
    std::int32_t value_;
};

}  // namespace modelyard
