/*
 * Lexes C++ and Java text line by line and keeps one colour state for each character, so that an
 * edit needs only a stretch of the text lexed again. The lexing is done in lexAt, which carries a
 * mode from token to token and over line ends; a line can therefore be coloured alone from its
 * entry mode. A scan begins with start and goes on with nextToken until endOfText, writing entry
 * modes and states into the store's lines on its way. After an edit, rescanFrom walks back to a
 * line that starts in plain mode and scans forward until the old and new modes meet again.
 */
#include "editor/TokenScan.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <initializer_list>
#include <vector>
#include <utility>

namespace modelyard {
namespace {

// The agreement of a restart: the state recorded before the edit, and the kind
// of the first token the scan then finds.
constexpr std::array<std::pair<std::uint8_t, int>, 14> agreements = {{
    {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 6}, {8, 8}, {9, 7},
    {10, 9}, {11, 10}, {12, 11}, {13, 12}, {14, 13}, {15, 14},
}};

constexpr std::string_view blanks = " \t";

// The keywords of a language, by length, so that a word is compared only
// with the few of its own length.
class KeywordTable {
public:
    KeywordTable(std::initializer_list<std::string_view> words)
    {
        // The views point into the string literals of the tables below, which live as long as the
        // program, so no text is copied. Words of 17 or more letters share the last slot.
        for (std::string_view word : words)
            byLength_[std::min<std::size_t>(word.size(), maxLength)].push_back(word);
    }
    bool contains(std::string_view word) const
    {
        // The last slot is not searched, so a keyword of 17 or more letters would not be found.
        // The longest one here, reinterpret_cast, has 16.
        if (word.size() >= maxLength)
            return false;
        for (std::string_view keyword : byLength_[word.size()]) {
            // An empty word looks into slot 0, which holds nothing, so word[0] exists whenever
            // this line is reached.
            if (keyword[0] == word[0] && keyword == word)
                return true;
        }
        return false;
    }

private:
    static constexpr std::size_t maxLength = 17;
    std::array<std::vector<std::string_view>, maxLength + 1> byLength_;
};

const KeywordTable& keywords(SourceLanguage language)
{
    static const KeywordTable cpp = {
        "alignas", "alignof", "asm", "auto", "bool", "break", "case", "catch", "char", "char16_t", "char32_t",
        "char8_t", "class", "co_await", "co_return", "co_yield", "concept", "const", "consteval", "constexpr",
        "constinit", "const_cast", "continue", "decltype", "default", "delete", "do", "double", "dynamic_cast",
        "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto", "if", "inline",
        "int", "long", "mutable", "namespace", "new", "noexcept", "nullptr", "operator", "private", "protected",
        "public", "register", "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static",
        "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local", "throw", "true",
        "try", "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile",
        "wchar_t", "while", "restrict", "_Bool",
    };
    static const KeywordTable java = {
        "abstract", "assert", "boolean", "break", "byte", "case", "catch", "char", "class", "const", "continue",
        "default", "do", "double", "else", "enum", "extends", "false", "final", "finally", "float", "for", "goto",
        "if", "implements", "import", "instanceof", "int", "interface", "long", "native", "new", "null",
        "package", "private", "protected", "public", "return", "short", "static", "strictfp", "super", "switch",
        "synchronized", "this", "throw", "throws", "transient", "true", "try", "var", "void", "volatile", "while",
        "record", "sealed", "permits", "yield",
    };
    return language == SourceLanguage::java ? java : cpp;
}

// ASCII classes: the text's bytes are not characters of any locale.
bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The characters that are operators and punctuation on their own.
const std::array<bool, 256>& operatorChars()
{
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> made{};
        // The cast puts bytes from 0x80 up at indexes 128 to 255; a plain char may be signed and
        // would then index below the table.
        for (char c : std::string_view("+-*/%=<>!&|^~?:;,.()[]{}"))
            made[static_cast<unsigned char>(c)] = true;
        return made;
    }();
    return table;
}

bool isIdentifierStart(char c, SourceLanguage language)
{
    return isAsciiLetter(c) || c == '_' || (c == '$' && language == SourceLanguage::java);
}

bool isIdentifierChar(char c, SourceLanguage language)
{
    return isIdentifierStart(c, language) || isDigit(c);
}

// The end of a quoted literal from its opening quote: one past the closing
// quote, or npos when the line ends first.
std::size_t literalEnd(std::string_view text, std::size_t from, char quote)
{
    // A backslash takes the next character with it: in a\"b" from column 0 the quote at 2 is
    // passed over and the result is 5. A backslash at the very end moves i past the text, which
    // gives npos.
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == quote)
            return i + 1;
    }
    return std::string_view::npos;
}

