/*
 * Both functions go through one function-local static slot, built at first use, so even early
 * calls find it ready.
 */
#include "model/ModelUser.h"

#include "foundation/ServiceSlot.h"

namespace modelyard {
namespace {

ServiceSlot<ModelUser>& slot()
{
    static ServiceSlot<ModelUser> service;
    return service;
}

}  // namespace

ModelUser& modelUser()
{
    return slot().get();
}

void installModelUser(ModelUser* user)
{
    slot().install(user);
}

}  // namespace modelyard
