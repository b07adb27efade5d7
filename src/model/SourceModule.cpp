#include "model/SourceModule.h"

#include "foundation/PreprocessorWords.h"
#include "foundation/ScannerTables.h"
#include "foundation/SourceScanner.h"
#include "foundation/TextEdits.h"
#include "model/ModuleUnit.h"
#include "model/ValueUnits.h"
#include "model/DocumentBase.h"
#include "model/FindDialog.h"
#include "model/ItemWindows.h"
#include "foundation/FileUtilities.h"
#include "foundation/StringCatalog.h"
#include "ui/AppDialog.h"
#include "ui/DrawingResources.h"
#include "ui/ItemDataList.h"
#include "ui/ItemListControl.h"
#include "ui/ItemOrderPicker.h"
#include "ui/MessageBox.h"

#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace modelyard {
namespace {

const char* const defaultModuleName = "(default)";

constexpr std::uint32_t textDeleteEmptyModules = 1575;
constexpr std::int32_t helpDeleteEmptyModules = 3160;

// Units that generate the same text: the same unit, or value units of one kind with
// the same contents. Units of model items are never alike.
bool generateAlike(const ModuleUnit* a, const ModuleUnit* b)
{
    if (a == b)
        return true;
    if (a->kind() != b->kind())
        return false;
    switch (a->kind()) {
    case ModuleUnitKind::statement:
    case ModuleUnitKind::commentText:
    case ModuleUnitKind::text:
        return static_cast<const TextBearingUnit*>(a)->text().equals(static_cast<const TextBearingUnit*>(b)->text());
    case ModuleUnitKind::number:
        return static_cast<const NumberUnit*>(a)->number() == static_cast<const NumberUnit*>(b)->number();
    case ModuleUnitKind::include:
        return static_cast<const IncludeUnit*>(a)->includedModule() ==
               static_cast<const IncludeUnit*>(b)->includedModule();
    default:
        return false;
    }
}

bool isItemUnit(ModuleUnitKind kind)
{
    return kind == ModuleUnitKind::classUnit || kind == ModuleUnitKind::member ||
           kind == ModuleUnitKind::codeItemDeclaration || kind == ModuleUnitKind::codeItemDefinition ||
           kind == ModuleUnitKind::dataType;
}

// A directive of a text unit: the word after its '#' and the token after that. The
// word is empty for other units and for texts that are no directive.
// The word and argument are read in place in the unit's text; only a text the scanner
// reads has them copied, into the stores.
struct Directive {
    std::string_view word;
    std::string_view argument;
    DynString wordStore;
    DynString argumentStore;

    Directive() = default;
    Directive(const Directive&) = delete;
    Directive& operator=(const Directive&) = delete;

    bool is(std::string_view expected) const { return word == expected; }
};

// The span of the word that starts the text after its blanks, as the scanner reads
// a word; false when something else comes first. The end of the text counts as an
// empty word.
bool leadingWord(const char*& text, std::size_t& length)
{
    while (*text == ' ' || *text == '\t' || *text == '\r' || *text == '\n')
        ++text;
    length = 0;
    if (*text == '\0')
        return true;
    if (!CharClassTables::isWordStart(static_cast<unsigned char>(*text)))
        return false;
    do
        ++length;
    while (CharClassTables::isWordContinuation(static_cast<unsigned char>(text[length])));
    return true;
}

// Most texts are "#word argument" with blanks between: read in place rather than
// through a scanner over a copy of the text. Anything else (comments, line
// continuations, an argument that is no word) goes the scanner's way.
bool readPlainDirective(const char* text, Directive& directive)
{
    if (*text != '#')
        return false;
    const char* word = text + 1;
    std::size_t wordLength = 0;
    if (!leadingWord(word, wordLength) || wordLength == 0)
        return false;
    const char* argument = word + wordLength;
    std::size_t argumentLength = 0;
    if (!leadingWord(argument, argumentLength))
        return false;
    directive.word = std::string_view(word, wordLength);
    directive.argument = std::string_view(argument, argumentLength);
    return true;
}

// The directive of the unit, read while the unit's text stays as it is.
void readDirective(const ModuleUnit* unit, Directive& directive)
{
    if (unit->kind() != ModuleUnitKind::text)
        return;
    const char* text = static_cast<const TextUnit*>(unit)->text().chars();
    // The scanner sees no more of a text than its window holds.
    if (strnlen(text, SourceScanner::maxTextLength + 1) <= SourceScanner::maxTextLength &&
        readPlainDirective(text, directive))
        return;
    SourceScanner scanner(text);
    DynString token;
    if (scanSignificantToken(token, scanner) != ScanTokenCode::hash ||
        scanSignificantToken(directive.wordStore, scanner) != ScanTokenCode::word)
        return;
    scanSignificantToken(directive.argumentStore, scanner);
    directive.word = directive.wordStore.chars();
    directive.argument = directive.argumentStore.chars();
}

// The unit that closes the conditional block whose body starts at the index, blocks
// opened inside it counted off; none when the block is not closed.
ModuleUnit* blockEnd(const std::vector<ModuleUnit*>& units, std::size_t first)
{
    std::int32_t depth = 0;
    for (std::size_t at = first; at < units.size(); ++at) {
        Directive directive;
        readDirective(units[at], directive);
        if (directive.is(preprocessorWord::end)) {
            if (depth == 0)
                return units[at];
            --depth;
            continue;
        }
        for (const char* opener : preprocessorWord::conditionalOpeners)
            if (directive.is(opener))
                ++depth;
    }
    return nullptr;
}

DynString unitLabel(ObjectBase* unit)
{
    return static_cast<ModuleUnit*>(unit)->label();
}

std::int32_t compareUnitLabels(ObjectBase* a, ObjectBase* b, void*)
{
    return std::strcmp(unitLabel(a).chars(), unitLabel(b).chars());
}

}  // namespace

