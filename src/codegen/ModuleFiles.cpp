/*
 * Writes source modules to their files and finds the model item behind a line of such a file.
 * ModuleFileBatch::write checks a module, asks before overwriting a file whose time has changed,
 * and generates the units one by one into a replacement file; commit then puts the replacements in
 * place and stores their times. The package checks only warn in the output log and never hold up
 * the writing. openItemAtLine runs the same unit generation in memory, to learn which item made a
 * line.
 */
#include "codegen/ModuleFiles.h"

#include "codegen/GeneratedText.h"
#include "codegen/Placeholders.h"
#include "codegen/UnitGeneration.h"
#include "foundation/FilePaths.h"
#include "foundation/FileStream.h"
#include "foundation/SourceScanner.h"
#include "foundation/StringCatalog.h"
#include "kit/KitFileEntry.h"
#include "kit/KitTopWindow.h"
#include "model/ClassUnit.h"
#include "model/DocumentBase.h"
#include "model/ModelClass.h"
#include "model/SourceModule.h"
#include "model/ValueUnits.h"
#include "ui/MessageBox.h"
#include "ui/OutputLogService.h"
#include "ui/ProgramShell.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace modelyard {
namespace {

using namespace moduleFileTexts;

KitString joined(const DynString& first, std::uint32_t textId)
{
    // The copy leaves the caller's string as it was; the result reads like "name: message".
    DynString text = first;
    text.appendChars(separator);
    text.append(StringCatalog::text(textId));
    return text.toKitString();
}

std::uint16_t ask(std::uint32_t style, const KitString& text, std::int32_t helpId, bool error)
{
    KitWindow* parent = programShell().mainWindow();
    if (error) {
        ErrorBox box(parent, style, text);
        box.setHelpId(helpId);
        return box.execute();
    }
    QueryBox box(parent, style, text);
    box.setHelpId(helpId);
    return box.execute();
}

// Generators expand placeholders against the module's document.
void useDocumentAsContext(SourceModule& module)
{
    if (PlaceholderExpander* expander = placeholderExpander())
        expander->context().setDocument(module.document());
}

// Replaces the first occurrence of the placeholder, when there is one.
std::string replacedOnce(std::string text, const char* placeholder, const char* value)
{
    // A catalog text without the placeholder comes back unchanged, so a translation may leave it
    // out.
    std::string::size_type at = text.find(placeholder);
    if (at != std::string::npos)
        text.replace(at, std::strlen(placeholder), value);
    return text;
}

std::vector<std::string> componentsOf(const std::string& path)
{
    // Empty pieces are dropped, so leading, doubled and trailing slashes do not count: "/a//b/"
    // gives "a" and "b". An empty path gives no components.
    std::vector<std::string> components;
    std::string::size_type start = 0;
    while (start <= path.size()) {
        std::string::size_type end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start)
            components.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return components;
}

bool sameName(const std::string& a, const std::string& b)
{
    // The comparison is left to KitFileEntry, so that folder names are matched by its rules and
    // not byte by byte.
    return KitFileEntry(KitString(a.c_str())).compareName(KitFileEntry(KitString(b.c_str()))) == 0;
}

bool firstWordIs(const DynString& text, const char* word)
{
    // Going through the scanner compares a whole word token, so a longer word that merely begins
    // with the keyword does not match.
    SourceScanner scanner(text.chars());
    DynString token;
    return scanSignificantToken(token, scanner) == ScanTokenCode::word && std::strcmp(token.chars(), word) == 0;
}

// What a class of the module says against the package statement found so far.
void checkClassPackage(SourceModule& module, ModelClass& modelClass, bool packageFound, const DynString& package,
                       bool& passed)
{
    const DynString prefix = modelClass.packagePart();
    const DynString name = modelClass.name();
    // Three cases warn: a class with a package but no statement so far, a class without one after
    // a statement, and two names that differ. A class without a package in a module without a
    // statement passes.
    if (prefix.length() != 0 && !packageFound) {
        warnModule(module, replacedOnce(StringCatalog::text(classWithoutPackage).chars(), classPlaceholder, name.chars()).c_str());
        passed = false;
    } else if (packageFound && (prefix.length() == 0 || !prefix.equals(package))) {
        std::string text = replacedOnce(StringCatalog::text(classNotInPackage).chars(), classPlaceholder, name.chars());
        warnModule(module, replacedOnce(text, packagePlaceholder, package.chars()).c_str());
        passed = false;
    }
}

}  // namespace