// One token of a line from a column before its end, in the lexer's mode:
// its kind (a keyword reads as an identifier), its end, and the mode after it.
int lexAt(std::string_view text, std::size_t col, bool continues, SourceLanguage language, std::uint8_t& mode,
          std::size_t& end)
{
    using Mode = TokenScan::Mode;
    // Open modes are tested before any character, because inside a comment, directive or string
    // the characters have no meaning of their own. Each branch sets end beyond col; the callers'
    // loops rely on this to finish.
    int kind;
    char c = text[col];
    if (mode == Mode::inComment || mode == Mode::inDocComment) {
        kind = mode == Mode::inComment ? commentToken : docCommentToken;
        std::size_t close = text.find("*/", col);
        end = close == std::string_view::npos ? text.size() : close + 2;
        if (close != std::string_view::npos)
            mode = Mode::plain;
    } else if (mode == Mode::inDirective) {
        kind = preprocessorToken;
        // The mode stays inDirective; modeAfterLineEnd takes it back to plain unless the line is
        // continued.
        end = text.size();
    } else if (mode == Mode::inString) {
        // The search starts at col itself, as the opening quote lies on an earlier line.
        std::size_t close = literalEnd(text, col, '"');
        kind = stringToken;
        end = close == std::string_view::npos ? text.size() : close;
        // A string that ends unterminated keeps its mode for the moment; modeAfterLineEnd tests
        // the same two conditions and resets it.
        if (close != std::string_view::npos)
            mode = Mode::plain;
        else if (text.back() != '\\' && !continues)
            kind = unterminatedToken;
    } else if (isBlank(c)) {
        kind = blankToken;
        end = col + 1;
        while (end < text.size() && isBlank(text[end]))
            ++end;
    } else if (c == '/' && col + 1 < text.size() && text[col + 1] == '/') {
        kind = commentToken;
        end = text.size();
    } else if (c == '/' && col + 1 < text.size() && text[col + 1] == '*') {
        bool doc = col + 2 < text.size() && text[col + 2] == '*' && !(col + 3 < text.size() && text[col + 3] == '/');
        kind = doc ? docCommentToken : commentToken;
        std::size_t close = text.find("*/", col + 2);
        end = close == std::string_view::npos ? text.size() : close + 2;
        if (close == std::string_view::npos)
            mode = doc ? Mode::inDocComment : Mode::inComment;
    } else if (c == '#' && language == SourceLanguage::cpp && text.find_first_not_of(blanks) == col) {
        // Only a # with nothing but blanks before it gets here; the one in "a # b" ends up as
        // otherToken.
        kind = preprocessorToken;
        end = text.size();
        mode = Mode::inDirective;
    } else if (c == '"' || c == '\'') {
        std::size_t close = literalEnd(text, col + 1, c);
        kind = c == '"' ? stringToken : characterToken;
        end = close == std::string_view::npos ? text.size() : close;
        if (close == std::string_view::npos) {
            // Only a double-quoted literal goes on in the next line; an open character literal is
            // unterminated even after a backslash.
            if (c == '"' && text.back() == '\\')
                mode = Mode::inString;
            else
                kind = unterminatedToken;
        }
    } else if (isDigit(c) || (c == '.' && col + 1 < text.size() && isDigit(text[col + 1]))) {
        kind = numberToken;
        end = col + 1;
        while (end < text.size()) {
            char n = text[end];
            // A sign belongs to the number only right after an exponent letter: "1e+5" is one
            // token, "1+5" is three.
            bool exponentSign = (n == '+' || n == '-') && std::string_view("eEpP").find(text[end - 1]) != std::string_view::npos;
            if (!(isAsciiLetter(n) || isDigit(n) || n == '.' || n == '_' || n == '\'' || exponentSign))
                break;
            ++end;
        }
    } else if (isIdentifierStart(c, language)) {
        end = col + 1;
        while (end < text.size() && isIdentifierChar(text[end], language))
            ++end;
        // Keywords are left to the callers, so modeAfter, which drops the kinds, is spared the
        // lookup.
        kind = identifierToken;
    } else if (c == '@' && language == SourceLanguage::java && col + 1 < text.size() &&
               isIdentifierStart(text[col + 1], language)) {
        kind = annotationToken;
        // The @ and the first letter are already known to fit, hence col + 2. Dots belong to the
        // name, so "@a.b.C" is one token.
        end = col + 2;
        while (end < text.size() && (isIdentifierChar(text[end], language) || text[end] == '.'))
            ++end;
    } else if (operatorChars()[static_cast<unsigned char>(c)]) {
        // One character per token: "<<=" comes out as three operator tokens of the same colour.
        kind = operatorToken;
        end = col + 1;
    } else {
        // One byte per token, so a UTF-8 character beyond ASCII in plain mode gives as many tokens
        // as it has bytes.
        kind = otherToken;
        end = col + 1;
    }
    return kind;
}

