#include "editor/TextStore.h"

#include "editor/EditorList.h"
#include "editor/TokenScan.h"
#include "kit/KitFileEntry.h"
#include "kit/KitFileReplacer.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <utility>

namespace modelyard {
namespace {

// A block splits in two when it grows past this many lines.
constexpr std::size_t blockLimit = 512;
constexpr std::size_t blockFill = 256;

bool isWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::int16_t cellWidth(char c, std::int32_t column)
{
    return c == '\t' ? static_cast<std::int16_t>(TextStore::tabWidth - column % TextStore::tabWidth) : 1;
}

TextStore::LineSlot makeLine(std::string_view text)
{
    TextStore::LineSlot line;
    line->text.assign(text);
    line->states.assign(text.size() + 1, '\0');
    return line;
}

// The pieces between line ends (LF, CR LF or CR); lines longer than the
// editor's limit go on in the next line.
template <class Take>
void splitLines(std::string_view text, Take take)
{
    std::size_t start = 0;
    auto lineEnd = [text](std::size_t from) {
        for (std::size_t i = from; i < text.size(); ++i) {
            if (text[i] == '\n' || text[i] == '\r')
                return i;
        }
        return std::string_view::npos;
    };
    for (;;) {
        std::size_t end = lineEnd(start);
        std::string_view piece = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        while (piece.size() > std::size_t(TextLine::maxLength)) {
            take(piece.substr(0, std::size_t(TextLine::maxLength)));
            piece.remove_prefix(std::size_t(TextLine::maxLength));
        }
        take(piece);
        if (end == std::string_view::npos)
            return;
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
}

bool writeFile(const char* fileName, const std::string& bytes)
{
    KitFileReplacer file{KitFileEntry(KitString(fileName))};
    return file.isOpen() && file.write(bytes) && file.commit();
}

}  // namespace

bool readEditorFile(const char* fileName, std::string& bytes, std::uintmax_t limit)
{
    // Only a regular file has a size worth trusting: a folder opens as a stream
    // whose end lies at the largest offset, and a device or pipe has none.
    std::error_code error;
    if (!fileName || !std::filesystem::is_regular_file(fileName, error))
        return false;
    std::uintmax_t size = std::filesystem::file_size(fileName, error);
    if (error || size > limit)
        return false;
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        return false;
    std::string content;
    try {
        content.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        return false;
    }
    file.read(content.data(), static_cast<std::streamsize>(size));
    // A file that shrank while being read keeps what was there.
    content.resize(static_cast<std::size_t>(file.gcount()));
    if (file.bad())
        return false;
    bytes = std::move(content);
    return true;
}

KitString TextLine::substring(std::int16_t index, std::int16_t count) const
{
    if (index < 0 || std::size_t(index) >= text.size() || count <= 0)
        return KitString();
    return KitString(std::string_view(text).substr(std::size_t(index), std::size_t(count)));
}

TextStore::TextStore(TokenScan* scan) : scan_(scan)
{
    assign(std::string_view());
}

TextStore::~TextStore() = default;

TextStore::Place TextStore::locate(std::int32_t line) const
{
    auto after = std::upper_bound(blockFirstLine_.begin(), blockFirstLine_.end(), line);
    std::size_t block = std::size_t(std::max<std::ptrdiff_t>(0, after - blockFirstLine_.begin() - 1));
    return {block, std::size_t(line - blockFirstLine_[block])};
}

TextLine* TextStore::lineAtSlow(std::int32_t index)
{
    if (index < 0 || index >= lineCount_)
        return nullptr;
    Place place = locate(index);
    lastAsked_ = blocks_[place.block]->lines[place.index].get();
    lastAskedIndex_ = index;
    return lastAsked_;
}

TextLine* TextStore::lineAt(std::int32_t index)
{
    if (lastAsked_ && index == lastAskedIndex_)
        return lastAsked_;
    if (index == 0 || index == lineCount_ - 1) {
        lastAsked_ = index == 0 ? firstLine() : lastLine();
        lastAskedIndex_ = index;
        return lastAsked_;
    }
    return lineAtSlow(index);
}

void TextStore::reindexFrom(std::size_t block)
{
    blockFirstLine_.resize(blocks_.size());
    blockFirstOffset_.resize(blocks_.size());
    if (block == 0) {
        blockFirstLine_[0] = 0;
        blockFirstOffset_[0] = 0;
        block = 1;
    }
    for (std::size_t b = block; b < blocks_.size(); ++b) {
        const Block& before = *blocks_[b - 1];
        auto lines = static_cast<std::int32_t>(before.lines.size());
        blockFirstLine_[b] = blockFirstLine_[b - 1] + lines;
        blockFirstOffset_[b] = blockFirstOffset_[b - 1] + before.characters + lines;
    }
    const Block& last = *blocks_.back();
    lineCount_ = blockFirstLine_.back() + static_cast<std::int32_t>(last.lines.size());
}

void TextStore::changeLength(std::int32_t line, std::int32_t delta)
{
    std::size_t block = locate(line).block;
    blocks_[block]->characters += delta;
    reindexFrom(block + 1);
}

void TextStore::assign(std::string_view characters)
{
    std::size_t end = characters.find_first_of("\r\n");
    if (end != std::string_view::npos)
        lineEnd_ = characters[end] == '\n' ? "\n" : end + 1 < characters.size() && characters[end + 1] == '\n' ? "\r\n" : "\r";
    else
        lineEnd_ = "\n";
    blocks_.clear();
    blocks_.push_back(std::make_unique<Block>());
    splitLines(characters, [this](std::string_view piece) {
        if (blocks_.back()->lines.size() == blockFill)
            blocks_.push_back(std::make_unique<Block>());
        blocks_.back()->lines.push_back(makeLine(piece));
        blocks_.back()->characters += static_cast<std::int32_t>(piece.size());
    });
    forgetAsked();
    reindexFrom(0);
}

void TextStore::insertLineAfter(std::int32_t line, LineSlot text)
{
    Place place = locate(line);
    Block& block = *blocks_[place.block];
    block.characters += text->length();
    block.lines.insert(block.lines.begin() + std::ptrdiff_t(place.index + 1), std::move(text));
    if (block.lines.size() > blockLimit) {
        auto second = std::make_unique<Block>();
        second->lines.assign(std::make_move_iterator(block.lines.begin() + std::ptrdiff_t(blockFill)),
                             std::make_move_iterator(block.lines.end()));
        block.lines.resize(blockFill);
        for (const auto& moved : second->lines)
            second->characters += moved->length();
        block.characters -= second->characters;
        blocks_.insert(blocks_.begin() + std::ptrdiff_t(place.block + 1), std::move(second));
    }
    forgetAsked();
    reindexFrom(place.block);
}

void TextStore::removeLine(std::int32_t line)
{
    Place place = locate(line);
    Block& block = *blocks_[place.block];
    block.characters -= block.lines[place.index]->length();
    block.lines.erase(block.lines.begin() + std::ptrdiff_t(place.index));
    if (block.lines.empty())
        blocks_.erase(blocks_.begin() + std::ptrdiff_t(place.block));
    forgetAsked();
    reindexFrom(place.block == 0 ? 0 : place.block - 1);
}

TextPosition TextStore::clamp(TextPosition position)
{
    position.line = std::clamp(position.line, std::int32_t(0), lineCount_ - 1);
    std::int16_t length = lineAt(position.line)->length();
    position.column = std::clamp(position.column, std::int16_t(0), length);
    return position;
}

KitString TextStore::lineText(std::int32_t line, std::int16_t fromColumn, std::int16_t count)
{
    TextLine* text = lineAt(line);
    if (!text || count <= 0)
        return KitString();
    std::string shown;
    std::int32_t column = 0;
    std::int32_t end = fromColumn + count;
    for (char c : text->text) {
        std::int16_t width = cellWidth(c, column);
        for (std::int16_t cell = 0; cell < width && column < end; ++cell, ++column) {
            if (column >= fromColumn)
                shown.push_back(c == '\t' ? ' ' : c);
        }
        if (column >= end)
            break;
    }
    return KitString(shown);
}

std::int16_t TextStore::displayColumn(std::int32_t line, std::int16_t index)
{
    TextLine* text = lineAt(line);
    if (!text)
        return 0;
    std::int32_t column = 0;
    for (std::int16_t i = 0; i < index && i < text->length(); ++i)
        column += cellWidth(text->text[std::size_t(i)], column);
    return static_cast<std::int16_t>(std::min<std::int32_t>(column, maxDisplayColumn));
}

void TextStore::toDisplayColumn(std::int32_t line, TextPosition& position)
{
    position.column = displayColumn(line, position.column);
}

std::int16_t TextStore::characterIndex(std::int32_t line, std::int16_t displayColumn)
{
    TextLine* text = lineAt(line);
    if (!text)
        return 0;
    std::int32_t column = 0;
    for (std::int16_t i = 0; i < text->length(); ++i) {
        std::int16_t width = cellWidth(text->text[std::size_t(i)], column);
        // Inside a tab's cells: the nearer of its two sides.
        if (displayColumn < column + width)
            return displayColumn - column <= width / 2 ? i : static_cast<std::int16_t>(i + 1);
        column += width;
    }
    return text->length();
}

bool TextStore::insertChar(TextPosition position, char c)
{
    position = clamp(position);
    TextLine& line = *lineAt(position.line);
    auto at = std::size_t(position.column);
    if (c == '\n' || c == '\r') {
        auto tail = makeLine(std::string_view(line.text).substr(at));
        tail->states.assign(line.states, at, std::string::npos);
        tail->entryMode = TextLine::unknownMode;
        line.text.resize(at);
        line.states.resize(at + 1);
        std::int32_t moved = tail->length();
        changeLength(position.line, -moved);
        insertLineAfter(position.line, std::move(tail));
        return true;
    }
    if (line.length() >= TextLine::maxLength)
        return false;
    line.text.insert(at, 1, c);
    line.states.insert(at, 1, line.states[at]);
    changeLength(position.line, 1);
    return true;
}

char TextStore::replaceChar(TextPosition position, char c)
{
    position = clamp(position);
    TextLine& line = *lineAt(position.line);
    if (position.column >= line.length() || c == '\n' || c == '\r') {
        insertChar(position, c);
        return '\0';
    }
    return std::exchange(line.text[std::size_t(position.column)], c);
}

char TextStore::deleteChar(TextPosition position)
{
    position = clamp(position);
    TextLine& line = *lineAt(position.line);
    if (position.column < line.length()) {
        char gone = line.text[std::size_t(position.column)];
        line.text.erase(std::size_t(position.column), 1);
        line.states.erase(std::size_t(position.column), 1);
        changeLength(position.line, -1);
        return gone;
    }
    if (position.line + 1 >= lineCount_)
        return '\0';
    TextLine& next = *lineAt(position.line + 1);
    if (line.length() + next.length() > TextLine::maxLength)
        return '\0';
    std::int32_t joined = next.length();
    line.text += next.text;
    line.states.pop_back();
    line.states += next.states;
    removeLine(position.line + 1);
    changeLength(position.line, joined);
    return '\n';
}

TextPosition TextStore::insertText(std::int16_t index, std::int32_t line, std::string_view characters)
{
    TextPosition at = clamp(TextPosition(index, line));
    std::vector<std::string_view> pieces;
    splitLines(characters, [&pieces](std::string_view piece) { pieces.push_back(piece); });
    TextLine& first = *lineAt(at.line);
    if (pieces.size() == 1) {
        std::string_view piece = pieces.front().substr(0, std::size_t(TextLine::maxLength - first.length()));
        first.text.insert(std::size_t(at.column), piece);
        first.states.insert(std::size_t(at.column), piece.size(), first.states[std::size_t(at.column)]);
        changeLength(at.line, static_cast<std::int32_t>(piece.size()));
        return TextPosition(static_cast<std::int16_t>(at.column + piece.size()), at.line);
    }
    // The lines go into the block of the first one, which is then cut into
    // blocks of the usual size: one pass over the index, whatever the count.
    auto tail = makeLine(std::string_view(first.text).substr(std::size_t(at.column)));
    std::int32_t before = first.length();
    first.text.resize(std::size_t(at.column));
    first.text.append(pieces.front().substr(0, std::size_t(TextLine::maxLength - at.column)));
    first.states.assign(first.text.size() + 1, '\0');
    Place place = locate(at.line);
    Block& block = *blocks_[place.block];
    block.characters += first.length() - before;
    std::vector<LineSlot> added;
    for (std::size_t i = 1; i + 1 < pieces.size(); ++i)
        added.push_back(makeLine(pieces[i]));
    std::string last(pieces.back());
    auto lastColumn = static_cast<std::int16_t>(last.size());
    last.append(tail->text);
    if (last.size() > std::size_t(TextLine::maxLength))
        last.resize(std::size_t(TextLine::maxLength));
    added.push_back(makeLine(last));
    for (const auto& line : added) {
        block.characters += line->length();
        line->entryMode = TextLine::unknownMode;
    }
    block.lines.insert(block.lines.begin() + std::ptrdiff_t(place.index + 1), std::make_move_iterator(added.begin()),
                       std::make_move_iterator(added.end()));
    if (block.lines.size() > blockLimit) {
        std::vector<std::unique_ptr<Block>> cut;
        for (std::size_t from = 0; from < block.lines.size(); from += blockFill) {
            auto piece = std::make_unique<Block>();
            std::size_t to = std::min(block.lines.size(), from + blockFill);
            for (std::size_t i = from; i < to; ++i) {
                piece->characters += block.lines[i]->length();
                piece->lines.push_back(std::move(block.lines[i]));
            }
            cut.push_back(std::move(piece));
        }
        blocks_.erase(blocks_.begin() + std::ptrdiff_t(place.block));
        blocks_.insert(blocks_.begin() + std::ptrdiff_t(place.block), std::make_move_iterator(cut.begin()),
                       std::make_move_iterator(cut.end()));
    }
    forgetAsked();
    reindexFrom(place.block);
    return TextPosition(lastColumn, at.line + static_cast<std::int32_t>(pieces.size()) - 1);
}

void TextStore::deleteRange(TextPosition from, TextPosition to)
{
    from = clamp(from);
    to = clamp(to);
    if (to < from)
        std::swap(from, to);
    if (from == to)
        return;
    TextLine& first = *lineAt(from.line);
    if (from.line == to.line) {
        auto count = std::size_t(to.column - from.column);
        first.text.erase(std::size_t(from.column), count);
        first.states.erase(std::size_t(from.column), count);
        changeLength(from.line, -static_cast<std::int32_t>(count));
        return;
    }
    TextLine& last = *lineAt(to.line);
    std::int32_t before = first.length();
    first.text.resize(std::size_t(from.column));
    first.states.resize(std::size_t(from.column));
    first.text.append(last.text, std::size_t(to.column));
    first.states.append(last.states, std::size_t(to.column));
    // Whole blocks and parts of blocks from the line after the first on; the
    // first line's block stays, as the first line does.
    std::size_t firstBlock = locate(from.line).block;
    blocks_[firstBlock]->characters += first.length() - before;
    std::int32_t remaining = to.line - from.line;
    Place place = locate(from.line + 1);
    std::size_t block = place.block;
    std::size_t index = place.index;
    while (remaining > 0 && block < blocks_.size()) {
        Block& current = *blocks_[block];
        std::size_t count = std::min<std::size_t>(std::size_t(remaining), current.lines.size() - index);
        for (std::size_t i = index; i < index + count; ++i)
            current.characters -= current.lines[i]->length();
        current.lines.erase(current.lines.begin() + std::ptrdiff_t(index),
                            current.lines.begin() + std::ptrdiff_t(index + count));
        remaining -= static_cast<std::int32_t>(count);
        if (current.lines.empty())
            blocks_.erase(blocks_.begin() + std::ptrdiff_t(block));
        else
            ++block;
        index = 0;
    }
    forgetAsked();
    reindexFrom(firstBlock);
}

void TextStore::exchangeLineTexts(std::vector<LineText>& lines)
{
    if (lines.empty())
        return;
    for (LineText& change : lines) {
        Place place = locate(change.line);
        Block& block = *blocks_[place.block];
        TextLine& line = *block.lines[place.index];
        block.characters += static_cast<std::int32_t>(change.text.size()) - line.length();
        line.text.swap(change.text);
        line.states.assign(line.text.size() + 1, '\0');
    }
    reindexFrom(locate(lines.front().line).block + 1);
}

std::string TextStore::textBetween(TextPosition from, TextPosition to)
{
    from = clamp(from);
    to = clamp(to);
    if (to < from)
        std::swap(from, to);
    std::string result;
    for (std::int32_t line = from.line; line <= to.line; ++line) {
        const std::string& text = lineAt(line)->text;
        std::size_t start = line == from.line ? std::size_t(from.column) : 0;
        std::size_t end = line == to.line ? std::size_t(to.column) : text.size();
        result.append(text, start, end - start);
        if (line < to.line)
            result.push_back('\n');
    }
    return result;
}

std::string TextStore::wholeText()
{
    std::string result;
    std::size_t size = 0;
    for (const auto& block : blocks_)
        size += std::size_t(block->characters) + block->lines.size() * lineEnd_.size();
    result.reserve(size);
    bool firstLine = true;
    for (const auto& block : blocks_) {
        for (const auto& line : block->lines) {
            if (!firstLine)
                result.append(lineEnd_);
            result.append(line->text);
            firstLine = false;
        }
    }
    return result;
}

void TextStore::setText(std::string_view characters)
{
    assign(characters);
    if (scan_)
        scan_->rescanAll();
}

TextPosition TextStore::endPosition() const
{
    return TextPosition(lastLine()->length(), lineCount_ - 1);
}

bool TextStore::isValid(TextPosition position)
{
    TextLine* line = position.line >= 0 ? lineAt(position.line) : nullptr;
    return line && position.column >= 0 && position.column <= line->length();
}

TextPosition TextStore::wordStart(std::int16_t index, std::int32_t line)
{
    TextPosition at = clamp(TextPosition(index, line));
    const std::string& text = lineAt(at.line)->text;
    while (at.column > 0 && isWordChar(text[std::size_t(at.column - 1)]))
        --at.column;
    return at;
}

TextPosition TextStore::wordEnd(std::int16_t index, std::int32_t line)
{
    TextPosition at = clamp(TextPosition(index, line));
    const std::string& text = lineAt(at.line)->text;
    while (std::size_t(at.column) < text.size() && isWordChar(text[std::size_t(at.column)]))
        ++at.column;
    return at;
}

TextPosition TextStore::nextWord(std::int16_t index, std::int32_t line)
{
    TextPosition at = wordEnd(index, line);
    for (;;) {
        const std::string& text = lineAt(at.line)->text;
        while (std::size_t(at.column) < text.size() && !isWordChar(text[std::size_t(at.column)]))
            ++at.column;
        if (std::size_t(at.column) < text.size() || at.line + 1 >= lineCount_)
            return at;
        at = TextPosition(0, at.line + 1);
    }
}

bool TextStore::bracketAt(TextPosition position)
{
    TextLine* line = position.line >= 0 ? lineAt(position.line) : nullptr;
    char c = line ? line->charAt(position.column) : '\0';
    return c && std::string_view("()[]{}").find(c) != std::string_view::npos;
}

bool TextStore::findMatchingBracket(TextPosition& position)
{
    if (!bracketAt(position))
        return false;
    static constexpr std::string_view brackets = "()[]{}";
    char self = lineAt(position.line)->charAt(position.column);
    std::size_t kind = brackets.find(self);
    bool forward = kind % 2 == 0;
    char partner = brackets[forward ? kind + 1 : kind - 1];
    std::int32_t depth = 0;
    TextPosition at = position;
    for (;;) {
        const std::string& text = lineAt(at.line)->text;
        if (at.column >= 0 && std::size_t(at.column) < text.size()) {
            char c = text[std::size_t(at.column)];
            if (c == self)
                ++depth;
            else if (c == partner && --depth == 0) {
                position = at;
                return true;
            }
        }
        if (forward) {
            if (++at.column > std::int16_t(text.size())) {
                if (at.line + 1 >= lineCount_)
                    return false;
                at = TextPosition(0, at.line + 1);
            }
        } else if (--at.column < 0) {
            if (at.line == 0)
                return false;
            --at.line;
            at.column = static_cast<std::int16_t>(lineAt(at.line)->length() - 1);
        }
    }
}

std::int16_t TextStore::indentLength(std::int32_t line)
{
    TextLine* text = lineAt(line);
    if (!text)
        return 0;
    std::size_t blanks = text->text.find_first_not_of(" \t");
    return static_cast<std::int16_t>(blanks == std::string::npos ? text->text.size() : blanks);
}

std::int16_t TextStore::indentWidth(std::int32_t line)
{
    return displayColumn(line, indentLength(line));
}

void TextStore::indentLine(std::int32_t line)
{
    if (lineAt(line))
        insertChar(TextPosition(0, line), '\t');
}

std::string TextStore::unindentLine(std::int32_t line)
{
    TextLine* text = lineAt(line);
    if (!text || text->text.empty())
        return std::string();
    std::size_t count = 0;
    if (text->text[0] == '\t')
        count = 1;
    else
        while (count < std::size_t(tabWidth) && count < text->text.size() && text->text[count] == ' ')
            ++count;
    std::string removed = text->text.substr(0, count);
    deleteRange(TextPosition(0, line), TextPosition(static_cast<std::int16_t>(count), line));
    return removed;
}

bool TextStore::load(const char* fileName)
{
    std::string bytes;
    if (!readEditorFile(fileName, bytes, maxFileBytes))
        return false;
    if (scan_) {
        KitFileEntry entry{KitString(fileName)};
        scan_->setLanguage(entry.extension().toLower() == KitString("java") ? SourceLanguage::java
                                                                            : SourceLanguage::cpp);
    }
    setText(bytes);
    return true;
}

bool TextStore::save(const char* fileName, KitWindow*)
{
    return writeFile(fileName, wholeText());
}

bool TextStore::saveRange(const char* fileName, TextPosition from, TextPosition to, KitWindow*)
{
    std::string text = textBetween(from, to);
    if (lineEnd_ != "\n") {
        std::string converted;
        for (char c : text) {
            if (c == '\n')
                converted.append(lineEnd_);
            else
                converted.push_back(c);
        }
        text = std::move(converted);
    }
    return writeFile(fileName, text);
}

bool TextStore::insertFile(const char* fileName, TextPosition at, TextPosition& end)
{
    std::string bytes;
    if (!readEditorFile(fileName, bytes, maxFileBytes))
        return false;
    end = insertText(at.column, at.line, bytes);
    return true;
}

std::int32_t TextStore::positionToOffset(TextPosition position)
{
    position = clamp(position);
    Place place = locate(position.line);
    const Block& block = *blocks_[place.block];
    std::int32_t offset = blockFirstOffset_[place.block];
    for (std::size_t i = 0; i < place.index; ++i)
        offset += block.lines[i]->length() + 1;
    return offset + position.column;
}

TextPosition TextStore::offsetToPosition(std::int32_t offset)
{
    if (offset <= 0)
        return TextPosition(0, 0);
    auto after = std::upper_bound(blockFirstOffset_.begin(), blockFirstOffset_.end(), offset);
    std::size_t b = std::size_t(std::max<std::ptrdiff_t>(0, after - blockFirstOffset_.begin() - 1));
    std::int32_t rest = offset - blockFirstOffset_[b];
    std::int32_t line = blockFirstLine_[b];
    for (; b < blocks_.size(); ++b) {
        for (const auto& text : blocks_[b]->lines) {
            if (rest <= text->length() || line == lineCount_ - 1)
                return TextPosition(static_cast<std::int16_t>(std::min<std::int32_t>(rest, text->length())), line);
            rest -= text->length() + 1;
            ++line;
        }
    }
    return endPosition();
}

std::unique_ptr<TokenRunTable> TextStore::tokenRuns(std::int16_t fromColumn, std::int32_t fromLine,
                                                    std::int16_t toColumn, std::int32_t toLine)
{
    auto table = std::make_unique<TokenRunTable>();
    for (std::int32_t line = std::max(0, fromLine); line <= toLine && line < lineCount_; ++line) {
        const TextLine& text = *lineAt(line);
        std::int32_t column = 0;
        TokenRun* run = nullptr;
        int runKind = 0;
        for (std::size_t i = 0; i < text.text.size() && column < toColumn; ++i) {
            char c = text.text[i];
            std::int16_t width = cellWidth(c, column);
            std::int32_t start = std::max<std::int32_t>(column, fromColumn);
            std::int32_t end = std::min<std::int32_t>(column + width, toColumn);
            column += width;
            if (start >= end)
                continue;
            int kind = kindOfState(static_cast<std::uint8_t>(text.states[i]) & 0x7F);
            if (!run || kind != runKind) {
                if (run)
                    table->add(runKind, run);
                run = new TokenRun{KitString(), static_cast<std::int16_t>(start - fromColumn), line - fromLine};
                runKind = kind;
            }
            if (c == '\t')
                for (std::int32_t cell = start; cell < end; ++cell)
                    run->text.append(' ');
            else
                run->text.append(c);
        }
        if (run)
            table->add(runKind, run);
    }
    return table;
}

void TextCursor::moveTo(std::int16_t displayColumn, std::int32_t line)
{
    if (!store_)
        return;
    line_ = clampLine(line);
    index_ = store_->characterIndex(line_, std::max<std::int16_t>(0, displayColumn));
    displayColumn_ = store_->displayColumn(line_, index_);
    wanted_ = displayColumn_;
}

void TextCursor::setPosition(std::int16_t index, std::int32_t line)
{
    if (!store_)
        return;
    line_ = clampLine(line);
    index_ = std::clamp<std::int16_t>(index, 0, store_->lineAt(line_)->length());
    displayColumn_ = store_->displayColumn(line_, index_);
    wanted_ = displayColumn_;
}

void TextCursor::setLine(std::int32_t line)
{
    if (!store_)
        return;
    line_ = clampLine(line);
    index_ = store_->characterIndex(line_, wanted_);
    displayColumn_ = store_->displayColumn(line_, index_);
}

void TextCursor::setColumn(std::int16_t index)
{
    setPosition(index, line_);
}

std::int32_t TextCursor::clampLine(std::int32_t line) const
{
    return std::clamp(line, std::int32_t(0), store_->lineCount() - 1);
}

}  // namespace modelyard
