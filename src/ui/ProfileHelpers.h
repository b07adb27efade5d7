#pragma once
// Flags and lists of texts in a profile, as the program keeps its settings.

#include "kit/KitString.h"

#include <vector>

namespace modelyard {

class KitProfile;

// A flag is the number 1 or 0 under the key of the selected section; reading a
// missing key gives the default, any number but 0 is true.
void writeProfileFlag(const KitString& key, KitProfile& profile, bool flag);
bool readProfileFlag(const KitProfile& profile, const KitString& key, bool defaultFlag);

// A list is a section of its own: entry i under the key i in decimal. Writing
// replaces the whole section (an empty list leaves none); reading takes the values
// in the section's key order and drops a value already read.
void writeProfileStringList(KitProfile& profile, const KitString& section, const std::vector<KitString>& list);
std::vector<KitString> readProfileStringList(KitProfile& profile, const KitString& section);

}  // namespace modelyard
