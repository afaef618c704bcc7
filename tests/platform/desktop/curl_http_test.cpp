// The curl client against a small HTTP server that the test runs on 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/http.h"
#include "platform/desktop/curl_http.h"
#include "support/local_http_server.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using test_support::Answer;
using test_support::LocalHttpServer;
using test_support::SeenRequest;

// Builds a whole HTTP/1.1 reply. Without a length the client learns where the body ends only from
// the connection closing, which the Connection header announces. Each line in `extra` must bring
// its own \r\n, since it is pasted between the other headers.
Answer Reply(int status, const std::string& body, bool withLength = true, const std::string& extra = "") {
  std::string head = "HTTP/1.1 " + std::to_string(status) + " X\r\nConnection: close\r\n" + extra;
  if (withLength) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  return Answer::Send(head + "\r\n" + body);
}

class HttpClientTest : public ::testing::Test {
 protected:
  HttpClientTest() {
    // Comes before the client is made and anything is sent, so that a proxy set up on the machine
    // does not stand between the client and the test's own server.
    test_support::BypassProxyForLoopback();
    client_ = platform_desktop::MakeCurlHttpClient();
  }

  // Sends and runs Poll until the callback came (or a generous limit passes).
  HttpResponse Fetch(HttpRequest request) {
    // Needs no lock: the callback runs inside Poll, which this same thread calls below.
    std::optional<HttpResponse> got;
    client_->Send(request, [&got](const HttpResponse& r) { got = r; });
    // Twice the default timeout of Get, so a request that hangs ends with the client's own error
    // before this limit is reached.
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!got && std::chrono::steady_clock::now() < limit) {
      client_->Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!got) ADD_FAILURE() << "no reply for " << request.url;
    // With no reply the test is marked as failed but goes on with a default response, so callers
    // need not check for one.
    return got.value_or(HttpResponse{});
  }

  HttpResponse Get(const std::string& url, double timeout = 10.0) {
    HttpRequest request;
    request.url = url;
    request.timeoutSeconds = timeout;
    return Fetch(request);
  }

  std::unique_ptr<HttpClient> client_;
};