// The place after a line's last character has a state too. It takes a comment's kind only while
// the mode is still open there, so the end of a // line is blank.
int lineEndKind(std::uint8_t mode)
{
    return mode == TokenScan::inComment ? commentToken : mode == TokenScan::inDocComment ? docCommentToken : blankToken;
}

// A directive or a string goes on after a backslash, and into the next piece
// of a long line.
std::uint8_t modeAfterLineEnd(std::uint8_t mode, const TextLine& line)
{
    std::string_view text = line.text();
    bool continued = line.continues || (!text.empty() && text.back() == '\\');
    // The comment modes pass through unchanged; only a closing mark found by lexAt ends them.
    return (mode == TokenScan::inDirective || mode == TokenScan::inString) && !continued ? std::uint8_t(TokenScan::plain)
                                                                                          : mode;
}

}  // namespace

// Apart from the exchanged pair, kinds 1 to 14 move up by one, so keywordToken, 2, becomes 3.
// Other values, such as endOfText, give 0.
std::uint8_t stateOfKind(int kind)
{
    if (kind == 7)
        return 9;
    if (kind == 8)
        return 8;
    return static_cast<std::uint8_t>(kind >= 1 && kind <= 14 ? kind + 1 : 0);
}

// The inverse of stateOfKind for 2 to 15. The mark bit must be taken off first: 0x82 is above 15
// and would read as an identifier instead of a comment.
int kindOfState(std::uint8_t state)
{
    if (state == 9)
        return 7;
    if (state == 8)
        return 8;
    // Characters the lexer has not seen yet read as plain text.
    return state >= 2 && state <= 15 ? state - 1 : identifierToken;
}

// TextWalker

TextWalker::TextWalker(TextStore* store, TextPosition position) : store_(store)
{
    setPosition(position);
}

void TextWalker::setPosition(TextPosition position)
{
    std::int32_t last = store_->lineCount() - 1;
    // A line past the last one becomes the end of the text, not the same column in the last line.
    if (position.line > last) {
        position.line = last;
        position.column = store_->lineAt(last)->length();
    }
    position.line = std::max(position.line, std::int32_t(0));
    position_ = previous_ = position;
    // This clears the invalid state and the scan mode alike, so setScanMode has to come after
    // setPosition.
    state_ = 0;
    loadLine();
    // The column can be clamped only after loadLine has set the length. The length itself is a
    // legal column and stands for the line end.
    position_.column = std::clamp(position_.column, std::int16_t(0), lineLength_);
    previous_ = position_;
}

void TextWalker::loadLine()
{
    line_ = store_->lineAt(position_.line);
    lineLength_ = line_ ? line_->length() : 0;
}

// From (0, 0) the position stays as it is and state_ becomes 1; further steps then do nothing.
void TextWalker::stepBack()
{
    if (state_ == 1)
        return;
    previous_ = position_;
    if (position_.column > 0) {
        --position_.column;
    } else if (position_.line > 0) {
        --position_.line;
        loadLine();
        // The line end counts as a step of its own: from column 0 the walker goes to the place
        // after the last character of the line above.
        position_.column = lineLength_;
    } else {
        state_ = 1;
    }
}

bool TextWalker::onlyBlanksBefore() const
{
    // A copy does the walking, so this walker stays where it is. At column 0 the first step
    // already leaves the line and the answer is true.
    TextWalker back = *this;
    std::int32_t line = back.position_.line;
    back.stepBack();
    while (back.isValid() && back.position_.line == line) {
        if (blanks.find(back.currentChar()) == std::string_view::npos)
            return false;
        back.stepBack();
    }
    return true;
}

