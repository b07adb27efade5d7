// The source files of an analysis run: collecting them, modules whose files
// changed outside the program, and the order in which headers and sources are read.

#include "foundation/TimeClock.h"
#include "model/SourceModule.h"
#include "document/ProjectDocument.h"
#include "document/SourceFileQuestion.h"
#include "foundation/FileUtilities.h"
#include "foundation/StringCatalog.h"
#include "kit/KitFileEntry.h"
#include "ui/MessageBox.h"
#include "ui/ProgramShell.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace modelyard {
namespace {

constexpr std::uint32_t textHeadersFollow = 1650;
constexpr std::int32_t helpHeadersFollow = 3148;
constexpr std::uint32_t textFilesChanged = 1421;
constexpr std::int32_t helpFilesChanged = 3154;

// The first letter of the extension, lower-cased; 0 without an extension.
char extensionLetter(const DynString& path)
{
    const char* name = path.chars();
    const char* slash = std::strrchr(name, '/');
    // The search for the dot starts at the last slash, so a dot in a folder name does not count:
    // src.v2/main gives 0, while src.v2/Main.CPP gives c.
    const char* dot = std::strrchr(slash ? slash : name, '.');
    // A name ending in a dot also gives 0. The cast to unsigned char is needed because tolower is
    // undefined for negative values other than EOF, which a plain char can hold.
    return dot && dot[1] ? char(std::tolower(static_cast<unsigned char>(dot[1]))) : 0;
}

}  // namespace

// One pass with a flag: a.h, a.cpp gives false, a.cpp, a.h gives true. Files with another
// extension letter neither set the flag nor end the search.
bool headersFollowSources(const std::vector<DynString>& files)
{
    bool sourceSeen = false;
    for (const DynString& file : files) {
        const char letter = extensionLetter(file);
        if (letter == 'c')
            sourceSeen = true;
        else if (letter == 'h' && sourceSeen)
            return true;
    }
    return false;
}

void orderHeadersFirst(std::vector<DynString>& files, KitWindow* owner)
{
    // A list already in order, or without headers or sources, raises no question.
    if (!headersFollowSources(files))
        return;
    WarningBox box(owner, MessageBoxStyle::yesNo, StringCatalog::kitText(textHeadersFollow));
    box.setHelpId(helpHeadersFollow);
    if (box.execute() != resultYes)
        return;
    // The partition is stable: b.cpp, a.h, c.cpp, d.h becomes a.h, d.h, b.cpp, c.cpp. Files that
    // are neither headers nor sources stay among the second group.
    std::stable_partition(files.begin(), files.end(), [](const DynString& file) { return extensionLetter(file) == 'h'; });
}

DynString ProjectDocument::resolvedModulePath(const SourceModule& module)
{
    const KitFileEntry path = KitFileEntry::join(documentFolder().toKitString(), module.filePath().toKitString());
    return DynString::fromKitString(path.absolute().text());
}

std::vector<DynString> ProjectDocument::changedModuleFiles()
{
    std::vector<DynString> files;
    for (ItemListIter it(modules()); it.valid();) {
        auto* module = static_cast<SourceModule*>(it.advance());
        // A stored time of 0 gives nothing to compare with, so such a module is not reported as
        // changed.
        if (module->isDefaultModule() || module->filePath().length() == 0 || module->storedFileTime() == 0)
            continue;
        const DynString path = resolvedModulePath(*module);
        const std::int64_t onDisk = fileModifiedTime(path.chars());
        // A disk time of 0 does not count as a change, and neither does a file older than the
        // stored time, such as a copy restored from earlier.
        if (onDisk != 0 && onDisk > module->storedFileTime())
            files.push_back(path);
    }
    return files;
}

std::vector<DynString> ProjectDocument::checkChangedModuleFiles()
{
    // The flag turns away a second call made while the question box of the first is still open;
    // that call gets an empty list, just as when nothing changed.
    if (checkingFiles_ || !option753())
        return {};
    checkingFiles_ = 1;
    std::vector<DynString> files = changedModuleFiles();
    if (!files.empty()) {
        QueryBox box(programShell().mainWindow(), MessageBoxStyle::yesNo,
                     StringCatalog::kitText(textFilesChanged));
        box.setHelpId(helpFilesChanged);
        // A refusal empties the list, so callers need not tell it apart from no changes.
        if (box.execute() != resultYes)
            files.clear();
    }
    checkingFiles_ = 0;
    return files;
}

std::vector<DynString> ProjectDocument::generatedModuleFiles()
{
    std::vector<DynString> files;
    for (ItemListIter it(modules()); it.valid();) {
        auto* module = static_cast<SourceModule*>(it.advance());
        if (!module->isExcludedFromGeneration() && module->filePath().length() != 0)
            files.push_back(resolvedModulePath(*module));
    }
    return files;
}

void ProjectDocument::collectSourceFiles(KitWindow* owner, const std::vector<DynString>* preset)
{
    // The analysis module is cleared before the dialog opens, so it is unset after a Cancel as
    // well.
    setAnalysisModule(nullptr);
    std::vector<DynString> files;
    if (!sourceFileQuestion().ask(owner, files, *this, preset))
        return;
    orderHeadersFirst(files, owner);
    // The clock is frozen only after both dialogs are done, so it keeps running while the user
    // decides. The modified mark is set before it is released.
    freezeClock();
    analyseFileList(files, owner);
    setModified(true);
    unfreezeClock();
}

// Goes straight to the collection dialog, without the option test, the question or the flag that
// offerChangedSources relies on.
void ProjectDocument::reanalyseChangedSources()
{
    const std::vector<DynString> files = changedModuleFiles();
    if (!files.empty())
        collectSourceFiles(programShell().mainWindow(), &files);
}

void ProjectDocument::offerChangedSources()
{
    // The check sets checkingFiles_ back to 0 before it returns, which is why the flag is set once
    // more below for the run itself.
    const std::vector<DynString> files = checkChangedModuleFiles();
    if (files.empty())
        return;
    // Held through the run too, so that nothing the run triggers offers again.
    checkingFiles_ = 1;
    collectSourceFiles(programShell().mainWindow(), &files);
    checkingFiles_ = 0;
}

}  // namespace modelyard