TEST_F(HttpClientTest, GetDeliversStatusAndBodyOnlyInsidePoll) {
  LocalHttpServer server([](const SeenRequest&) { return Reply(200, "{\"version\":\"1.2.0\"}"); });
  // Plain variables are enough here because the callback must run on this thread; callbackThread
  // is kept to prove it.
  int calls = 0;
  std::thread::id callbackThread;
  HttpResponse got;
  HttpRequest request;
  request.url = server.Url("/version");
  client_->Send(request, [&](const HttpResponse& r) {
    ++calls;
    callbackThread = std::this_thread::get_id();
    got = r;
  });
  // Let the reply arrive and sit in the queue: without Poll nothing runs.
  for (int i = 0; i < 400 && server.Requests() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The server counts a request when it arrives, so the reply may still be on its way at that
  // point; the pause gives it time to reach the client.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(calls, 0);

  // Polls for up to 2000 x 5 ms, about 10 s, and stops at the first call.
  for (int i = 0; i < 2000 && calls == 0; ++i) {
    client_->Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(calls, 1);
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
  EXPECT_TRUE(got.ok);
  EXPECT_EQ(got.status, 200);
  EXPECT_EQ(got.body, "{\"version\":\"1.2.0\"}");
  // rfind with position 0 can match only at the start, so a result of 0 means that the head begins
  // with this text.
  EXPECT_EQ(server.Last().head.rfind("GET /version HTTP/1.1", 0), 0u);
  client_->Poll();
  EXPECT_EQ(calls, 1);  // delivered once
}

TEST_F(HttpClientTest, PostSendsTheFormBodyAndHeaders) {
  LocalHttpServer server([](const SeenRequest&) { return Reply(404, "missing"); });
  HttpRequest request;
  // Given in lower case on purpose: the request line the server sees must still say POST.
  request.method = "post";
  request.url = server.Url("/report");
  request.body = "device=ab12&level=3";
  request.headers["X-Client"] = "tangle";
  HttpResponse got = Fetch(request);
  EXPECT_TRUE(got.ok);  // a reply with any status is a reply
  EXPECT_EQ(got.status, 404);
  EXPECT_EQ(got.body, "missing");
  SeenRequest seen = server.Last();
  EXPECT_EQ(seen.head.rfind("POST /report HTTP/1.1", 0), 0u);
  // The test sets no content type, so this one comes from the client's side.
  EXPECT_NE(seen.head.find("Content-Type: application/x-www-form-urlencoded"), std::string::npos);
  EXPECT_NE(seen.head.find("X-Client: tangle"), std::string::npos);
  EXPECT_EQ(seen.body, "device=ab12&level=3");
}

TEST_F(HttpClientTest, BodiesOverTheLimitAreRefused) {
  struct Case {
    size_t size;
    bool withLength;  // without it the size is only seen while the body streams in
    bool accepted;
  };
  // The limit itself is still accepted and one byte more is not, whether the size is announced or
  // found while reading. The last case goes far past the limit without announcing it.
  const Case cases[] = {{HttpClient::kMaxBodyBytes, true, true},
                        {HttpClient::kMaxBodyBytes, false, true},
                        {HttpClient::kMaxBodyBytes + 1, true, false},
                        {HttpClient::kMaxBodyBytes + 1, false, false},
                        {4 * HttpClient::kMaxBodyBytes, false, false}};
  for (const auto& c : cases) {
    // Each case has a server of its own, which ends with the loop's turn, so the handler may hold
    // `c` by reference.
    LocalHttpServer server([&c](const SeenRequest&) { return Reply(200, std::string(c.size, 'x'), c.withLength); });
    HttpResponse got = Get(server.Url());
    SCOPED_TRACE(std::to_string(c.size) + (c.withLength ? " with length" : " streamed"));
    EXPECT_EQ(got.ok, c.accepted);
    // A refused reply hands over no body at all, not the part read before the limit.
    EXPECT_EQ(got.body.size(), c.accepted ? c.size : 0u);
    EXPECT_EQ(got.error, c.accepted ? "" : "reply too large");
  }
}

TEST_F(HttpClientTest, ServerThatNeverAnswersTimesOut) {
  LocalHttpServer server([](const SeenRequest&) { return Answer::Hold(); });
  // One second is far below the limit in Fetch, so the error seen here is the client's timeout and
  // not the helper giving up.
  HttpResponse got = Get(server.Url(), 1.0);
  EXPECT_FALSE(got.ok);
  EXPECT_FALSE(got.error.empty());
  // A request that timed out is not sent a second time.
  EXPECT_EQ(server.Requests(), 1);
}

TEST_F(HttpClientTest, RefusedConnectionIsAnError) {
  // The server is a temporary that lives only until its address has been copied, so nothing
  // listens on that port when Get runs.
  std::string url;
  { url = LocalHttpServer([](const SeenRequest&) { return Reply(200, ""); }).Url(); }  // port closed again
  HttpResponse got = Get(url);
  EXPECT_FALSE(got.ok);
  EXPECT_FALSE(got.error.empty());
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreFetched) {
  // The redirect is itself fetched over http, so it tests that the scheme is checked again for the
  // address in Location.
  LocalHttpServer server([](const SeenRequest& seen) {
    if (seen.head.rfind("GET /redirect ", 0) == 0) return Reply(302, "", true, "Location: file:///etc/hostname\r\n");
    return Reply(200, "served");
  });
  const std::string refused[] = {"file:///etc/hostname", "ftp://127.0.0.1/", "gopher://127.0.0.1/", "not a url",
                                 server.Url().substr(7),  // no scheme: curl would guess http
                                 server.Url("/redirect")};
  for (const auto& url : refused) {
    // A refusal arrives like any other reply, through the callback during Poll, with ok false and
    // a text in error.
    HttpResponse got = Get(url);
    EXPECT_FALSE(got.ok) << url;
    EXPECT_TRUE(got.body.empty()) << url;
    EXPECT_FALSE(got.error.empty()) << url;
  }
}

TEST_F(HttpClientTest, RequestsThatCannotBeSentSafelyAreRefused) {
  LocalHttpServer server([](const SeenRequest&) { return Reply(200, "ok"); });
  HttpRequest injected;
  injected.url = server.Url();
  // Written out as it stands, this value would end its own header line and add a second header to
  // the request.
  injected.headers["X-Note"] = "a\r\nX-Injected: 1";
  HttpRequest method;
  method.url = server.Url();
  method.method = "DELETE";
  for (const auto& request : {injected, method}) {
    HttpResponse got = Fetch(request);
    EXPECT_FALSE(got.ok);
    EXPECT_FALSE(got.error.empty());
  }
  // No request reached the server, so both were turned down before being sent and not because of a
  // reply.
  EXPECT_EQ(server.Requests(), 0);
}

// The client can go away with a request under way: the worker stops at once and the
// callback never runs.
TEST_F(HttpClientTest, DestroyingWithARequestInFlightStopsCleanly) {
  LocalHttpServer server([](const SeenRequest&) { return Answer::Hold(); });
  bool called = false;
  HttpRequest request;
  request.url = server.Url();
  client_->Send(request, [&called](const HttpResponse&) { called = true; });
  // Waits until the server has the request; otherwise the client might be destroyed before the
  // worker had begun it.
  for (int i = 0; i < 400 && server.Requests() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(server.Requests(), 1);
  // The server still holds the connection open here, so the worker must stop by itself and not
  // because the other end closed.
  client_.reset();
  EXPECT_FALSE(called);
}

}  // namespace
