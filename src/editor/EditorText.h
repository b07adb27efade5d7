#pragma once
// The editor's character helpers with their Latin-1 lower-casing rule, and
// centredOnScreen.

#include "kit/KitString.h"
#include "kit/Rect16.h"

namespace modelyard {

// A to Z and the Latin-1 capitals 0xC0 to 0xDE (not 0xD0 and 0xD7) become the
// character 32 higher; every other character stays.
char lowerLatin1(char c);
void lowerCharInPlace(char& c);
KitString& lowerText(KitString& text);
bool equalChars(char a, char b, bool ignoreCase);
// Zero-terminated texts.
bool equalStrings(const char* a, const char* b, bool ignoreCase);

// Where a window of that size is centred on the screen: 0 on an axis where it
// is larger than the screen.
Point16 centredOnScreen(Size16 size);

}  // namespace modelyard
