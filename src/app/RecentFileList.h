#pragma once
// RecentFileList: the model files opened last, most recent first, kept in the program profile.

#include "kit/KitString.h"

#include <cstdint>
#include <vector>

namespace modelyard {

class KitProfile;

// Section 11054 of the profile: key 11055 the size (0 is read as 4), key 11056 the
// number of paths stored, and the paths under text 11054 followed by the position.
// Each path is listed once (exact text); the list in memory never holds more than
// the size after an add. Program instances that share the profile merge their
// lists when the profile is written: the adds and removals this instance made
// since then are replayed, in order, over the list the file holds by then.
class RecentFileList {
public:
    static constexpr std::int32_t defaultSize = 4;
    // The menu items of the entries are this id plus the position.
    static constexpr std::uint16_t firstCommandId = 8500;

    // Makes the profile merge this list's section as a list (KitProfile::setListMerge).
    void attach(KitProfile& profile);
    // Appends what the profile holds to the list.
    void load(KitProfile& profile);
    // Puts the path at the head (taking it out from further down), writes the
    // section anew and reads it back.
    void add(const KitString& path, KitProfile& profile);
    // Takes the path out of the list in memory; the profile follows at the next add.
    void remove(const KitString& path);
    void clear() { entries_.clear(); }

    const std::vector<KitString>& entries() const { return entries_; }
    std::int32_t size() const { return size_; }
    // The entry that a menu command names, or none.
    const KitString* entryForCommand(std::uint16_t commandId) const;

private:
    // The section's name and keys, from the catalogue at first use: the profile may
    // be written at exit, after the catalogue has gone.
    struct Keys {
        KitString section, size, count;
    };
    const Keys& keys();
    KitString entryKey(std::int32_t position);
    void merge(KitProfile& profile, KitProfile& onDisk);
    void write(KitProfile& profile);

    Keys keys_;
    std::vector<KitString> entries_;
    // What this instance did since the profile was last written, in order.
    std::vector<KitString> added_;
    std::vector<KitString> removed_;
    std::int32_t size_ = defaultSize;
};

}  // namespace modelyard
