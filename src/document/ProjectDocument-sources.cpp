// The source files of an analysis run: modules whose files changed outside the
// program, and the order in which headers and sources are read.

#include "app/Application.h"
#include "app/MainWindow.h"
#include "codegen/SourceModule.h"
#include "document/ProjectDocument.h"
#include "foundation/FileUtilities.h"
#include "foundation/StringCatalog.h"
#include "ui/MessageBox.h"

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
    const char* dot = std::strrchr(slash ? slash : name, '.');
    return dot && dot[1] ? char(std::tolower(static_cast<unsigned char>(dot[1]))) : 0;
}

}  // namespace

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
    if (!headersFollowSources(files))
        return;
    WarningBox box(owner, MessageBoxStyle::yesNo, StringCatalog::kitText(textHeadersFollow));
    box.setHelpId(helpHeadersFollow);
    if (box.execute() != resultYes)
        return;
    std::stable_partition(files.begin(), files.end(), [](const DynString& file) { return extensionLetter(file) == 'h'; });
}

std::vector<DynString> ProjectDocument::changedModuleFiles()
{
    std::vector<DynString> files;
    for (ItemListIter it(modules()); it.valid();) {
        auto* module = static_cast<SourceModule*>(it.advance());
        if (module->isDefaultModule() || module->filePath().length() == 0 || module->storedFileTime() == 0)
            continue;
        const std::int64_t onDisk = fileModifiedTime(module->filePath().chars());
        if (onDisk != 0 && onDisk > module->storedFileTime())
            files.push_back(module->filePath());
    }
    return files;
}

std::vector<DynString> ProjectDocument::checkChangedModuleFiles()
{
    if (checkingFiles_ || !checkChangedSources_)
        return {};
    checkingFiles_ = 1;
    std::vector<DynString> files = changedModuleFiles();
    if (!files.empty()) {
        QueryBox box(Application::instance().mainWindow(), MessageBoxStyle::yesNo,
                     StringCatalog::kitText(textFilesChanged));
        box.setHelpId(helpFilesChanged);
        if (box.execute() != resultYes)
            files.clear();
    }
    checkingFiles_ = 0;
    return files;
}

}  // namespace modelyard
