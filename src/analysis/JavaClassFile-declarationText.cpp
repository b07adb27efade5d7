// A read class file written back as Java declaration text for the declaration
// analyser, and the list of the classes it refers to.
#include "analysis/JavaClassFile.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <functional>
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
    const ConstantText* entry = owner ? owner->utf8Entry(index) : nullptr;
    return entry ? entry->text() : std::string_view();
}

std::string utf8Text(const JavaClassFile* owner, std::uint16_t index)
{
    return std::string(utf8View(owner, index));
}

// Appends the internal class name with every '/' made a '.'.
void appendDottedName(std::string& out, std::string_view internalName)
{
    const std::size_t start = out.size();
    out.resize(start + internalName.size());
    // Every byte is stored, so that the loop runs many bytes at a time.
    char* to = out.data() + start;
    for (const char c : internalName)
        *to++ = c == '/' ? '.' : c;
}

// The internal name of the class of a Class entry; empty when it does not resolve.
std::string_view classNameView(const JavaClassFile* owner, std::uint16_t index)
{
    const ConstantClass* entry = owner ? owner->classEntry(index) : nullptr;
    return entry ? utf8View(owner, entry->nameIndex()) : std::string_view();
}

std::string classText(const JavaClassFile* owner, std::uint16_t index)
{
    std::string text;
    appendDottedName(text, classNameView(owner, index));
    return text;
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

// The shortest text that reads back as the value, or 12 significant digits where
// that would be longer than the limit.
template <typename Number>
std::string numberText(Number value)
{
    if (!std::isfinite(value))
        return std::string(nonFiniteText(value));
    char text[32];
    std::to_chars_result result = std::to_chars(text, text + sizeof text, value);
    if (static_cast<std::size_t>(result.ptr - text) > numberTextLimit)
        result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 12);
    return std::string(text, result.ptr);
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

void appendUnicodeEscape(std::string& out, std::uint16_t unit)
{
    constexpr char digits[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += digits[(unit >> shift) & 0xF];
}

}  // namespace

// Printable ASCII stays as it is; everything else becomes a Java escape of the
// UTF-16 unit the modified UTF-8 bytes stand for. A supplementary character is
// stored as two surrogates, and so comes out as the two escapes Java source uses
// for it. A byte that starts no well-formed sequence is written as the escape of
// its own value, so that nothing is lost and the text stays ASCII. Line ends are
// never written as \u escapes: Java reads those before it reads the literal.
std::string javaStringLiteral(std::string_view modifiedUtf8)
{
    std::string out = "\"";
    out.reserve(modifiedUtf8.size() + 2);
    while (!modifiedUtf8.empty()) {
        Utf16Unit front = frontUnit(modifiedUtf8);
        if (front.length == 0)
            front = {static_cast<std::uint8_t>(modifiedUtf8.front()), 1};
        modifiedUtf8.remove_prefix(front.length);
        switch (front.unit) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\f': out += "\\f"; break;
        case '\r': out += "\\r"; break;
        default:
            if (front.unit >= 0x20 && front.unit < 0x7F)
                out += static_cast<char>(front.unit);
            else
                appendUnicodeEscape(out, front.unit);
        }
    }
    out += '"';
    return out;
}

