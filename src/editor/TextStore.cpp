/*
 * Keeps an editor's text as a list of blocks, each holding the characters of many lines in one
 * string with small line records pointing into it. Binary indexed trees over the blocks' line and
 * offset counts turn a line number or an offset into a block, so an edit touches one block and a
 * few sums. Edits go through splice, insertLinesAfter, eraseLines and joinNext, which must leave
 * records, colour states, counts and sums agreeing. Scan modes and colour states are made per
 * block when asked for. A cursor at the end moves over the same lines in display columns.
 */
#include "editor/TextStore.h"

#include "editor/EditorList.h"
#include "editor/TokenScan.h"
#include "kit/KitFileEntry.h"
#include "kit/KitFileReplacer.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <utility>

namespace modelyard {
namespace {

// A block is cut into blocks of at most blockFill lines and blockBytes
// characters (or one line) when it grows past twice those.
constexpr std::size_t blockFill = 256;
constexpr std::size_t blockBytes = 16384;

static_assert(sizeof(TextLine) <= 16, "a line's record stays small beside its characters");

// The cast matters: std::isalnum is undefined for negative values, which a plain char gives for
// bytes from 128 up where char is signed.
bool isWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// A tab reaches to the next multiple of tabWidth, so its width depends on the column it starts in.
// Were tabWidth 8, a tab at column 10 would take 8 - 10 % 8 = 6 cells and end at column 16.
std::int16_t cellWidth(char c, std::int32_t column)
{
    return c == '\t' ? static_cast<std::int16_t>(TextStore::tabWidth - column % TextStore::tabWidth) : 1;
}

// The lines between line ends (LF, CR LF or CR), whole. Each kind of line end
// is looked for only past the last one found of it.
template <class Take>
void splitLines(std::string_view text, Take take)
{
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    // Gives end rather than null when nothing is found, so that std::min picks the nearer line end
    // and a result of end means that neither kind is left.
    auto next = [end](const char* from, char c) {
        const void* found = from < end ? std::memchr(from, c, std::size_t(end - from)) : nullptr;
        return found ? static_cast<const char*>(found) : end;
    };
    const char* start = begin;
    const char* lf = next(start, '\n');
    const char* cr = next(start, '\r');
    // take runs at least once: an empty text is one empty line, and a text that ends in a line end
    // gives an empty line after it. The store relies on this to have at least one line.
    for (;;) {
        const char* stop = std::min(lf, cr);
        take(std::string_view(start, std::size_t(stop - start)));
        if (stop == end)
            return;
        // In "a\r\nb" the CR is at 1 and the LF at 2, so both are stepped over and the next line
        // starts at 3. The test against end keeps a CR that is the last character from counting as
        // a pair with the absent LF, which would step past the text.
        start = stop + (stop == cr && stop + 1 == lf && lf != end ? 2 : 1);
        if (lf < start)
            lf = next(start, '\n');
        if (cr < start)
            cr = next(start, '\r');
    }
}

// The pieces of one line of the text, each marked as going on but the last.
template <class Take>
void splitPieces(std::string_view line, Take take)
{
    // A line of exactly maxLength stays one piece, since the test is strict; the last piece is
    // therefore empty only when the line itself is.
    while (line.size() > std::size_t(TextLine::maxLength)) {
        take(line.substr(0, std::size_t(TextLine::maxLength)), true);
        line.remove_prefix(std::size_t(TextLine::maxLength));
    }
    take(line, false);
}

// A block without lines is never full, whatever the size of the line to come. This lets one
// oversized line have a block of its own and guarantees that the loop in splitBlock moves forward.
bool blockIsFull(std::size_t lines, std::size_t bytes, std::size_t more)
{
    return lines > 0 && (lines == blockFill || bytes + more > blockBytes);
}

// Binary indexed trees over the blocks, counting from 1.
void addToSums(std::vector<std::int32_t>& sums, std::size_t block, std::int32_t delta)
{
    // i & (~i + 1) is the lowest set bit of i. Adding it walks up through the sums that include
    // this block: block 4 is entry 5, then 6, 8 and 16 while these lie within the array. Entry 0
    // is unused.
    for (std::size_t i = block + 1; i < sums.size(); i += i & (~i + 1))
        sums[i] += delta;
}

// The sum over the blocks before this one, the block itself left out. Taking off the lowest set
// bit jumps over the range just added: for 6, sums[6] covers blocks 4 and 5, sums[4] covers blocks
// 0 to 3.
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

// The calls stand in this order behind &&, so commit is reached only after a complete write, and
// one failure anywhere gives false.
bool writeFile(const char* fileName, const std::string& bytes)
{
    KitFileReplacer file{KitFileEntry(KitString(fileName))};
    return file.isOpen() && file.write(bytes) && file.commit();
}

// The size of a regular file of at most limit bytes. Only a regular file has a
// size worth trusting: a folder opens as a stream whose end lies at the largest
// offset, and a device or pipe has none.
std::optional<std::uintmax_t> editorFileSize(const char* fileName, std::uintmax_t limit)
{
    // The overloads with an error code report a missing or unreadable file as a result instead of
    // throwing. The null test comes first because a path can't be built from a null pointer.
    std::error_code error;
    if (!fileName || !std::filesystem::is_regular_file(fileName, error))
        return std::nullopt;
    std::uintmax_t size = std::filesystem::file_size(fileName, error);
    if (error || size > limit)
        return std::nullopt;
    return size;
}

// The form of a text's first line end; none while a text that goes on has
// none yet, or ends in a CR that may be the start of a CR LF.
std::string_view firstLineEnd(std::string_view text, bool whole)
{
    // With "ab\r" the answer is "\r" for a whole text but empty for a part, as the next part may
    // begin with the LF. A whole text without line ends gets "\n". The views returned are of
    // literals, so they outlive the text looked at.
    std::size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos)
        return whole ? "\n" : "";
    if (text[end] == '\n')
        return "\n";
    if (end + 1 < text.size())
        return text[end + 1] == '\n' ? "\r\n" : "\r";
    return whole ? "\r" : "";
}

}  // namespace

