#pragma once
// Checking and fetching http and https URLs, directly or through a proxy.

#include <string>
#include <string_view>

namespace modelyard {

// The two operations that source analysis uses to reach class files by URL.
// Both answer an HTTP status: 200 is success, any other value of 1 or more is
// the server's answer, and a value below 1 means that no complete answer came
// (see the constants). Only http and https URLs with an explicit scheme are
// accepted; redirects are followed only to http and https. A URL may carry a
// user and password; neither is ever written anywhere by the fetcher, and
// urlForLog gives the form that callers may show.
//
// The proxy: an empty host means a direct connection (proxy variables of the
// environment are not used either); otherwise the host, optionally with a
// scheme such as socks5://, and the port (1 to 65535; any other value leaves the
// proxy's default port) are used for every request.
//
// The calls block until they return; a server that does not accept the
// connection within connectTimeoutSeconds, or that sends nothing for
// stallTimeoutSeconds, ends the call with noConnection.
class UrlFetcher {
public:
    static constexpr int noConnection = 0;      // no connection, or the transfer broke off
    static constexpr int refusedUrl = -1;       // not an http or https URL
    static constexpr int localFileFailed = -2;  // the local file could not be written

    static constexpr long connectTimeoutSeconds = 15;
    static constexpr long stallTimeoutSeconds = 30;

    // Asks the server for the resource without its body (HEAD; a server that
    // does not know HEAD is asked with GET and the body is dropped).
    static int checkUrl(std::string_view url, std::string_view serverHost, int serverPort);
    // Fetches the resource. On 200 the local file holds exactly its bytes (it
    // is created or truncated); on any other result the file may hold
    // anything, and the caller removes it.
    static int fetchUrl(std::string_view url, std::string_view serverHost, int serverPort,
                        const std::string& localFileName);

    // The URL without a user and password, for logs and messages.
    static std::string urlForLog(std::string_view url);
};

}  // namespace modelyard
