#include "editor/TextStore.h"

#include "editor/EditorList.h"
#include "editor/TokenScan.h"
#include "kit/KitFileEntry.h"
#include "kit/KitFileReplacer.h"

#include <algorithm>
#include <bit>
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

// The lines between line ends (LF, CR LF or CR), whole.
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
        take(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return;
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
}

// The pieces of one line of the text, each marked as going on but the last.
template <class Take>
void splitPieces(std::string_view line, Take take)
{
    while (line.size() > std::size_t(TextLine::maxLength)) {
        take(line.substr(0, std::size_t(TextLine::maxLength)), true);
        line.remove_prefix(std::size_t(TextLine::maxLength));
    }
    take(line, false);
}

// Binary indexed trees over the blocks, counting from 1.
void addToSums(std::vector<std::int32_t>& sums, std::size_t block, std::int32_t delta)
{
    for (std::size_t i = block + 1; i < sums.size(); i += i & (~i + 1))
        sums[i] += delta;
}

std::int32_t sumBefore(const std::vector<std::int32_t>& sums, std::size_t block)
{
    std::int32_t sum = 0;
    for (std::size_t i = block; i > 0; i -= i & (~i + 1))
        sum += sums[i];
    return sum;
}

// The block that holds the value counted from 0: the number of leading blocks
// whose sum is at most the value, the last block beyond the end.
std::size_t blockHolding(const std::vector<std::int32_t>& sums, std::int32_t value)
{
    std::size_t count = sums.size() - 1;
    std::size_t at = 0;
    for (std::size_t step = std::bit_floor(count); step > 0; step >>= 1) {
        if (at + step <= count && sums[at + step] <= value) {
            at += step;
            value -= sums[at];
        }
    }
    return std::min(at, count - 1);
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
    std::size_t block = blockHolding(lineSums_, std::max(line, std::int32_t(0)));
    return {block, std::size_t(line - firstLineOf(block))};
}

std::int32_t TextStore::firstLineOf(std::size_t block) const
{
    return sumBefore(lineSums_, block);
}

std::int32_t TextStore::firstOffsetOf(std::size_t block) const
{
    return sumBefore(offsetSums_, block);
}

TextLine* TextStore::lineAtSlow(std::int32_t index)
{
    if (index < 0 || index >= lineCount_)
        return nullptr;
    return remember(locate(index), index);
}

TextLine* TextStore::remember(Place place, std::int32_t index)
{
    lastAsked_ = blocks_[place.block]->lines[place.index].get();
    lastAskedPlace_ = place;
    lastAskedIndex_ = index;
    return lastAsked_;
}

TextLine* TextStore::lineAt(std::int32_t index)
{
    if (lastAsked_ && index == lastAskedIndex_)
        return lastAsked_;
    // The line after the last asked, as a scan reads them: no search.
    if (lastAsked_ && index == lastAskedIndex_ + 1 && index < lineCount_) {
        Place next{lastAskedPlace_.block, lastAskedPlace_.index + 1};
        if (next.index == blocks_[next.block]->lines.size())
            next = Place{next.block + 1, 0};
        return remember(next, index);
    }
    if (index == 0)
        return remember(Place{0, 0}, index);
    if (index == lineCount_ - 1)
        return remember(Place{blocks_.size() - 1, blocks_.back()->lines.size() - 1}, index);
    return lineAtSlow(index);
}

void TextStore::countBlock(Block& block)
{
    block.characters = 0;
    block.ends = 0;
    for (const auto& line : block.lines) {
        block.characters += line->length();
        block.ends += line->continues ? 0 : 1;
    }
}

void TextStore::refreshBlock(std::size_t block)
{
    Block& b = *blocks_[block];
    countBlock(b);
    auto lines = static_cast<std::int32_t>(b.lines.size());
    addToSums(lineSums_, block, lines - blockLines_[block]);
    addToSums(offsetSums_, block, b.characters + b.ends - blockOffsets_[block]);
    lineCount_ += lines - blockLines_[block];
    blockLines_[block] = lines;
    blockOffsets_[block] = b.characters + b.ends;
}

void TextStore::takeCounts(std::size_t block)
{
    blockLines_[block] = static_cast<std::int32_t>(blocks_[block]->lines.size());
    blockOffsets_[block] = blocks_[block]->characters + blocks_[block]->ends;
}