// The blocks of a text from its pieces in order, each block's characters and
// lines taking no more room than they need.
class TextStore::BlockMaker {
public:
    // The fullness test runs before the piece is added, so a closed block never has a piece cut
    // across its end. The record's start is the length of the text gathered so far; its block
    // pointer waits for close, as the block doesn't exist yet.
    void add(std::string_view piece, bool continues)
    {
        if (blockIsFull(lines_.size(), text_.size(), piece.size()))
            close();
        TextLine& line = lines_.emplace_back();
        line.start_ = std::uint32_t(text_.size());
        line.length_ = static_cast<std::int16_t>(piece.size());
        line.continues = continues ? 1 : 0;
        text_ += piece;
    }
    // Each piece of each line of a text; its last line ends with it.
    void addLines(std::string_view text)
    {
        splitLines(text, [this](std::string_view line) {
            splitPieces(line, [this](std::string_view piece, bool continues) { add(piece, continues); });
        });
    }
    // The last block is still open here and is closed unconditionally. After at least one add it
    // can't be empty, because add puts its piece in after any close of its own.
    std::vector<std::unique_ptr<TextBlock>> finish()
    {
        close();
        return std::move(blocks_);
    }

private:
    // Assigning into new strings and vectors, rather than moving the gathering ones, gives the
    // block buffers of its own size and leaves the larger buffers here for reuse by the next
    // block.
    void close()
    {
        auto block = std::make_unique<TextBlock>();
        block->text.assign(text_);
        block->lines.assign(lines_.begin(), lines_.end());
        // Set only once the records are in the block's own vector. The block lives on the heap
        // behind a unique_ptr, so these pointers hold when the list of blocks grows or shifts.
        for (TextLine& line : block->lines)
            line.block_ = block.get();
        countBlock(*block);
        blocks_.push_back(std::move(block));
        text_.clear();
        lines_.clear();
    }

    std::string text_;
    std::vector<TextLine> lines_;
    std::vector<std::unique_ptr<TextBlock>> blocks_;
};

// The caller's bytes are replaced only on success; each failure leaves them as they were.
bool readEditorFile(const char* fileName, std::string& bytes, std::uintmax_t limit)
{
    std::optional<std::uintmax_t> size = editorFileSize(fileName, limit);
    if (!size)
        return false;
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        return false;
    std::string content;
    // A size within the limit may still be more than memory can give, which counts as a failed
    // read rather than ending the program.
    try {
        content.resize(static_cast<std::size_t>(*size));
    } catch (const std::bad_alloc&) {
        return false;
    }
    file.read(content.data(), static_cast<std::streamsize>(*size));
    // A file that shrank while being read keeps what was there.
    content.resize(static_cast<std::size_t>(file.gcount()));
    // Tests bad and not fail: a read that meets the end of the file early sets the fail bit too,
    // and such a shorter file is accepted.
    if (file.bad())
        return false;
    bytes = std::move(content);
    return true;
}

// The states hold one byte per character and one more per line record, so a line's states start
// index bytes further on than its characters. For "ab" and "c" the lines start at 0 and 2 in the
// text but at 0 and 3 in the states; index 2, past the last line, gives the total of 5.
std::size_t TextBlock::stateStart(std::size_t index) const
{
    return index < lines.size() ? lines[index].start_ + index : text.size() + lines.size();
}

// A start outside the line gives an empty string, while a count that runs past the end is cut
// there by substr.
KitString TextLine::substring(std::int16_t index, std::int16_t count) const
{
    if (index < 0 || index >= length_ || count <= 0)
        return KitString();
    return KitString(text().substr(std::size_t(index), std::size_t(count)));
}

// The line finds its own index by its address in the block's vector, so this works only on a
// record that stands there, not on a copy of one. Null means that makeStates has not yet run for
// the block.
char* TextLine::madeStates() const
{
    if (block_->states.empty())
        return nullptr;
    return block_->states.data() + block_->stateStart(std::size_t(this - block_->lines.data()));
}

// Assigning an empty text leaves one empty line in one block. From here on lineCount_ is at least
// 1, on which clamp and lineAt depend.
TextStore::TextStore(TokenScan* scan) : scan_(scan)
{
    assign(std::string_view());
}

TextStore::~TextStore() = default;

// The line must exist: its index in the block is worked out from the number as given, without a
// range check. The sums must also be up to date, so this can't be used between eraseBlocks and
// rebuildIndex.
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

// Keeps a raw pointer into a block's vector of lines. Code that inserts, erases or moves records
// therefore has to call forgetAsked, or the next lineAt could return a dangling pointer; splice
// needs no such call, as it leaves the records in place.
TextLine* TextStore::remember(Place place, std::int32_t index)
{
    lastAsked_ = &blocks_[place.block]->lines[place.index];
    lastAskedPlace_ = place;
    lastAskedIndex_ = index;
    return lastAsked_;
}

// Out of range gives null, by way of lineAtSlow. The result is good only until records are next
// inserted or erased, so callers that edit ask again afterwards.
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

// A line's mode depends on the line before it, so the work goes back to the nearest block that has
// its modes and then forward to the one asked for. With blocks 0 to 2 made and 5 wanted, it starts
// from the last line of block 2 and fills 3, 4 and 5; later blocks wait until needed.
void TextStore::makeModes(std::size_t block)
{
    if (!scan_ || blocks_[block]->modesMade)
        return;
    std::size_t first = block;
    while (first > 0 && !blocks_[first - 1]->modesMade)
        --first;
    std::uint8_t mode = first == 0 ? std::uint8_t(TokenScan::plain) : scan_->modeAfter(blocks_[first - 1]->lines.back());
    for (std::size_t b = first; b <= block; ++b) {
        for (TextLine& line : blocks_[b]->lines) {
            // Stored before modeAfter is called, since the line is all that call receives and its
            // entry mode has to be in it.
            line.entryMode = mode;
            mode = scan_->modeAfter(line);
        }
        blocks_[b]->modesMade = true;
    }
}

void TextStore::makeEntryModes(std::int32_t line)
{
    makeModes(locate(std::clamp(line, std::int32_t(0), lineCount_ - 1)).block);
}