char TextWalker::currentChar() const
{
    if (!line_ || state_ == 1)
        return '\0';
    if (position_.column < lineLength_)
        return line_->charAt(position_.column);
    return position_.line + 1 < store_->lineCount() ? '\n' : '\0';
}

bool TextWalker::isRestartPoint() const
{
    if (!line_ || position_.column != 0 || line_->entryMode != TokenScan::plain)
        return false;
    // During a scan state_ is 2 plus the mode. Below 2 no mode is set and the line's entry mode
    // decides alone.
    return state_ < 2 || state_ == 2 + TokenScan::plain;
}

bool TextWalker::isContinuation() const
{
    if (position_.column != 0 || position_.line == 0)
        return false;
    const TextLine* before = store_->lineAt(position_.line - 1);
    bool continued = before && before->length() > 0 && before->charAt(before->length() - 1) == '\\';
    // The lookup moved the store's last asked line; this walker keeps its own.
    return continued;
}

// The byte may still contain markBit, so a caller that compares states has to mask it, as
// rescanFrom does with 0x7F.
std::uint8_t TextWalker::recordedState() const
{
    if (!line_ || state_ == 1)
        return 0;
    if (const char* states = line_->madeStates())
        return static_cast<std::uint8_t>(states[position_.column]);
    // A line whose block has no states made (not shown or edited since it was
    // loaded or its lines exchanged): its states are lexed aside and the block
    // left without, so that the rescans after many lines were replaced do not
    // colour every block.
    store_->makeEntryModes(position_.line);
    // One more than the characters, since colourLine also writes the state of the line end.
    std::string states(std::size_t(lineLength_) + 1, '\0');
    if (store_->scan())
        store_->scan()->colourLine(*line_, states.data());
    return static_cast<std::uint8_t>(states[std::size_t(position_.column)]);
}

void TextWalker::mark(std::uint8_t bits)
{
    // The bits are added by an or, so the token's state stays; record carries the mark over when
    // the character is coloured again.
    if (line_ && state_ != 1)
        store_->states(position_.line)[position_.column] |= static_cast<char>(bits);
}

// TextRangeLines

TextRangeLines::TextRangeLines(bool forward, TextStore* store, TextPosition from, TextPosition to)
    : store_(store), from_(from), to_(to), forward_(forward)
{
    // A backward walk does not cut its last line at to; that column is kept here for
    // savedColumnHere, before an unset to is replaced.
    savedColumn_ = !forward && !to.isUnset() ? to.column : 0;
    if (to_.isUnset())
        to_ = forward ? store->endPosition() : TextPosition(store->lineAt(0)->length(), 0);
    if (from_.isUnset())
        from_ = forward ? TextPosition(0, 0) : TextPosition(0, store->lineCount() - 1);
    bool linesExist = from_.line >= 0 && to_.line >= 0 && from_.line < store->lineCount() &&
                      to_.line < store->lineCount();
    bool ordered = from_.line != to_.line || (forward ? from_.column <= to_.column : from_.column >= to_.column);
    // state_ is still 2 from its initializer, so a range that fails these tests reads as finished
    // and has an empty text.
    if (!linesExist || !ordered)
        return;
    state_ = 0;
    current_ = from_.line;
    takeLine();
}

void TextRangeLines::takeLine()
{
    const TextLine& line = *store_->lineAt(current_);
    std::int16_t start = current_ == from_.line ? from_.column : 0;
    std::int16_t end = line.length();
    if (forward_ && current_ == to_.line)
        end = std::min(end, to_.column);
    // Going forward from column 4 to column 10 of one line of 20 characters takes substring(4, 6).
    // A start at or past the end gives an empty text rather than a negative length.
    text_ = start >= line.length() || start >= end ? KitString() : line.substring(start, static_cast<std::int16_t>(end - start));
}

void TextRangeLines::next()
{
    if (state_ == 2)
        return;
    // Lines after the first are taken from column 0. When the walk finishes, text_ and current_
    // keep the last line.
    if (forward_ ? current_ < to_.line : current_ > to_.line) {
        current_ += forward_ ? 1 : -1;
        const TextLine& line = *store_->lineAt(current_);
        std::int16_t end = forward_ && current_ == to_.line ? std::min(line.length(), to_.column) : line.length();
        text_ = line.substring(0, end);
    } else {
        state_ = 2;
    }
}