void TextStore::eraseBlock(std::size_t block)
{
    blocks_.erase(blocks_.begin() + std::ptrdiff_t(block));
    blockLines_.erase(blockLines_.begin() + std::ptrdiff_t(block));
    blockOffsets_.erase(blockOffsets_.begin() + std::ptrdiff_t(block));
}

void TextStore::rebuildIndex()
{
    // From the counts beside the blocks, not from the blocks themselves: one
    // pass over two arrays, which a large text's blocks scattered on the heap
    // would make many times slower.
    std::size_t count = blocks_.size();
    lineSums_.assign(count + 1, 0);
    offsetSums_.assign(count + 1, 0);
    lineCount_ = 0;
    for (std::size_t i = 1; i <= count; ++i) {
        lineCount_ += blockLines_[i - 1];
        lineSums_[i] += blockLines_[i - 1];
        offsetSums_[i] += blockOffsets_[i - 1];
        // Each sum also counts into the next one that spans it.
        std::size_t up = i + (i & (~i + 1));
        if (up <= count) {
            lineSums_[up] += lineSums_[i];
            offsetSums_[up] += offsetSums_[i];
        }
    }
}

void TextStore::splitBlock(std::size_t block)
{
    Block& full = *blocks_[block];
    if (full.lines.size() <= blockLimit) {
        refreshBlock(block);
        return;
    }
    std::vector<std::unique_ptr<Block>> cut;
    for (std::size_t from = 0; from < full.lines.size(); from += blockFill) {
        auto piece = std::make_unique<Block>();
        std::size_t to = std::min(full.lines.size(), from + blockFill);
        piece->lines.assign(std::make_move_iterator(full.lines.begin() + std::ptrdiff_t(from)),
                            std::make_move_iterator(full.lines.begin() + std::ptrdiff_t(to)));
        countBlock(*piece);
        cut.push_back(std::move(piece));
    }
    eraseBlock(block);
    std::size_t pieces = cut.size();
    blockLines_.insert(blockLines_.begin() + std::ptrdiff_t(block), pieces, 0);
    blockOffsets_.insert(blockOffsets_.begin() + std::ptrdiff_t(block), pieces, 0);
    blocks_.insert(blocks_.begin() + std::ptrdiff_t(block), std::make_move_iterator(cut.begin()),
                   std::make_move_iterator(cut.end()));
    for (std::size_t b = block; b < block + pieces; ++b)
        takeCounts(b);
    rebuildIndex();
}

void TextStore::changeLength(std::int32_t line, std::int32_t delta)
{
    std::size_t block = locate(line).block;
    blocks_[block]->characters += delta;
    blockOffsets_[block] += delta;
    addToSums(offsetSums_, block, delta);
}

std::vector<TextStore::LineSlot> TextStore::piecesOf(std::string_view text, std::uint8_t lastContinues)
{
    std::vector<LineSlot> pieces;
    splitPieces(text, [&pieces, lastContinues](std::string_view piece, bool continues) {
        pieces.push_back(makeLine(piece));
        pieces.back()->continues = continues ? 1 : lastContinues;
        pieces.back()->entryMode = TextLine::unknownMode;
    });
    return pieces;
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
    splitLines(characters, [this](std::string_view line) {
        splitPieces(line, [this](std::string_view piece, bool continues) {
            if (blocks_.back()->lines.size() == blockFill)
                blocks_.push_back(std::make_unique<Block>());
            Block& block = *blocks_.back();
            block.lines.push_back(makeLine(piece));
            block.lines.back()->continues = continues ? 1 : 0;
            block.characters += static_cast<std::int32_t>(piece.size());
            block.ends += continues ? 0 : 1;
        });
    });
    forgetAsked();
    blockLines_.resize(blocks_.size());
    blockOffsets_.resize(blocks_.size());
    for (std::size_t b = 0; b < blocks_.size(); ++b)
        takeCounts(b);
    rebuildIndex();
}

void TextStore::insertLineAfter(std::int32_t line, LineSlot text)
{
    Place place = locate(line);
    Block& block = *blocks_[place.block];
    block.lines.insert(block.lines.begin() + std::ptrdiff_t(place.index + 1), std::move(text));
    forgetAsked();
    splitBlock(place.block);
}