// Empty states mean "not made", which is unambiguous since a block has at least one line and so at
// least one state byte. The modes come first, as colouring works from the line records. Without a
// scanner the states stay zero.
void TextStore::makeStates(std::size_t block)
{
    TextBlock& made = *blocks_[block];
    if (!made.states.empty())
        return;
    makeModes(block);
    // Must have its full size before the loop: madeStates returns null while the states are empty.
    made.states.assign(made.text.size() + made.lines.size(), '\0');
    if (scan_) {
        for (const TextLine& line : made.lines)
            scan_->colourLine(line, line.madeStates());
    }
}

// The pointer goes into the block's states string, so an edit of the block or forgetScan makes it
// invalid. The line must exist.
char* TextStore::states(std::int32_t line)
{
    Place place = locate(line);
    makeStates(place.block);
    return blocks_[place.block]->lines[place.index].madeStates();
}

void TextStore::forgetScan()
{
    for (auto& block : blocks_) {
        // Both go together: states coloured under old modes would otherwise pass for current ones.
        // Assigning a new string gives up the old buffer, where clear would keep it.
        block->modesMade = false;
        block->states = std::string();
    }
}

// Counts the pieces that finish a line. The text's last line counts as well, so the total offset
// of the blocks is one more than the last position's offset.
void TextStore::countBlock(TextBlock& block)
{
    block.ends = 0;
    for (const TextLine& line : block.lines)
        block.ends += line.continues ? 0 : 1;
}

// Adds to the trees just the difference from the counts last recorded, so the recorded counts must
// be the ones the sums were built with. It serves when a block changed but the number of blocks
// didn't; otherwise takeCounts and rebuildIndex do the work.
void TextStore::refreshBlock(std::size_t block)
{
    TextBlock& b = *blocks_[block];
    countBlock(b);
    auto lines = static_cast<std::int32_t>(b.lines.size());
    auto offsets = static_cast<std::int32_t>(b.text.size()) + b.ends;
    addToSums(lineSums_, block, lines - blockLines_[block]);
    addToSums(offsetSums_, block, offsets - blockOffsets_[block]);
    lineCount_ += lines - blockLines_[block];
    blockLines_[block] = lines;
    blockOffsets_[block] = offsets;
}

// Records the counts without touching the sums, so rebuildIndex has to follow. It trusts the
// block's ends, which countBlock must have set.
void TextStore::takeCounts(std::size_t block)
{
    blockLines_[block] = static_cast<std::int32_t>(blocks_[block]->lines.size());
    blockOffsets_[block] = static_cast<std::int32_t>(blocks_[block]->text.size()) + blocks_[block]->ends;
}

