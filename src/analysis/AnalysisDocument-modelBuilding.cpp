// The model-building operations that the source analysis drives: data types from
// typedefs and enumerations, member data types, static values, kept operation
// definitions; the project document links the base classes a class declaration
// names.
#include "analysis/ModelBuilding.h"

#include "analysis/AnalysisDocument.h"
#include "analysis/AnalysisTexts.h"
#include "foundation/ScannerTables.h"
#include "analysis/NameSettingList.h"
#include "codegen/CommentText.h"
#include "model/SourceModule.h"
#include "model/ValueUnits.h"
#include "model/DocumentBase.h"
#include "model/ClassMember.h"
#include "model/DataTypeItem.h"
#include "model/MemberTypeCode.h"
#include "model/ModelClass.h"
#include "model/NameSuffix.h"
#include "foundation/StringCatalog.h"

#include <cctype>
#include <cstring>
#include <string>

namespace modelyard {
namespace {

// The name an enumeration without one is given, numbered until it is free.
constexpr std::uint32_t textUnnamedType = 1132;

// Works on its own copy, because trimBlanks edits the buffer it is given; the caller's text stays
// as it was.
DynString trimmed(const char* text)
{
    DynString result = DynString::fromChars(text);
    trimBlanks(result.chars());
    return result;
}

// Split at every ',': each piece trimmed, in order; a trailing ',' adds nothing,
// two in a row an empty enumerator.
void appendEnumerators(DataTypeItem& dataType, const char* list)
{
    const char* piece = list ? list : "";
    // For "Red, Green=4,Blue" the first comma is at offset 3, so "Red" is added; " Green=4"
    // follows and loses its blank; "Blue" has no comma after it, so its length comes from strlen
    // and the loop breaks. A null list was turned into "" above and adds nothing.
    while (*piece) {
        const char* comma = std::strchr(piece, ',');
        std::size_t length = comma ? static_cast<std::size_t>(comma - piece) : std::strlen(piece);
        DynString enumerator = DynString::fromChars(std::string(piece, length).c_str());
        trimBlanks(enumerator.chars());
        dataType.appendLiteral(enumerator.chars());
        if (!comma)
            break;
        piece = comma + 1;
    }
}

// A free data type made or changed in place by its name.
DataTypeItem* defineFreeType(DocumentBase& document, const char* name, DataTypeForm form, const char* definition,
                             const char* enumerators)
{
    DynString typeName = trimmed(name);
    DynString typeDefinition = trimmed(definition);
    DataTypeItem* dataType = document.findTypeByName(typeName.chars());
    // The lookup uses the trimmed name, the same form that is stored below, so blanks around a
    // name in the source do not lead to a second type.
    if (!dataType) {
        dataType = new DataTypeItem(&document, document.analysisModule());
        dataType->setForm(form);
        dataType->setDefinition(typeDefinition.chars());
        dataType->setName(typeName.chars());
        // Set only when the type is made. A type found by name keeps the mark it has, whichever
        // kind of analysis meets it again.
        dataType->setNotGenerated(AnalysisDocument::analysingLibraryClasses() ? 1 : 0);
        if (form == DataTypeForm::enumeration)
            appendEnumerators(*dataType, enumerators);
        // The type is appended and shown to the views only after its form, definition, name and
        // enumerators are set, so no view is told of a half-filled type.
        document.dataTypes().append(dataType);
        document.updateAllViews(dataType, false);
        document.setModified(true);
        return dataType;
    }
    // A type that may not change is handed back as it is, not as null, so the caller still gets
    // the type of that name. Code that goes on to edit the result has to ask mayChange() itself,
    // as takeDescription does.
    if (!dataType->mayChange())
        return dataType;
    dataType->setForm(form);
    dataType->setDefinition(typeDefinition.chars());
    dataType->setName(typeName.chars());
    if (form == DataTypeForm::enumeration) {
        // The old enumerators go first, since appendEnumerators only adds: analysing "A,B" a
        // second time would otherwise leave A,B,A,B.
        dataType->literals().deleteAll();
        appendEnumerators(*dataType, enumerators);
    }
    // A member's own data type has no module of its own.
    if (!dataType->isMemberOwned())
        dataType->relinkModule(document.analysisModule());
    dataType->changed();
    document.setModified(true);
    return dataType;
}

// Unlike defineFreeType, this looks for no existing type: each call makes a new member in the
// owner class. The name loses any qualifier before it is used for both the member and its data
// type.
DataTypeItem* defineMemberType(DocumentBase& document, ModelClass* owner, std::int32_t visibility, const char* name,
                               DataTypeForm form, const char* definition, const char* enumerators)
{
    if (!owner)
        return nullptr;
    DynString typeName;
    document.splitQualifiedName(trimmed(name).chars(), typeName);
    auto* member = new ClassMember(owner);
    member->setTypeCode(MemberTypeCode::dataType);
    member->setName(typeName.chars());
    member->setVisibility(visibility);
    document.setModified(true);
    // Asked for only after the type code has made the member a data type. If none comes back, the
    // caller gets null, but the member made above is not taken back and the document stays marked
    // as modified.
    DataTypeItem* dataType = member->typeItem();
    if (!dataType)
        return nullptr;
    dataType->setForm(form);
    dataType->setName(typeName.chars());
    if (form == DataTypeForm::alias)
        dataType->setDefinition(trimmed(definition).chars());
    else
        appendEnumerators(*dataType, enumerators);
    return dataType;
}

// A header is a file whose extension begins with 'h'.
bool analysesHeader(const DocumentBase& document)
{
    // Without a current module the answer is no. The test is case-sensitive and looks at one
    // letter after the last dot, so "list.h" and "list.hpp" are headers, "list.cpp" and "LIST.H"
    // are not.
    SourceModule* module = document.analysisModule();
    if (!module)
        return false;
    const char* path = module->filePath().chars();
    const char* dot = std::strrchr(path, '.');
    return dot && dot[1] == 'h';
}

}  // namespace

DataTypeItem* AnalysisDocument::defineAliasType(const char* definition, const char* name)
{
    return defineFreeType(*this, name, DataTypeForm::alias, definition, nullptr);
}

// An enumeration has no definition text, so a null goes through trimmed() into
// DynString::fromChars, which has to keep accepting it.
DataTypeItem* AnalysisDocument::defineEnumType(const char* name, const char* enumerators)
{
    return defineFreeType(*this, name, DataTypeForm::enumeration, nullptr, enumerators);
}

DataTypeItem* AnalysisDocument::defineMemberAliasType(ModelClass* owner, std::int32_t visibility, const char* definition,
                                                  const char* name)
{
    return defineMemberType(*this, owner, visibility, name, DataTypeForm::alias, definition, nullptr);
}

DataTypeItem* AnalysisDocument::defineMemberEnumType(ModelClass* owner, std::int32_t visibility, const char* name,
                                                 const char* enumerators)
{
    return defineMemberType(*this, owner, visibility, name, DataTypeForm::enumeration, nullptr, enumerators);
}

// Stores the value of a static member defined outside its class, on the attribute the class
// already has. Null means that the class is unknown or may not change, or has no such attribute;
// nothing has been modified then.
ClassMember* AnalysisDocument::defineStaticValue(const char* className, const char* memberName, const char* value)
{
    DynString plainName;
    splitQualifiedName(trimmed(memberName).chars(), plainName);
    ModelClass* modelClass = findClass(trimmed(className).chars());
    if (!modelClass || !modelClass->mayChange())
        return nullptr;
    ClassMember* attribute = modelClass->findAttribute(plainName.chars());
    if (!attribute)
        return nullptr;
    attribute->setInitialValue(trimmed(value).chars());
    modelClass->setSecondModule(analysisModule());
    setModified(true);
    return attribute;
}

// Rebuilds the operation as text from its scanned parts and keeps it as a statement unit of the
// current module. False means that nothing was kept, and true that a unit was made.
bool AnalysisDocument::keepOperationText(const OperationText& text)
{
    DynString name = trimmed(text.name.chars());
    DynString className = trimmed(text.className.chars());
    DynString parameters = trimmed(text.parameters.chars());
    DynString exceptions = trimmed(text.exceptionList.chars());
    // All four conditions must hold to decline: no body, not in a header, a class name, and a
    // class of that name in the model. A bodyless operation of an unknown class, or one met in a
    // header, is still kept as a statement.
    if (text.body.length() == 0 && !analysesHeader(*this) && className.length() != 0
        && findClass(className.chars()))
        return false;

    // The qualifier belongs to a class name; a free function has none.
    DynString qualifier;
    if (className.length() != 0) {
        qualifier.appendChars(text.globalScope ? globalScopePrefix : "");
        qualifier.append(className);
        if (text.classArguments.length() != 0) {
            qualifier.appendChars("<");
            qualifier.append(text.classArguments);
            qualifier.appendChars(">");
        }
    }
    // The pieces are added in the order C++ demands: template head, return type, qualifier, name,
    // parameters, const, exception list, then body or end. The flags, not the lengths, decide on
    // the optional parts, so a constructor gets no stray blank for a missing return type.
    DynString statement;
    if (text.isTemplate) {
        statement.appendChars("template<");
        statement.append(text.templateParameters);
        statement.appendChars("> ");
    }
    if (text.hasReturnType) {
        statement.append(text.returnType);
        statement.appendChars(" ");
    }
    if (qualifier.length() != 0) {
        statement.append(qualifier);
        statement.appendChars(scopeSeparator);
    }
    statement.append(name);
    statement.appendChars("(");
    statement.append(parameters);
    statement.appendChars(")");
    if (text.isConst)
        statement.appendChars(" const");
    // An empty list still matters: with the flag set and no exceptions the text is " throw()",
    // which promises that nothing is thrown, while no flag leaves the clause out.
    if (text.hasExceptionList) {
        statement.appendChars(" throw(");
        statement.append(exceptions);
        statement.appendChars(")");
    }
    if (text.body.length() != 0) {
        DynString body = text.body;
        // Only blanks and tabs are skipped, so a line break at the start of the body survives. The
        // pointer runs inside the local copy, which must stay unchanged until cut has taken its
        // text.
        const char* start = body.chars();
        while (*start == ' ' || *start == '\t')
            ++start;
        DynString cut = DynString::fromChars(start);
        trimTrailingBlanks(cut.chars());
        statement.appendChars("\n{\n");
        std::string indented;
        indentLines(indented, cut.chars(), 1, true);
        statement.appendChars(indented.c_str());
        statement.appendChars("\n}");
    } else {
        // A name of the name settings stands for a macro, which takes no ';'.
        statement.appendChars(findNameSetting(name.toKitString()) ? "" : ";");
    }
    auto* unit = new StatementUnit(analysisModule());
    unit->setText(statement.chars());
    unit->setFlag(0);
    setModified(true);
    return true;
}

// Reads what follows the enum keyword: an optional name, then the braces. Null means that no
// enumeration was defined here; the tokens read up to that point are not put back, and comments
// among them have already been dealt with.
DataTypeItem* AnalysisDocument::readEnumeration(SourceScanner& scanner, ModelClass* owner, std::int32_t visibility)
{
    DynString token, name;
    ScanTokenCode code;
    for (;;) {
        code = readToken(token, scanner);
        if (code == ScanTokenCode::blanks)
            continue;
        if (code == ScanTokenCode::comment) {
            // The generator writes the description between the name and the brace.
            DynString text = token;
            // The classification gets a copy, so the token is still as scanned for the other
            // branch. A doc block replaces whatever the buffer held; another comment becomes a
            // unit of its own only if deliverDescription does not take it.
            if (classifiedComment(text) == CommentKind::docBlock)
                descriptionBuffer() = std::move(text);
            else if (!deliverDescription(token))
                addCommentUnit(token.chars());
            continue;
        }
        // Only the first word that is no keyword becomes the name. In "enum Color c;" the word c
        // ends the loop, and since it is no brace the function returns null.
        if (code == ScanTokenCode::word && name.length() == 0 && keywordCode(token.chars()) == 0) {
            name = token;
            continue;
        }
        break;
    }
    if (code != ScanTokenCode::openBrace)
        return nullptr;
    DynString enumerators;
    collectRawText(scanner, enumerators, ScanTokenCode::closeBrace);
    if (name.length() == 0) {
        // Numbered on from the last one given, so that a header of many unnamed
        // enumerations does not try every number taken again each time.
        name = lastUnnamedType_.length() != 0 ? incrementNameSuffix(lastUnnamedType_)
                                              : StringCatalog::text(textUnnamedType);
        while (findTypeByName(name.chars()))
            name = incrementNameSuffix(name);
        // Stored only once the name is known to be free, and only for names made here. If the last
        // one was numbered 4, the next search begins at 5.
        lastUnnamedType_ = name;
    }
    DataTypeItem* dataType = owner ? defineMemberEnumType(owner, visibility, name.chars(), enumerators.chars())
                                   : defineEnumType(name.chars(), enumerators.chars());
    takeDescription(dataType);
    return dataType;
}

// For "unsigned long Count;" the backward walk stops at the blank before Count, which gives the
// name "Count" and the definition "unsigned long "; the blank at its end is trimmed when the type
// is defined.
DataTypeItem* AnalysisDocument::readTypedef(SourceScanner& scanner, ModelClass* owner, std::int32_t visibility)
{
    DynString text;
    if (collectRawUntilText(scanner, text, AnalysisText::statementEnd) == ScanTokenCode::end)
        return nullptr;
    // The declarator is the last word; what stands before it is the definition.
    trimBlanks(text.chars());
    const char* chars = text.chars();
    const char* end = chars + std::strlen(chars);
    const char* start = end;
    // The cast is needed because std::isalnum is undefined for negative values, which a plain char
    // can hold for non-ASCII text.
    while (start > chars && (std::isalnum(static_cast<unsigned char>(start[-1])) || start[-1] == '_'))
        --start;
    // The first test catches empty text and declarators that do not end in a word, such as "int
    // Row[4]" or "void (*Handler)(int)". The second catches a single word with no definition
    // before it. The statement has been consumed in either case.
    if (start == end || start == chars)
        return nullptr;
    const std::string name(start, end);
    const std::string definition(static_cast<const char*>(chars), start);
    DataTypeItem* dataType = owner ? defineMemberAliasType(owner, visibility, definition.c_str(), name.c_str())
                                   : defineAliasType(definition.c_str(), name.c_str());
    takeDescription(dataType);
    return dataType;
}

// Moves the waiting description to the type just defined. Clearing the buffer keeps the next type
// from getting the same comment; with a null or unchangeable type the text stays in the buffer.
void AnalysisDocument::takeDescription(DataTypeItem* dataType)
{
    if (dataType && descriptionBuffer().length() != 0 && dataType->mayChange()) {
        dataType->setComment(descriptionBuffer().chars());
        descriptionBuffer().clear();
    }
}

void AnalysisDocument::addBaseClassByName(ModelClass*, const char*, std::uint8_t) {}

}  // namespace modelyard
