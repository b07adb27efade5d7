/*
 * Splits a parameter text into declarations and default values, joins them again, and compares or
 * stores them. ParameterList::parse cuts the text at commas outside brackets, and the Parameter
 * constructor then splits each piece at the default marker. The type text is worked out from the
 * declaration on first use by dropping the parameter's name, and sameSignature relies on it when
 * two declarations differ. Copying and the model file carry the type text along, so a form set
 * from outside survives both.
 */
#include "model/ParameterList.h"

#include "foundation/SourceScanner.h"
#include "model/ModelFile.h"
#include "foundation/BinaryIo.h"
#include "foundation/FileStream.h"

#include <cstring>

namespace modelyard {
namespace {

const char* const separatorToken = ",";
const char* const defaultMarker = "=";
const char* const parameterJoiner = ", ";
const char* const defaultJoiner = " = ";
// A parameter's record is at least its three empty texts' lengths.
constexpr std::int64_t smallestParameterRecord = 12;

// The type text of a declaration stops at the cut token (a function pointer): the
// mark stands for the declarator, and the parameter types after it follow.
const char* const cutToken = "(";
const char* const cutMark = "(*)";
const char* const declaratorEnd = ")";
const char* const ignoredWord = "struct";
const char* const wordSeparator = " ";
const char* const qualifyingOperator = "::";

// A final word from this list belongs to the type instead of naming the parameter: unsigned long
// stays whole, while unsigned count becomes unsigned.
const char* const typeWords[] = {"long", "short", "int", "char", "unsigned", "signed", "float", "double"};

bool equals(const DynString& text, const char* other)
{
    return std::strcmp(text.chars(), other) == 0;
}

void trim(DynString& text)
{
    trimBlanks(text.chars());
}

struct Token {
    DynString text;
    // A fresh token is no word, so the first token appended after it gets no separator.
    ScanTokenCode code = ScanTokenCode::end;