SourceModule::SourceModule(DocumentBase& document, const char* name)
    : name_(DynString::fromChars(name)), text_(document.newModuleText()), document_(&document)
{
    document.indexModule(this);
    document.addModule(this);
}

SourceModule* SourceModule::makeDefault(DocumentBase& document)
{
    auto* module = new SourceModule(document, defaultModuleName);
    module->isDefault_ = 1;
    return module;
}

SourceModule* SourceModule::cloneUnitsOf(SourceModule& pattern, const char* name)
{
    auto* module = new SourceModule(*pattern.document_, name);
    pattern.document_->setModified(true);
    for (ItemListIter it(pattern.units_); it.valid();) {
        if (ModuleUnit* copy = static_cast<ModuleUnit*>(it.advance())->clone())
            copy->setModule(module);
    }
    return module;
}

SourceModule* SourceModule::cloneFrom(SourceModule& pattern, const char* name)
{
    SourceModule* module = cloneUnitsOf(pattern, name);
    // No file time yet: a file of that name that is there already is not the module's.
    module->storePath(moduleFileName(*module));
    return module;
}

SourceModule* SourceModule::cloneFrom(SourceModule& pattern, const char* name, const char* path)
{
    SourceModule* module = cloneUnitsOf(pattern, name);
    module->setFilePath(path);
    return module;
}

SourceModule::~SourceModule()
{
    document_->unindexModulePath(this);
    document_->forgetModule(this);
    document_->unindexModule(this);
    itemWindows().deleteModuleDialog(std::exchange(propertiesDialog_, nullptr));
    delete std::exchange(textsDialog_, nullptr);
    // Each include unit leaves this list as it goes.
    while (includedBy_.rewind())
        delete includedBy_.currentItem();
    document_->removeModule(this);
    if (document_->isClosing()) {
        // Each unit leaves from the head before it goes, so that none has to be
        // looked up in a long list.
        while (units_.rewind()) {
            auto* unit = static_cast<ModuleUnit*>(units_.detachCurrent());
            unit->forgetModule();
            unit->remove();
        }
        return;
    }
    while (units_.rewind())
        static_cast<ModuleUnit*>(units_.currentItem())->remove();
    document_->notifyModuleChanged(this, true);
}