namespace {

// Writes the pending array dimensions: the run of '[' and digits read before the
// element type, the later dimensions in front, so [5[3I is int[3][5].
void appendDimensions(std::string& out, std::string_view run)
{
    while (!run.empty()) {
        const std::size_t last = run.rfind('[');
        out += '[';
        out += run.substr(last + 1);
        out += ']';
        run = run.substr(0, last);
    }
}

void appendDecoded(std::string& out, std::string_view rest, int nesting)
{
    const std::size_t start = out.size();
    // The pending dimensions are always one run of the descriptor: only '[' steps
    // leave them pending, and every other step completes a type or ends the text.
    const char* dimensionsFrom = nullptr;
    const char* dimensionsTo = nullptr;
    bool completed = false;
    while (!rest.empty()) {
        const char first = rest.front();
        if (first == '(') {
            const std::size_t closer = rest.find(')');
            if (closer == std::string_view::npos || nesting >= descriptorNestingLimit) {
                out.resize(start);
                out += noCloserFallback;
                return;
            }
            appendDecoded(out, rest.substr(closer + 1), nesting + 1);
            out += methodOpener;
            appendDecoded(out, rest.substr(1, closer - 1), nesting + 1);
            out += methodCloser;
            rest = {};
            completed = false;
        } else if (!baseTypeWord(first).empty()) {
            out += baseTypeWord(first);
            rest.remove_prefix(1);
            completed = true;
        } else if (first == 'L') {
            const std::size_t end = rest.find(';');
            if (end == std::string_view::npos) {
                out += rest.substr(1);
                rest = {};
            } else {
                appendDottedName(out, rest.substr(1, end - 1));
                rest.remove_prefix(end + 1);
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
            out += rest;
            rest = {};
        }
        if (completed && dimensionsFrom) {
            appendDimensions(out, std::string_view(dimensionsFrom, static_cast<std::size_t>(dimensionsTo - dimensionsFrom)));
            dimensionsFrom = nullptr;
        }
        if (completed && !rest.empty())
            out += listSeparator;
    }
}

// Calls the function with the internal name of every class a descriptor names.
template <typename Function>
void forEachDescriptorClass(std::string_view descriptor, Function function)
{
    std::size_t start = descriptor.find('L');
    while (start != std::string_view::npos) {
        const std::size_t end = descriptor.find(';', start + 1);
        if (end == std::string_view::npos)
            return;
        function(descriptor.substr(start + 1, end - start - 1));
        start = descriptor.find('L', end + 1);
    }
}

void appendAccessFlags(std::string& out, std::uint16_t flags)
{
    for (const AccessWord& visibility : visibilityWords) {
        if (flags & visibility.flag) {
            out += visibility.word;
            break;
        }
    }
    for (const AccessWord& modifier : modifierWords) {
        if (flags & modifier.flag)
            out += modifier.word;
    }
}

// The lines of a text being built that are there already, found by their place
// in the text (which may move as it grows): an open-addressing table of offsets.
class SeenLines {
public:
    // Room for about the expected number of lines before the table grows.
    SeenLines(const std::string& text, std::size_t expected) : text_(text), slots_(std::bit_ceil(expected * 2 + 16)) {}

    // True, and remembered, when the line at offset (with its line feed) is new.
    bool addIfNew(std::size_t offset, std::size_t length)
    {
        if ((count_ + 1) * 2 > slots_.size())
            grow();
        const std::string_view line(text_.data() + offset, length);
        const auto hash = static_cast<std::uint32_t>(std::hash<std::string_view>{}(line));
        for (std::size_t i = hash & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
            Slot& slot = slots_[i];
            if (slot.length == 0) {
                slot = {hash, static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(length)};
                ++count_;
                return true;
            }
            if (slot.hash == hash && slot.length == length && line == std::string_view(text_.data() + slot.offset, length))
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

    const std::string& text_;
    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

// Appends the dotted name as a line, unless that line is in the text already.
void appendLineOnce(std::string& out, SeenLines& seen, std::string_view internalName)
{
    const std::size_t start = out.size();
    appendDottedName(out, internalName);
    out += '\n';
    if (!seen.addIfNew(start, out.size() - start))
        out.resize(start);
}

// The method text with the name put where the marker stands, or after the type.
std::string withName(std::string type, std::string_view name, std::string_view separator)
{
    const std::size_t marker = type.find(javaNameMarker);
    if (marker == std::string::npos)
        return type.append(separator).append(name);
    return type.replace(marker, 1, name);
}

}  // namespace

std::string javaClassNameText(std::string_view internalName)
{
    std::string name;
    appendDottedName(name, internalName);
    return name;
}

std::string accessFlagsText(std::uint16_t flags)
{
    std::string text;
    appendAccessFlags(text, flags);
    return text;
}

std::string decodeDescriptor(std::string_view descriptor)
{
    std::string text;
    appendDecoded(text, descriptor, 0);
    return text;
}

std::string descriptorClassNames(std::string_view descriptor)
{
    std::string names;
    forEachDescriptorClass(descriptor, [&names](std::string_view name) {
        appendDottedName(names, name);
        names += '\n';
    });
    return names;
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

std::uint16_t JavaAttributeInfo::contentU2(std::size_t offset) const
{
    return static_cast<std::uint16_t>(contents_[offset] << 8 | contents_[offset + 1]);
}

std::string JavaAttributeInfo::nameText() const
{
    return utf8Text(owner_, nameIndex_);
}

void JavaAttributeInfo::appendExceptionsText(std::string& out) const
{
    // A count that the contents cannot hold yields what they do hold.
    if (contents_.size() < 2)
        return;
    const std::uint16_t count = contentU2(0);
    for (std::size_t i = 0, offset = 2; i < count && offset + 2 <= contents_.size(); ++i, offset += 2) {
        out += i == 0 ? throwsText : listSeparator;
        if (owner_->classEntry(contentU2(offset)))
            appendDottedName(out, classNameView(owner_, contentU2(offset)));
        else
            out += unresolvedClassText;
    }
}

std::string JavaAttributeInfo::text() const
{
    std::string text;
    appendText(text);
    return text;
}

void JavaAttributeInfo::appendText(std::string& out) const
{
    if (contents_.empty() || !owner_)
        return;
    const std::string_view name = utf8View(owner_, nameIndex_);
    if (name == constantValueName) {
        if (contents_.size() != 2)
            out += badConstantText;
        else
            out.append(constantPrefix).append(owner_->constantText(contentU2(0)));
    } else if (name == codeName) {
        out += codeText;
    } else if (name == exceptionsName) {
        appendExceptionsText(out);
    } else if (name == sourceFileName) {
        if (contents_.size() != 2) {
            out += badSourceFileText;
        } else if (const ConstantText* file = owner_->utf8Entry(contentU2(0))) {
            out.append(javaSourceFileLeadIn).append(file->text()).append(lineEnd);
        }
    } else {
        out.append(otherAttributeLeadIn).append(name).append(otherAttributeTrailer);
    }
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
    for (const JavaAttributeInfo& attribute : attributes())
        attribute.appendText(out);
}

std::string JavaMemberInfo::methodAttributesText() const
{
    std::string text;
    appendMethodAttributesText(text);
    return text;
}

void JavaMemberInfo::appendMethodAttributesText(std::string& out) const
{
    for (std::string_view group : {exceptionsName, codeName}) {
        for (const JavaAttributeInfo& attribute : attributes()) {
            if (attribute.nameView() == group)
                attribute.appendText(out);
        }
    }
}

std::string JavaClassFile::attributesText() const
{
    // The source-file line goes first whatever the file order, because the reader
    // of the text finds the source file name on the first line only; a compiler
    // writes attributes such as Signature before SourceFile.
    std::string sourceFileLines;
    std::string others;
    for (const JavaAttributeInfo& attribute : attributes())
        attribute.appendText(attribute.nameView() == sourceFileName ? sourceFileLines : others);
    return sourceFileLines + others;
}

std::string JavaClassFile::classNameText() const
{
    return classText(this, thisClass_);
}

std::string JavaClassFile::superClassText() const
{
    return superClass_ == 0 ? std::string(rootClassName) : classText(this, superClass_);
}

std::string JavaClassFile::interfacesText() const
{
    std::string text;
    for (std::uint16_t index : interfaces_) {
        const ConstantClass* entry = classEntry(index);
        if (!entry)
            continue;
        text += text.empty() ? implementsText : listSeparator;
        text += entry->text();
    }
    return text;
}

std::string JavaClassFile::fieldsText() const
{
    std::string text;
    appendFields(text);
    return text;
}

void JavaClassFile::appendFields(std::string& out) const
{
    for (const JavaMemberInfo& field : fields_) {
        out += memberIndent;
        appendAccessFlags(out, field.accessFlags());
        appendDecoded(out, utf8View(this, field.descriptorIndex()), 0);
        out.append(nameSeparator).append(utf8View(this, field.nameIndex()));
        field.appendAttributesText(out);
        out += memberEnd;
    }
}

std::string JavaClassFile::methodsText() const
{
    std::string text;
    appendMethods(text, classNameText());
    return text;
}

void JavaClassFile::appendMethods(std::string& out, std::string_view className) const
{
    std::string type;
    for (const JavaMemberInfo& method : methods_) {
        out += memberIndent;
        appendAccessFlags(out, method.accessFlags());
        std::string_view name = utf8View(this, method.nameIndex());
        if (name == instanceInitialiserName)
            name = className;
        if (name == classInitialiserName) {
            out += staticInitialiserText;
        } else {
            // The name goes where the marker stands, or after the type.
            type.clear();
            appendDecoded(type, utf8View(this, method.descriptorIndex()), 0);
            const std::size_t marker = type.find(javaNameMarker);
            if (marker == std::string::npos)
                out.append(type).append(nameSeparator).append(name);
            else
                out.append(type, 0, marker).append(name).append(type, marker + 1);
        }
        method.appendMethodAttributesText(out);
        out += memberEnd;
    }
}

std::string JavaClassFile::declarationText() const
{
    // About what the texts of java.base take for their class files' sizes.
    std::string text;
    text.reserve(contents_.size() / 2);
    text += attributesText();
    text += accessFlagsText(accessFlags_);
    text += (accessFlags_ & interfaceFlag) ? interfaceWord : classWord;
    const std::string className = classNameText();
    text += className;
    if (className != rootClassName) {
        const std::string superName = superClassText();
        if (!superName.empty())
            text.append(extendsText).append(superName);
    }
    text += interfacesText();
    text += bodyOpener;
    appendFields(text);
    appendMethods(text, className);
    text += bodyCloser;
    return text;
}

std::string JavaClassFile::constantText(std::uint16_t index) const
{
    const ConstantPoolEntry* entry = poolEntry(index);
    if (!entry)
        return {};
    switch (static_cast<ConstantPoolTag>(entry->tag())) {
    case ConstantPoolTag::Long:
        return std::string(longConstantText);
    case ConstantPoolTag::Double: {
        const auto& wide = static_cast<const ConstantWide&>(*entry);
        return numberText(std::bit_cast<double>(std::uint64_t{wide.high()} << 32 | wide.low()));
    }
    case ConstantPoolTag::Float:
        return numberText(std::bit_cast<float>(static_cast<const ConstantNumber&>(*entry).value()));
    case ConstantPoolTag::Integer:
        // A Java int is signed.
        return std::to_string(static_cast<std::int32_t>(static_cast<const ConstantNumber&>(*entry).value()));
    case ConstantPoolTag::String:
        return javaStringLiteral(static_cast<const ConstantString&>(*entry).text());
    default:
        return {};
    }
}

std::string JavaClassFile::referencedClasses() const
{
    std::string answer;
    SeenLines seen(answer, constantPool_.size() / 4);
    // A text of the pool names the same classes each time: the descriptor of a
    // member is mostly that of a NameAndType entry too. Each is taken apart once.
    std::vector<bool> taken(constantPool_.size());
    const auto firstTime = [&taken](std::uint16_t index) {
        if (index >= taken.size() || taken[index])
            return false;
        taken[index] = true;
        return true;
    };
    const auto appendOnce = [&answer, &seen](std::string_view internalName) {
        appendLineOnce(answer, seen, internalName);
    };
    const auto appendDescriptorClasses = [&](std::uint16_t descriptorIndex) {
        if (firstTime(descriptorIndex))
            forEachDescriptorClass(utf8View(this, descriptorIndex), appendOnce);
    };
    for (std::size_t index = 1; index < constantPool_.size(); ++index) {
        const ConstantPoolEntry* entry = poolEntry(static_cast<std::uint16_t>(index));
        if (!entry)
            continue;
        if (entry->tag() == static_cast<int>(ConstantPoolTag::Class)) {
            // An array class names its element class the way a descriptor does.
            const std::uint16_t nameIndex = static_cast<const ConstantClass&>(*entry).nameIndex();
            const std::string_view name = utf8View(this, nameIndex);
            if (name.starts_with('['))
                appendDescriptorClasses(nameIndex);
            else
                appendOnce(name);
        } else if (entry->tag() == static_cast<int>(ConstantPoolTag::NameAndType)) {
            appendDescriptorClasses(static_cast<const ConstantNameAndType&>(*entry).descriptorIndex());
        }
    }
    for (const JavaMemberList* members : {&fields_, &methods_}) {
        for (const JavaMemberInfo& member : *members)
            appendDescriptorClasses(member.descriptorIndex());
    }
    return answer;
}

std::string JavaClassFile::memberReferenceLines(ConstantPoolTag tag) const
{
    std::string text;
    for (std::size_t index = 1; index < constantPool_.size(); ++index) {
        const ConstantPoolEntry* entry = poolEntry(static_cast<std::uint16_t>(index));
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

std::string JavaClassFile::memberReferencesText() const
{
    if (constantPool_.empty())
        return {};
    return std::string(fieldReferencesHeading) + memberReferenceLines(ConstantPoolTag::Fieldref)
           + std::string(methodReferencesHeading) + memberReferenceLines(ConstantPoolTag::Methodref)
           + std::string(interfaceMethodReferencesHeading) + memberReferenceLines(ConstantPoolTag::InterfaceMethodref);
}

}  // namespace modelyard
