#include "app/Application.h"

#include "app/UserRecord.h"
#include "foundation/StringCatalog.h"
#include "kit/KitResourceModule.h"

#include <cstring>

namespace modelyard {
namespace {

constexpr std::uint32_t textBuiltInUser = 11052;

template <class Record>
Record* findFirst(ItemList& list, const char* text, const DynString Record::*field)
{
    for (ItemListIter it(list); it.valid();) {
        auto* record = static_cast<Record*>(it.advance());
        if (std::strcmp((record->*field).chars(), text ? text : "") == 0)
            return record;
    }
    return nullptr;
}

}  // namespace

Application& Application::instance()
{
    static Application application;
    return application;
}

Application::Application() = default;
Application::~Application() = default;

void Application::makeBuiltInUser()
{
    DynString name = StringCatalog::text(textBuiltInUser);
    builtInUser_ = std::make_unique<UserRecord>();
    builtInUser_->name = name;
    builtInUser_->shortName = name;
    builtInUser_->isAdministrator = 1;
    builtInGroup_ = std::make_unique<UserGroup>();
    builtInGroup_->name = name;
    builtInGroup_->level = 0;
}

UserRecord& Application::currentUser()
{
    if (!currentUser_)
        resetCurrentUser();
    return *currentUser_;
}

UserGroup* Application::currentGroup()
{
    if (!currentUser_)
        resetCurrentUser();
    return currentGroup_;
}

void Application::setCurrentUser(UserRecord* user)
{
    if (!user) {
        resetCurrentUser();
        return;
    }
    currentUser_ = user;
    currentGroup_ = findUserGroup(user->groupName.chars());
}

void Application::resetCurrentUser()
{
    if (!builtInUser_)
        makeBuiltInUser();
    currentUser_ = builtInUser_.get();
    currentGroup_ = builtInGroup_.get();
}

KitResourceModule& Application::stringModuleLow()
{
    return KitResourceModule::module(0);
}

KitResourceModule& Application::stringModuleMid()
{
    return KitResourceModule::module(1);
}

KitResourceModule& Application::stringModuleHigh()
{
    return KitResourceModule::module(2);
}

UserGroup* findUserGroup(const char* name)
{
    return findFirst(Application::instance().groups(), name, &UserGroup::name);
}

UserRecord* findUserByName(const char* name)
{
    return findFirst(Application::instance().users(), name, &UserRecord::name);
}

UserRecord* findUserByShortName(const char* shortName)
{
    return findFirst(Application::instance().users(), shortName, &UserRecord::shortName);
}

}  // namespace modelyard