void warnModule(SourceModule& module, const char* message)
{
    OutputLogService& log = outputLog();
    // Read before the log is opened, so that a caller already holding the log for a longer run
    // keeps it; only a hold that began here is released.
    const bool held = log.isHeld();
    log.open(module.document(), StringCatalog::kitText(pageTitle));
    DynString line = module.name();
    line.appendChars(separator);
    line.appendChars(message);
    log.appendLine(line.toKitString());
    if (!held)
        log.release();
}

bool checkModuleUnits(SourceModule& module)
{
    bool passed = true;
    // Cleared by the first import statement as well as by the first class, since a package
    // statement has to stand before both.
    bool beforeClasses = true;
    bool packageFound = false;
    DynString package;
    for (ItemListIter it(module.units()); it.valid();) {
        auto* unit = static_cast<ModuleUnit*>(it.advance());
        if (unit->kind() == ModuleUnitKind::statement) {
            const DynString& text = static_cast<StatementUnit*>(unit)->text();
            DynString declared;
            if (readPackageStatement(text.chars(), declared)) {
                if (!beforeClasses) {
                    warnModule(module, StringCatalog::text(packageTooLate).chars());
                    passed = false;
                }
                // The first package statement stays the one that classes are compared with; a
                // later one only warns.
                if (packageFound) {
                    warnModule(module, StringCatalog::text(secondPackage).chars());
                    passed = false;
                } else {
                    packageFound = true;
                    package = declared;
                    // The call stands on the left of && so that the folder is checked, and its
                    // warning written, even when passed is already false.
                    passed = checkPackageDirectory(module, package.chars()) && passed;
                }
            } else if (firstWordIs(text, importKeyword)) {
                beforeClasses = false;
            }
        } else if (unit->kind() == ModuleUnitKind::classUnit) {
            beforeClasses = false;
            ModelClass* modelClass = static_cast<ClassUnit*>(unit)->modelClass();
            // Units are taken in order, so a class ahead of the package statement is judged as if
            // there were none.
            if (modelClass && !modelClass->isNotGenerated())
                checkClassPackage(module, *modelClass, packageFound, package, passed);
        }
    }
    return passed;
}

