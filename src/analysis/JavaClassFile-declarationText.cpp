// A read class file written back as Java declaration text for the declaration
// analyser, and the list of the classes it refers to.
#include "analysis/JavaClassFile.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

namespace modelyard {
namespace {

// Words that the Java language and the class-file format settle.
struct AccessWord {
    std::uint16_t flag;
    std::string_view word;
};
constexpr AccessWord visibilityWords[] = {{0x0001, "public "}, {0x0004, "protected "}, {0x0002, "private "}};
constexpr AccessWord modifierWords[] = {{0x0008, "static "},   {0x0010, "final "},     {0x0020, "synchronized "},
                                        {0x0040, "volatile "}, {0x0080, "transient "}, {0x0100, "native "},
                                        {0x0400, "abstract "}};
constexpr std::string_view interfaceWord = "interface ";
constexpr std::string_view classWord = "class ";
constexpr std::string_view extendsText = " extends ";
constexpr std::string_view implementsText = " implements ";
constexpr std::string_view throwsText = " throws ";
constexpr std::string_view listSeparator = ", ";
constexpr std::string_view rootClassName = "java.lang.Object";
constexpr std::string_view instanceInitialiserName = "<init>";
constexpr std::string_view classInitialiserName = "<clinit>";
constexpr std::string_view constantValueName = "ConstantValue";
constexpr std::string_view codeName = "Code";
constexpr std::string_view exceptionsName = "Exceptions";
constexpr std::string_view sourceFileName = "SourceFile";

// The texts of this program's own choosing. The analyser reads the result as Java:
// a class head, then declarations; the comments it skips.
constexpr std::string_view lineEnd = "\n";
constexpr std::string_view methodOpener = " ;(";  // the one javaNameMarker of a method text
constexpr std::string_view methodCloser = ")";
constexpr std::string_view noCloserFallback = "void /* bad descriptor */()";
constexpr std::string_view bodyOpener = " {\n";
constexpr std::string_view bodyCloser = "}\n";
constexpr std::string_view memberIndent = "    ";
constexpr std::string_view nameSeparator = " ";
constexpr std::string_view memberEnd = ";\n";
constexpr std::string_view staticInitialiserText = "";  // the access words already say static
constexpr std::string_view constantPrefix = " = ";
constexpr std::string_view codeText = " { }";
constexpr std::string_view badConstantText = " /* bad ConstantValue attribute */";
constexpr std::string_view badSourceFileText = "/* bad SourceFile attribute */\n";
constexpr std::string_view unresolvedClassText = "UnresolvedClass";
constexpr std::string_view otherAttributeLeadIn = " /* ";
constexpr std::string_view otherAttributeTrailer = " */";
constexpr std::string_view longConstantText = "/* long value */";
constexpr std::string_view fieldReferencesHeading = "// Field references\n";
constexpr std::string_view methodReferencesHeading = "// Method references\n";
constexpr std::string_view interfaceMethodReferencesHeading = "// Interface method references\n";
constexpr std::string_view referenceBlank = " ";
constexpr std::string_view referencePoint = ".";

// No formatted number is longer than this.
constexpr std::size_t numberTextLimit = 19;
// Well-formed descriptors hold one parameter list; deeper nesting is not decoded.
constexpr int descriptorNestingLimit = 16;

static_assert(methodOpener.find(javaNameMarker) == methodOpener.rfind(javaNameMarker)
              && methodOpener.find(javaNameMarker) != std::string_view::npos);

// A text written front to back into one buffer that is sized ahead: a piece costs
// a copy, not a call into the string. The buffer doubles when it runs short.
class TextWriter {
public:
    explicit TextWriter(std::size_t expected) { text_.resize(expected); }
    // Goes on at the end of a text.
    explicit TextWriter(std::string&& text) : text_(std::move(text)), used_(text_.size()) {}
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    std::size_t size() const { return used_; }
    // The text from an offset to the end.
    std::string_view since(std::size_t offset) const { return {text_.data() + offset, used_ - offset}; }
    // Count bytes at the end, for the caller to fill.
    char* room(std::size_t count)
    {
        if (text_.size() - used_ < count)
            grow(count);
        char* at = text_.data() + used_;
        used_ += count;
        return at;
    }
    // Most pieces are words and names of a few bytes: those are copied here, in
    // two words that may overlap, rather than through a call.
    void put(std::string_view piece)
    {
        const std::size_t size = piece.size();
        char* to = room(size);
        const char* from = piece.data();
        if (size >= 8 && size <= 16) {
            copyWord<std::uint64_t>(to, from);
            copyWord<std::uint64_t>(to + size - 8, from + size - 8);
        } else if (size >= 4 && size < 8) {
            copyWord<std::uint32_t>(to, from);
            copyWord<std::uint32_t>(to + size - 4, from + size - 4);
        } else if (size > 16) {
            std::memcpy(to, from, size);
        } else {
            for (std::size_t i = 0; i < size; ++i)
                to[i] = from[i];
        }
    }
    void put(char c) { *room(1) = c; }
    // Drops the text from an offset on.
    void cut(std::size_t offset) { used_ = offset; }
    // Puts a piece in place of the byte at an offset.
    void replaceByte(std::size_t offset, std::string_view piece)
    {
        const std::size_t tail = used_ - offset - 1;
        if (piece.size() > 1)
            room(piece.size() - 1);
        else
            used_ -= 1 - piece.size();
        char* at = text_.data() + offset;
        std::memmove(at + piece.size(), at + 1, tail);
        if (!piece.empty())
            std::memcpy(at, piece.data(), piece.size());
    }
    std::string take()
    {
        text_.resize(used_);
        return std::move(text_);
    }

private:
    template <typename Word>
    static void copyWord(char* to, const char* from)
    {
        Word word;
        std::memcpy(&word, from, sizeof word);
        std::memcpy(to, &word, sizeof word);
    }
    void grow(std::size_t count) { text_.resize(std::max(text_.size() * 2, used_ + count) + 64); }