    bool isWord() const { return code == ScanTokenCode::word; }
};

// Appends the token, after a word separator when it and the token before it are
// both words.
void appendToken(DynString& result, const Token& before, const Token& token)
{
    if (before.isWord() && token.isWord())
        result.appendChars(wordSeparator);
    result.append(token.text);
}

// What the held-back last token adds: it follows a qualifying operator, or it is
// no name (not a word, or a type word); a declaration of one word is its own type.
void finishTypeText(DynString& result, const Token& before, const Token& last)
{
    if (before.code == ScanTokenCode::punctuation && equals(before.text, qualifyingOperator))
        result.append(last.text);
    else if (!last.isWord() || isTypeWord(last.text.chars()))
        appendToken(result, before, last);
    // Widget alone was taken for a name and left out, so the empty result falls back on it.
    if (result.length() == 0)
        result = last.text;
}

// The significant tokens after the declarator that the cut token opened.
void appendAfterDeclarator(DynString& result, SourceScanner& scanner)
{
    // For int (*f)(char, long) the result already holds int(*); the name is passed over up to the
    // first closing parenthesis, and the rest makes it int(*)(char,long).
    Token token;
    while ((token.code = scanSignificantToken(token.text, scanner)) != ScanTokenCode::end) {
        if (equals(token.text, declaratorEnd))
            break;
    }
    Token before;
    while ((token.code = scanSignificantToken(token.text, scanner)) != ScanTokenCode::end) {
        appendToken(result, before, token);
        before = token;
    }
}

DynString workOutTypeText(const DynString& declaration)
{
    SourceScanner scanner(declaration.chars());
    DynString result;
    Token last;
    Token before;
    Token token;
    // Tokens are added one step late, because only the end or a cut token shows which one was last
    // and may be the name. For const char* name, the result has grown to const char* while name is
    // still held back.
    while ((token.code = scanSignificantToken(token.text, scanner)) != ScanTokenCode::end) {
        // struct Point p and Point p both give Point, so the two spellings match in a signature.
        if (equals(token.text, ignoredWord))
            continue;
        if (equals(token.text, cutToken)) {
            finishTypeText(result, before, last);
            result.appendChars(cutMark);
            appendAfterDeclarator(result, scanner);
            return result;
        }
        appendToken(result, before, last);
        before = last;
        last = token;
    }
    finishTypeText(result, before, last);
    return result;
}

// Bracket depth across a token: parameters are separated only at depth 0, so that a
// template argument list or a call in a default value stays whole. Angle brackets
// count only in the declaration: in a default value they compare (a < b), and a
// comparison must not swallow the parameters after it.
int depthChange(const Token& token, bool inDefaultValue)
{
    switch (token.code) {
    case ScanTokenCode::openParen:
    case ScanTokenCode::openBrace:
    case ScanTokenCode::openBracket:
        return 1;
    case ScanTokenCode::closeParen:
    case ScanTokenCode::closeBrace:
    case ScanTokenCode::closeBracket:
        return -1;
    case ScanTokenCode::punctuation:
        if (inDefaultValue)
            return 0;
        return equals(token.text, "<") ? 1 : equals(token.text, ">") ? -1 : 0;
    default:
        return 0;
    }
}

}  // namespace

Parameter::Parameter(const char* text)
{
    SourceScanner scanner(text ? text : "");
    DynString token;
    bool afterMarker = false;
    while (scanToken(token, scanner) != ScanTokenCode::end) {
        // Only the first marker splits: int a = b = c has the declaration int a and the default b
        // = c. The blanks around the marker go into the two texts, hence the trimming below.
        if (!afterMarker && equals(token, defaultMarker))
            afterMarker = true;
        else
            (afterMarker ? defaultValue_ : declaration_).append(token);
    }
    trim(defaultValue_);
    trim(declaration_);
}

Parameter::Parameter(const Parameter& other)
    : ObjectBase(), declaration_(other.declaration_), defaultValue_(other.defaultValue_), typeText_(other.typeText_)
{
}

DynString Parameter::typeText() const
{
    // Empty stands for not worked out yet, so setTypeText with an empty text brings back the form
    // worked out from the declaration.
    if (typeText_.length() == 0)
        typeText_ = workOutTypeText(declaration_);
    return typeText_;
}

void ParameterList::parse(const char* text)
{
    parameters_.deleteAll();
    SourceScanner scanner(text ? text : "");
    DynString piece;
    Token token;
    int depth = 0;
    bool inDefaultValue = false;
    // The text int a, Map<K, V> m = f(1, 2) yields two parameters, as the commas inside the
    // brackets are met at depth 1. The marker at depth 0 ends the counting of angle brackets until
    // the next separator.
    while ((token.code = scanToken(token.text, scanner)) != ScanTokenCode::end) {
        if (depth == 0 && equals(token.text, separatorToken)) {
            trim(piece);
            // An empty piece before a comma is kept and one at the end is dropped: "a,,b" gives
            // three parameters, "a," gives one, and an empty text none.
            parameters_.append(new Parameter(piece.chars()));
            piece.clear();
            inDefaultValue = false;
            continue;
        }
        if (depth == 0 && equals(token.text, defaultMarker))
            inDefaultValue = true;
        depth += depthChange(token, inDefaultValue);
        // A stray closing bracket would leave the depth below 0, and later commas would no longer
        // separate.
        if (depth < 0)
            depth = 0;
        piece.append(token.text);
    }
    trim(piece);
    if (piece.length() != 0)
        parameters_.append(new Parameter(piece.chars()));
}

DynString ParameterList::text(bool withDefaults) const
{
    std::string text;
    appendText(text, withDefaults);
    return DynString::fromBytes(text.data(), static_cast<std::uint32_t>(text.size()));
}

void ParameterList::appendText(std::string& out, bool withDefaults) const
{
    // Measuring from here keeps text already in out, such as an operation's name, from bringing a
    // joiner before the first parameter.
    const std::size_t start = out.size();
    for (ItemListIter it(parameters_); it.valid();) {
        const auto* parameter = static_cast<Parameter*>(it.advance());
        // No joiner while all before were empty.
        if (out.size() != start)
            out.append(parameterJoiner);
        out.append(parameter->declaration().chars());
        if (withDefaults && parameter->defaultValue().length() != 0) {
            out.append(defaultJoiner);
            out.append(parameter->defaultValue().chars());
        }
    }
}

void ParameterList::copyFrom(const ParameterList& other)
{
    // Copying onto itself would delete the entries about to be read.
    if (&other == this)
        return;
    parameters_.deleteAll();
    for (ItemListIter it(other.parameters_); it.valid();)
        parameters_.append(new Parameter(*static_cast<Parameter*>(it.advance())));
}

void ParameterList::copyDefaultsFrom(const ParameterList& other)
{
    if (count() != other.count())
        return;
    ItemListIter source(other.parameters_);
    for (ItemListIter it(parameters_); it.valid();) {
        auto* parameter = static_cast<Parameter*>(it.advance());
        const DynString value = static_cast<Parameter*>(source.advance())->defaultValue();
        if (value.length() != 0)
            parameter->setDefaultValue(value.chars());
    }
}

bool ParameterList::sameSignature(const ParameterList& other) const
{
    if (count() != other.count())
        return false;
    ItemListIter theirs(other.parameters_);
    for (ItemListIter it(parameters_); it.valid();) {
        const auto* p = static_cast<Parameter*>(it.advance());
        const auto* q = static_cast<Parameter*>(theirs.advance());
        if (p->declaration().equals(q->declaration()))
            continue;
        const DynString pType = p->typeText();
        const DynString qType = q->typeText();
        if (pType.equals(qType))
            continue;
        // An unnamed parameter can lose a word of its type: const Widget gives const, while const
        // Widget w gives const Widget. The longer type is therefore compared with the other's
        // whole declaration.
        if (pType.length() > qType.length() ? pType.equals(q->declaration())
                                             : pType.length() < qType.length() && p->declaration().equals(qType))
            continue;
        return false;
    }
    return true;
}

void loadParameterList(ParameterList& list, FileStream& file)
{
    list.parameters_.deleteAll();
    const std::int32_t count = readModelFileCount(file, smallestParameterRecord);
    // After a failed read the loop stops with the parameter being read still added to the list, so
    // only the file's state tells that the list is incomplete.
    for (std::int32_t i = 0; i < count && !file.failed(); ++i) {
        auto* parameter = new Parameter();
        binReadString(file, parameter->declaration_);
        binReadString(file, parameter->defaultValue_);
        binReadString(file, parameter->typeText_);
        list.parameters_.append(parameter);
    }
}

void saveParameterList(const ParameterList& list, FileStream& file)
{
    writeModelFileCount(file, list.count());
    for (ItemListIter it(list.parameters_); it.valid();) {
        const auto* parameter = static_cast<Parameter*>(it.advance());
        binWriteString(file, parameter->declaration_);
        binWriteString(file, parameter->defaultValue_);
        // The field is written, not typeText(), so a type not yet asked for is stored empty and
        // worked out after loading.
        binWriteString(file, parameter->typeText_);
    }
}

bool isTypeWord(const char* text)
{
    for (const char* word : typeWords) {
        if (std::strcmp(word, text ? text : "") == 0)
            return true;
    }
    return false;
}

}  // namespace modelyard
