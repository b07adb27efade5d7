/*
 * Builds the settings of report tables from static rows, overlays preset orders and widths, and
 * exchanges them with the profile as '$'-separated values. The data settles in layers: buildRows
 * creates categories and items with catalog texts, applyPreset sets orders and widths, and load
 * overwrites these with stored values, so the later layer wins. Load and save share one field
 * order and one set of keys, so a format change has to be made in both. Both select the profile
 * section before touching keys, and both return at once for a table without a profile, such as a
 * copy.
 */
#include "reports/OutputItemTable.h"

#include "foundation/FailedCheck.h"
#include "foundation/StringCatalog.h"
#include "kit/KitProfile.h"
#include "reports/OutputItemTable-rows.h"

#include <string>
#include <string_view>

namespace modelyard {
namespace {

// Values already stored were joined with this character; after a change they would read back as a
// single field.
constexpr char fieldSeparator = '$';

// The key strings of the categories by code.
constexpr std::uint32_t categoryKeyTexts[] = {2201, 2202, 2219, 2210, 2211, 2213, 2212, 2204, 2203, 2205,
                                              2206, 2207, 2208, 2209, 2214, 2215, 2216, 2217, 2218};

// Each test takes the next run of codes and relies on the earlier tests having dealt with the
// lower ones. Code 20 passes the limit of 18, stops at 42 and gives 2235 + 1 = 2236. Changing a
// run's numbers points its items at other keys, so values stored earlier are no longer found for
// them.
std::uint32_t itemKeyText(std::int32_t code)
{
    if (code == 0)
        return 2220;
    if (code <= 14)
        return 2220 + std::uint32_t(code);
    if (code <= 18)
        return 2305 + std::uint32_t(code - 15);
    if (code <= 42)
        return 2235 + std::uint32_t(code - 19);
    if (code <= 45)
        return 2309 + std::uint32_t(code - 43);
    if (code <= 54)
        return 2259 + std::uint32_t(code - 46);
    if (code == 55)
        return 2312;
    if (code <= 81)
        return 2268 + std::uint32_t(code - 56);
    if (code == 82)
        return 2313;
    return 2294 + std::uint32_t(code - 83);
}

// The fields of a stored value; fields beyond the last read as empty.
std::vector<std::string> splitFields(const KitString& value)
{
    // Starting with one empty field means even an empty value gives one; "1$$A" gives "1", "" and
    // "A".
    std::vector<std::string> fields(1);
    for (char c : std::string_view(value.chars(), value.length())) {
        if (c == fieldSeparator)
            fields.emplace_back();
        else
            fields.back().push_back(c);
    }
    return fields;
}

// The shared empty string lets a missing index return a reference too; a reference to a real field
// lives only as long as the vector.
const std::string& field(const std::vector<std::string>& fields, std::size_t index)
{
    static const std::string none;
    return index < fields.size() ? fields[index] : none;
}

// A field as a 16-bit number, as the profile's numbers are read; 0 when it is none.
std::int32_t numberField(const std::vector<std::string>& fields, std::size_t index)
{
    // The cast keeps the low 16 bits, so a converted 40000 comes out as -25536.
    return std::int16_t(KitString(field(fields, index).c_str()).toInt32());
}

}  // namespace

OutputItem* OutputItemCategory::item(std::int32_t code) const
{
    const auto found = items.find(code);
    return found == items.end() ? nullptr : found->second.get();
}

// The order matters: applyPreset and load only change entries that buildRows made, load needs the
// section set by setName, and it runs last so that stored values win over the preset.
OutputItemTable::OutputItemTable(KitProfile* profile, const KitString& name) : profile_(profile)
{
    buildRows();
    setName(name);
    std::int32_t preset = 0;
    for (std::int32_t p = 1; p <= presetCount; ++p)
        if (name == StringCatalog::kitText(firstPresetName + std::uint32_t(p - 1)))
            preset = p;
    applyPreset(preset);
    load();
}

OutputItemTable::OutputItemTable(std::int32_t preset) : builtForPreset_(1)
{
    buildRows();
    if (preset < 1 || preset > presetCount) {
        MODELYARD_FAILED_CHECK();
        return;
    }
    // Set directly, so section_ stays empty; load and save return before using it because profile_
    // is null.
    setName_ = StringCatalog::kitText(firstPresetName + std::uint32_t(preset - 1));
    applyPreset(preset);
}

OutputItemTable::OutputItemTable(const OutputItemTable& other)
    : setName_(other.setName_), section_(other.section_)
{
    // assign only fills existing entries, so the rows come first. profile_ keeps its null default,
    // so edits to the copy reach a profile only by being assigned to a table that has one.
    buildRows();
    assign(other);
}

OutputItemTable::~OutputItemTable() = default;

void OutputItemTable::buildRows()
{
    for (const OutputCategoryRow* row = outputCategoryRows; row->code != 0; ++row) {
        auto category = std::make_unique<OutputItemCategory>();
        category->code = row->code;
        category->nameText = row->nameText;
        category->descriptionText = row->descriptionText;
        category->captionStyle = row->captionStyle;
        category->fixedColumns = row->fixedColumns;
        category->title = StringCatalog::kitText(row->nameText);
        category->description = StringCatalog::kitText(row->descriptionText);
        categories_[row->code] = std::move(category);
    }
    for (const OutputItemRow* row = outputItemRows; row->category != 0; ++row) {
        // Needs the categories from the loop above; an item row without its category is dropped.
        OutputItemCategory* owner = category(row->category);
        if (!owner)
            continue;
        // The order stays 0 here, so the item counts as not shown until a preset row or a stored
        // value gives it a position.
        auto item = std::make_unique<OutputItem>();
        item->category = row->category;
        item->code = row->code;
        item->nameText = row->nameText;
        item->descriptionText = row->nameText;
        item->headingStyle = row->headingStyle;
        item->cellStyle = row->cellStyle;
        item->heading = StringCatalog::kitText(row->nameText);
        item->description = item->heading;
        owner->items[row->code] = std::move(item);
    }
    // Row order becomes column order, and the number of rows fixes how many stored widths load
    // takes.
    for (const OutputWidthRow* row = outputWidthRows; row->category != 0; ++row)
        if (OutputItemCategory* owner = category(row->category))
            owner->widths.push_back(row->width);
}

KitString OutputItemTable::sectionOf(const KitString& name)
{
    KitString section = StringCatalog::kitText(sectionPrefixText);
    section.append(name);
    return section;
}

// Redirects later load and save calls to another section; it neither reads that section nor moves
// values already stored.
void OutputItemTable::setName(const KitString& name)
{
    setName_ = name;
    section_ = sectionOf(name);
}

void OutputItemTable::assign(const OutputItemTable& other)
{
    for (const auto& [code, category] : categories_)
        assignCategory(code, other);
}

// Codes, styles and fixedColumns stay as built from the rows. The objects are updated in place, so
// pointers obtained from category() and item() remain valid.
void OutputItemTable::assignCategory(std::int32_t code, const OutputItemTable& other)
{
    // The local variable hides the method of the same name, hence this->.
    OutputItemCategory* category = this->category(code);
    const OutputItemCategory* source = other.category(code);
    if (!category || !source)
        return;
    category->title = source->title;
    category->description = source->description;
    category->framed = source->framed;
    category->newPage = source->newPage;
    category->widths = source->widths;
    for (const auto& [itemCode, item] : category->items) {
        const OutputItem* from = source->item(itemCode);
        if (!from)
            continue;
        item->order = from->order;
        item->width = from->width;
        item->heading = from->heading;
        item->description = from->description;
    }
}

void OutputItemTable::applyPreset(std::int32_t preset)
{
    if (preset < 0 || preset > presetCount) {
        MODELYARD_FAILED_CHECK();
        return;
    }
    // Items without a matching row keep their order and width, so applying another preset to a
    // filled table does not hide columns that only the earlier one showed. If two rows match one
    // item, the later row wins.
    for (const OutputPresetRow* row = outputPresetRows; row->category != 0; ++row) {
        if (row->preset != 0 && row->preset != preset)
            continue;
        const OutputItemCategory* owner = category(row->category);
        if (OutputItem* item = owner ? owner->item(row->item) : nullptr) {
            item->order = row->order;
            item->width = row->width == 0 ? 1 : row->width;
        }
    }
}

void OutputItemTable::load()
{
    if (!profile_)
        return;
    profile_->selectSection(section_);
    for (const auto& [code, category] : categories_) {
        const KitString value = profile_->readKey(categoryKey(code));
        // An empty value counts as nothing stored and leaves the built-in title and flags.
        if (value.length() != 0) {
            const std::vector<std::string> fields = splitFields(value);
            category->framed = numberField(fields, 0) != 0;
            category->newPage = numberField(fields, 1) != 0;
            category->title = KitString(field(fields, 2).c_str());
        }
        if (category->fixedColumns) {
            KitString key = categoryKey(code);
            key.append(StringCatalog::kitText(widthsKeySuffixText));
            const KitString widths = profile_->readKey(key);
            if (widths.length() != 0) {
                const std::vector<std::string> fields = splitFields(widths);
                // The built-in column count rules: extra stored fields are ignored, and missing
                // ones read as 0 and become 1, so "30$70" for three columns gives 30, 70 and 1.
                for (std::size_t i = 0; i < category->widths.size(); ++i) {
                    const std::int32_t width = numberField(fields, i);
                    category->widths[i] = width == 0 ? 1 : width;
                }
            }
            // The items of such a table are not stored one by one, so they keep their built-in
            // headings and preset orders.
            continue;
        }
        for (const auto& [itemCode, item] : category->items) {
            const KitString stored = profile_->readKey(itemKey(itemCode));
            if (stored.length() == 0)
                continue;
            const std::vector<std::string> fields = splitFields(stored);
            item->order = numberField(fields, 0);
            const std::int32_t width = numberField(fields, 1);
            item->width = width == 0 ? 1 : width;
            item->heading = KitString(field(fields, 2).c_str());
        }
    }
}

// Writes values still at their defaults too, so a saved set no longer follows later changes to the
// built-in titles, headings or presets.
void OutputItemTable::save() const
{
    if (!profile_)
        return;
    profile_->selectSection(section_);
    const std::string separator(1, fieldSeparator);
    for (const auto& [code, category] : categories_) {
        const std::string value = std::string(category->framed ? "1" : "0") + separator +
                                  (category->newPage ? "1" : "0") + separator + category->title.chars();
        profile_->writeKey(categoryKey(code), KitString(value.c_str()));
        if (category->fixedColumns) {
            std::string widths;
            // No separator precedes the first width, as it would read back as an empty field and
            // shift the others by one.
            for (std::size_t i = 0; i < category->widths.size(); ++i)
                widths += (i == 0 ? "" : separator) + std::to_string(category->widths[i]);
            KitString key = categoryKey(code);
            key.append(StringCatalog::kitText(widthsKeySuffixText));
            profile_->writeKey(key, KitString(widths.c_str()));
            continue;
        }
        for (const auto& [itemCode, item] : category->items) {
            const std::string stored = std::to_string(item->order) + separator + std::to_string(item->width) +
                                       separator + item->heading.chars();
            profile_->writeKey(itemKey(itemCode), KitString(stored.c_str()));
        }
    }
}

OutputItemCategory* OutputItemTable::category(std::int32_t code) const
{
    const auto found = categories_.find(code);
    return found == categories_.end() ? nullptr : found->second.get();
}

KitString OutputItemTable::categoryKey(std::int32_t code)
{
    // The key table has 19 entries, 0 to 18, so this check keeps the index inside it.
    if (code < 0 || code > lastCategory) {
        MODELYARD_FAILED_CHECK();
        return KitString();
    }
    return StringCatalog::kitText(categoryKeyTexts[code]);
}

KitString OutputItemTable::itemKey(std::int32_t code)
{
    // itemKeyText has no upper limit in its last branch, so the range is enforced here.
    if (code < 0 || code > lastItem) {
        MODELYARD_FAILED_CHECK();
        return KitString();
    }
    return StringCatalog::kitText(itemKeyText(code));
}

}  // namespace modelyard