    std::string text_;
    std::size_t used_ = 0;
};

// Runs a writing function on the end of a text.
template <typename Write>
void appendWritten(std::string& out, Write write)
{
    TextWriter writer(std::move(out));
    write(writer);
    out = writer.take();
}

// Room that a short text of this program fits in.
constexpr std::size_t shortTextRoom = 64;

template <typename Write>
std::string written(Write write, std::size_t expected = shortTextRoom)
{
    TextWriter writer(expected);
    write(writer);
    return writer.take();
}

std::string_view baseTypeWord(char letter)
{
    switch (letter) {
    case 'B': return "byte";
    case 'C': return "char";
    case 'D': return "double";
    case 'F': return "float";
    case 'I': return "int";
    case 'J': return "long";
    case 'S': return "short";
    case 'V': return "void";
    case 'Z': return "boolean";
    default: return {};
    }
}

// The text of a Utf8 entry as it stands in the file; empty when it does not resolve.
std::string_view utf8View(const JavaClassFile* owner, std::uint16_t index)
{
    return owner ? owner->utf8Text(index) : std::string_view();
}

std::string utf8Text(const JavaClassFile* owner, std::uint16_t index)
{
    return std::string(utf8View(owner, index));
}

constexpr std::uint64_t everyByte = 0x0101010101010101u;

// The bytes of a chunk that are zero, as their high bits; exact (no carries
// between bytes).
std::uint64_t zeroBytes(std::uint64_t chunk)
{
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Fu;
    return ~(((chunk & low7) + low7) | chunk | low7);
}

// Eight bytes with every '/' made a '.': the two differ in the lowest bit only.
std::uint64_t dottedChunk(std::uint64_t chunk)
{
    return chunk ^ (zeroBytes(chunk ^ (everyByte * '/')) >> 7);
}

// The place in a chunk of the first byte whose high bit a mask holds.
std::size_t firstMarked(std::uint64_t mask)
{
    if constexpr (std::endian::native == std::endian::little)
        return static_cast<std::size_t>(std::countr_zero(mask)) / 8;
    else
        return static_cast<std::size_t>(std::countl_zero(mask)) / 8;
}

// Writes the internal class name with every '/' made a '.'.
void writeDottedName(TextWriter& out, std::string_view internalName)
{
    const std::size_t size = internalName.size();
    char* to = out.room(size);
    const char* from = internalName.data();
    if (size < 8) {
        for (std::size_t i = 0; i < size; ++i)
            to[i] = from[i] == '/' ? '.' : from[i];
        return;
    }
    // Whole chunks, then the last eight bytes again (changed the same way twice).
    std::uint64_t chunk;
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        std::memcpy(&chunk, from + i, 8);
        chunk = dottedChunk(chunk);
        std::memcpy(to + i, &chunk, 8);
    }
    std::memcpy(&chunk, from + size - 8, 8);
    chunk = dottedChunk(chunk);
    std::memcpy(to + size - 8, &chunk, 8);
}

// Writes the dotted name that runs up to the first ';' of the text and gives its
// length; writes nothing and gives npos when the text holds no ';'. One pass,
// eight bytes at a time.
std::size_t writeDottedUntilSemicolon(TextWriter& out, std::string_view text)
{
    const std::size_t start = out.size();
    const char* from = text.data();
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, from + i, 8);
        const std::uint64_t ends = zeroBytes(chunk ^ (everyByte * ';'));
        chunk = dottedChunk(chunk);
        std::memcpy(out.room(8), &chunk, 8);
        if (ends) {
            const std::size_t length = i + firstMarked(ends);
            out.cut(start + length);
            return length;
        }
    }
    char* to = out.room(text.size() - i) - i;
    for (; i < text.size(); ++i) {
        if (from[i] == ';') {
            out.cut(start + i);
            return i;
        }
        to[i] = from[i] == '/' ? '.' : from[i];
    }
    out.cut(start);
    return std::string_view::npos;
}

