#pragma once
// KitRatio: the window library's fraction (numerator over denominator).

#include <cstdint>

namespace modelyard {

// The value is numerator / denominator, and 0 when the denominator is not above 0.
class KitRatio {
public:
    constexpr KitRatio() = default;
    constexpr KitRatio(std::int32_t numerator, std::int32_t denominator)
        : numerator_(numerator), denominator_(denominator)
    {
    }

    constexpr std::int32_t numerator() const { return numerator_; }
    constexpr std::int32_t denominator() const { return denominator_; }
    constexpr bool isValid() const { return denominator_ > 0; }

    // Truncated toward zero.
    constexpr std::int32_t value() const { return isValid() ? numerator_ / denominator_ : 0; }
    // n * ratio, truncated toward zero; 0 for an invalid ratio.
    constexpr std::int32_t scale(std::int32_t n) const
    {
        return isValid() ? static_cast<std::int32_t>(std::int64_t(n) * numerator_ / denominator_) : 0;
    }

    friend constexpr KitRatio operator*(const KitRatio& a, const KitRatio& b)
    {
        return KitRatio(a.numerator_ * b.numerator_, a.denominator_ * b.denominator_);
    }
    // Equal values, so 1/2 equals 2/4; invalid ratios equal each other (value 0).
    friend constexpr bool operator==(const KitRatio& a, const KitRatio& b)
    {
        return a.crossCompare(b) == 0;
    }
    friend constexpr bool operator<(const KitRatio& a, const KitRatio& b) { return a.crossCompare(b) < 0; }

private:
    constexpr std::int64_t crossCompare(const KitRatio& other) const
    {
        std::int64_t a = isValid() ? std::int64_t(numerator_) * other.denominatorOrOne() : 0;
        std::int64_t b = other.isValid() ? std::int64_t(other.numerator_) * denominatorOrOne() : 0;
        return a - b;
    }
    constexpr std::int64_t denominatorOrOne() const { return isValid() ? denominator_ : 1; }

    std::int32_t numerator_ = 0;
    std::int32_t denominator_ = 1;
};

}  // namespace modelyard
