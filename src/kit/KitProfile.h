#pragma once
// KitProfile: the window library's profile file (INI-style sections of keys).

#include "kit/KitFileEntry.h"
#include "kit/KitString.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace modelyard {

// A profile as a private profile of the platform: select a section, read a key
// with a default, write a key. Section and key names compare without regard to
// case. The file is read when the profile is made and written, if anything
// changed, on release(): to a temporary file beside it that is then renamed
// over it. Lines that are not keys (comments, lines the reader does not
// understand) are kept and written back as they were.
//
// File form: "[section]" lines and "key=value" lines; blanks around names and
// values are dropped. In every name and value a backslash escapes: \\ \n \r \t
// \= \[ \] \; and \xHH for any other control byte or an edge blank, so no text
// can end a line, start a section or make a key. Other bytes, Windows-1252
// included, are written as they are.
class KitProfile {
public:
    explicit KitProfile(const KitFileEntry& file);
    // Releases the profile.
    ~KitProfile();
    KitProfile(const KitProfile&) = delete;
    KitProfile& operator=(const KitProfile&) = delete;

    const KitFileEntry& file() const { return file_; }
    // False when the file exists but could not be read; such a profile reads
    // as empty and never writes, so the file stays as it is.
    bool isReadable() const { return readable_; }

    // Later reads and writes go to this section; it need not exist yet.
    void selectSection(const KitString& name);
    const KitString& section() const { return selected_; }
    // The value of the key in the selected section, or the default.
    KitString readKey(const KitString& key, const KitString& defaultValue = KitString()) const;
    // Sets the key, adding the section and the key at their ends when missing.
    void writeKey(const KitString& key, const KitString& value);
    void deleteSection(const KitString& name);

    // The names of the sections in file order; "" beyond the last.
    std::size_t sectionCount() const { return sections_.size(); }
    KitString sectionName(std::size_t index) const;

    // The keys of the selected section in file order.
    std::uint16_t keyCount() const;
    // The key name and value at an index; "" beyond the last.
    KitString keyAt(std::uint16_t index) const;
    KitString valueAt(std::uint16_t index) const;

    // Writes the profile when it changed, merged with the file as above; false
    // when that failed (the file is then as it was before). Later changes are
    // written by a later release.
    bool release();

    // For a section that holds one list: at every writing release the handler
    // gets this profile and the file as it is now, and writes the section's
    // merged list into this profile; its keys are not merged one by one.
    using ListMerge = std::function<void(KitProfile& profile, KitProfile& onDisk)>;
    void setListMerge(const KitString& section, ListMerge merge);

private:
    struct Entry {
        bool isKey = false;
        KitString key;
        KitString value;
        std::string raw;  // a line kept as it was, when not a key
    };
    struct Section {
        bool hasHeader = true;
        KitString name;
        std::vector<Entry> entries;
    };

    void read();
    void parse(std::string_view text);
    void readLine(std::string_view line);
    void mergeKeys(const std::vector<Section>& disk);
    bool isListSection(const KitString& name) const;
    std::string written() const;
    Section* findSection(const KitString& name);
    const Section* findSection(const KitString& name) const;
    const Entry* keyEntry(std::uint16_t index) const;

    KitFileEntry file_;
    bool readable_ = true;
    bool changed_ = false;
    KitString selected_;
    std::vector<Section> sections_;
    // The sections as this profile last read or wrote them: what a merge compares with.
    std::vector<Section> base_;
    std::vector<std::pair<KitString, ListMerge>> listMerges_;
};

}  // namespace modelyard