// The internal name of the class of a Class entry; empty when it does not resolve.
std::string_view classNameView(const JavaClassFile* owner, std::uint16_t index)
{
    if (!owner || owner->poolTag(index) != static_cast<std::uint8_t>(ConstantPoolTag::Class))
        return {};
    return owner->utf8Text(owner->poolU2(index, 0));
}

std::string classText(const JavaClassFile* owner, std::uint16_t index)
{
    return written([&](TextWriter& out) { writeDottedName(out, classNameView(owner, index)); });
}

// Java has no literal for NaN and the infinities: the text is the expression
// that the language's own constants are defined by.
template <typename Number>
std::string_view nonFiniteText(Number value)
{
    constexpr bool isFloat = std::is_same_v<Number, float>;
    if (std::isnan(value))
        return isFloat ? "0.0f/0.0f" : "0.0/0.0";
    if (value > 0)
        return isFloat ? "1.0f/0.0f" : "1.0/0.0";
    return isFloat ? "-1.0f/0.0f" : "-1.0/0.0";
}

// Room for any number to_chars writes here.
constexpr std::size_t numberRoom = 32;

// Writes a number with to_chars straight into the text.
template <typename Number, typename... Format>
void writeChars(TextWriter& out, Number value, Format... format)
{
    const std::size_t start = out.size();
    char* at = out.room(numberRoom);
    const std::to_chars_result result = std::to_chars(at, at + numberRoom, value, format...);
    out.cut(start + static_cast<std::size_t>(result.ptr - at));
}

// The shortest text that reads back as the value, or 12 significant digits where
// that would be longer than the limit.
template <typename Number>
void writeNumber(TextWriter& out, Number value)
{
    if (!std::isfinite(value)) {
        out.put(nonFiniteText(value));
        return;
    }
    const std::size_t start = out.size();
    writeChars(out, value);
    if (out.size() - start > numberTextLimit) {
        out.cut(start);
        writeChars(out, value, std::chars_format::general, 12);
    }
}

// The UTF-16 unit of the modified UTF-8 sequence at the front of the text and the
// sequence's length; a length of 0 when the front byte starts no complete,
// well-formed sequence of one to three bytes.
struct Utf16Unit {
    std::uint16_t unit = 0;
    std::size_t length = 0;
};