bool SourceModule::findReplace(FindDialog& dialog)
{
    if (dialog.markVisited(this))
        return true;
    constexpr std::uint32_t textModuleLabel = 2060;
    constexpr std::uint32_t textNameField = 2056;
    constexpr std::uint32_t textPathField = 2061;
    constexpr std::uint32_t textGuardField = 2062;
    constexpr std::uint32_t textTextField = 930;
    const DynString prefix = findLabelPrefix(textModuleLabel, name_);
    const bool mayReplace = mayChange();
    bool replaced = false;
    DynString newName = name_;
    // A name that another module has would break the index: it is not taken.
    if (findNextInText(dialog, newName, findLabel(prefix, textNameField).chars(), mayReplace) &&
        newName.length() != 0 && !document_->findModule(newName.chars())) {
        rename(newName.chars());
        replaced = true;
    }
    // The path through its setter, which keeps the document's index by path.
    DynString newPath = path_;
    if (findNextInText(dialog, newPath, findLabel(prefix, textPathField).chars(), mayReplace)) {
        storePath(newPath);
        replaced = true;
    }
    replaced |= findNextInText(dialog, guardSymbol_, findLabel(prefix, textGuardField).chars(), mayReplace);
    DynString ownText = text();
    if (findNextInText(dialog, ownText, findLabel(prefix, textTextField).chars(), mayReplace)) {
        setText(ownText.chars());
        replaced = true;
    }
    // With notice: the document is modified, so that the replacement is saved.
    if (replaced)
        touch(true);
    for (ItemListIter it(units_); !dialog.hasStopped() && it.valid();) {
        if (!static_cast<ModuleUnit*>(it.advance())->findReplace(dialog))
            break;
    }
    if (!dialog.hasStopped())
        return true;
    if (dialog.opensItemAtMatch())
        openProperties(nullptr);
    return false;
}

void SourceModule::rename(const char* name)
{
    document_->unindexModule(this);
    name_.assignChars(name);
    document_->indexModule(this);
    document_->notifyModuleChanged(this, false);
}

bool SourceModule::renameIfNamed(const char* oldName, const char* newName)
{
    if (std::strcmp(name_.chars(), oldName ? oldName : "") != 0)
        return false;
    rename(newName);
    return true;
}

void SourceModule::replaceWord(const TextReplacement& replacement)
{
    bool changed = false;
    DynString own = text();
    if (replacement.applyTo(own)) {
        setText(own.chars());
        changed = true;
    }
    for (ItemListIter it(units_); it.valid();) {
        auto* unit = dynamic_cast<TextBearingUnit*>(static_cast<ModuleUnit*>(it.advance()));
        if (!unit)
            continue;
        DynString unitText = unit->text();
        if (replacement.applyTo(unitText)) {
            unit->setText(unitText.chars());
            changed = true;
        }
    }
    if (changed)
        touch(true);
}

const DynString& SourceModule::text() const
{
    return isDefaultModule() ? document_->newModuleText() : text_;
}

void SourceModule::setText(const char* text)
{
    if (isDefaultModule())
        document_->setNewModuleText(text);
    else
        text_.assignChars(text);
}

void SourceModule::openProperties(KitWindow* parent)
{
    itemWindows().openModuleDialog(parent, *this, propertiesDialog_);
}

void SourceModule::openTexts()
{
    itemWindows().openModuleTextsDialog(*this, textsDialog_);
}

std::uint16_t SourceModule::reorderUnits(KitWindow* parent)
{
    ItemOrderSource source{&units_, &unitLabel, &compareUnitLabels, nullptr};
    return itemWindows().runItemOrderDialog(parent, source);
}

void SourceModule::fillUnitRows(ItemListControl& list)
{
    list.clear();
    for (ItemListIter it(units_); it.valid();) {
        auto* unit = static_cast<ModuleUnit*>(it.advance());
        list.insertRowWithTag(unit, unit->label().toKitString(), &drawingResources().imageById(unit->icon()));
    }
}

void SourceModule::fillUnitList(ItemDataList& list)
{
    list.clear();
    for (ItemListIter it(units_); it.valid();) {
        auto* unit = static_cast<ModuleUnit*>(it.advance());
        list.insertTextWithData(unit->label().toKitString(), unit);
    }
}

void SourceModule::touch(bool notify)
{
    touchModified();
    if (!notify)
        return;
    document_->notifyModuleChanged(this, false);
    document_->setModified(true);
}

void SourceModule::unitChanged(ModuleUnit* unit, bool removed)
{
    touch(false);
    if (propertiesDialog_)
        itemWindows().moduleUnitChanged(*propertiesDialog_, *unit, removed);
    document_->notifyUnitChanged(unit, this, removed);
}

void SourceModule::storePath(const DynString& path)
{
    document_->unindexModulePath(this);
    path_ = path;
    document_->indexModulePath(this);
}

