/*
 * Lower-cases and compares text byte by byte with one fixed Latin-1 rule, whatever the locale, and
 * centres a size on the screen.
 */
#include "editor/EditorText.h"

#include "kit/KitApplication.h"

#include <string>

namespace modelyard {

char lowerLatin1(char c)
{
    // Where char is signed, bytes from 0x80 up are negative and would miss the 0xC0 range;
    // unsigned, 0xC4 becomes 0xE4.
    auto byte = static_cast<unsigned char>(c);
    bool capital = (byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD0 && byte != 0xD7);
    return capital ? static_cast<char>(byte + 32) : c;
}

void lowerCharInPlace(char& c)
{
    c = lowerLatin1(c);
}

KitString& lowerText(KitString& text)
{
    std::string lowered(text.view());
    for (char& c : lowered)
        lowerCharInPlace(c);
    text = KitString(lowered);
    return text;
}

bool equalChars(char a, char b, bool ignoreCase)
{
    return ignoreCase ? lowerLatin1(a) == lowerLatin1(b) : a == b;
}

bool equalStrings(const char* a, const char* b, bool ignoreCase)
{
    while (*a && *b && equalChars(*a, *b, ignoreCase)) {
        ++a;
        ++b;
    }
    // Equal only if both ended together: "ab" against "abc" stops with 'c' left over.
    return !*a && !*b;
}

Point16 centredOnScreen(Size16 size)
{
    Size16 screen = KitApplication::instance()->screenSize();
    auto axis = [](std::int16_t whole, std::int16_t part) {
        // A width of 300 on a screen of 1024 starts at 362.
        return static_cast<std::int16_t>(whole >= part ? (whole - part) / 2 : 0);
    };
    return Point16(axis(screen.getWidth(), size.getWidth()), axis(screen.getHeight(), size.getHeight()));
}

}  // namespace modelyard