Utf16Unit frontUnit(std::string_view text)
{
    const auto byte = [&text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const auto continues = [&](std::size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80)
        return {lead, 1};
    if ((lead & 0xE0) == 0xC0 && continues(1))
        return {static_cast<std::uint16_t>((lead & 0x1F) << 6 | (byte(1) & 0x3F)), 2};
    if ((lead & 0xF0) == 0xE0 && continues(1) && continues(2))
        return {static_cast<std::uint16_t>((lead & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F)), 3};
    return {};
}

void writeUnicodeEscape(TextWriter& out, std::uint16_t unit)
{
    constexpr char digits[] = "0123456789abcdef";
    char* to = out.room(6);
    *to++ = '\\';
    *to++ = 'u';
    for (int shift = 12; shift >= 0; shift -= 4)
        *to++ = digits[(unit >> shift) & 0xF];
}

// Printable ASCII stays as it is; everything else becomes a Java escape of the
// UTF-16 unit the modified UTF-8 bytes stand for. A supplementary character is
// stored as two surrogates, and so comes out as the two escapes Java source uses
// for it. A byte that starts no well-formed sequence is written as the escape of
// its own value, so that nothing is lost and the text stays ASCII. Line ends are
// never written as \u escapes: Java reads those before it reads the literal.
void writeStringLiteral(TextWriter& out, std::string_view modifiedUtf8)
{
    const auto plain = [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; };
    out.put('"');
    while (!modifiedUtf8.empty()) {
        // Runs of characters that stay as they are go in one piece.
        const std::size_t run = static_cast<std::size_t>(
            std::find_if_not(modifiedUtf8.begin(), modifiedUtf8.end(), plain) - modifiedUtf8.begin());
        if (run > 0) {
            out.put(modifiedUtf8.substr(0, run));
            modifiedUtf8.remove_prefix(run);
            continue;
        }
        Utf16Unit front = frontUnit(modifiedUtf8);
        if (front.length == 0)
            front = {static_cast<std::uint8_t>(modifiedUtf8.front()), 1};
        modifiedUtf8.remove_prefix(front.length);
        switch (front.unit) {
        case '"': out.put("\\\""); break;
        case '\\': out.put("\\\\"); break;
        case '\b': out.put("\\b"); break;
        case '\t': out.put("\\t"); break;
        case '\n': out.put("\\n"); break;
        case '\f': out.put("\\f"); break;
        case '\r': out.put("\\r"); break;
        default:
            if (front.unit >= 0x20 && front.unit < 0x7F)
                out.put(static_cast<char>(front.unit));
            else
                writeUnicodeEscape(out, front.unit);
        }
    }
    out.put('"');
}

// Writes the pending array dimensions: the run of '[' and digits read before the
// element type, the later dimensions in front, so [5[3I is int[3][5].
void writeDimensions(TextWriter& out, std::string_view run)
{
    while (!run.empty()) {
        const std::size_t last = run.rfind('[');
        out.put('[');
        out.put(run.substr(last + 1));
        out.put(']');
        run = run.substr(0, last);
    }
}

void writeDecoded(TextWriter& out, std::string_view rest, int nesting)
{
    const std::size_t start = out.size();
    // The pending dimensions are always one run of the descriptor: only '[' steps
    // leave them pending, and every other step completes a type or ends the text.
    const char* dimensionsFrom = nullptr;
    const char* dimensionsTo = nullptr;
    bool completed = false;
    while (!rest.empty()) {
        const char first = rest.front();
        const std::string_view baseType = baseTypeWord(first);
        if (first == '(') {
            const std::size_t closer = rest.find(')');
            if (closer == std::string_view::npos || nesting >= descriptorNestingLimit) {
                out.cut(start);
                out.put(noCloserFallback);
                return;
            }
            writeDecoded(out, rest.substr(closer + 1), nesting + 1);
            out.put(methodOpener);
            writeDecoded(out, rest.substr(1, closer - 1), nesting + 1);
            out.put(methodCloser);
            rest = {};
            completed = false;
        } else if (!baseType.empty()) {
            out.put(baseType);
            rest.remove_prefix(1);
            completed = true;
        } else if (first == 'L') {
            const std::size_t length = writeDottedUntilSemicolon(out, rest.substr(1));
            if (length == std::string_view::npos) {
                out.put(rest.substr(1));
                rest = {};
            } else {
                rest.remove_prefix(length + 2);
            }
            completed = true;
        } else if (first == '[') {
            std::size_t digits = 1;
            while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9')
                ++digits;
            if (!dimensionsFrom)
                dimensionsFrom = rest.data();
            dimensionsTo = rest.data() + digits;
            rest.remove_prefix(digits);
            completed = false;
        } else {
            out.put(rest);
            rest = {};
        }
        if (completed && dimensionsFrom) {
            writeDimensions(out, std::string_view(dimensionsFrom, static_cast<std::size_t>(dimensionsTo - dimensionsFrom)));
            dimensionsFrom = nullptr;
        }
        if (completed && !rest.empty())
            out.put(listSeparator);
    }
}

// Writes the dotted name of every class a descriptor names, and after each calls
// the function with the offset in the text where the name starts.
template <typename Function>
void writeDescriptorClasses(TextWriter& out, std::string_view descriptor, Function named)
{
    std::size_t start = descriptor.find('L');
    while (start != std::string_view::npos) {
        const std::size_t nameStart = out.size();
        const std::size_t length = writeDottedUntilSemicolon(out, descriptor.substr(start + 1));
        if (length == std::string_view::npos)
            return;
        named(nameStart);
        start = descriptor.find('L', start + length + 2);
    }
}

void writeAccessFlags(TextWriter& out, std::uint16_t flags)
{
    for (const AccessWord& visibility : visibilityWords) {
        if (flags & visibility.flag) {
            out.put(visibility.word);
            break;
        }
    }
    for (const AccessWord& modifier : modifierWords) {
        if (flags & modifier.flag)
            out.put(modifier.word);
    }
}

// The hash of a line, eight bytes at a time: lines are class names of a few dozen
// bytes.
std::uint32_t lineHash(std::string_view line)
{
    constexpr std::uint64_t multiplier = 0x9E3779B97F4A7C15u;
    std::uint64_t hash = line.size() * multiplier;
    std::size_t i = 0;
    std::uint64_t chunk;
    for (; i + 8 <= line.size(); i += 8) {
        std::memcpy(&chunk, line.data() + i, 8);
        hash = (std::rotl(hash, 23) ^ chunk) * multiplier;
    }
    chunk = 0;
    if (i < line.size())
        std::memcpy(&chunk, line.data() + i, line.size() - i);
    hash = (std::rotl(hash, 23) ^ chunk) * multiplier;
    return static_cast<std::uint32_t>(hash >> 32 ^ hash);
}

// The lines of a text being written that are there already, found by their place
// in the text: an open-addressing table of offsets.
class SeenLines {
public:
    // Room for about the expected number of lines before the table grows.
    SeenLines(const TextWriter& text, std::size_t expected) : text_(text), slots_(std::bit_ceil(expected * 2 + 16)) {}

    // True, and remembered, when the line from offset to the end of the text (with
    // its line feed) is new.
    bool addIfNew(std::size_t offset)
    {
        if ((count_ + 1) * 2 > slots_.size())
            grow();
        const std::string_view line = text_.since(offset);
        const std::uint32_t hash = lineHash(line);
        for (std::size_t i = hash & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
            Slot& slot = slots_[i];
            if (slot.length == 0) {
                slot = {hash, static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(line.size())};
                ++count_;
                return true;
            }
            if (slot.hash == hash && slot.length == line.size()
                && line == text_.since(slot.offset).substr(0, slot.length))
                return false;
        }
    }

private:
    // A declaration text is far below 4 GiB: its lines come from one class file.
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t offset = 0;
        std::uint32_t length = 0;  // never 0 for a line, which holds its line feed
    };

    void grow()
    {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.length == 0)
                continue;
            std::size_t i = slot.hash & (slots_.size() - 1);
            while (slots_[i].length != 0)
                i = (i + 1) & (slots_.size() - 1);
            slots_[i] = slot;
        }
    }

    const TextWriter& text_;
    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