bool TextRangeLines::confirm() const
{
    return current_ >= 0 && current_ < store_->lineCount();
}

// The column is weighed only against the range's end. An existing line on the near side of the
// range is replaced by the range's first line, and takeLine cuts the text as usual.
void TextRangeLines::restart(std::int16_t column, std::int32_t line)
{
    state_ = 0;
    bool beyond = forward_ ? line > to_.line || (line == to_.line && column > to_.column)
                           : line < to_.line || (line == to_.line && column < to_.column);
    if (beyond) {
        state_ = 2;
        return;
    }
    current_ = line;
    if (!confirm()) {
        state_ = 2;
        return;
    }
    current_ = forward_ ? std::max(from_.line, line) : std::min(from_.line, line);
    takeLine();
}

std::int16_t TextRangeLines::savedColumnHere() const
{
    return !forward_ && current_ == to_.line ? savedColumn_ : 0;
}

// The index counts from the start of text_: on a first line taken from column 4, index 0 is column
// 4.
std::uint16_t TextRangeLines::find(const KitString& pattern, std::uint16_t start) const
{
    return text_.find(pattern, start);
}

// TokenScan

TokenScan::TokenScan(TextStore* store) : store_(store), walker_(store), secondWalker_(store) {}

// The walkers hold the store pointer themselves, so they are made anew. They have no line until a
// position is set, and lexToken answers endOfText without one.
void TokenScan::bind(TextStore* store)
{
    store_ = store;
    walker_ = TextWalker(store);
    secondWalker_ = TextWalker(store);
}

// Returns the former handler, so that a caller can put it back later.
Delegate TokenScan::setChangeHandler(Delegate handler)
{
    return std::exchange(changeHandler_, handler);
}

void TokenScan::rescanAll()
{
    // The store makes the modes and states again as far as they are needed.
    store_->forgetScan();
    walker_.setPosition(store_->endPosition());
    mode_ = plain;
    // With flag_ set, nextToken gives endOfText until start clears it.
    flag_ = 1;
}

std::uint8_t TokenScan::modeAfter(const TextLine& line) const
{
    std::string_view text = line.text();
    std::uint8_t mode = line.entryMode;
    // Only the mode matters here. Nothing is recorded and no walker moves, so this can run while a
    // scan is under way.
    for (std::size_t col = 0, end = 0; col < text.size(); col = end)
        lexAt(text, col, line.continues, language_, mode, end);
    return modeAfterLineEnd(mode, line);
}

int TokenScan::start(TextPosition position)
{
    // The entry mode read below has to be made first. At columns other than 0 the scan assumes
    // plain mode, so such a position must lie outside comments and strings.
    store_->makeEntryModes(position.line);
    walker_.setPosition(position);
    flag_ = 0;
    mode_ = walker_.currentPosition().column == 0 && walker_.line() ? walker_.line()->entryMode : std::uint8_t(plain);
    walker_.setScanMode(mode_);
    return lexToken();
}

int TokenScan::nextToken()
{
    return lexToken();
}

void TokenScan::record(const TextLine& line, std::size_t from, std::size_t to, int kind)
{
    // A line whose block has no states yet gets them from its entry mode
    // when they are asked for.
    char* states = line.madeStates();
    if (!states)
        return;
    // Only a line's first character carries the restart mark.
    auto state = static_cast<char>(stateOfKind(kind));
    // The line end of an empty line is also at index 0, so a mark there is kept in the same way.
    char kept = from == 0 && to > 0 ? static_cast<char>(states[0] & char(TextWalker::markBit)) : '\0';
    std::fill(states + from, states + to, state);
    if (kept)
        states[0] |= kept;
}