// Takes the same range out of all three parallel lists. The sums still describe the old blocks
// afterwards; callers finish with rebuildIndex, so that several removals cost one rebuild.
void TextStore::eraseBlocks(std::size_t first, std::size_t count)
{
    auto from = std::ptrdiff_t(first);
    auto to = std::ptrdiff_t(first + count);
    blocks_.erase(blocks_.begin() + from, blocks_.begin() + to);
    blockLines_.erase(blockLines_.begin() + from, blockLines_.begin() + to);
    blockOffsets_.erase(blockOffsets_.begin() + from, blockOffsets_.begin() + to);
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
        // Added rather than assigned, because smaller entries have already passed their sums up to
        // this one. For counts 3, 5, 2: entry 1 becomes 3 and passes it to entry 2, which becomes
        // 8; entry 3 is 2.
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

// Also brings the counts and sums up to date, so callers need no refreshBlock after it. Letting a
// block reach twice the fill before cutting leaves room for growth in the new ones: 513 short
// lines become blocks of 256, 256 and 1.
void TextStore::splitBlock(std::size_t block)
{
    const TextBlock& full = *blocks_[block];
    const std::size_t count = full.lines.size();
    if (count <= 2 * blockFill && full.text.size() <= 2 * blockBytes) {
        refreshBlock(block);
        return;
    }
    std::vector<std::unique_ptr<TextBlock>> cut;
    for (std::size_t from = 0; from < count;) {
        std::size_t to = from;
        std::size_t bytes = 0;
        while (to < count && !blockIsFull(to - from, bytes, std::size_t(full.lines[to].length_)))
            bytes += std::size_t(full.lines[to++].length_);
        auto piece = std::make_unique<TextBlock>();
        const std::size_t textFrom = full.lines[from].start_;
        piece->text.assign(full.text, textFrom, bytes);
        // States already made are cut at the same lines and kept, which saves colouring again.
        // When to is the line count, stateStart gives the end of all states.
        if (!full.states.empty()) {
            const std::size_t statesFrom = full.stateStart(from);
            piece->states.assign(full.states, statesFrom, full.stateStart(to) - statesFrom);
        }
        piece->modesMade = full.modesMade;
        piece->lines.assign(full.lines.begin() + std::ptrdiff_t(from), full.lines.begin() + std::ptrdiff_t(to));
        for (TextLine& line : piece->lines) {
            line.block_ = piece.get();
            // The copied starts count from the old block's text, so the part before this piece is
            // taken off.
            line.start_ -= std::uint32_t(textFrom);
        }
        countBlock(*piece);
        cut.push_back(std::move(piece));
        from = to;
    }
    // The old block is destroyed here, and full with it; everything needed has been copied into
    // the new pieces by now.
    eraseBlocks(block, 1);
    std::size_t pieces = cut.size();
    // The zeros only make room, so that the three lists stay in step; takeCounts fills them in
    // once the blocks are in place.
    blockLines_.insert(blockLines_.begin() + std::ptrdiff_t(block), pieces, 0);
    blockOffsets_.insert(blockOffsets_.begin() + std::ptrdiff_t(block), pieces, 0);
    blocks_.insert(blocks_.begin() + std::ptrdiff_t(block), std::make_move_iterator(cut.begin()),
                   std::make_move_iterator(cut.end()));
    for (std::size_t b = block; b < block + pieces; ++b)
        takeCounts(b);
    rebuildIndex();
}

// Replaces characters within a single line record. The caller keeps at + count inside the line,
// the new length within maxLength and line ends out of the new text. Only the offset sums change,
// as the number of lines and line ends stays the same.
void TextStore::splice(Place place, std::size_t at, std::size_t count, std::string_view with)
{
    TextBlock& block = *blocks_[place.block];
    TextLine& line = block.lines[place.index];
    makeStates(place.block);
    const std::size_t state = block.stateStart(place.index) + at;
    block.states.erase(state, count);
    // New characters take the state of what now follows them. At the end of a line that is the
    // line end's own byte, so there is one to copy even in an empty line. Putting two characters
    // before b in "ab" turns the states a b end into a b b b end.
    block.states.insert(state, with.size(), block.states[state]);
    block.text.replace(line.start_ + at, count, with);
    const auto delta = static_cast<std::int32_t>(with.size()) - static_cast<std::int32_t>(count);
    line.length_ = static_cast<std::int16_t>(line.length_ + delta);
    // For a deletion delta is negative; the unsigned addition wraps round and so still subtracts.
    for (std::size_t i = place.index + 1; i < block.lines.size(); ++i)
        block.lines[i].start_ += std::uint32_t(delta);
    blockOffsets_[place.block] += delta;
    addToSums(offsetSums_, place.block, delta);
}

// The added block only carries text and records, with starts counted from its own text; both are
// copied over and the records are pointed at their new block. Sums are settled by splitBlock at
// the end.
void TextStore::insertLinesAfter(Place place, TextBlock& added)
{
    TextBlock& block = *blocks_[place.block];
    const TextLine& line = block.lines[place.index];
    const std::size_t at = line.start_ + std::size_t(line.length_);
    // Before the text and the records change, since stateStart reckons from both. The new lines'
    // states are zero until they are coloured.
    if (!block.states.empty())
        block.states.insert(block.stateStart(place.index + 1), added.text.size() + added.lines.size(), '\0');
    block.text.insert(at, added.text);
    for (std::size_t i = place.index + 1; i < block.lines.size(); ++i)
        block.lines[i].start_ += std::uint32_t(added.text.size());
    for (TextLine& each : added.lines) {
        each.block_ = &block;
        each.start_ += std::uint32_t(at);
    }
    // This may move the vector's storage, after which the reference to the line above is dead.
    block.lines.insert(block.lines.begin() + std::ptrdiff_t(place.index + 1), added.lines.begin(), added.lines.end());
    forgetAsked();
    splitBlock(place.block);
}

void TextStore::eraseLines(std::int32_t line, std::int32_t count)
{
    if (count <= 0)
        return;
    Place place = locate(line);
    std::size_t block = place.block;
    std::size_t index = place.index;
    // Blocks wholly taken out, in a run before the current one; the others
    // lose some of their lines.
    std::size_t whole = 0;
    bool emptied = false;
    std::vector<std::size_t> touched;
    while (count > 0 && block < blocks_.size()) {
        TextBlock& current = *blocks_[block];
        const std::size_t size = current.lines.size();
        const std::size_t taken = std::min<std::size_t>(std::size_t(count), size - index);
        count -= static_cast<std::int32_t>(taken);
        if (taken == size) {
            ++whole;
            ++block;
            continue;
        }
        if (whole) {
            // The reference to the current block survives this, since only the pointers in the
            // list shift and not the blocks themselves. The block's number falls by the erased
            // run, while a touched block noted earlier lies before that run and keeps its number.
            eraseBlocks(block - whole, whole);
            block -= std::exchange(whole, 0);
            emptied = true;
        }
        const std::size_t textFrom = current.lines[index].start_;
        const std::size_t textTo = index + taken < size ? current.lines[index + taken].start_ : current.text.size();
        // The states go first: stateStart needs the records and the text as they were before the
        // erasure.
        if (!current.states.empty()) {
            const std::size_t statesFrom = current.stateStart(index);
            current.states.erase(statesFrom, current.stateStart(index + taken) - statesFrom);
        }
        current.text.erase(textFrom, textTo - textFrom);
        current.lines.erase(current.lines.begin() + std::ptrdiff_t(index),
                            current.lines.begin() + std::ptrdiff_t(index + taken));
        for (std::size_t i = index; i < current.lines.size(); ++i)
            current.lines[i].start_ -= std::uint32_t(textTo - textFrom);
        touched.push_back(block++);
        index = 0;
    }
    if (whole) {
        eraseBlocks(block - whole, whole);
        emptied = true;
    }
    forgetAsked();
    // If no block vanished, a tree update per touched block is enough. Otherwise the sums no
    // longer match the list of blocks, so only the counts are taken here and one rebuild follows.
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

// Lets joinNext work inside a single block. It needs a block before this one, and the order is
// copy first, then erase, because the line's text and states are read through a record that the
// erasure destroys.
void TextStore::moveFirstLineBack(std::size_t block)
{
    TextBlock& from = *blocks_[block];
    TextBlock& to = *blocks_[block - 1];
    TextLine& first = from.lines.front();
    const auto length = std::size_t(first.length_);
    if (!to.states.empty()) {
        // If the earlier block has states, it must get some for the new line too, or its states
        // would fall short of its lines; so they are made here when missing. The one extra byte is
        // the line end's.
        makeStates(block);
        to.states.append(first.madeStates(), length + 1);
    }
    TextLine moved = first;
    moved.block_ = &to;
    moved.start_ = std::uint32_t(to.text.size());
    to.text.append(first.text());
    to.lines.push_back(moved);
    from.text.erase(0, length);
    if (!from.states.empty())
        from.states.erase(0, length + 1);
    from.lines.erase(from.lines.begin());
    for (TextLine& line : from.lines)
        line.start_ -= std::uint32_t(length);
    forgetAsked();
    refreshBlock(block - 1);
    if (!from.lines.empty()) {
        refreshBlock(block);
        return;
    }
    // An emptied block is removed, as lookups count on each block having a line. The earlier
    // block's counts were refreshed above, so the rebuild uses the right ones.
    eraseBlocks(block, 1);
    rebuildIndex();
}

// A next line must exist and the two lengths together must fit in maxLength; deleteChar checks
// both before calling. The states are made first so that there is a line end byte to take out.
void TextStore::joinNext(std::int32_t line)
{
    Place place = locate(line);
    makeStates(place.block);
    if (place.index + 1 == blocks_[place.block]->lines.size())
        moveFirstLineBack(place.block + 1);
    TextBlock& block = *blocks_[place.block];
    TextLine& first = block.lines[place.index];
    const TextLine& next = block.lines[place.index + 1];
    // Only the first line's line end goes: the characters stand together.
    block.states.erase(block.stateStart(place.index) + std::size_t(first.length_), 1);
    first.length_ = static_cast<std::int16_t>(first.length_ + next.length_);
    // The joined line now ends the way the second did, while its scan mode and bookmark remain the
    // first line's.
    first.continues = next.continues;
    block.lines.erase(block.lines.begin() + std::ptrdiff_t(place.index + 1));
    forgetAsked();
    refreshBlock(place.block);
}

void TextStore::assign(std::string_view characters)
{
    BlockMaker made;
    made.addLines(characters);
    takeBlocks(made.finish(), firstLineEnd(characters, true));
}

// Takes blocks whose line ends are already counted, which BlockMaker does on closing each. The
// remembered line belongs to the old blocks, so it is forgotten as soon as they go.
void TextStore::takeBlocks(std::vector<std::unique_ptr<TextBlock>> blocks, std::string_view lineEnd)
{
    blocks_ = std::move(blocks);
    lineEnd_ = lineEnd;
    forgetAsked();
    blockLines_.resize(blocks_.size());
    blockOffsets_.resize(blocks_.size());
    for (std::size_t b = 0; b < blocks_.size(); ++b)
        takeCounts(b);
    rebuildIndex();
}

// A column equal to the length is kept: it is the place after the last character. The line found
// is never null, because the text has at least one line.
TextPosition TextStore::clamp(TextPosition position)
{
    position.line = std::clamp(position.line, std::int32_t(0), lineCount_ - 1);
    std::int16_t length = lineAt(position.line)->length();
    position.column = std::clamp(position.column, std::int16_t(0), length);
    return position;
}

// Both fromColumn and count are in cells. A tab cut by the left edge shows just its remaining
// cells: were tabWidth 8, a tab and an x from column 6 for 4 cells would give two blanks and the
// x. Short lines aren't padded.
KitString TextStore::lineText(std::int32_t line, std::int16_t fromColumn, std::int16_t count)
{
    TextLine* text = lineAt(line);
    if (!text || count <= 0)
        return KitString();
    std::string shown;
    std::int32_t column = 0;
    std::int32_t end = fromColumn + count;
    for (char c : text->text()) {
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

// An index past the line's end counts as the end. The sum is kept in 32 bits and capped on return,
// because tabs can make a line far wider than its number of characters.
std::int16_t TextStore::displayColumn(std::int32_t line, std::int16_t index)
{
    TextLine* text = lineAt(line);
    if (!text)
        return 0;
    std::string_view characters = text->text();
    std::int32_t column = 0;
    for (std::int16_t i = 0; i < index && i < text->length(); ++i)
        column += cellWidth(characters[std::size_t(i)], column);
    return static_cast<std::int16_t>(std::min<std::int32_t>(column, maxDisplayColumn));
}

void TextStore::toDisplayColumn(std::int32_t line, TextPosition& position)
{
    position.column = displayColumn(line, position.column);
}

// The inverse of displayColumn, with a column past the end giving the line's length. For a tab 8
// cells wide from column 0, columns 0 to 4 give the tab itself and 5 to 7 the character after it;
// a character one cell wide gives itself.
std::int16_t TextStore::characterIndex(std::int32_t line, std::int16_t displayColumn)
{
    TextLine* text = lineAt(line);
    if (!text)
        return 0;
    std::string_view characters = text->text();
    std::int32_t column = 0;
    for (std::int16_t i = 0; i < text->length(); ++i) {
        std::int16_t width = cellWidth(characters[std::size_t(i)], column);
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
    if (c != '\n' && c != '\r') {
        // A full record can't grow, so insertText makes another piece for what no longer fits.
        if (lineAt(position.line)->length() >= TextLine::maxLength)
            return insertText(position.column, position.line, std::string_view(&c, 1));
        splice(locate(position.line), std::size_t(position.column), 0, std::string_view(&c, 1));
        return TextPosition(static_cast<std::int16_t>(position.column + 1), position.line);
    }
    // The line's characters stay where they are: its record is cut in two.
    Place place = locate(position.line);
    TextBlock& block = *blocks_[place.block];
    TextLine& line = block.lines[place.index];
    const auto at = std::size_t(position.column);
    // The line end takes the state of the character it came before.
    const std::size_t state = block.stateStart(place.index) + at;
    makeStates(place.block);
    block.states.insert(state, 1, block.states[state]);
    // The copy keeps the old line's block and its continuation mark, so the second half ends as
    // the whole line did. Cutting "abcd" at 2 gives records of start 0 and 2, each of length 2,
    // over unchanged characters; only the states grow, by the new line end's byte.
    TextLine tail = line;
    tail.start_ = line.start_ + std::uint32_t(at);
    tail.length_ = static_cast<std::int16_t>(line.length_ - position.column);
    // What was known of the old line's start doesn't hold for its second half, and the bookmark
    // stays with the first half alone.
    tail.entryMode = TextLine::unknownMode;
    tail.bookmark = 0;
    line.length_ = position.column;
    line.continues = 0;
    block.lines.insert(block.lines.begin() + std::ptrdiff_t(place.index + 1), tail);
    forgetAsked();
    splitBlock(place.block);
    return TextPosition(0, position.line + 1);
}

// Returns the character that was overwritten, or a null character when there was none to overwrite
// and c was inserted instead: at the line's end, or when c is itself a line end.
char TextStore::replaceChar(TextPosition position, char c)
{
    position = clamp(position);
    TextLine& line = *lineAt(position.line);
    if (position.column >= line.length() || c == '\n' || c == '\r') {
        insertChar(position, c);
        return '\0';
    }
    // Lengths stay the same, so starts, counts and sums need no change.
    return std::exchange(line.block_->text[line.start_ + std::size_t(position.column)], c);
}

// Returns the character removed, '\n' for a line end of whatever form, or a null character at the
// end of the text, where nothing goes.
char TextStore::deleteChar(TextPosition position)
{
    position = clamp(position);
    TextLine& line = *lineAt(position.line);
    if (position.column < line.length()) {
        char gone = line.charAt(position.column);
        splice(locate(position.line), std::size_t(position.column), 1, std::string_view());
        return gone;
    }
    if (position.line + 1 >= lineCount_)
        return '\0';
    // No line end here: the next piece's first character goes, or past pieces
    // left empty, the line end after them.
    if (line.continues)
        return deleteChar(TextPosition(0, position.line + 1));
    if (line.length() + lineAt(position.line + 1)->length() > TextLine::maxLength) {
        // Too long for one piece: the next line goes on from this one.
        lineAt(position.line)->continues = 1;
        // Marking the line as going on takes one line end from the block's count, so its offset
        // sum must follow.
        refreshBlock(locate(position.line).block);
        return '\n';
    }
    joinNext(position.line);
    return '\n';
}

// Returns the position just after the inserted text. Any form of line end in the characters starts
// a new line, and an insertion that fits in its record takes the short way through splice.
TextPosition TextStore::insertText(std::int16_t index, std::int32_t line, std::string_view characters)
{
    TextPosition at = clamp(TextPosition(index, line));
    std::vector<std::string_view> parts;
    splitLines(characters, [&parts](std::string_view part) { parts.push_back(part); });
    const TextLine& first = *lineAt(at.line);
    const auto column = std::size_t(at.column);
    if (parts.size() == 1 && first.text().size() + parts.front().size() <= std::size_t(TextLine::maxLength)) {
        splice(locate(at.line), column, 0, parts.front());
        return TextPosition(static_cast<std::int16_t>(at.column + parts.front().size()), at.line);
    }
    // The piece becomes its text before the insertion point with the inserted
    // lines, each cut into pieces, and its rest after them: on the last piece
    // when it fits there, else as a piece of its own.
    const std::string rest(first.text().substr(column));
    const std::uint8_t restContinues = first.continues;
    // A copy, since the splice below changes the text that a view would show. The pieces hold
    // views of it, so it has to live until they are used.
    const std::string head = std::string(first.text().substr(0, column)) + std::string(parts[0]);
    std::vector<std::pair<std::string_view, std::uint8_t>> pieces;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        // The last part's pieces are all marked as going on, for the case that the rest follows as
        // its own piece; if the rest is joined on, the mark is replaced by the old line's.
        splitPieces(i == 0 ? std::string_view(head) : parts[i], [&pieces, last](std::string_view piece, bool continues) {
            pieces.emplace_back(piece, continues || last ? 1 : 0);
        });
    }
    // Taken before the rest is joined on, so that it marks the end of the inserted text. Inserting
    // "x\ny" at 2 in "abcd" makes the pieces "abx" and "y", with the end at column 1 of the next
    // line; then the rest makes the second piece "ycd".
    const auto endColumn = static_cast<std::int16_t>(pieces.back().first.size());
    const auto endLine = at.line + static_cast<std::int32_t>(pieces.size()) - 1;
    std::string joined;
    if (pieces.back().first.size() + rest.size() <= std::size_t(TextLine::maxLength)) {
        joined = std::string(pieces.back().first) + rest;
        pieces.back() = {joined, restContinues};
    } else {
        pieces.emplace_back(rest, restContinues);
    }
    TextBlock added;
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        TextLine& line = added.lines.emplace_back();
        line.start_ = std::uint32_t(added.text.size());
        line.length_ = static_cast<std::int16_t>(pieces[i].first.size());
        line.entryMode = TextLine::unknownMode;
        line.continues = pieces[i].second;
        added.text += pieces[i].first;
    }
    // The first piece stays in its place with its mode, its bookmark and the
    // states before the insertion point.
    Place place = locate(at.line);
    splice(place, column, rest.size(), pieces.front().first.substr(column));
    // Must come before insertLinesAfter, which recounts the line ends and may move or split the
    // records.
    blocks_[place.block]->lines[place.index].continues = pieces.front().second;
    insertLinesAfter(place, added);
    return TextPosition(endColumn, endLine);
}

// Accepts its two ends in either order and brings them into the text first. Characters after the
// range are joined to what stands before it, and the first line keeps its record.
void TextStore::deleteRange(TextPosition from, TextPosition to)
{
    from = clamp(from);
    to = clamp(to);
    if (to < from)
        std::swap(from, to);
    if (from == to)
        return;
    const auto column = std::size_t(from.column);
    const std::size_t firstLength = std::size_t(lineAt(from.line)->length());
    if (from.line == to.line) {
        splice(locate(from.line), column, std::size_t(to.column - from.column), std::string_view());
        return;
    }
    const TextLine& last = *lineAt(to.line);
    const std::string rest(last.text().substr(std::size_t(to.column)));
    const std::uint8_t restContinues = last.continues;
    if (column + rest.size() <= std::size_t(TextLine::maxLength)) {
        // The erasure comes first, because it is counted in the old line numbers; the rest of the
        // last line was copied out above, as its block may be gone afterwards.
        eraseLines(from.line + 1, to.line - from.line);
        splice(locate(from.line), column, firstLength - column, rest);
        lineAt(from.line)->continues = restContinues;
    } else {
        // Too long for one piece: the last line's rest goes on from the first.
        splice(locate(to.line), 0, std::size_t(to.column), std::string_view());
        lineAt(to.line)->entryMode = TextLine::unknownMode;
        // Spares the last line, whose start was already cut off above while its number still held.
        eraseLines(from.line + 1, to.line - from.line - 1);
        splice(locate(from.line), column, firstLength - column, std::string_view());
        lineAt(from.line)->continues = 1;
    }
    // The continuation mark of the first line may have changed since its line ends were counted,
    // and splice adjusts only for characters.
    refreshBlock(locate(from.line).block);
}

// Swaps rather than overwrites: on return each entry holds the line's former text, so the same
// list passed again puts it back. Entries in ascending line order let one pass serve all changes
// of a block. The new texts must hold no line end and be no longer than maxLength.
void TextStore::exchangeLineTexts(std::vector<LineText>& lines)
{
    // Each block with changed lines gets its characters anew once, rather than
    // moving its later characters once per changed line.
    for (auto change = lines.begin(); change != lines.end();) {
        const Place place = locate(change->line);
        TextBlock& block = *blocks_[place.block];
        const std::int32_t firstLine = change->line - static_cast<std::int32_t>(place.index);
        std::string text;
        text.reserve(block.text.size());
        for (std::size_t i = 0; i < block.lines.size(); ++i) {
            TextLine& line = block.lines[i];
            const auto start = std::uint32_t(text.size());
            if (change != lines.end() && change->line == firstLine + static_cast<std::int32_t>(i)) {
                std::string before(line.text());
                text += change->text;
                line.length_ = static_cast<std::int16_t>(change->text.size());
                change->text = std::move(before);
                ++change;
            } else {
                text += line.text();
            }
            // Set only after the line's old text has been read, which is found through the old
            // start and length.
            line.start_ = start;
        }
        block.text = std::move(text);
        // The old states no longer fit the new lengths; they are made anew when next asked for.
        block.states = std::string();
        takeCounts(place.block);
    }
    // The sums anew once from the counts, rather than a tree update per line.
    rebuildIndex();
}

// Line ends come out as a single '\n' whatever form the file uses, and the pieces of one long line
// are run together without any.
std::string TextStore::textBetween(TextPosition from, TextPosition to)
{
    from = clamp(from);
    to = clamp(to);
    if (to < from)
        std::swap(from, to);
    std::string result;
    for (std::int32_t line = from.line; line <= to.line; ++line) {
        std::string_view text = lineAt(line)->text();
        std::size_t start = line == from.line ? std::size_t(from.column) : 0;
        std::size_t end = line == to.line ? std::size_t(to.column) : text.size();
        result.append(text.substr(start, end - start));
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
        size += block->text.size() + std::size_t(block->ends) * lineEnd_.size();
    result.reserve(size);
    // Counts the lines down so that the last one gets no line end: a file that ended in one has an
    // empty last line, which brings it back.
    std::int32_t left = lineCount_;
    for (const auto& block : blocks_) {
        for (const TextLine& line : block->lines) {
            result.append(line.text());
            if (--left > 0 && !line.continues)
                result.append(lineEnd_);
        }
    }
    return result;
}

// Unlike the bare assign, this tells the scanner that the text is new, after the blocks are in
// place.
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

// Stays within the line, and gives the position itself when no word character stands directly
// before it.
TextPosition TextStore::wordStart(std::int16_t index, std::int32_t line)
{
    TextPosition at = clamp(TextPosition(index, line));
    std::string_view text = lineAt(at.line)->text();
    while (at.column > 0 && isWordChar(text[std::size_t(at.column - 1)]))
        --at.column;
    return at;
}

TextPosition TextStore::wordEnd(std::int16_t index, std::int32_t line)
{
    TextPosition at = clamp(TextPosition(index, line));
    std::string_view text = lineAt(at.line)->text();
    while (std::size_t(at.column) < text.size() && isWordChar(text[std::size_t(at.column)]))
        ++at.column;
    return at;
}

// Leaves the word under the position, then skips other characters, over line ends if need be. From
// 1 in "ab, cd" it goes to 2 and then to 4. With no further word it stops at the end of the text.
TextPosition TextStore::nextWord(std::int16_t index, std::int32_t line)
{
    TextPosition at = wordEnd(index, line);
    for (;;) {
        std::string_view text = lineAt(at.line)->text();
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

// Counts depth for this one kind of bracket and pays no heed to the others or to the colour
// states. The starting bracket counts itself: from 0 in "(a(b)c)" the depth goes 1, 2, 1, 0 and
// the partner is at 6. The position changes only on success.
bool TextStore::findMatchingBracket(TextPosition& position)
{
    if (!bracketAt(position))
        return false;
    static constexpr std::string_view brackets = "()[]{}";
    char self = lineAt(position.line)->charAt(position.column);
    std::size_t kind = brackets.find(self);
    // In the list each opening bracket stands at an even index with its closing one right after
    // it, which gives both direction and partner.
    bool forward = kind % 2 == 0;
    char partner = brackets[forward ? kind + 1 : kind - 1];
    std::int32_t depth = 0;
    TextPosition at = position;
    for (;;) {
        std::string_view text = lineAt(at.line)->text();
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
            // An empty line gives column -1 here; the check at the top of the loop passes over it
            // and the next step goes on to the line before.
            at.column = static_cast<std::int16_t>(lineAt(at.line)->length() - 1);
        }
    }
}

// A line of blanks alone is all indent, so its whole length is returned.
std::int16_t TextStore::indentLength(std::int32_t line)
{
    TextLine* text = lineAt(line);
    if (!text)
        return 0;
    std::size_t blanks = text->text().find_first_not_of(" \t");
    return static_cast<std::int16_t>(blanks == std::string_view::npos ? text->text().size() : blanks);
}

std::int16_t TextStore::indentWidth(std::int32_t line)
{
    return displayColumn(line, indentLength(line));
}

void TextStore::indentLine(std::int32_t line)
{
    // Checked first, because insertChar would move a line number outside the text to the nearest
    // line and indent that.
    if (lineAt(line))
        insertChar(TextPosition(0, line), '\t');
}

// Takes away one leading tab or up to tabWidth leading spaces, never a mix, and returns what went
// so that the caller can put it back. The copy is made before deleteRange changes the characters
// it is read from.
std::string TextStore::unindentLine(std::int32_t line)
{
    TextLine* text = lineAt(line);
    if (!text || text->length() == 0)
        return std::string();
    std::string_view characters = text->text();
    std::size_t count = 0;
    if (characters[0] == '\t')
        count = 1;
    else
        while (count < std::size_t(tabWidth) && count < characters.size() && characters[count] == ' ')
            ++count;
    std::string removed(characters.substr(0, count));
    deleteRange(TextPosition(0, line), TextPosition(static_cast<std::int16_t>(count), line));
    return removed;
}

// The blocks are gathered aside and swapped in at the end, so a failed read leaves the present
// text alone.
bool TextStore::load(const char* fileName)
{
    std::optional<std::uintmax_t> size = editorFileSize(fileName, maxFileBytes);
    if (!size)
        return false;
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        return false;
    // A part at a time, so that no copy of the whole file is held beside the
    // blocks: each part's lines as far as its last line end go into blocks, the
    // rest goes on in the next part. A line longer than a part gives its whole
    // pieces at once.
    constexpr std::size_t partSize = std::size_t(1) << 20;
    std::string part(partSize, '\0');
    BlockMaker made;
    std::string_view lineEnd;
    std::size_t kept = 0;
    std::uintmax_t left = *size;
    for (;;) {
        // Reads no further than the size found at the start, so a file that grows meanwhile is cut
        // there. The space behind the kept rest is never zero, as each round takes something out
        // of a full part.
        const auto wanted = static_cast<std::size_t>(std::min<std::uintmax_t>(part.size() - kept, left));
        file.read(part.data() + kept, static_cast<std::streamsize>(wanted));
        if (file.bad())
            return false;
        const auto got = static_cast<std::size_t>(file.gcount());
        left -= got;
        // A file that shrank while being read keeps what was there.
        const bool last = left == 0 || got < wanted;
        std::string_view text(part.data(), kept + got);
        // Decided by the first line end of the file and then left alone. A part that can't tell
        // yet gives an empty view, and the question is put again with the next part.
        if (lineEnd.empty())
            lineEnd = firstLineEnd(text, last);
        if (last) {
            made.addLines(text);
            break;
        }
        // A CR at the part's end may be the first half of a CR LF.
        std::string_view searched = text.back() == '\r' ? text.substr(0, text.size() - 1) : text;
        std::size_t end = searched.find_last_of("\r\n");
        std::size_t taken = 0;
        if (end != std::string_view::npos) {
            bool crlf = text[end] == '\n' && end > 0 && text[end - 1] == '\r';
            // The final line end is left out because addLines ends its last line by itself; with
            // it, an extra empty line would appear at each part's end.
            made.addLines(text.substr(0, crlf ? end - 1 : end));
            taken = end + 1;
        } else {
            // At least one character is always held back, so a piece marked as going on does have
            // something to follow it.
            while (searched.size() - taken > std::size_t(TextLine::maxLength)) {
                made.add(text.substr(taken, std::size_t(TextLine::maxLength)), true);
                taken += std::size_t(TextLine::maxLength);
            }
        }
        kept = text.size() - taken;
        // The rest may overlap the place it moves to, which memmove allows and memcpy doesn't.
        std::memmove(part.data(), part.data() + taken, kept);
    }
    if (scan_) {
        KitFileEntry entry{KitString(fileName)};
        // Set before rescanAll, so that the new text is scanned in its own language. The extension
        // is compared in lower case, and everything but java counts as C++.
        scan_->setLanguage(entry.extension().toLower() == KitString("java") ? SourceLanguage::java
                                                                            : SourceLanguage::cpp);
    }
    takeBlocks(made.finish(), lineEnd);
    if (scan_)
        scan_->rescanAll();
    return true;
}

bool TextStore::save(const char* fileName, KitWindow*)
{
    return writeFile(fileName, wholeText());
}

bool TextStore::saveRange(const char* fileName, TextPosition from, TextPosition to, KitWindow*)
{
    std::string text = textBetween(from, to);
    // textBetween gives bare '\n', so a text with another form of line end has each one replaced,
    // to match what save writes.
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

// The end position is set only when the file could be read. Line ends of any form in it become the
// text's own, as insertText splits on all of them.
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
    const TextBlock& block = *blocks_[place.block];
    std::int32_t offset = firstOffsetOf(place.block);
    for (std::size_t i = 0; i < place.index; ++i)
        offset += block.lines[i].length() + (block.lines[i].continues ? 0 : 1);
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
        for (const TextLine& text : blocks_[b]->lines) {
            if (rest <= text.length() || line == lineCount_ - 1)
                return TextPosition(static_cast<std::int16_t>(std::min<std::int32_t>(rest, text.length())), line);
            rest -= text.length() + (text.continues ? 0 : 1);
            ++line;
        }
    }
    return endPosition();
}

// Gathers neighbouring characters of the same kind into one run, for the cells from fromColumn up
// to but not including toColumn and the lines up to and including toLine. Runs never go over a
// line end, and their positions are relative to the window's corner.
std::unique_ptr<TokenRunTable> TextStore::tokenRuns(std::int16_t fromColumn, std::int32_t fromLine,
                                                    std::int16_t toColumn, std::int32_t toLine)
{
    auto table = std::make_unique<TokenRunTable>();
    for (std::int32_t line = std::max(0, fromLine); line <= toLine && line < lineCount_; ++line) {
        const char* lineStates = states(line);
        const TextLine& text = *lineAt(line);
        std::string_view characters = text.text();
        std::int32_t column = 0;
        TokenRun* run = nullptr;
        int runKind = 0;
        for (std::size_t i = 0; i < characters.size() && column < toColumn; ++i) {
            char c = characters[i];
            std::int16_t width = cellWidth(c, column);
            // Cuts a character's cells to the window, which matters for a tab lying across an
            // edge. Characters left of it give an empty span and are skipped, but their width has
            // already moved the column on.
            std::int32_t start = std::max<std::int32_t>(column, fromColumn);
            std::int32_t end = std::min<std::int32_t>(column + width, toColumn);
            column += width;
            if (start >= end)
                continue;
            int kind = kindOfState(static_cast<std::uint8_t>(lineStates[i]) & 0x7F);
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

// The column is worked out again from the character found, so a cursor aimed inside a tab or past
// the end lands on a real character place, and that place becomes the wanted column.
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

// Leaves the wanted column as it was, which moveTo and setPosition set. Going from column 20
// through a line of 5 characters to a longer one, the cursor stands at 5 and then at 20 again.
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

// Uses the store unchecked, so callers test it first. The upper bound is valid because a text has
// at least one line.
std::int32_t TextCursor::clampLine(std::int32_t line) const
{
    return std::clamp(line, std::int32_t(0), store_->lineCount() - 1);
}

}  // namespace modelyard
