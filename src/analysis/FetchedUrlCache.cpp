/*
 * Keeps URL answers in a plain list beside a replaceable fetcher; lookup never fetches, so on a
 * miss the caller must ask the fetcher and record the answer itself.
 */
#include "analysis/FetchedUrlCache.h"

#include "platform/UrlFetcher.h"

#include <cstring>
#include <utility>

namespace modelyard {

int UrlFetchService::checkUrl(std::string_view url, std::string_view serverHost, int serverPort)
{
    return UrlFetcher::checkUrl(url, serverHost, serverPort);
}

int UrlFetchService::fetchUrl(std::string_view url, std::string_view serverHost, int serverPort,
                              const std::string& localFileName)
{
    return UrlFetcher::fetchUrl(url, serverHost, serverPort, localFileName);
}

FetchedUrlCache::FetchedUrlCache() : fetcher_(std::make_unique<UrlFetchService>()) {}

FetchedUrlCache::~FetchedUrlCache() = default;

// The pointer leads into the vector, so a later add may invalidate it.
const FetchedUrlEntry* FetchedUrlCache::find(const char* url) const
{
    for (const FetchedUrlEntry& entry : entries_)
        if (std::strcmp(entry.url.chars(), url ? url : "") == 0)
            return &entry;
    return nullptr;
}

void FetchedUrlCache::add(const char* url, bool reachable)
{
    // Duplicates are not checked for; find would keep answering with the earlier entry.
    entries_.push_back({DynString::fromChars(url), reachable});
}

std::unique_ptr<UrlFetchService> FetchedUrlCache::setFetcher(std::unique_ptr<UrlFetchService> fetcher)
{
    std::unique_ptr<UrlFetchService> previous = std::move(fetcher_);
    // A null argument becomes the default service, so fetcher() can always dereference.
    fetcher_ = fetcher ? std::move(fetcher) : std::make_unique<UrlFetchService>();
    return previous;
}

}  // namespace modelyard