void TextStore::removeLine(std::int32_t line)
{
    Place place = locate(line);
    Block& block = *blocks_[place.block];
    block.lines.erase(block.lines.begin() + std::ptrdiff_t(place.index));
    forgetAsked();
    if (!block.lines.empty()) {
        refreshBlock(place.block);
        return;
    }
    eraseBlock(place.block);
    rebuildIndex();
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

TextPosition TextStore::insertChar(TextPosition position, char c)
{
    position = clamp(position);
    TextLine& line = *lineAt(position.line);
    auto at = std::size_t(position.column);
    if (c == '\n' || c == '\r') {
        auto tail = makeLine(std::string_view(line.text).substr(at));
        tail->states.assign(line.states, at, std::string::npos);
        tail->entryMode = TextLine::unknownMode;
        tail->continues = std::exchange(line.continues, std::uint8_t(0));
        line.text.resize(at);
        line.states.resize(at + 1);
        insertLineAfter(position.line, std::move(tail));
        return TextPosition(0, position.line + 1);
    }
    if (line.length() >= TextLine::maxLength)
        return insertText(position.column, position.line, std::string_view(&c, 1));
    line.text.insert(at, 1, c);
    line.states.insert(at, 1, line.states[at]);
    changeLength(position.line, 1);
    return TextPosition(static_cast<std::int16_t>(position.column + 1), position.line);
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
    // No line end here: the next piece's first character goes, or past pieces
    // left empty, the line end after them.
    if (line.continues)
        return deleteChar(TextPosition(0, position.line + 1));
    if (line.length() + next.length() > TextLine::maxLength) {
        // Too long for one piece: the next line goes on from this one.
        line.continues = 1;
        refreshBlock(locate(position.line).block);
        return '\n';
    }
    line.text += next.text;
    line.states.pop_back();
    line.states += next.states;
    line.continues = next.continues;
    removeLine(position.line + 1);
    refreshBlock(locate(position.line).block);
    return '\n';
}

TextPosition TextStore::insertText(std::int16_t index, std::int32_t line, std::string_view characters)
{
    TextPosition at = clamp(TextPosition(index, line));
    std::vector<std::string_view> parts;
    splitLines(characters, [&parts](std::string_view part) { parts.push_back(part); });
    TextLine& first = *lineAt(at.line);
    if (parts.size() == 1 && first.text.size() + parts.front().size() <= std::size_t(TextLine::maxLength)) {
        std::string_view part = parts.front();
        first.text.insert(std::size_t(at.column), part);
        first.states.insert(std::size_t(at.column), part.size(), first.states[std::size_t(at.column)]);
        changeLength(at.line, static_cast<std::int32_t>(part.size()));
        return TextPosition(static_cast<std::int16_t>(at.column + part.size()), at.line);
    }
    // The piece becomes its text before the insertion point with the inserted
    // lines, each cut into pieces, and its rest after them: on the last piece
    // when it fits there, else as a piece of its own.
    std::string rest = first.text.substr(std::size_t(at.column));
    std::vector<LineSlot> lines;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string text = i == 0 ? first.text.substr(0, std::size_t(at.column)) + std::string(parts[0])
                                  : std::string(parts[i]);
        bool last = i + 1 == parts.size();
        for (LineSlot& piece : piecesOf(text, last ? 1 : 0))
            lines.push_back(std::move(piece));
    }
    TextLine& end = *lines.back();
    auto endColumn = static_cast<std::int16_t>(end.text.size());
    auto endLine = at.line + static_cast<std::int32_t>(lines.size()) - 1;
    if (end.text.size() + rest.size() <= std::size_t(TextLine::maxLength)) {
        end.text += rest;
        end.states.assign(end.text.size() + 1, '\0');
        end.continues = first.continues;
    } else {
        lines.push_back(makeLine(rest));
        lines.back()->continues = first.continues;
        lines.back()->entryMode = TextLine::unknownMode;
    }
    // The first piece stays in its place with its mode, its bookmark and the
    // states before the insertion point.
    first.text = std::move(lines.front()->text);
    first.states.resize(std::size_t(at.column));
    first.states.resize(first.text.size() + 1, '\0');
    first.continues = lines.front()->continues;
    Place place = locate(at.line);
    Block& block = *blocks_[place.block];
    block.lines.insert(block.lines.begin() + std::ptrdiff_t(place.index + 1), std::make_move_iterator(lines.begin() + 1),
                       std::make_move_iterator(lines.end()));
    forgetAsked();
    splitBlock(place.block);
    return TextPosition(endColumn, endLine);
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
    std::int32_t between = to.line - from.line;
    first.text.resize(std::size_t(from.column));
    if (first.text.size() + last.text.size() - std::size_t(to.column) <= std::size_t(TextLine::maxLength)) {
        first.states.resize(std::size_t(from.column));
        first.text.append(last.text, std::size_t(to.column));
        first.states.append(last.states, std::size_t(to.column));
        first.continues = last.continues;
    } else {
        // Too long for one piece: the last line's rest goes on from the first.
        first.states.resize(std::size_t(from.column) + 1);
        first.continues = 1;
        last.text.erase(0, std::size_t(to.column));
        last.states.erase(0, std::size_t(to.column));
        last.entryMode = TextLine::unknownMode;
        --between;
    }
    // Whole blocks and parts of blocks from the line after the first on; the
    // first line's block stays, as the first line does.
    std::vector<std::size_t> touched{locate(from.line).block};
    Place place = locate(from.line + 1);
    std::size_t block = place.block;
    std::size_t index = place.index;
    bool emptied = false;
    while (between > 0 && block < blocks_.size()) {
        Block& current = *blocks_[block];
        std::size_t count = std::min<std::size_t>(std::size_t(between), current.lines.size() - index);
        current.lines.erase(current.lines.begin() + std::ptrdiff_t(index),
                            current.lines.begin() + std::ptrdiff_t(index + count));
        between -= static_cast<std::int32_t>(count);
        if (current.lines.empty()) {
            eraseBlock(block);
            emptied = true;
        } else {
            touched.push_back(block++);
        }
        index = 0;
    }
    // The block where the kept rest of the last line stands.
    touched.push_back(block < blocks_.size() ? block : blocks_.size() - 1);
    forgetAsked();
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (std::size_t b : touched) {
        if (!emptied) {
            refreshBlock(b);
            continue;
        }
        countBlock(*blocks_[b]);
        takeCounts(b);
    }
    if (emptied)
        rebuildIndex();
}

