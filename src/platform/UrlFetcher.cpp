/*
 * Sends blocking requests through libcurl and reduces the outcome to one int: the server's status,
 * or a constant below 1. A request call builds a Request on the stack, whose constructor parses
 * the URL and then sets up the curl handle; isReady() must be checked before the handle is used.
 * During perform() curl passes the body to writeBody, which reaches the Request's BodyTarget
 * through the context pointer. perform() then looks at a failed write, curl's result and the HTTP
 * status, in that order. urlForLog only works on text and uses no curl.
 */
#include "platform/UrlFetcher.h"

#include <curl/curl.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace modelyard {

namespace {

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;
using ParsedUrl = std::unique_ptr<CURLU, CurlDeleter>;

void initialiseCurlOnce()
{
    // The static local makes the call run once, on first use, even when several threads arrive
    // together.
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)result;
}

// The URL when it parses as an http or https URL with its scheme written out.
ParsedUrl parseHttpUrl(std::string_view url)
{
    std::string text(url);
    // c_str() would end at an embedded null character, so curl would judge only the front of the
    // text.
    if (text.find('\0') != std::string::npos)
        return nullptr;
    ParsedUrl parsed(curl_url());
    // With flags 0 curl supplies no default scheme, so "host/a" fails here.
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK)
        return nullptr;
    char* scheme = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK)
        return nullptr;
    bool accepted = std::strcmp(scheme, "http") == 0 || std::strcmp(scheme, "https") == 0;
    curl_free(scheme);
    return accepted ? std::move(parsed) : nullptr;
}

// Where the body of an answer goes: into the file for a 200 answer, nowhere
// for any other answer or without a file.
struct BodyTarget {
    CURL* curl = nullptr;
    std::FILE* file = nullptr;
    bool writeFailed = false;
};

std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* context)
{
    auto* target = static_cast<BodyTarget*>(context);
    std::size_t bytes = size * count;
    long status = 0;
    curl_easy_getinfo(target->curl, CURLINFO_RESPONSE_CODE, &status);
    // Claiming the full count lets curl go on: the body of a 404 is dropped and the transfer can
    // still end with CURLE_OK.
    if (!target->file || status != 200)
        return bytes;
    if (std::fwrite(data, 1, bytes, target->file) != bytes) {
        target->writeFailed = true;
        return 0;  // ends the transfer
    }
    return bytes;
}

// One request: an http or https URL and a handle set up for it.
class Request {
public:
    Request(std::string_view url, std::string_view serverHost, int serverPort);
    // Curl holds the address of body, so a Request must stay where it was built.
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    // False when the URL was refused or no handle could be made.
    bool isReady() const { return curl_ != nullptr; }
    // What to answer when the request is not ready.
    int failureStatus() const { return url_ ? UrlFetcher::noConnection : UrlFetcher::refusedUrl; }

    CURL* handle() const { return curl_.get(); }
    // Sends the request and answers the status.
    int perform();

    BodyTarget body;

private:
    // Declared before curl_ and so destroyed after it, because the curl handle refers to this URL
    // handle.
    ParsedUrl url_;
    CurlHandle curl_;
};

Request::Request(std::string_view url, std::string_view serverHost, int serverPort) : url_(parseHttpUrl(url))
{
    if (!url_)
        return;
    initialiseCurlOnce();
    curl_.reset(curl_easy_init());
    if (!curl_)
        return;
    CURL* handle = curl_.get();
    body.curl = handle;
    curl_easy_setopt(handle, CURLOPT_CURLU, url_.get());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    // A sixth redirect makes curl fail, which perform() reports as noConnection.
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, UrlFetcher::connectTimeoutSeconds);
    // Together with the next option this ends a transfer that stays below 1 byte per second for
    // stallTimeoutSeconds. No total time is set, so a long but steady download may finish.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, UrlFetcher::stallTimeoutSeconds);
    // An empty proxy text also turns off the proxy variables of the environment.
    std::string proxy(serverHost);
    curl_easy_setopt(handle, CURLOPT_PROXY, proxy.c_str());
    if (!proxy.empty() && serverPort >= 1 && serverPort <= 65535)
        curl_easy_setopt(handle, CURLOPT_PROXYPORT, static_cast<long>(serverPort));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
}

int Request::perform()
{
    CURLcode result = curl_easy_perform(handle());
    // Tested first because the 0 returned by writeBody also makes curl report an error, which
    // would otherwise come out as noConnection.
    if (body.writeFailed)
        return UrlFetcher::localFileFailed;
    if (result != CURLE_OK)
        return UrlFetcher::noConnection;
    long status = 0;
    curl_easy_getinfo(handle(), CURLINFO_RESPONSE_CODE, &status);
    return status >= 1 ? static_cast<int>(status) : UrlFetcher::noConnection;
}

}  // namespace

int UrlFetcher::checkUrl(std::string_view url, std::string_view serverHost, int serverPort)
{
    Request request(url, serverHost, serverPort);
    if (!request.isReady())
        return request.failureStatus();
    curl_easy_setopt(request.handle(), CURLOPT_NOBODY, 1L);
    int status = request.perform();
    // These statuses say that the method is not allowed or not implemented. CURLOPT_HTTPGET also
    // switches CURLOPT_NOBODY off again, and with no file attached writeBody drops what arrives.
    if (status == 405 || status == 501) {
        curl_easy_setopt(request.handle(), CURLOPT_HTTPGET, 1L);
        status = request.perform();
    }
    return status;
}

int UrlFetcher::fetchUrl(std::string_view url, std::string_view serverHost, int serverPort,
                         const std::string& localFileName)
{
    Request request(url, serverHost, serverPort);
    if (!request.isReady())
        return request.failureStatus();
    // Opened only once the request is ready, so a refused URL leaves an existing local file
    // untouched.
    request.body.file = std::fopen(localFileName.c_str(), "wb");
    if (!request.body.file)
        return localFileFailed;
    int status = request.perform();
    // Buffered bytes may reach the disk only on closing, so a failed close spoils a 200; any other
    // status is passed on as it is.
    bool closed = std::fclose(request.body.file) == 0;
    if (status == 200 && !closed)
        return localFileFailed;
    return status;
}

std::string UrlFetcher::urlForLog(std::string_view url)
{
    std::size_t schemeEnd = url.find("://");
    std::size_t start = schemeEnd == std::string_view::npos ? 0 : schemeEnd + 3;
    std::size_t end = url.find_first_of("/?#", start);
    std::string_view authority = url.substr(start, end == std::string_view::npos ? url.size() - start : end - start);
    std::size_t at = authority.rfind('@');
    if (at == std::string_view::npos)
        return std::string(url);
    return std::string(url.substr(0, start)).append(url.substr(start + at + 1));
}

}  // namespace modelyard
