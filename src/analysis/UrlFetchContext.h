#pragma once
// What the source analysis needs of the program to reach class files by URL: the
// proxy server the user set, and the URLs checked in this program run. The
// application installs its answers when it is made; before that (and in the
// analysis run on its own) the plain answers hold: no proxy, and a cache of the
// plain context's own.

#include "foundation/ServiceSlot.h"
#include "kit/KitString.h"

#include <cstdint>

namespace modelyard {

class FetchedUrlCache;

class UrlFetchContext {
public:
    virtual ~UrlFetchContext() = default;

    // The proxy server; an empty name sends nothing to a proxy.
    virtual const KitString& serverName();
    virtual std::int32_t serverPort() { return 0; }
    // Kept for the whole program run, so that each URL is asked at most once.
    virtual FetchedUrlCache& fetchedUrls();
};

// The installed context, or the plain one.
inline UrlFetchContext& urlFetchContext()
{
    return ServiceSlot<UrlFetchContext>::get();
}
// Installs a context (none restores the plain one); the caller keeps it alive.
inline void installUrlFetchContext(UrlFetchContext* context)
{
    ServiceSlot<UrlFetchContext>::install(context);
}

}  // namespace modelyard
