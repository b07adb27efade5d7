#include "app/PasswordHash.h"

#include <crypt.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string.h>

namespace modelyard {
namespace {

constexpr char yescryptPrefix[] = "$y$";

// crypt_r keeps the phrase in its work area; the area is wiped when it goes.
struct CryptWorkArea {
    crypt_data data{};
    ~CryptWorkArea() { wipeText(reinterpret_cast<char*>(&data), sizeof data); }
};

bool equalInConstantTime(const char* a, const char* b)
{
    std::size_t length = std::strlen(a);
    if (length != std::strlen(b))
        return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < length; ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace

LegacyRandom::LegacyRandom(std::uint32_t seed)
{
    // The minimal standard generator (16807 mod 2^31 - 1, in Schrage's form) fills
    // the state from the seed, as glibc's srandom does; seed 0 counts as 1.
    std::int64_t word = static_cast<std::int32_t>(seed == 0 ? 1 : seed);
    state_[0] = static_cast<std::uint32_t>(word);
    for (std::size_t i = 1; i < state_.size(); ++i) {
        std::int64_t hi = word / 127773;
        std::int64_t lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        if (word < 0)
            word += 2147483647;
        state_[i] = static_cast<std::uint32_t>(word);
    }
    for (std::size_t i = 0; i < 10 * state_.size(); ++i)
        next();
}

std::int32_t LegacyRandom::next()
{
    state_[front_] += state_[rear_];
    auto result = static_cast<std::int32_t>(state_[front_] >> 1);
    front_ = (front_ + 1) % state_.size();
    rear_ = (rear_ + 1) % state_.size();
    return result;
}

void scramblePassword(char* text, std::uint32_t seed)
{
    LegacyRandom random(seed);
    random.next();
    for (char* c = text; *c; ++c)
        *c = static_cast<char>(*c ^ (random.next() & 0x1f));
}

bool isPasswordHash(const DynString& stored)
{
    return stored.length() > 0 && stored.chars()[0] == passwordHashMarker;
}

bool hashPassword(const char* password, DynString& stored)
{
    const char marker[] = {passwordHashMarker, '\0'};
    stored.assignChars(marker);
    // No entropy given: libxcrypt draws the salt from the operating system.
    char* setting = crypt_gensalt_ra(yescryptPrefix, 0, nullptr, 0);
    if (!setting)
        return false;
    auto work = std::make_unique<CryptWorkArea>();
    const char* hash = crypt_r(password ? password : "", setting, &work->data);
    std::free(setting);
    if (!hash || std::strncmp(hash, yescryptPrefix, std::strlen(yescryptPrefix)) != 0)
        return false;
    stored.appendChars(hash);
    return true;
}

bool passwordMatchesHash(const char* password, const DynString& stored)
{
    if (!isPasswordHash(stored))
        return false;
    const char* setting = stored.chars() + 1;
    auto work = std::make_unique<CryptWorkArea>();
    const char* hash = crypt_r(password ? password : "", setting, &work->data);
    // A failed hash answers a text starting with '*', which no stored hash equals.
    return hash && hash[0] == '$' && equalInConstantTime(hash, setting);
}

void wipeText(char* text, std::size_t length)
{
    explicit_bzero(text, length);
}

}  // namespace modelyard