// Ends the name written from an offset on as a line, and drops the line when it
// is in the text already.
void keepLineOnce(TextWriter& out, SeenLines& seen, std::size_t start)
{
    out.put('\n');
    if (!seen.addIfNew(start))
        out.cut(start);
}

// The method text with the name put where the marker stands, or after the type.
std::string withName(std::string type, std::string_view name, std::string_view separator)
{
    const std::size_t marker = type.find(javaNameMarker);
    if (marker == std::string::npos)
        return type.append(separator).append(name);
    return type.replace(marker, 1, name);
}

// The value of the constant in a pool slot, as a ConstantValue attribute writes it.
void writeConstant(TextWriter& out, const JavaClassFile& file, std::uint16_t index)
{
    switch (static_cast<ConstantPoolTag>(file.poolTag(index))) {
    case ConstantPoolTag::Long:
        out.put(longConstantText);
        break;
    case ConstantPoolTag::Double:
        writeNumber(out, std::bit_cast<double>(std::uint64_t{file.poolU4(index, 0)} << 32 | file.poolU4(index, 4)));
        break;
    case ConstantPoolTag::Float:
        writeNumber(out, std::bit_cast<float>(file.poolU4(index, 0)));
        break;
    case ConstantPoolTag::Integer:
        // A Java int is signed.
        writeChars(out, static_cast<std::int32_t>(file.poolU4(index, 0)));
        break;
    case ConstantPoolTag::String:
        writeStringLiteral(out, file.utf8Text(file.poolU2(index, 0)));
        break;
    default:
        break;
    }
}

void writeExceptions(TextWriter& out, const JavaClassFile& file, std::span<const std::uint8_t> contents)
{
    // A count that the contents cannot hold yields what they do hold.
    if (contents.size() < 2)
        return;
    const std::uint16_t count = classFileU2(contents, 0);
    for (std::size_t i = 0, offset = 2; i < count && offset + 2 <= contents.size(); ++i, offset += 2) {
        out.put(i == 0 ? throwsText : listSeparator);
        const std::uint16_t index = classFileU2(contents, offset);
        if (file.poolTag(index) == static_cast<std::uint8_t>(ConstantPoolTag::Class))
            writeDottedName(out, classNameView(&file, index));
        else
            out.put(unresolvedClassText);
    }
}

void writeAttribute(TextWriter& out, const JavaClassFile& file, const JavaAttributeInfo& attribute)
{
    const std::span<const std::uint8_t> contents = attribute.contents();
    if (contents.empty())
        return;
    const std::string_view name = utf8View(&file, attribute.nameIndex());
    if (name == constantValueName) {
        if (contents.size() != 2) {
            out.put(badConstantText);
        } else {
            out.put(constantPrefix);
            writeConstant(out, file, classFileU2(contents, 0));
        }
    } else if (name == codeName) {
        out.put(codeText);
    } else if (name == exceptionsName) {
        writeExceptions(out, file, contents);
    } else if (name == sourceFileName) {
        if (contents.size() != 2) {
            out.put(badSourceFileText);
        } else if (const std::uint16_t index = classFileU2(contents, 0);
                   file.poolTag(index) == static_cast<std::uint8_t>(ConstantPoolTag::Utf8)) {
            out.put(javaSourceFileLeadIn);
            out.put(file.utf8Text(index));
            out.put(lineEnd);
        }
    } else {
        out.put(otherAttributeLeadIn);
        out.put(name);
        out.put(otherAttributeTrailer);
    }
}