void SourceModule::setFilePath(const char* path)
{
    storePath(DynString::fromChars(path));
    // No path names no file: spared the look at the disk.
    storedFileTime_ = path_.length() != 0 ? std::int32_t(fileModifiedTime(path_.chars())) : 0;
}

DynString SourceModule::displayLabel()
{
    DynString label = name_;
    if (isDefaultModule())
        label.append(StringCatalog::text(defaultMarkerText));
    else if (isExcludedFromGeneration())
        label.append(StringCatalog::text(excludedMarkerText));
    else if (isEmpty())
        label.append(StringCatalog::text(emptyMarkerText));
    return label;
}

bool SourceModule::isEmpty()
{
    if (isExcludedFromGeneration() || includedBy_.count() != 0)
        return false;
    if (units_.count() == 0)
        return true;
    SourceModule* pattern = document_->defaultModule();
    if (!pattern || pattern->units_.count() != units_.count())
        return false;
    ItemListIter mine(units_);
    ItemListIter theirs(pattern->units_);
    while (mine.valid()) {
        if (!generateAlike(static_cast<ModuleUnit*>(mine.advance()), static_cast<ModuleUnit*>(theirs.advance())))
            return false;
    }
    return true;
}

void SourceModule::clearUnits()
{
    for (ItemListIter it(units_); it.valid();) {
        auto* unit = static_cast<ModuleUnit*>(it.advance());
        if (isItemUnit(unit->kind()))
            unit->setModule(nullptr);
        else
            unit->remove();
    }
}

void SourceModule::prepareForClosing()
{
    for (ItemListIter it(includedBy_); it.valid();)
        static_cast<IncludeUnit*>(it.advance())->forgetIncludedModule();
    includedBy_.detachAll();
    // The units of items leave where they stand: the own units keep their order and
    // their nodes.
    units_.rewind();
    while (units_.hasCurrent()) {
        auto* unit = static_cast<ModuleUnit*>(units_.currentItem());
        if (isItemUnit(unit->kind())) {
            unit->forgetModule();
            units_.detachCurrent();
        } else {
            units_.advanceCursor();
        }
    }
}

void SourceModule::takeGuardStatements()
{
    keepGuard(true);
}

void SourceModule::recogniseGuard()
{
    keepGuard(false);
}

void SourceModule::keepGuard(bool removeUnits)
{
    std::vector<ModuleUnit*> units;
    for (ItemListIter it(units_); it.valid();)
        units.push_back(static_cast<ModuleUnit*>(it.advance()));
    for (std::size_t test = 0; test + 1 < units.size(); ++test) {
        Directive opening;
        readDirective(units[test], opening);
        if (!opening.is(preprocessorWord::guardTest) || opening.argument.empty())
            continue;
        if (guardSymbol_.length() != 0 && opening.argument != guardSymbol_.chars())
            continue;
        Directive definition;
        readDirective(units[test + 1], definition);
        if (!definition.is(preprocessorWord::define) || definition.argument != opening.argument)
            continue;
        ModuleUnit* end = blockEnd(units, test + 2);
        if (!end)
            return;
        // The symbol is read in the opening unit's text: taken before the unit goes.
        guardSymbol_ = DynString::fromBytes(opening.argument.data(), static_cast<std::uint32_t>(opening.argument.size()));
        if (removeUnits) {
            end->remove();
            units[test + 1]->remove();
            units[test]->remove();
        }
        header_ = 1;
        return;
    }
}

bool deleteEmptyModules(KitWindow* parent, DocumentBase& document)
{
    std::vector<SourceModule*> empty;
    for (ItemListIter it(document.modules()); it.valid();) {
        auto* module = static_cast<SourceModule*>(it.advance());
        if (module->isEmpty())
            empty.push_back(module);
    }
    if (empty.empty())
        return true;
    if (document.option753()) {
        QueryBox box(parent, MessageBoxStyle::yesNoCancel | MessageBoxStyle::defaultYes,
                     StringCatalog::kitText(textDeleteEmptyModules));
        box.setHelpId(helpDeleteEmptyModules);
        std::uint16_t answer = box.execute();
        if (answer == resultCancel)
            return false;
        if (answer == resultNo)
            return true;
    }
    for (SourceModule* module : empty)
        delete module;
    return true;
}

}  // namespace modelyard
