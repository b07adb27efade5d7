/*
 * Converts between a command line and its words. split makes one pass as a small state machine,
 * where the open quote and whether a word has begun decide what each character means. join is its
 * inverse and escapes just what split would otherwise take apart.
 */
#include "platform/CommandLine.h"

namespace modelyard {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

}  // namespace

std::optional<std::vector<std::string>> CommandLine::split(std::string_view line)
{
    std::vector<std::string> words;
    std::string word;
    // Kept apart from the word's text, so that "" still yields an empty word.
    bool inWord = false;
    char quote = 0;  // the open quote character, or 0 outside quotes
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // Past the end this is 0, which matches no escape, so a trailing backslash is kept and ++i
        // stays inside the line.
        char next = i + 1 < line.size() ? line[i + 1] : 0;
        if (quote == '\'') {
            if (c == '\'')
                quote = 0;
            else
                word += c;
            continue;
        }
        if (quote == '"') {
            if (c == '"')
                quote = 0;
            else if (c == '\\' && (next == '"' || next == '\\'))
                word += line[++i];
            else
                word += c;
            continue;
        }
        if (isBlank(c)) {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == '"' || c == '\'')
            quote = c;
        else if (c == '\\' && (isBlank(next) || next == '"' || next == '\'' || next == '\\'))
            word += line[++i];
        else
            word += c;
    }
    if (quote != 0)
        return std::nullopt;
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

std::string CommandLine::join(const std::vector<std::string>& words)
{
    std::string line;
    for (const std::string& word : words) {
        if (!line.empty())
            line += ' ';
        // A plain word goes out as it is; C:\a becomes "C:\\a", which split reads back as C:\a.
        if (!word.empty() && word.find_first_of(" \t\"'\\") == std::string::npos) {
            line += word;
            continue;
        }
        line += '"';
        for (char c : word) {
            if (c == '"' || c == '\\')
                line += '\\';
            line += c;
        }
        line += '"';
    }
    return line;
}

}  // namespace modelyard
