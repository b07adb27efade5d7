// Fuzz target: the users file reader, and the property that what it read whole is
// written and read back with the same records.
#include "app/UserRecord.h"
#include "app/UserStore.h"
#include "foundation/ItemList.h"
#include "kit/KitFileEntry.h"
#include "platform/TemporaryFile.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>

namespace {

using modelyard::ItemList;
using modelyard::ItemListIter;
using modelyard::UserRecord;

// Checks the counts before walking the lists, then compares the records pairwise by position, so
// the same users in another order count as different. The lists are taken non-const and only read
// here.
bool sameRecords(ItemList& a, ItemList& b)
{
    if (a.count() != b.count())
        return false;
    // Both iterators advance once per pass and the counts are equal, so testing i alone also keeps
    // j within its list.
    for (ItemListIter i(a), j(b); i.valid();) {
        auto* first = static_cast<UserRecord*>(i.advance());
        auto* second = static_cast<UserRecord*>(j.advance());
        if (first->name.differs(second->name) || first->password.differs(second->password)
            || first->groupName.differs(second->groupName) || first->isAdministrator != second->isAdministrator)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::optional<modelyard::TemporaryFile> input = modelyard::TemporaryFile::create("users-fuzz");
    std::optional<modelyard::TemporaryFile> output = modelyard::TemporaryFile::create("users-fuzz");
    // Without both temporary files there is nothing to test, so the input is passed over instead
    // of being reported as a failure.
    if (!input || !output)
        return 0;
    // The stream is a temporary that is destroyed at the end of this statement, which flushes and
    // closes the file before readFile opens it.
    std::ofstream(input->path(), std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    ItemList groups;
    ItemList users;
    modelyard::KitFileEntry inputFile(modelyard::KitString(input->path().c_str()));
    if (modelyard::UserStore::readFile(inputFile, groups, users) != modelyard::UsersFileRead::read)
        return 0;
    modelyard::KitFileEntry outputFile(modelyard::KitString(output->path().c_str()));
    if (!modelyard::UserStore::writeFile(outputFile, groups, users))
        std::abort();
    ItemList groupsAgain;
    ItemList usersAgain;
    // Groups are compared by number only, users field by field.
    if (modelyard::UserStore::readFile(outputFile, groupsAgain, usersAgain) != modelyard::UsersFileRead::read
        || groupsAgain.count() != groups.count() || !sameRecords(users, usersAgain))
        std::abort();
    return 0;
}