bool checkPackageDirectory(SourceModule& module, const char* packageName)
{
    // An unset variable fails the check at once; a set but empty one goes on and ends in the last
    // warning below, as no entry can match.
    const char* classPath = std::getenv(classPathVariable);
    if (!classPath) {
        warnModule(module, StringCatalog::text(noClassPath).chars());
        return false;
    }
    std::string packagePath = packageName;
    for (char& c : packagePath) {
        if (c == '.')
            c = '/';
    }
    DynString folder;
    DynString name;
    splitPath(module.resolvedPath(false), folder, name);
    std::vector<std::string> root = componentsOf(folder.chars());
    std::vector<std::string> package = componentsOf(packagePath);
    // Strips the package from the end of the folder. For "shop.cart" in "/src/shop/cart", "cart"
    // and then "shop" match and come off both lists, leaving "/src" as the root. Running out of
    // folders before packages is a mismatch too.
    for (; !package.empty(); package.pop_back(), root.pop_back()) {
        if (root.empty() || !sameName(package.back(), root.back())) {
            warnModule(module, StringCatalog::text(folderNotPackage).chars());
            return false;
        }
    }
    std::string rootPath;
    for (const std::string& component : root)
        rootPath += "/" + component;
    const KitFileEntry rootEntry(KitString(rootPath.empty() ? "/" : rootPath.c_str()));
    std::string_view rest = classPath;
    // Takes one entry per round up to the next colon. With "/lib:/src" and the root "/src", the
    // first round compares "/lib" and the second one succeeds.
    while (!rest.empty()) {
        std::string_view::size_type end = rest.find(':');
        std::string entry(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Leading or doubled colons give empty entries, which are passed over.
        if (entry.empty())
            continue;
        if (entry == currentFolderEntry || KitFileEntry(KitString(entry.c_str())).sameAs(rootEntry))
            return true;
    }
    warnModule(module, StringCatalog::text(rootNotOnClassPath).chars());
    return false;
}

bool generateModuleFile(SourceModule& module, bool onlyChanged)
{
    ModuleFileBatch batch;
    const bool goesOn = batch.write(module, onlyChanged);
    // commit has to run even when write answered false: a file cut short by a failed unit is
    // already in the batch and still goes in place. Swapping the operands would lose it.
    return batch.commit() && goesOn;
}

bool ModuleFileBatch::write(SourceModule& module, bool onlyChanged)
{
    if (module.isEmpty())
        return true;
    // Done before the module's file is looked at, so that the time check and the path below work
    // from the document's folder.
    module.document()->enterDocumentFolder();
    if (onlyChanged && !module.needsRegeneration())
        return true;
    // The result is dropped on purpose of the flow: warnings land in the log and the file is
    // written all the same.
    checkModuleUnits(module);

    const std::int32_t fileTime = module.currentFileTime();
    const std::int32_t storedTime = module.storedFileTime();
    // Zero on either side means there is nothing to compare, and no question is asked. With a
    // stored time of 100, a file time of 150 asks with changedOutside and one of 50 with
    // olderThanWritten.
    if (fileTime != 0 && storedTime != 0 && fileTime != storedTime) {
        std::uint16_t answer = ask(MessageBoxStyle::yesNoCancel,
                                   joined(module.name(), storedTime < fileTime ? changedOutside : olderThanWritten),
                                   helpChanged, false);
        // No skips this module and lets the run continue; Cancel stops the run. Any other answer
        // goes on to overwrite.
        if (answer == resultNo)
            return true;
        if (answer == resultCancel)
            return false;
    }

    const DynString path = module.resolvedPath(false);
    std::unique_ptr<KitFileReplacer> replacer = files_.newFile(KitFileEntry(path.toKitString()));
    FileStream file;
    // Here the user decides: OK gives up this module but continues with the next, while Cancel
    // ends the run. Nothing has been added to the batch yet.
    if (!replacer->isOpen() || !file.openReplacement(*replacer))
        return ask(MessageBoxStyle::okCancel, joined(path, cannotOpen), helpCannotOpen, true) == resultOk;

    GeneratedText out(&module, false, true);
    useDocumentAsContext(module);
    bool unitsWritten = true;
    bool written = true;
    // The text goes to the file after each unit, and the first failed write ends the loop. A unit
    // that fails breaks out before its text is written.
    for (ItemListIter it(module.units()); it.valid() && written;) {
        if (!generateUnit(*static_cast<ModuleUnit*>(it.advance()), out)) {
            unitsWritten = false;
            break;
        }
        written = out.writeTo(file);
    }
    // close comes first so that it runs whatever happened before, and its failure counts as a
    // failed write. Only a fully written file is handed to the batch; otherwise the replacer stays
    // here and is destroyed on return.
    written = file.close() && written && files_.add(std::move(replacer));
    if (!written) {
        // The log keeps what the box said after the run, beside the other modules' lines.
        warnModule(module, StringCatalog::text(cannotWrite).chars());
        ask(MessageBoxStyle::ok, joined(path, cannotWrite), helpCannotWrite, true);
        return false;
    }
    // Must follow each successful files_.add exactly once: commit pairs the two lists by index.
    // The module is kept as a bare pointer and has to live until then.
    modules_.push_back({&module, unitsWritten});
    if (!unitsWritten) {
        // The old time stays: the cut file is not what the module writes.
        warnModule(module, StringCatalog::text(cutShort).chars());
        return false;
    }
    return true;
}

bool ModuleFileBatch::commit()
{
    std::vector<std::int64_t> times;
    // Both results are parallel to modules_, one element for each file in the order in which write
    // added them.
    const std::vector<bool> inPlace = files_.commit(&times);
    bool all = true;
    for (std::size_t i = 0; i < modules_.size(); ++i) {
        SourceModule& module = *modules_[i].module;
        if (!inPlace[i]) {
            warnModule(module, StringCatalog::text(cannotWrite).chars());
            // One box for the run: a disk that fails the sync fails every file on it.
            if (all)
                ask(MessageBoxStyle::ok, joined(module.resolvedPath(false), cannotWrite), helpCannotWrite, true);
            all = false;
        } else if (modules_[i].whole) {
            // The time of the file in place, as rememberFileTime would read it.
            module.setStoredFileTime(static_cast<std::int32_t>(times[i]));
            // The stored time has just changed in the model, so the document counts as modified.
            module.document()->setModified(true);
        }
    }
    modules_.clear();
    return all;
}

bool openItemAtLine(SourceModule& module, std::int32_t line)
{
    if (module.isEmpty())
        return false;
    module.document()->enterDocumentFolder();
    // The second argument is true here and false in write; this is the text that is asked for its
    // links below. The line is looked up in freshly generated text, so it fits the file on disk
    // only while the model is unchanged since the file was written.
    GeneratedText out(&module, true, true);
    useDocumentAsContext(module);
    for (ItemListIter it(module.units()); it.valid();) {
        // A failing unit ends the generation but not the search: lines made before it can still be
        // found.
        if (!generateUnit(*static_cast<ModuleUnit*>(it.advance()), out))
            break;
    }
    SourceLink* link = out.linkAt(line);
    if (!link)
        return false;
    link->open();
    return true;
}

}  // namespace modelyard
