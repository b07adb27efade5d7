/*
 * Supplies the fallback answers, an empty proxy name and one shared cache, from statics built on
 * first use.
 */
#include "analysis/UrlFetchContext.h"

#include "analysis/FetchedUrlCache.h"

namespace modelyard {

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

}  // namespace modelyard
