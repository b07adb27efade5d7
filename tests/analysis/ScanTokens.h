#pragma once
// Test helpers of the analysis suite: a scanned text as a list of tokens.

#include "foundation/SourceScanner.h"

#include <ostream>
#include <string>
#include <vector>

namespace modelyard {

struct Token {
    ScanTokenCode code;
    std::string text;

    friend bool operator==(const Token& a, const Token& b) { return a.code == b.code && a.text == b.text; }
    friend void PrintTo(const Token& token, std::ostream* out)
    {
        *out << "{" << static_cast<int>(token.code) << ", \"" << token.text << "\"}";
    }
};

// Every token up to the end of the input, the end itself left out.
inline std::vector<Token> scanAll(SourceScanner& scanner)
{
    std::vector<Token> tokens;
    DynString text;
    for (ScanTokenCode code; (code = scanToken(text, scanner)) != ScanTokenCode::end;)
        tokens.push_back({code, text.chars()});
    return tokens;
}

inline std::vector<Token> scanText(const std::string& text)
{
    SourceScanner scanner(text.c_str());
    return scanAll(scanner);
}

// Every CR LF, lone CR and lone LF as one LF: the scanner writes CR LF pairs in
// blank runs and comments.
inline std::string withLineFeeds(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            result += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

// Short names for tables of expected tokens.
namespace codes {
constexpr ScanTokenCode number = ScanTokenCode::number;
constexpr ScanTokenCode string = ScanTokenCode::string;
constexpr ScanTokenCode word = ScanTokenCode::word;
constexpr ScanTokenCode hash = ScanTokenCode::hash;
constexpr ScanTokenCode punct = ScanTokenCode::punctuation;
constexpr ScanTokenCode blanks = ScanTokenCode::blanks;
constexpr ScanTokenCode character = ScanTokenCode::character;
constexpr ScanTokenCode comment = ScanTokenCode::comment;
constexpr ScanTokenCode block = ScanTokenCode::markedBlock;
constexpr ScanTokenCode marker = ScanTokenCode::marker;
constexpr ScanTokenCode endMarker = ScanTokenCode::endMarker;
constexpr ScanTokenCode semi = ScanTokenCode::semicolon;
constexpr ScanTokenCode lparen = ScanTokenCode::openParen;
constexpr ScanTokenCode rparen = ScanTokenCode::closeParen;
constexpr ScanTokenCode lbrace = ScanTokenCode::openBrace;
constexpr ScanTokenCode rbrace = ScanTokenCode::closeBrace;
constexpr ScanTokenCode lbracket = ScanTokenCode::openBracket;
constexpr ScanTokenCode rbracket = ScanTokenCode::closeBracket;
}  // namespace codes

}  // namespace modelyard
