/*
 * Checks the HTTP client against a server in the same process, covering answers, failures,
 * redirects, size limits and shutdown. A request makes progress only while the client is polled,
 * so tests start one with Get, poll until it is done and then read its status, text and error.
 * Failed requests also count as done and differ by a non-empty error. Tests that need other
 * settings replace the fixture's client before they send anything.
 */
#include "HttpFixture.h"

#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <vector>

using Engine::HttpClient;
using Engine::HttpClientSettings;
using Engine::HttpRequest;
using testing::HasSubstr;
using testing::Not;

using HttpClientGet = HttpFixture;

namespace {

// A loopback port that is bound but not listening: connecting to it is refused, and holding it
// keeps any other process from taking it during the test.
class RefusingPort {
public:
    // The address is zeroed, so the port asked for is 0 and the system picks a free one, which
    // getsockname then reads back. If any step fails, _port stays 0, and the test checks for that.
    RefusingPort() {
        _socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (_socket >= 0 && bind(_socket, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            _port = ntohs(address.sin_port);
        }
    }
    ~RefusingPort() {
        if (_socket >= 0) {
            close(_socket);
        }
    }
    int Port() const { return _port; }

private:
    int _socket = -1;
    int _port = 0;
};

}  // namespace

TEST_F(HttpClientGet, SuccessfulGetGivesStatusAndBody) {
    const auto request = Get("/ok");
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Text(), "hello rooftop");
    EXPECT_EQ(request->Error(), "");
    // A finished request no longer counts as active.
    EXPECT_EQ(_client->ActiveCount(), 0u);
}

// An error status is a failure, yet the server's answer stays readable, unlike after a timeout or
// an oversized body.
TEST_F(HttpClientGet, ErrorStatusesFailWithTheStatusAndKeepTheBody) {
    struct Case {
        const char* path;
        long status;
        const char* error;
        const char* body;
    };
    for (const Case& c :
         {Case{"/missing", 404, "HTTP 404", "no such page"}, Case{"/broken", 500, "HTTP 500", "server fault"}}) {
        SCOPED_TRACE(c.path);
        const auto request = Get(c.path);
        ASSERT_TRUE(PollUntilDone(*request));
        EXPECT_EQ(request->ResponseCode(), c.status);
        EXPECT_EQ(request->Error(), c.error);
        EXPECT_EQ(request->Text(), c.body);
    }
}

TEST_F(HttpClientGet, SlowServerEndsWithTimeoutError) {
    // The server holds /slow far longer than 0.2 seconds, so the client's own timeout ends the
    // request. No answer has come by then, hence status 0 and an empty text.
    const auto request = Get("/slow", 0.2);
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_THAT(request->Error(), HasSubstr("timed out"));
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_EQ(request->Text(), "");
}

TEST_F(HttpClientGet, RefusedPortFailsWithTransportError) {
    RefusingPort port;
    ASSERT_GT(port.Port(), 0);
    const auto request = _client->Get("http://127.0.0.1:" + std::to_string(port.Port()) + "/ok", 20.0);
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_NE(request->Error(), "");
    // The connection was never made, so there is no HTTP status to report.
    EXPECT_EQ(request->ResponseCode(), 0);
}

TEST_F(HttpClientGet, ManyRequestsAtOnceAllCompleteWithTheirOwnBodies) {
    constexpr int Count = 40;
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (int i = 0; i < Count; ++i) {
        requests.push_back(Get("/echo/" + std::to_string(i)));
    }
    // Requests count as active from Get on, before the first poll.
    EXPECT_EQ(_client->ActiveCount(), static_cast<std::size_t>(Count));
    ASSERT_TRUE(PollUntil([&] { return _client->ActiveCount() == 0; }));
    for (int i = 0; i < Count; ++i) {
        EXPECT_TRUE(requests[i]->IsDone());
        EXPECT_EQ(requests[i]->Error(), "") << i;
        // Every request asks for its own number, so bodies swapped or mixed between transfers
        // would show.
        EXPECT_EQ(requests[i]->Text(), "echo " + std::to_string(i));
    }
}

TEST_F(HttpClientGet, RedirectToHttpIsFollowed) {
    const auto request = Get("/redirect");
    ASSERT_TRUE(PollUntilDone(*request));
    // The status is that of the final answer, not of the redirect.
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Text(), "hello rooftop");
}

TEST_F(HttpClientGet, EndlessRedirectsStopAtTheLimit) {
    const auto request = Get("/loop");
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_THAT(request->Error(), HasSubstr("redirect"));
}

TEST_F(HttpClientGet, OnlyHttpAndHttpsAreFetched) {
    // One URL names a file directly, the other is an HTTP address that redirects to one, so the
    // scheme has to be checked on redirects as well. The first is spelled out as std::string
    // because both entries of the list must have one type.
    for (const std::string& url : {std::string("file:///etc/hostname"), _server.Url("/to-file")}) {
        SCOPED_TRACE(url);
        const auto request = _client->Get(url, 20.0);
        ASSERT_TRUE(PollUntilDone(*request));
        EXPECT_NE(request->Error(), "");
        EXPECT_THAT(request->Text(), Not(HasSubstr("\n")));  // no file content came through
    }
}

TEST_F(HttpClientGet, BodyOverTheLimitFailsWithoutAPartialBody) {
    HttpClientSettings settings;
    // The body is 4096 bytes and the limit 1024, so the transfer breaks off partway. The text must
    // be empty, not the first 1024 bytes.
    settings.MaxBodyBytes = LoopbackServer::BigBodyBytes / 4;
    _client = std::make_unique<HttpClient>(settings);
    const auto request = Get("/big");
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_THAT(request->Error(), HasSubstr("larger than"));
    EXPECT_EQ(request->Text(), "");
}

TEST_F(HttpClientGet, BodyAtTheLimitSucceeds) {
    HttpClientSettings settings;
    // The limit is inclusive: 4096 bytes pass a limit of 4096.
    settings.MaxBodyBytes = LoopbackServer::BigBodyBytes;
    _client = std::make_unique<HttpClient>(settings);
    const auto request = Get("/big");
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->Text().size(), LoopbackServer::BigBodyBytes);
}

TEST_F(HttpClientGet, TimeoutThatIsNotPositiveFallsBackToTheDefault) {
    // NaN compares false with everything, so a plain check for zero or less would let it through.
    for (double timeout : {0.0, -1.0, std::nan("")}) {
        SCOPED_TRACE(timeout);
        const auto request = Get("/ok", timeout);
        ASSERT_TRUE(PollUntilDone(*request));
        EXPECT_EQ(request->Error(), "");
        EXPECT_EQ(request->Text(), "hello rooftop");
    }
}

TEST_F(HttpClientGet, ClosingTheClientEndsRequestsInFlightWithoutCallbacks) {
    const auto request = Get("/slow");
    int calls = 0;
    request->SetOnDone([&calls](HttpRequest&) { ++calls; });
    // Gives the transfer time to start, so the client is closed with a request really under way.
    PollFrames(5);
    _client.reset();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "client closed");
    EXPECT_EQ(calls, 0);
    // The test still shares ownership of the request, which must stay usable after its client is
    // gone.
    request->Dispose();
    // Restores a client, since the fixture's helpers use _client without checking it.
    _client = std::make_unique<HttpClient>();
}
