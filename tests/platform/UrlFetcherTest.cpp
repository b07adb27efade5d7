#include "platform/UrlFetcher.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace modelyard {
namespace {

struct Answer {
    int status = 200;
    std::string body;
    std::string extraHeaders;
    bool refuseHead = false;
};

// A small HTTP/1.1 server on 127.0.0.1 for one test: one request per
// connection, answers from a table of paths (404 for any other path), and a
// record of the request lines and headers it was sent.
class TestHttpServer {
public:
    explicit TestHttpServer(std::map<std::string, Answer> answers) : answers_(std::move(answers))
    {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener_, 16) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~TestHttpServer()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        close(listener_);
    }
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    std::string requests() const
    {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void serve()
    {
        while (!stop_) {
            pollfd entry{listener_, POLLIN, 0};
            if (poll(&entry, 1, 50) <= 0)
                continue;
            int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection >= 0) {
                answer(connection);
                close(connection);
            }
        }
    }

    void answer(int connection)
    {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd entry{connection, POLLIN, 0};
            if (poll(&entry, 1, 5000) <= 0)
                return;
            ssize_t count = read(connection, buffer, sizeof buffer);
            if (count <= 0)
                return;
            request.append(buffer, static_cast<std::size_t>(count));
        }
        {
            std::lock_guard lock(mutex_);
            requests_ += request;
        }
        std::size_t methodEnd = request.find(' ');
        std::size_t targetEnd = request.find(' ', methodEnd + 1);
        std::string method = request.substr(0, methodEnd);
        std::string target = request.substr(methodEnd + 1, targetEnd - methodEnd - 1);
        // Through a proxy the target is the whole URL; the table holds paths.
        if (std::size_t scheme = target.find("://"); scheme != std::string::npos)
            target = target.substr(target.find('/', scheme + 3));
        auto found = answers_.find(target);
        Answer answer = found != answers_.end() ? found->second : Answer{404, "no such file", "", false};
        if (method == "HEAD" && answer.refuseHead)
            answer = {405, "", "", false};
        std::string reply = "HTTP/1.1 " + std::to_string(answer.status) + " Answer\r\nContent-Length: " +
                            std::to_string(answer.body.size()) + "\r\nConnection: close\r\n" + answer.extraHeaders +
                            "\r\n";
        if (method != "HEAD")
            reply += answer.body;
        for (std::size_t sent = 0; sent < reply.size();) {
            ssize_t count = send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (count <= 0)
                return;
            sent += static_cast<std::size_t>(count);
        }
    }

    std::map<std::string, Answer> answers_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::string requests_;
};

std::string classFileBytes()
{
    std::string bytes = std::string("\xCA\xFE\xBA\xBE\0\0\0\x34", 8);
    for (int i = 0; i < 200000; ++i)
        bytes += static_cast<char>(i * 7);
    return bytes;
}

