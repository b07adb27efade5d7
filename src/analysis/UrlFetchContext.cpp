#include "analysis/UrlFetchContext.h"

#include "analysis/FetchedUrlCache.h"
#include "foundation/ServiceSlot.h"

namespace modelyard {
namespace {

ServiceSlot<UrlFetchContext>& slot()
{
    static ServiceSlot<UrlFetchContext> service;
    return service;
}

}  // namespace

const KitString& UrlFetchContext::serverName()
{
    static const KitString none;
    return none;
}

FetchedUrlCache& UrlFetchContext::fetchedUrls()
{
    static FetchedUrlCache plain;
    return plain;
}

UrlFetchContext& urlFetchContext()
{
    return slot().get();
}

void installUrlFetchContext(UrlFetchContext* context)
{
    slot().install(context);
}

}  // namespace modelyard