void TextStore::exchangeLineTexts(std::vector<LineText>& lines)
{
    if (lines.empty())
        return;
    for (LineText& change : lines) {
        Place place = locate(change.line);
        Block& block = *blocks_[place.block];
        TextLine& line = *block.lines[place.index];
        const std::int32_t delta = static_cast<std::int32_t>(change.text.size()) - line.length();
        block.characters += delta;
        blockOffsets_[place.block] += delta;
        line.text.swap(change.text);
        line.states.assign(line.text.size() + 1, '\0');
    }
    // The sums anew once from the counts, rather than a tree update per line.
    rebuildIndex();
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
        if (line < to.line && !lineAt(line)->continues)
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
    std::int32_t left = lineCount_;
    for (const auto& block : blocks_) {
        for (const auto& line : block->lines) {
            result.append(line->text);
            if (--left > 0 && !line->continues)
                result.append(lineEnd_);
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
    std::int32_t offset = firstOffsetOf(place.block);
    for (std::size_t i = 0; i < place.index; ++i)
        offset += block.lines[i]->length() + (block.lines[i]->continues ? 0 : 1);
    return offset + position.column;
}

TextPosition TextStore::offsetToPosition(std::int32_t offset)
{
    if (offset <= 0)
        return TextPosition(0, 0);
    std::size_t b = blockHolding(offsetSums_, offset);
    std::int32_t rest = offset - firstOffsetOf(b);
    std::int32_t line = firstLineOf(b);
    for (; b < blocks_.size(); ++b) {
        for (const auto& text : blocks_[b]->lines) {
            if (rest <= text->length() || line == lineCount_ - 1)
                return TextPosition(static_cast<std::int16_t>(std::min<std::int32_t>(rest, text->length())), line);
            rest -= text->length() + (text->continues ? 0 : 1);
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
