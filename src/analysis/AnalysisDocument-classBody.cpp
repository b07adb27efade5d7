// Class declarations read by the analysis: the class itself, its base list and its
// body with the member declarations.

#include "analysis/AnalysisDocument.h"
#include "analysis/AnalysisTexts.h"
#include "analysis/JavaImportList.h"
#include "analysis/ScannerTables.h"
#include "codegen/SourceModule.h"
#include "foundation/NamedCode.h"
#include "foundation/StringCatalog.h"
#include "model/BaseClassRef.h"
#include "model/ModelClass.h"

#include <cstring>
#include <vector>

namespace modelyard {
namespace {

constexpr std::uint32_t textImplements = 11213;
constexpr const char* defaultKindName = "class";

DynString trimmedText(const char* text)
{
    DynString out = DynString::fromChars(text);
    trimBlanks(out.chars());
    return DynString::fromChars(out.chars());
}

// Words of a C++ base list that are no part of the base's name.
bool isBaseListWord(const char* word)
{
    switch (keywordCode(word)) {
    case 1:  // virtual
    case 3:  // private
    case 4:  // public
    case 5:  // protected
        return true;
    default: return false;
    }
}

}  // namespace

ModelClass* AnalysisDocument::declareClass(const char* name, NamedValue* kind, bool full, const char* text)
{
    const DynString className = trimmedText(name);
    if (className.length() == 0)
        return nullptr;
    if (!full) {
        DynString statement = DynString::fromChars(kind ? kind->name().chars() : defaultKindName);
        statement.appendChars(" ");
        if (text && *text) {
            statement.appendChars(text);
            statement.appendChars(" ");
        }
        statement.append(className);
        statement.appendChars(AnalysisText::statementEnd);
        addStatementUnit(statement.chars(), 0);
    }
    ModelClass* modelClass = findClass(className.chars());
    if (!modelClass) {
        const DynString resolved = importList() ? importList()->resolve(className.chars()) : className;
        modelClass = new ModelClass(this);
        modelClass->setModule(analysisModule());
        modelClass->setName(resolved.chars());
        modelClass->setNotGenerated(true);
        analysedClasses().append(modelClass);
        classAdded(modelClass, nullptr);
        setModified(true);
    } else if (full && analysisModule() && !modelClass->isNested() && modelClass->mayChange()) {
        modelClass->relinkModule(analysisModule());
    }
    if (full && modelClass->mayChange()) {
        if (kind)
            modelClass->setAssignedItem(kind);
        modelClass->setExtraText(text ? text : "");
        setModified(true);
    }
    return modelClass;
}

bool AnalysisDocument::readQualifiedName(DynString& out, SourceScanner& scanner)
{
    out.clear();
    DynString token;
    bool wantWord = true;
    for (;;) {
        const std::uint32_t before = scanner.position();
        const ScanTokenCode code = nextSignificantToken(token, scanner);
        if (wantWord) {
            if (code != ScanTokenCode::word) {
                scanner.seek(before);
                return false;
            }
            out.append(token);
            wantWord = false;
            continue;
        }
        if (code == ScanTokenCode::punctuation && std::strcmp(token.chars(), AnalysisText::scope) == 0) {
            out.append(token);
            wantWord = true;
            continue;
        }
        scanner.seek(before);
        return true;
    }
}

void AnalysisDocument::readBaseList(DynString& token, SourceScanner& scanner, ModelClass* modelClass)
{
    bool interfaceFlag = std::strcmp(token.chars(), StringCatalog::text(textImplements).chars()) == 0;
    if (modelClass->mayChange()) {
        std::vector<ModelClass*> bases;
        for (ItemListIter it(modelClass->baseRefs()); it.valid();)
            bases.push_back(static_cast<BaseClassRef*>(it.advance())->targetClass());
        for (ModelClass* base : bases)
            removeBaseLink(base, modelClass, false);
    }
    DynString name;
    for (;;) {
        // Access and virtual words of a C++ base list stand before the name.
        for (;;) {
            const std::uint32_t before = scanner.position();
            if (nextSignificantToken(token, scanner) != ScanTokenCode::word || !isBaseListWord(token.chars())) {
                scanner.seek(before);
                break;
            }
        }
        if (!readQualifiedName(name, scanner))
            return;
        if (modelClass->mayChange())
            linkNamedBaseClass(modelClass, name.chars(), interfaceFlag ? 1 : 0);
        const std::uint32_t before = scanner.position();
        const ScanTokenCode code = nextSignificantToken(token, scanner);
        if (code == ScanTokenCode::punctuation && std::strcmp(token.chars(), AnalysisText::listSeparator) == 0)
            continue;
        if (code == ScanTokenCode::word && std::strcmp(token.chars(), StringCatalog::text(textImplements).chars()) == 0) {
            interfaceFlag = true;
            continue;
        }
        if (code == ScanTokenCode::word && keywordCode(token.chars()) == 15)
            continue;
        scanner.seek(before);
        return;
    }
}

void AnalysisDocument::readClassBody(DynString& token, SourceScanner& scanner, ModelClass* modelClass)
{
    (void)modelClass;
    collectRawText(scanner, token, ScanTokenCode::closeBrace);
}

}  // namespace modelyard