// The texts of every attribute, in file order (a field's).
void writeAttributes(TextWriter& out, const JavaClassFile& file, JavaAttributeList attributes)
{
    for (const JavaAttributeInfo& attribute : attributes)
        writeAttribute(out, file, attribute);
}

// The texts of the Exceptions attributes, then of the Code attributes (a method's).
// A Code attribute's text is the same for every one that holds contents, so one
// pass writes the first group and counts the second.
void writeMethodAttributes(TextWriter& out, const JavaClassFile& file, JavaAttributeList attributes)
{
    std::size_t bodies = 0;
    for (const JavaAttributeInfo& attribute : attributes) {
        const std::string_view name = utf8View(&file, attribute.nameIndex());
        if (name == exceptionsName)
            writeAttribute(out, file, attribute);
        else if (name == codeName && !attribute.contents().empty())
            ++bodies;
    }
    for (; bodies > 0; --bodies)
        out.put(codeText);
}

// The source-file line goes first whatever the file order, because the reader of
// the text finds the source file name on the first line only; a compiler writes
// attributes such as Signature before SourceFile.
void writeClassAttributes(TextWriter& out, const JavaClassFile& file)
{
    for (const bool sourceFiles : {true, false}) {
        for (const JavaAttributeInfo& attribute : file.attributes()) {
            if ((utf8View(&file, attribute.nameIndex()) == sourceFileName) == sourceFiles)
                writeAttribute(out, file, attribute);
        }
    }
}

void writeSuperClass(TextWriter& out, const JavaClassFile& file)
{
    if (file.superClass() == 0)
        out.put(rootClassName);
    else
        writeDottedName(out, classNameView(&file, file.superClass()));
}

// Every interface whose entry resolves, even to an empty name.
void writeInterfaces(TextWriter& out, const JavaClassFile& file)
{
    bool first = true;
    for (std::uint16_t index : file.interfaces()) {
        if (file.poolTag(index) != static_cast<std::uint8_t>(ConstantPoolTag::Class))
            continue;
        out.put(first ? implementsText : listSeparator);
        first = false;
        writeDottedName(out, classNameView(&file, index));
    }
}

void writeFields(TextWriter& out, const JavaClassFile& file)
{
    for (const JavaMemberInfo& field : file.fields()) {
        out.put(memberIndent);
        writeAccessFlags(out, field.accessFlags());
        writeDecoded(out, utf8View(&file, field.descriptorIndex()), 0);
        out.put(nameSeparator);
        out.put(utf8View(&file, field.nameIndex()));
        writeAttributes(out, file, field.attributes());
        out.put(memberEnd);
    }
}

void writeMethods(TextWriter& out, const JavaClassFile& file, std::string_view className)
{
    for (const JavaMemberInfo& method : file.methods()) {
        out.put(memberIndent);
        writeAccessFlags(out, method.accessFlags());
        std::string_view name = utf8View(&file, method.nameIndex());
        if (name == instanceInitialiserName)
            name = className;
        if (name == classInitialiserName) {
            out.put(staticInitialiserText);
        } else {
            // The name goes where the marker stands, or after the type.
            const std::size_t typeStart = out.size();
            writeDecoded(out, utf8View(&file, method.descriptorIndex()), 0);
            const std::size_t marker = out.since(typeStart).find(javaNameMarker);
            if (marker == std::string_view::npos) {
                out.put(nameSeparator);
                out.put(name);
            } else {
                out.replaceByte(typeStart + marker, name);
            }
        }
        writeMethodAttributes(out, file, method.attributes());
        out.put(memberEnd);
    }
}

// The listing of the pool's references of one tag.
std::string memberReferenceLines(const JavaClassFile& file, ConstantPoolTag tag)
{
    std::string text;
    for (std::size_t index = 1; index < file.constantPoolCount(); ++index) {
        const ConstantPoolEntry* entry = file.poolEntry(static_cast<std::uint16_t>(index));
        if (!entry || entry->tag() != static_cast<int>(tag))
            continue;
        const auto& reference = static_cast<const ConstantMemberRef&>(*entry);
        const std::string qualifiedName = reference.classText() + std::string(referencePoint) + reference.nameText();
        const std::string type = reference.typeText();
        if (tag == ConstantPoolTag::Fieldref)
            text.append(type).append(referenceBlank).append(qualifiedName);
        else
            text += withName(type, qualifiedName, referenceBlank);
        text += lineEnd;
    }
    return text;
}

}  // namespace