std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// A port on 127.0.0.1 on which nobody listens.
int closedPort()
{
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

class UrlFetcherTest : public testing::Test {
protected:
    TestHttpServer server{{
        {"/lib/A.class", {200, classFileBytes(), "", false}},
        {"/empty.class", {200, "", "", false}},
        {"/moved.class", {301, "", "Location: /lib/A.class\r\n", false}},
        {"/to-file.class", {302, "", "Location: file:///etc/passwd\r\n", false}},
        {"/no-head.class", {200, "body", "", true}},
        {"/broken.class", {500, "server fault", "", false}},
    }};
    TestFolder scratch;
};

TEST_F(UrlFetcherTest, FetchesAFileWithItsBytes)
{
    ASSERT_NE(server.port(), 0);
    std::string local = scratch.file("fetched");
    EXPECT_EQ(UrlFetcher::fetchUrl(server.url("/lib/A.class"), "", 0, local), 200);
    EXPECT_EQ(readFile(local), classFileBytes());

    EXPECT_EQ(UrlFetcher::fetchUrl(server.url("/empty.class"), "", 0, local), 200);
    EXPECT_EQ(readFile(local), "");
}

TEST_F(UrlFetcherTest, ReportsTheServersStatus)
{
    std::string local = scratch.file("fetched");
    EXPECT_EQ(UrlFetcher::checkUrl(server.url("/lib/A.class"), "", 0), 200);
    EXPECT_EQ(UrlFetcher::checkUrl("HTTP://127.0.0.1:" + std::to_string(server.port()) + "/lib/A.class", "", 0), 200);
    EXPECT_EQ(UrlFetcher::checkUrl(server.url("/missing.class"), "", 0), 404);
    EXPECT_EQ(UrlFetcher::fetchUrl(server.url("/missing.class"), "", 0, local), 404);
    EXPECT_EQ(UrlFetcher::fetchUrl(server.url("/broken.class"), "", 0, local), 500);
    // A server that does not know HEAD is checked with GET.
    EXPECT_EQ(UrlFetcher::checkUrl(server.url("/no-head.class"), "", 0), 200);
}

TEST_F(UrlFetcherTest, FollowsRedirectsOnlyToHttp)
{
    std::string local = scratch.file("fetched");
    EXPECT_EQ(UrlFetcher::fetchUrl(server.url("/moved.class"), "", 0, local), 200);
    EXPECT_EQ(readFile(local), classFileBytes());
    EXPECT_LT(UrlFetcher::fetchUrl(server.url("/to-file.class"), "", 0, local), 1);
    EXPECT_EQ(readFile(local).find("root:"), std::string::npos);
}

TEST_F(UrlFetcherTest, AClosedPortGivesNoConnection)
{
    std::string url = "http://127.0.0.1:" + std::to_string(closedPort()) + "/A.class";
    EXPECT_LT(UrlFetcher::checkUrl(url, "", 0), 1);
    EXPECT_LT(UrlFetcher::fetchUrl(url, "", 0, scratch.file("fetched")), 1);
    // The same through a proxy that is not there.
    EXPECT_LT(UrlFetcher::checkUrl(server.url("/lib/A.class"), "127.0.0.1", closedPort()), 1);
}

TEST_F(UrlFetcherTest, RefusesEverySchemeButHttpAndHttps)
{
    std::string local = scratch.file("kept");
    std::ofstream(local) << "kept";
    for (const std::string& url :
         {std::string("file:///etc/passwd"), std::string("FILE:///etc/passwd"), "ftp://127.0.0.1:" + std::to_string(server.port()) + "/A.class",
          std::string("gopher://127.0.0.1/A.class"), std::string("127.0.0.1/lib/A.class"), std::string(""),
          std::string("http://127.0.0.1/\0x", 19)}) {
        EXPECT_EQ(UrlFetcher::checkUrl(url, "", 0), UrlFetcher::refusedUrl) << url;
        EXPECT_EQ(UrlFetcher::fetchUrl(url, "", 0, local), UrlFetcher::refusedUrl) << url;
    }
    EXPECT_EQ(readFile(local), "kept");
    EXPECT_EQ(server.requests(), "");
}

TEST_F(UrlFetcherTest, GoesThroughTheProxyWhenOneIsSet)
{
    // The test server plays the proxy: it is asked for the whole URL.
    std::string local = scratch.file("fetched");
    EXPECT_EQ(UrlFetcher::fetchUrl("http://classes.example.invalid/lib/A.class", "127.0.0.1", server.port(), local),
              200);
    EXPECT_EQ(readFile(local), classFileBytes());
    EXPECT_NE(server.requests().find("GET http://classes.example.invalid/lib/A.class HTTP/1.1"), std::string::npos);
}

TEST_F(UrlFetcherTest, AUnwritableLocalFileIsNotASuccess)
{
    EXPECT_EQ(UrlFetcher::fetchUrl(server.url("/lib/A.class"), "", 0, scratch.file("no/such/dir")),
              UrlFetcher::localFileFailed);
}

TEST_F(UrlFetcherTest, UsesTheUserAndPasswordButLogsThemNever)
{
    std::string url = "http://reader:s3cret@127.0.0.1:" + std::to_string(server.port()) + "/lib/A.class";
    EXPECT_EQ(UrlFetcher::checkUrl(url, "", 0), 200);
    EXPECT_NE(server.requests().find("Authorization: Basic cmVhZGVyOnMzY3JldA=="), std::string::npos);

    struct Case {
        const char* url;
        const char* logged;
    };
    const Case cases[] = {
        {"http://reader:s3cret@host:8080/lib/A.class", "http://host:8080/lib/A.class"},
        {"https://reader@host/a@b", "https://host/a@b"},
        {"http://a:b@c@host?x@y", "http://host?x@y"},
        {"http://host/lib/A.class", "http://host/lib/A.class"},
        {"reader:s3cret@host/A.class", "host/A.class"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UrlFetcher::urlForLog(c.url), c.logged);
}

}  // namespace
}  // namespace modelyard
