#include "kit/KitString.h"

#include <algorithm>
#include <cstring>

namespace modelyard {

KitString::KitString(const char* text)
{
    if (text)
        assignBytes(text, std::strlen(text));
}

KitString::KitString(const char* bytes, std::size_t count)
{
    if (bytes)
        assignBytes(bytes, count);
}

KitString::KitString(std::string_view bytes)
{
    assignBytes(bytes.data(), bytes.size());
}

void KitString::assignBytes(const char* bytes, std::size_t count)
{
    text_.assign(bytes, std::min<std::size_t>(count, maxLength));
}

KitString& KitString::append(const KitString& other)
{
    std::size_t room = maxLength - text_.size();
    text_.append(other.text_, 0, std::min(room, other.text_.size()));
    return *this;
}

KitString& KitString::append(const char* text)
{
    return append(KitString(text));
}

KitString kitConcat(const KitString& a, const KitString& b)
{
    KitString result(a);
    result.append(b);
    return result;
}

}  // namespace modelyard