std::string javaStringLiteral(std::string_view modifiedUtf8)
{
    return written([&](TextWriter& out) { writeStringLiteral(out, modifiedUtf8); }, modifiedUtf8.size() + 2);
}

std::string javaClassNameText(std::string_view internalName)
{
    return written([&](TextWriter& out) { writeDottedName(out, internalName); }, internalName.size());
}

std::string accessFlagsText(std::uint16_t flags)
{
    return written([&](TextWriter& out) { writeAccessFlags(out, flags); });
}

std::string decodeDescriptor(std::string_view descriptor)
{
    return written([&](TextWriter& out) { writeDecoded(out, descriptor, 0); });
}

std::string descriptorClassNames(std::string_view descriptor)
{
    return written([&](TextWriter& out) { writeDescriptorClasses(out, descriptor, [&out](std::size_t) { out.put('\n'); }); });
}

std::string ConstantClass::text() const
{
    return javaClassNameText(utf8View(owner(), nameIndex_));
}

std::string ConstantString::text() const
{
    return utf8Text(owner(), stringIndex_);
}

std::string ConstantNameAndType::nameText() const
{
    return utf8Text(owner(), nameIndex_);
}

std::string ConstantNameAndType::typeText(bool decoded) const
{
    const std::string_view descriptor = utf8View(owner(), descriptorIndex_);
    return decoded ? decodeDescriptor(descriptor) : std::string(descriptor);
}

std::string ConstantMemberRef::classText() const
{
    return modelyard::classText(owner(), classIndex_);
}

std::string ConstantMemberRef::nameText() const
{
    const ConstantNameAndType* nameAndType = owner() ? owner()->nameAndTypeEntry(nameAndTypeIndex_) : nullptr;
    return nameAndType ? nameAndType->nameText() : std::string();
}

std::string ConstantMemberRef::typeText(bool decoded) const
{
    const ConstantNameAndType* nameAndType = owner() ? owner()->nameAndTypeEntry(nameAndTypeIndex_) : nullptr;
    return nameAndType ? nameAndType->typeText(decoded) : std::string();
}

std::string JavaAttributeInfo::nameText() const
{
    return utf8Text(owner_, nameIndex_);
}

std::string JavaAttributeInfo::text() const
{
    std::string text;
    appendText(text);
    return text;
}

void JavaAttributeInfo::appendText(std::string& out) const
{
    if (owner_)
        appendWritten(out, [this](TextWriter& writer) { writeAttribute(writer, *owner_, *this); });
}

std::string_view JavaAttributeInfo::nameView() const
{
    return utf8View(owner_, nameIndex_);
}

std::string JavaMemberInfo::accessText() const
{
    return accessFlagsText(accessFlags_);
}

std::string JavaMemberInfo::nameText() const
{
    return utf8Text(owner_, nameIndex_);
}

std::string JavaMemberInfo::typeText(bool decoded) const
{
    const std::string_view descriptor = utf8View(owner_, descriptorIndex_);
    return decoded ? decodeDescriptor(descriptor) : std::string(descriptor);
}

std::string JavaMemberInfo::attributesText() const
{
    std::string text;
    appendAttributesText(text);
    return text;
}

void JavaMemberInfo::appendAttributesText(std::string& out) const
{
    if (owner_)
        appendWritten(out, [this](TextWriter& writer) { writeAttributes(writer, *owner_, attributes()); });
}

std::string JavaMemberInfo::methodAttributesText() const
{
    std::string text;
    appendMethodAttributesText(text);
    return text;
}

void JavaMemberInfo::appendMethodAttributesText(std::string& out) const
{
    if (owner_)
        appendWritten(out, [this](TextWriter& writer) { writeMethodAttributes(writer, *owner_, attributes()); });
}

std::string JavaClassFile::attributesText() const
{
    return written([this](TextWriter& out) { writeClassAttributes(out, *this); });
}

std::string JavaClassFile::classNameText() const
{
    return classText(this, thisClass_);
}

std::string JavaClassFile::superClassText() const
{
    return written([this](TextWriter& out) { writeSuperClass(out, *this); });
}

std::string JavaClassFile::interfacesText() const
{
    return written([this](TextWriter& out) { writeInterfaces(out, *this); });
}

std::string JavaClassFile::fieldsText() const
{
    return written([this](TextWriter& out) { writeFields(out, *this); });
}

