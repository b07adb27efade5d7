#pragma once
// The URLs checked in one program run with their answers, and the fetcher that reaches them.

#include "foundation/DynString.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace modelyard {

// The two URL operations as an object, so that something else can stand in for
// the network (the tests' server); this one answers through UrlFetcher. The
// statuses are UrlFetcher's: 200 success, below 1 no connection.
class UrlFetchService {
public:
    virtual ~UrlFetchService() = default;
    virtual int checkUrl(std::string_view url, std::string_view serverHost, int serverPort);
    virtual int fetchUrl(std::string_view url, std::string_view serverHost, int serverPort,
                         const std::string& localFileName);
};

// One checked URL and whether it answered 200.
struct FetchedUrlEntry {
    DynString url;
    bool reachable = false;
};

// Kept for the whole program run by the application, so that each URL is asked
// at most once: one that failed is not asked again.
class FetchedUrlCache {
public:
    FetchedUrlCache();
    ~FetchedUrlCache();
    FetchedUrlCache(const FetchedUrlCache&) = delete;
    FetchedUrlCache& operator=(const FetchedUrlCache&) = delete;

    // The entry of exactly this URL, or none.
    const FetchedUrlEntry* find(const char* url) const;
    void add(const char* url, bool reachable);

    UrlFetchService& fetcher() { return *fetcher_; }
    // Puts another fetcher in place (none: UrlFetcher itself again) and gives
    // back the one it replaces.
    std::unique_ptr<UrlFetchService> setFetcher(std::unique_ptr<UrlFetchService> fetcher);

private:
    std::vector<FetchedUrlEntry> entries_;
    std::unique_ptr<UrlFetchService> fetcher_;
};

}  // namespace modelyard
