/*
 * Reads a string table from text into a map from id to string. The read function cuts the text
 * into lines and converts each to Windows-1252 bytes; readLine then checks the id, undoes the
 * escapes and stores the string. Any failure adds a numbered entry to the problem list and reading
 * goes on with the next line. After that the table is only looked up.
 */
#include "kit/KitStringTable.h"

#include "kit/KitQtConvert.h"

#include <QString>

namespace modelyard {

// Appends to out without clearing it. On failure out keeps what was decoded up to the bad escape,
// so callers must look at the result first.
bool KitStringTable::unescape(std::string_view text, std::string& out)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out.push_back(text[i]);
            continue;
        }
        // Steps onto the character after the backslash; a backslash at the very end has none.
        if (++i == text.size())
            return false;
        switch (text[i]) {
        case '\\': out.push_back('\\'); break;
        case 't': out.push_back('\t'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case '"': out.push_back('"'); break;
        case 'x': {
            // A digit beyond the end counts as -1, like a character that is not hexadecimal, so
            // one check covers both.
            int high = i + 1 < text.size() ? KitString::hexDigitValue(text[i + 1]) : -1;
            int low = i + 2 < text.size() ? KitString::hexDigitValue(text[i + 2]) : -1;
            if (high < 0 || low < 0)
                return false;
            // Exactly two digits make one byte: \x41 gives 4 * 16 + 1 = 65, the letter A, and a
            // third digit would be plain text.
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
            break;
        }
        default: return false;
        }
    }
    return true;
}


KitStringTable KitStringTable::read(std::string_view utf8Text, std::uint32_t firstId, std::uint32_t endId)
{
    KitStringTable table;
    int number = 1;
    for (std::size_t start = 0; start < utf8Text.size(); ++number) {
        std::size_t end = utf8Text.find('\n', start);
        // The last line may lack its line feed.
        if (end == std::string_view::npos)
            end = utf8Text.size();
        std::string_view line = utf8Text.substr(start, end - start);
        // Lines are converted one by one so that a bad one spoils only itself;
        // escapes are plain ASCII and survive the conversion.
        bool lossless = true;
        std::string bytes = kitqt::bytesFromQString(
            QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())), &lossless);
        if (lossless)
            table.readLine(number, std::move(bytes), firstId, endId);
        else
            table.problems_.push_back("line " + std::to_string(number) +
                                      ": text that is not UTF-8 or has no Windows-1252 form");
        start = end + 1;
    }
    return table;
}

void KitStringTable::readLine(int number, std::string line, std::uint32_t firstId, std::uint32_t endId)
{
    // Lines are split at LF only, so a table with CR LF ends still carries the CR here.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.empty() || line[0] == '#')
        return;
    auto problem = [&](const char* what) { problems_.push_back("line " + std::to_string(number) + ": " + what); };
    std::size_t tab = line.find('\t');
    KitString idText(std::string_view(line).substr(0, tab == std::string::npos ? line.size() : tab));
    // At most five digits means at most 99999, so toInt32 cannot reach its bounds. Leading zeros
    // are accepted: "007" is id 7.
    if (tab == std::string::npos || !idText.isNumber() || idText.length() > 5)
        return problem("no id and tab at the start");
    auto id = static_cast<std::uint32_t>(idText.toInt32());
    // The check against 0xFFFF has to come before the cast to 16 bits, which would turn 65537 into
    // 1.
    if (id > 0xFFFF || id < firstId || id >= endId)
        return problem("the id lies outside the table's range");
    std::string text;
    // The text is all that follows the first tab, so later raw tabs belong to it.
    if (!unescape(std::string_view(line).substr(tab + 1), text))
        return problem("bad escape");
    // emplace leaves an existing entry alone, so the first string given for an id wins.
    if (!strings_.emplace(static_cast<std::uint16_t>(id), KitString(text)).second)
        return problem("the id is given twice");
}

const KitString* KitStringTable::find(std::uint16_t id) const
{
    // The pointer leads into the table's map and must not outlive the table.
    auto found = strings_.find(id);
    return found == strings_.end() ? nullptr : &found->second;
}

std::vector<std::uint16_t> KitStringTable::ids() const
{
    std::vector<std::uint16_t> result;
    // The map is ordered, so the ids come out ascending.
    for (const auto& entry : strings_)
        result.push_back(entry.first);
    return result;
}

}  // namespace modelyard