int TokenScan::lexToken()
{
    if (flag_)
        return endOfText;
    TextPosition at = walker_.currentPosition();
    TextLine* current = walker_.line();
    if (!current)
        return endOfText;
    TextLine& line = *current;
    std::string_view text = line.text();
    auto col = std::size_t(at.column);
    // Storing the mode here carries a change, such as a newly opened comment, down the text line
    // by line.
    if (col == 0)
        line.entryMode = mode_;

    // A token that reaches the end of the line leaves the walker at its length, so the line end is
    // returned by a call of its own. On an empty line it is the only token.
    if (col >= text.size()) {
        // The line end; the mode the next line starts in.
        int kind = lineEndKind(mode_);
        record(line, text.size(), text.size() + 1, kind);
        mode_ = modeAfterLineEnd(mode_, line);
        // The last line's end is still returned as a token; the call after it gives endOfText.
        if (at.line + 1 >= store_->lineCount()) {
            flag_ = 1;
        } else {
            walker_.setPosition(TextPosition(0, at.line + 1));
            walker_.setScanMode(mode_);
        }
        return kind;
    }
    std::size_t end = 0;
    int kind = lexAt(text, col, line.continues, language_, mode_, end);
    if (kind == identifierToken && keywords(language_).contains(text.substr(col, end - col)))
        kind = keywordToken;
    record(line, col, end, kind);
    walker_.moveOnInLine(static_cast<std::int16_t>(end));
    walker_.setScanMode(mode_);
    return kind;
}

// The caller's buffer needs text.size() + 1 bytes. Neither walker_ nor mode_ is touched, so
// recordedState can use this in the middle of a scan.
void TokenScan::colourLine(const TextLine& line, char* states) const
{
    std::string_view text = line.text();
    std::uint8_t mode = line.entryMode;
    for (std::size_t col = 0, end = 0; col < text.size(); col = end) {
        int kind = lexAt(text, col, line.continues, language_, mode, end);
        if (kind == identifierToken && keywords(language_).contains(text.substr(col, end - col)))
            kind = keywordToken;
        std::fill(states + col, states + end, static_cast<char>(stateOfKind(kind)));
    }
    states[text.size()] = static_cast<char>(stateOfKind(lineEndKind(mode)));
}

void TokenScan::rescanFrom(TextPosition edit, TextPosition& from, TextPosition& to)
{
    store_->makeEntryModes(edit.line);
    TextWalker back(store_, edit);
    if (TextPosition(0, 0) < back.currentPosition())
        back.stepBack();
    // Read before the scan overwrites it: the state of the character before the edit, or of the
    // first one when the edit is at (0, 0).
    std::uint8_t oldState = back.recordedState() & 0x7F;
    // A plain entry mode is not enough for a start if the line before ends with a backslash. The
    // beginning of the text is accepted in any case.
    while (TextPosition(0, 0) < back.currentPosition() && (!back.isRestartPoint() || back.isContinuation()))
        back.stepBack();
    if (back.currentPosition() == TextPosition(0, 0))
        back.mark(TextWalker::markBit);
    if (from < back.currentPosition())
        from = back.currentPosition();
    // Restarting at the walker's position (from the lexer's plain mode there).
    int kind = start(back.currentPosition());
    // Old state 5 and a first token of kind 4 agree, both being an identifier. The repaint then
    // starts at the edit instead of the restart point.
    bool agrees = std::find(agreements.begin(), agreements.end(), std::pair<std::uint8_t, int>(oldState, kind)) !=
                  agreements.end();
    if (agrees)
        from = edit;
    for (;;) {
        if (kind == endOfText)
            break;
        // The lines past those whose modes are made get theirs from here on
        // when they are needed.
        if (!walker_.line()->hasEntryMode())
            break;
        // A line not yet reached still has the entry mode of the former scan, since lexToken
        // writes it only with the line's first token. If that mode and the scan's own are both
        // plain, the lines from there on come out as before and the scan can stop.
        bool atRestart = walker_.isRestartPoint() && !walker_.isContinuation();
        // State 2 is that of an ordinary comment. When the first token no longer agrees with it,
        // restart points are passed over while the state there has bit 0x04, as 4 to 7 and 12 to
        // 15 do.
        bool commentSpill = !agrees && oldState == 2 && (walker_.recordedState() & 0x04);
        // The scan goes past the edit: a restart point at or before it
        // tells nothing about the changed text.
        if (atRestart && !commentSpill && edit < walker_.currentPosition())
            break;
        kind = nextToken();
    }
    // The caller's to is only ever lowered to where the scan stopped, not raised.
    TextPosition reached = kind == endOfText ? store_->endPosition() : walker_.currentPosition();
    if (reached < to)
        to = reached;
    // Invoked however the loop ended, when from and to already have their final values.
    changeHandler_.invoke(this);
}

}  // namespace modelyard
