#pragma once
// OutputItemTable: how each kind of report table looks in one named option set
// (caption, frames, new page, and its columns with order, width and heading), with
// built-in defaults, three presets and storage in the program profile.

#include "kit/KitString.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace modelyard {

class KitProfile;

// One possible column of a report table.
struct OutputItem {
    std::int32_t category = 0;
    std::int32_t code = 0;
    std::uint32_t nameText = 0;
    std::uint32_t descriptionText = 0;
    // The values of the column's heading cell and of its data cells: paragraph
    // styles of the RTF output.
    std::int32_t headingStyle = 0;
    std::int32_t cellStyle = 0;
    // 0: not shown; else the column's position from 1.
    std::int32_t order = 0;
    // Percent of the table's width, at least 1 once set.
    std::int32_t width = 0;
    KitString heading;
    KitString description;
};

// One kind of report table, code 1 to 18. A table of fixed columns has its items
// as rows, every one shown, and only its column widths editable.
struct OutputItemCategory {
    std::int32_t code = 0;
    std::uint32_t nameText = 0;
    std::uint32_t descriptionText = 0;
    std::int32_t captionStyle = 0;
    bool fixedColumns = false;
    // By item code.
    std::map<std::int32_t, std::unique_ptr<OutputItem>> items;
    // Fixed columns only: a width in percent per column.
    std::vector<std::int32_t> widths;
    KitString title;
    KitString description;
    bool framed = true;
    bool newPage = false;

    // The item of a code; none when the category has no such item.
    OutputItem* item(std::int32_t code) const;
};

// Stored in the profile section made of the text of string 11104 and the set's
// name; every value is a text of fields separated by '$'.
class OutputItemTable {
public:
    static constexpr std::uint32_t sectionPrefixText = 11104;
    static constexpr std::uint32_t widthsKeySuffixText = 11105;
    // The names of the three presets.
    static constexpr std::uint32_t firstPresetName = 11101;
    static constexpr std::int32_t presetCount = 3;
    static constexpr std::int32_t lastCategory = 18;
    static constexpr std::int32_t lastItem = 93;

    // The built-in rows, the preset whose name the set has (none: only the rows
    // of every preset), then the values stored for the set.
    OutputItemTable(KitProfile* profile, const KitString& setName);
    // A preset (1 to 3) without a profile, named after the preset.
    explicit OutputItemTable(std::int32_t preset);
    // A copy without a profile.
    explicit OutputItemTable(const OutputItemTable& other);
    OutputItemTable& operator=(const OutputItemTable&) = delete;
    ~OutputItemTable();

    const KitString& name() const { return setName_; }
    void setName(const KitString& name);
    const KitString& section() const { return section_; }
    KitProfile* profile() const { return profile_; }
    bool builtForPreset() const { return builtForPreset_ != 0; }

    // Titles, descriptions, flags, widths, and every item's order, width, heading
    // and description.
    void assign(const OutputItemTable& other);
    // The same for the category of that code only.
    void assignCategory(std::int32_t code, const OutputItemTable& other);
    // Orders and widths from the preset rows of that preset and of every preset.
    void applyPreset(std::int32_t preset);
    // Nothing without a profile.
    void load();
    void save() const;

    OutputItemCategory* category(std::int32_t code) const;
    const std::map<std::int32_t, std::unique_ptr<OutputItemCategory>>& categories() const { return categories_; }

    // The profile section of a set of that name.
    static KitString sectionOf(const KitString& name);
    static KitString categoryKey(std::int32_t code);
    static KitString itemKey(std::int32_t code);

private:
    void buildRows();

    std::map<std::int32_t, std::unique_ptr<OutputItemCategory>> categories_;
    KitString setName_;
    KitProfile* profile_ = nullptr;
    KitString section_;
    std::int32_t builtForPreset_ = 0;
};

}  // namespace modelyard
