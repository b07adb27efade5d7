#pragma once
// Readers of the documentation outputs for the tests: RTF group balance, the
// footnotes and hidden link targets of a topic file, INI sections, and the links
// and anchors of HTML pages.

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace modelyard {

// Empty when every group closes and nothing follows the document's group;
// otherwise what went wrong. Control symbols (\{ \} \\) are no braces.
inline std::string rtfGroupFault(const std::string& rtf)
{
    int depth = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth < 0)
                return "a '}' without its '{' at byte " + std::to_string(i);
            if (depth == 0 && rtf.find_first_not_of("\r\n", i + 1) != std::string::npos)
                return "text after the document's group at byte " + std::to_string(i);
        }
    }
    return depth == 0 ? std::string() : std::to_string(depth) + " group(s) left open";
}

// The texts of the footnotes of one mark (# context, $ title, + browse, K keywords).
inline std::vector<std::string> footnotes(const std::string& rtf, char mark)
{
    std::vector<std::string> found;
    const std::string opening = std::string(1, mark) + "{\\footnote ";
    for (std::size_t at = rtf.find(opening); at != std::string::npos; at = rtf.find(opening, at + 1)) {
        const std::size_t start = at + opening.size();
        std::size_t end = start;
        while (end < rtf.size() && rtf[end] != '}') {
            if (rtf[end] == '\\')
                ++end;
            ++end;
        }
        found.push_back(rtf.substr(start, end - start));
    }
    return found;
}

// The hidden targets of the hotspots.
inline std::vector<std::string> hiddenTargets(const std::string& rtf)
{
    std::vector<std::string> found;
    const std::regex hidden("\\{\\\\v ([^}]*)\\}");
    for (auto it = std::sregex_iterator(rtf.begin(), rtf.end(), hidden); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1]);
    return found;
}

// Sections of keys and values; a line without '=' is a key without a value. A
// line that is neither, or a key before any section, is a fault.
struct IniFile {
    std::map<std::string, std::map<std::string, std::string>> sections;
    std::string fault;
};

inline IniFile parseIni(const std::string& text)
{
    IniFile ini;
    std::string section;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (line.empty() || line[0] == ';')
            continue;
        if (line.front() == '[') {
            if (line.back() != ']' || line.size() < 3) {
                ini.fault = "bad section line " + std::to_string(lineNumber) + ": " + line;
                return ini;
            }
            section = line.substr(1, line.size() - 2);
            ini.sections[section];
            continue;
        }
        if (section.empty()) {
            ini.fault = "a key before any section: " + line;
            return ini;
        }
        const std::size_t equals = line.find('=');
        ini.sections[section][line.substr(0, equals)] = equals == std::string::npos ? "" : line.substr(equals + 1);
    }
    return ini;
}

// The values of the attribute in the page, with the four entities taken back.
inline std::vector<std::string> attributeValues(const std::string& page, const std::string& attribute)
{
    std::vector<std::string> values;
    const std::regex pattern(attribute + "=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), pattern); it != std::sregex_iterator(); ++it) {
        std::string value = (*it)[1];
        for (const auto& [entity, c] : std::vector<std::pair<std::string, std::string>>{
                 {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}}) {
            for (std::size_t at = value.find(entity); at != std::string::npos; at = value.find(entity, at + 1))
                value.replace(at, entity.size(), c);
        }
        values.push_back(value);
    }
    return values;
}

}  // namespace modelyard