std::string JavaClassFile::methodsText() const
{
    const std::string className = classNameText();
    return written([&](TextWriter& out) { writeMethods(out, *this, className); });
}

std::string JavaClassFile::declarationText() const
{
    // About what the texts of java.base take for their class files' sizes.
    TextWriter out(contents_.size() / 2 + shortTextRoom);
    writeClassAttributes(out, *this);
    writeAccessFlags(out, accessFlags_);
    out.put((accessFlags_ & interfaceFlag) ? interfaceWord : classWord);
    const std::string_view internalName = classNameView(this, thisClass_);
    const std::size_t nameStart = out.size();
    writeDottedName(out, internalName);
    if (out.since(nameStart) != rootClassName) {
        // No extends clause for a super class whose name is empty.
        const std::size_t clauseStart = out.size();
        out.put(extendsText);
        const std::size_t superStart = out.size();
        writeSuperClass(out, *this);
        if (out.size() == superStart)
            out.cut(clauseStart);
    }
    writeInterfaces(out, *this);
    out.put(bodyOpener);
    writeFields(out, *this);
    // The constructors take the class's name; the text may move as it grows, so
    // the name is made again from the pool.
    const std::string className = written([&](TextWriter& name) { writeDottedName(name, internalName); },
                                          internalName.size());
    writeMethods(out, *this, className);
    out.put(bodyCloser);
    return out.take();
}

std::string JavaClassFile::constantText(std::uint16_t index) const
{
    return written([&](TextWriter& out) { writeConstant(out, *this, index); });
}

std::string JavaClassFile::referencedClasses() const
{
    // About what the lists of java.base take for their class files' sizes.
    TextWriter answer(contents_.size() / 8 + shortTextRoom);
    SeenLines seen(answer, poolSlots_.size() / 4);
    // A text of the pool names the same classes each time: the descriptor of a
    // member is mostly that of a NameAndType entry too. Each is taken apart once.
    std::vector<bool> taken(poolSlots_.size());
    const auto firstTime = [&taken](std::uint16_t index) {
        if (index >= taken.size() || taken[index])
            return false;
        taken[index] = true;
        return true;
    };
    const auto keepOnce = [&answer, &seen](std::size_t start) { keepLineOnce(answer, seen, start); };
    const auto writeClassesOf = [&](std::uint16_t descriptorIndex) {
        if (firstTime(descriptorIndex))
            writeDescriptorClasses(answer, utf8View(this, descriptorIndex), keepOnce);
    };
    // The Class and NameAndType slots in pool order, picked without a jump per slot
    // (they stand between the others in no pattern).
    std::vector<std::uint16_t> named(poolSlots_.size());
    std::size_t namedCount = 0;
    for (std::size_t slot = 1; slot < poolSlots_.size(); ++slot) {
        const auto tag = static_cast<std::uint8_t>(poolSlots_[slot]);
        named[namedCount] = static_cast<std::uint16_t>(slot);
        namedCount += static_cast<std::size_t>(tag == static_cast<std::uint8_t>(ConstantPoolTag::Class))
                      | static_cast<std::size_t>(tag == static_cast<std::uint8_t>(ConstantPoolTag::NameAndType));
    }
    for (std::size_t i = 0; i < namedCount; ++i) {
        const std::uint16_t index = named[i];
        const std::uint8_t tag = poolTag(index);
        if (tag == static_cast<std::uint8_t>(ConstantPoolTag::Class)) {
            // An array class names its element class the way a descriptor does.
            const std::uint16_t nameIndex = poolU2(index, 0);
            const std::string_view name = utf8Text(nameIndex);
            if (name.starts_with('[')) {
                writeClassesOf(nameIndex);
            } else {
                const std::size_t start = answer.size();
                writeDottedName(answer, name);
                keepOnce(start);
            }
        } else if (tag == static_cast<std::uint8_t>(ConstantPoolTag::NameAndType)) {
            writeClassesOf(poolU2(index, 2));
        }
    }
    for (const JavaMemberList* members : {&fields_, &methods_}) {
        for (const JavaMemberInfo& member : *members)
            writeClassesOf(member.descriptorIndex());
    }
    return answer.take();
}

std::string JavaClassFile::memberReferencesText() const
{
    if (poolSlots_.empty())
        return {};
    return std::string(fieldReferencesHeading) + memberReferenceLines(*this, ConstantPoolTag::Fieldref)
           + std::string(methodReferencesHeading) + memberReferenceLines(*this, ConstantPoolTag::Methodref)
           + std::string(interfaceMethodReferencesHeading)
           + memberReferenceLines(*this, ConstantPoolTag::InterfaceMethodref);
}

}  // namespace modelyard
