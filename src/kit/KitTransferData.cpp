/*
 * Numbers named transfer formats for the whole process and stores data as byte strings keyed by
 * format number. A named format's number is namedBase plus its index in a list that only grows, so
 * numbers stay valid while the program runs. Text and file lists are put and read through the same
 * entries as other formats, with the file list packed into one string.
 */
#include "kit/KitTransferData.h"

#include <algorithm>

namespace modelyard {
namespace {

struct NamedFormat {
    KitString name;
    bool programOnly;
};

std::vector<NamedFormat>& namedFormats()
{
    static std::vector<NamedFormat> formats;
    return formats;
}

// The pointer leads into the vector, so a later registration may invalidate it.
const NamedFormat* namedFormat(std::uint32_t format)
{
    const std::vector<NamedFormat>& formats = namedFormats();
    // The first test has to come first: the numbers are unsigned, and a format below namedBase
    // would wrap round to a huge index. With 2 names registered, namedBase + 1 is found and
    // namedBase + 2 is not.
    if (format < KitTransferFormat::namedBase || format - KitTransferFormat::namedBase >= formats.size())
        return nullptr;
    return &formats[format - KitTransferFormat::namedBase];
}

}  // namespace

std::uint32_t KitTransferFormats::registerFormat(const KitString& name, bool programOnly)
{
    if (name.isEmpty())
        return 0;
    // A name registered again keeps its number and its first programOnly setting; the new flag is
    // ignored.
    if (std::uint32_t known = find(name))
        return known;
    namedFormats().push_back({name, programOnly});
    return KitTransferFormat::namedBase + static_cast<std::uint32_t>(namedFormats().size() - 1);
}

std::uint32_t KitTransferFormats::find(const KitString& name)
{
    const std::vector<NamedFormat>& formats = namedFormats();
    for (std::size_t i = 0; i < formats.size(); ++i)
        if (formats[i].name == name)
            return KitTransferFormat::namedBase + static_cast<std::uint32_t>(i);
    return 0;
}

KitString KitTransferFormats::name(std::uint32_t format)
{
    const NamedFormat* named = namedFormat(format);
    return named ? named->name : KitString();
}

bool KitTransferFormats::isProgramOnly(std::uint32_t format)
{
    const NamedFormat* named = namedFormat(format);
    return named && named->programOnly;
}

bool KitTransferFormats::isKnown(std::uint32_t format)
{
    return format == KitTransferFormat::text || format == KitTransferFormat::fileList || namedFormat(format);
}

void KitTransferData::put(std::uint32_t format, std::string bytes)
{
    // Replacing in place keeps one entry per format and the order of first insertion, which
    // formats() gives back.
    for (auto& [known, data] : entries_)
        if (known == format) {
            data = std::move(bytes);
            return;
        }
    entries_.emplace_back(format, std::move(bytes));
}

std::uint32_t KitTransferData::size(std::uint32_t format) const
{
    const std::string* data = find(format);
    // Empty data and a missing format both give 0; find() tells them apart.
    return data ? static_cast<std::uint32_t>(data->size()) : 0;
}

const std::string* KitTransferData::find(std::uint32_t format) const
{
    for (const auto& [known, data] : entries_)
        if (known == format)
            return &data;
    return nullptr;
}

std::vector<std::uint32_t> KitTransferData::formats() const
{
    std::vector<std::uint32_t> result;
    for (const auto& entry : entries_)
        result.push_back(entry.first);
    return result;
}

void KitTransferData::putText(const KitString& text)
{
    put(KitTransferFormat::text, std::string(text.chars(), text.length()));
}

KitString KitTransferData::text() const
{
    const std::string* data = find(KitTransferFormat::text);
    // Stored bytes can be longer than a library string may be, so the text is cut to maxLength.
    return data ? KitString(data->substr(0, KitString::maxLength)) : KitString();
}

void KitTransferData::putFileList(const std::vector<KitFileEntry>& files)
{
    std::string bytes;
    for (const KitFileEntry& file : files) {
        bytes.append(file.text().chars(), file.text().length());
        // Each path ends with a zero byte, the last one too; an empty list becomes an entry with
        // no bytes.
        bytes.push_back('\0');
    }
    put(KitTransferFormat::fileList, std::move(bytes));
}

std::vector<KitFileEntry> KitTransferData::fileList() const
{
    std::vector<KitFileEntry> files;
    const std::string* data = find(KitTransferFormat::fileList);
    if (!data)
        return files;
    std::size_t start = 0;
    // For the bytes a, zero, b, c, zero, the first pass takes 0 to 1 and the second 2 to 4; start
    // is then 5, the size, and the loop ends.
    while (start < data->size()) {
        std::size_t end = data->find('\0', start);
        // A last path without its zero byte still counts and runs to the end of the data.
        if (end == std::string::npos)
            end = data->size();
        // Two zero bytes in a row would give an empty path, which is skipped.
        if (end > start)
            files.emplace_back(KitString(data->substr(start, std::min<std::size_t>(end - start, KitString::maxLength))));
        start = end + 1;
    }
    return files;
}

}  // namespace modelyard
