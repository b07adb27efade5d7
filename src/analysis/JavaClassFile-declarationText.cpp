// A read class file written back as Java declaration text for the declaration
// analyser, and the list of the classes it refers to.
#include "analysis/JavaClassFile.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <type_traits>
#include <unordered_set>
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

std::string utf8Text(const JavaClassFile* owner, std::uint16_t index)
{
    const ConstantText* entry = owner ? owner->utf8Entry(index) : nullptr;
    return entry ? std::string(entry->text()) : std::string();
}

std::string classText(const JavaClassFile* owner, std::uint16_t index)
{
    const ConstantClass* entry = owner ? owner->classEntry(index) : nullptr;
    return entry ? entry->text() : std::string();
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

std::string decodeDescriptorNested(std::string_view rest, int nesting)
{
    std::string result;
    // The digits of each pending array dimension, in descriptor order; a later
    // dimension is written in front, so [5[3I is int[3][5].
    std::vector<std::string_view> dimensions;
    bool completed = false;
    while (!rest.empty()) {
        const char first = rest.front();
        if (first == '(') {
            const std::size_t closer = rest.find(')');
            if (closer == std::string_view::npos || nesting >= descriptorNestingLimit)
                return std::string(noCloserFallback);
            result += decodeDescriptorNested(rest.substr(closer + 1), nesting + 1);
            result += methodOpener;
            result += decodeDescriptorNested(rest.substr(1, closer - 1), nesting + 1);
            result += methodCloser;
            rest = {};
            completed = false;
        } else if (!baseTypeWord(first).empty()) {
            result += baseTypeWord(first);
            rest.remove_prefix(1);
            completed = true;
        } else if (first == 'L') {
            const std::size_t end = rest.find(';');
            if (end == std::string_view::npos) {
                result += rest.substr(1);
                rest = {};
            } else {
                result += javaClassNameText(rest.substr(1, end - 1));
                rest.remove_prefix(end + 1);
            }
            completed = true;
        } else if (first == '[') {
            std::size_t digits = 1;
            while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9')
                ++digits;
            dimensions.push_back(rest.substr(1, digits - 1));
            rest.remove_prefix(digits);
            completed = false;
        } else {
            result += rest;
            rest = {};
        }
        if (completed) {
            for (auto dimension = dimensions.rbegin(); dimension != dimensions.rend(); ++dimension)
                result.append("[").append(*dimension).append("]");
            dimensions.clear();
        }
        if (completed && !rest.empty())
            result += listSeparator;
    }
    return result;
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
    std::string name(internalName);
    std::replace(name.begin(), name.end(), '/', '.');
    return name;
}

std::string accessFlagsText(std::uint16_t flags)
{
    std::string text;
    for (const AccessWord& visibility : visibilityWords) {
        if (flags & visibility.flag) {
            text += visibility.word;
            break;
        }
    }
    for (const AccessWord& modifier : modifierWords) {
        if (flags & modifier.flag)
            text += modifier.word;
    }
    return text;
}

std::string decodeDescriptor(std::string_view descriptor)
{
    return decodeDescriptorNested(descriptor, 0);
}

std::string descriptorClassNames(std::string_view descriptor)
{
    std::string names;
    std::size_t start = descriptor.find('L');
    while (start != std::string_view::npos) {
        const std::size_t end = descriptor.find(';', start + 1);
        if (end == std::string_view::npos)
            break;
        names += javaClassNameText(descriptor.substr(start + 1, end - start - 1));
        names += '\n';
        start = descriptor.find('L', end + 1);
    }
    return names;
}

std::string ConstantClass::text() const
{
    return javaClassNameText(utf8Text(owner(), nameIndex_));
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
    const std::string descriptor = utf8Text(owner(), descriptorIndex_);
    return decoded ? decodeDescriptor(descriptor) : descriptor;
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

std::string JavaAttributeInfo::exceptionsText() const
{
    // A count that the contents cannot hold yields what they do hold.
    std::string text;
    if (contents_.size() < 2)
        return text;
    const std::uint16_t count = contentU2(0);
    for (std::size_t i = 0, offset = 2; i < count && offset + 2 <= contents_.size(); ++i, offset += 2) {
        text += i == 0 ? throwsText : listSeparator;
        const ConstantClass* exception = owner_->classEntry(contentU2(offset));
        text += exception ? exception->text() : std::string(unresolvedClassText);
    }
    return text;
}

std::string JavaAttributeInfo::text() const
{
    if (contents_.empty() || !owner_)
        return {};
    const std::string name = nameText();
    if (name == constantValueName) {
        if (contents_.size() != 2)
            return std::string(badConstantText);
        return std::string(constantPrefix) + owner_->constantText(contentU2(0));
    }
    if (name == codeName)
        return std::string(codeText);
    if (name == exceptionsName)
        return exceptionsText();
    if (name == sourceFileName) {
        if (contents_.size() != 2)
            return std::string(badSourceFileText);
        const ConstantText* file = owner_->utf8Entry(contentU2(0));
        if (!file)
            return {};
        return std::string(javaSourceFileLeadIn).append(file->text()).append(lineEnd);
    }
    return std::string(otherAttributeLeadIn).append(name).append(otherAttributeTrailer);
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
    const std::string descriptor = utf8Text(owner_, descriptorIndex_);
    return decoded ? decodeDescriptor(descriptor) : descriptor;
}

std::string JavaMemberInfo::attributesText() const
{
    std::string text;
    for (const auto& attribute : attributes_)
        text += attribute->text();
    return text;
}

std::string JavaMemberInfo::methodAttributesText() const
{
    std::string text;
    for (std::string_view group : {exceptionsName, codeName}) {
        for (const auto& attribute : attributes_) {
            if (attribute->nameText() == group)
                text += attribute->text();
        }
    }
    return text;
}

std::string JavaClassFile::attributesText() const
{
    // The source-file line goes first whatever the file order, because the reader
    // of the text finds the source file name on the first line only; a compiler
    // writes attributes such as Signature before SourceFile.
    std::string sourceFileLines;
    std::string others;
    for (const auto& attribute : attributes_)
        (attribute->nameText() == sourceFileName ? sourceFileLines : others) += attribute->text();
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
    for (const auto& field : fields_) {
        text.append(memberIndent).append(field->accessText()).append(field->typeText());
        text.append(nameSeparator).append(field->nameText()).append(field->attributesText()).append(memberEnd);
    }
    return text;
}

std::string JavaClassFile::methodText(const JavaMemberInfo& method, const std::string& className) const
{
    std::string text = std::string(memberIndent).append(method.accessText());
    std::string name = method.nameText();
    if (name == instanceInitialiserName)
        name = className;
    if (name == classInitialiserName)
        text += staticInitialiserText;
    else
        text += withName(method.typeText(), name, nameSeparator);
    return text.append(method.methodAttributesText()).append(memberEnd);
}

std::string JavaClassFile::methodsText() const
{
    const std::string className = classNameText();
    std::string text;
    for (const auto& method : methods_)
        text += methodText(*method, className);
    return text;
}

std::string JavaClassFile::declarationText() const
{
    std::string text = attributesText();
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
    text += fieldsText();
    text += methodsText();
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
    std::string collected;
    for (const auto& entry : constantPool_) {
        if (!entry)
            continue;
        if (entry->tag() == static_cast<int>(ConstantPoolTag::Class)) {
            const std::string name = static_cast<const ConstantClass&>(*entry).text();
            collected += name.starts_with('[') ? descriptorClassNames(name) : name + '\n';
        } else if (entry->tag() == static_cast<int>(ConstantPoolTag::NameAndType)) {
            collected += descriptorClassNames(static_cast<const ConstantNameAndType&>(*entry).typeText(false));
        }
    }
    for (const JavaMemberList* members : {&fields_, &methods_}) {
        for (const auto& member : *members)
            collected += descriptorClassNames(member->typeText(false));
    }
    std::string answer;
    std::unordered_set<std::string_view> seen;
    std::string_view rest = collected;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end == std::string_view::npos ? rest.size() : end + 1);
        rest.remove_prefix(line.size());
        if (seen.insert(line).second)
            answer += line;
    }
    return answer;
}

std::string JavaClassFile::memberReferenceLines(ConstantPoolTag tag) const
{
    std::string text;
    for (const auto& entry : constantPool_) {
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
