#include "app/UserStore.h"

#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/UserRecord.h"
#include "foundation/BinaryIo.h"
#include "foundation/FileStream.h"
#include "foundation/ItemList.h"
#include "foundation/TextFormat.h"
#include "kit/KitApplication.h"
#include "kit/KitFileEntry.h"
#include "kit/KitFileReplacer.h"
#include "platform/TemporaryFile.h"
#include "ui/MessageBox.h"

#include <memory>
#include <string>

namespace modelyard {
namespace {

// "The users file %s could not be written ..."
constexpr std::uint32_t textUsersFileNotWritten = 1665;

std::uint32_t scrambleSeedSetting = UserStore::defaultScrambleSeed;

// Reads up to count records of one kind; a record the file ends in is dropped.
template <class Record>
bool readRecords(FileStream& stream, ItemList& list)
{
    std::int32_t count = 0;
    binReadInt16(stream, count);
    if (count < 0)
        return false;
    for (std::int32_t i = 0; i < count && !stream.failed(); ++i) {
        auto record = std::make_unique<Record>();
        record->read(stream);
        if (stream.failed() || !list.append(record.get()))
            return false;
        record.release();
    }
    return !stream.failed();
}

template <class Record>
void writeRecords(FileStream& stream, ItemList& list)
{
    binWriteInt16(stream, list.count());
    for (ItemListIter it(list); it.valid();)
        static_cast<Record*>(it.advance())->write(stream);
}

// The whole content of a file that was just written, or false.
bool readBack(const std::string& path, std::string& bytes)
{
    FileStream stream;
    if (!stream.open(path.c_str(), FileAccess::read))
        return false;
    bytes.resize(static_cast<std::size_t>(stream.length()));
    return stream.read(bytes.data(), bytes.size()) == 0;
}

// The records go through the file field forms into a private temporary file, whose
// bytes then replace the users file in one step.
bool writeThroughReplacer(const KitFileEntry& file, ItemList& groups, ItemList& users)
{
    std::optional<TemporaryFile> scratch = TemporaryFile::create("users");
    if (!scratch)
        return false;
    FileStream stream;
    if (!stream.open(scratch->path().c_str(), FileAccess::write))
        return false;
    writeRecords<UserGroup>(stream, groups);
    writeRecords<UserRecord>(stream, users);
    if (!stream.close())
        return false;
    std::string bytes;
    if (!readBack(scratch->path(), bytes))
        return false;
    // The file holds the password hashes: only its owner may read it.
    KitFileReplacer replacer(file, KitFileAccess::ownerOnly);
    return replacer.write(bytes) && replacer.commit();
}

}  // namespace

KitFileEntry UserStore::path()
{
    return KitApplication::instance()->dataFile(fileName);
}

UsersFileRead UserStore::load()
{
    Application& application = Application::instance();
    return readFile(path(), application.groups(), application.users());
}

bool UserStore::save()
{
    Application& application = Application::instance();
    KitFileEntry file = path();
    if (writeFile(file, application.groups(), application.users()))
        return true;
    DynString text = formatCatalogText(textUsersFileNotWritten, {file.text().chars()});
    ErrorBox box(application.mainWindow(), MessageBoxStyle::ok, text.toKitString());
    box.execute();
    return false;
}

UsersFileRead UserStore::readFile(const KitFileEntry& file, ItemList& groups, ItemList& users)
{
    FileStream stream;
    if (!stream.open(file.text().chars(), FileAccess::read, FileSharing::denyWrite))
        return file.exists() ? UsersFileRead::unreadable : UsersFileRead::missing;
    bool whole = readRecords<UserGroup>(stream, groups) && readRecords<UserRecord>(stream, users);
    return whole ? UsersFileRead::read : UsersFileRead::damaged;
}

bool UserStore::writeFile(const KitFileEntry& file, ItemList& groups, ItemList& users)
{
    if (groups.count() > maximumCount || users.count() > maximumCount)
        return false;
    return writeThroughReplacer(file, groups, users);
}

std::uint32_t UserStore::scrambleSeed()
{
    return scrambleSeedSetting;
}

void UserStore::setScrambleSeed(std::uint32_t seed)
{
    scrambleSeedSetting = seed;
}

}  // namespace modelyard
