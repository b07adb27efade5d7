/*
 * Gathers start-up problems as finished texts and shows them together at the end. The check
 * methods test folders, the outcome of reading the users file and a profile, and pass a text id
 * and a path to add(), which formats the text at once. report() then reads the collected list
 * without clearing it, so the checks have to run first.
 */
#include "app/StartUpCheck.h"

#include "app/Application.h"
#include "app/MainWindow.h"
#include "foundation/TextFormat.h"
#include "kit/KitProfile.h"
#include "platform/FileChecks.h"
#include "ui/MessageBox.h"

#include <cstdio>
#include <sys/stat.h>

namespace modelyard {
namespace {

// Each of these texts is formatted with one argument, the path concerned.
constexpr std::uint32_t textDataFolderMissing = 12910;
constexpr std::uint32_t textDataFolderReadOnly = 12911;
constexpr std::uint32_t textConfigFolderMissing = 12912;
constexpr std::uint32_t textConfigFolderReadOnly = 12913;
constexpr std::uint32_t textUsersFileUnreadable = 12914;
constexpr std::uint32_t textUsersFileDamaged = 12915;
constexpr std::uint32_t textProfileUnreadable = 12916;
constexpr std::uint32_t textUsersFileRefused = 12917;

// stat() follows symbolic links, so a link to a folder counts as one. Any stat() failure gives
// false, not just a path that is absent.
bool folderExists(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

void StartUpCheck::add(std::uint32_t textId, const std::string& path)
{
    problems_.push_back(formatCatalogText(textId, {path.c_str()}).toKitString());
}

// A folder yields at most one problem: the write test is reached only when the folder exists.
void StartUpCheck::checkFolders(const std::string& dataFolder, const std::string& configFolder)
{
    if (!folderExists(dataFolder))
        add(textDataFolderMissing, dataFolder);
    else if (!isWritableFolder(dataFolder))
        add(textDataFolderReadOnly, dataFolder);
    if (!folderExists(configFolder))
        add(textConfigFolderMissing, configFolder);
    else if (!isWritableFolder(configFolder))
        add(textConfigFolderReadOnly, configFolder);
}

void StartUpCheck::checkUsersFile(UsersFileRead result, const KitString& path)
{
    if (result == UsersFileRead::unreadable)
        add(textUsersFileUnreadable, path.chars());
    else if (result == UsersFileRead::damaged)
        add(textUsersFileDamaged, path.chars());
}

void StartUpCheck::refuseUsersFile(const KitString& path)
{
    add(textUsersFileRefused, path.chars());
}

// A null profile adds nothing.
void StartUpCheck::checkProfile(const KitProfile* profile)
{
    if (profile && !profile->isReadable())
        add(textProfileUnreadable, profile->file().text().chars());
}

void StartUpCheck::report() const
{
    if (problems_.empty())
        return;
    // The blank line goes in before a problem only when text already holds one, so three problems
    // get two separators and none trails.
    KitString text;
    for (const KitString& problem : problems_) {
        std::fprintf(stderr, "modelyard: %s\n", problem.chars());
        if (!text.isEmpty())
            text.append("\n\n");
        text.append(problem);
    }
    ErrorBox box(Application::instance().mainWindow(), MessageBoxStyle::ok, text);
    box.execute();
}

}  // namespace modelyard
