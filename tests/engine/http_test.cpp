// The curl client against a small HTTP server that the test runs on 127.0.0.1.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/http.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

// What the server saw of the last request.
struct SeenRequest {
  // Ends before the blank line, so the last header has no line break after it.
  std::string head;  // request line and headers
  std::string body;
};

// Serves one connection at a time on 127.0.0.1 and an ephemeral port. The reply is
// made by `respond` from the request; an empty optional means: keep the connection
// open and never answer.
class TinyServer {
 public:
  using Responder = std::function<std::optional<std::string>(const SeenRequest&)>;

  // The socket is already listening when the constructor returns, so a client may connect at once
  // and waits in the backlog until Serve accepts it.
  explicit TinyServer(Responder respond) : respond_(std::move(respond)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname below reads back which it was, for Url.
    address.sin_port = 0;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 8) != 0)
      ADD_FAILURE() << "test server could not listen";
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started in the body, when all members are initialised: Serve uses stop_ and mutex_, which
    // are declared after thread_.
    thread_ = std::thread([this] { Serve(); });
  }

  // The order matters: the flag ends the waits within about 50 ms, the join lets Serve finish, and
  // only then is the listener closed, as the thread polls it until then.
  ~TinyServer() {
    stop_ = true;
    thread_.join();
    close(listener_);
  }

  std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int Requests() const { return requests_; }
  // Returns a copy taken under the lock, because the server thread may be storing the next
  // request.
  SeenRequest Last() {
    std::lock_guard lock(mutex_);
    return last_;
  }

 private:
  // Waits for the socket to be readable, checking for stop every 50 ms.
  bool WaitReadable(int fd) {
    while (!stop_) {
      pollfd p{fd, POLLIN, 0};
      // A peer that hangs up also makes poll return above 0; the recv that follows then reports
      // the end with 0 or less.
      if (poll(&p, 1, 50) > 0) return true;
    }
    return false;
  }

  void Serve() {
    while (WaitReadable(listener_)) {
      int connection = accept(listener_, nullptr, nullptr);
      if (connection < 0) continue;
      Handle(connection);
      close(connection);
    }
  }

  // Reads one whole request, records and counts it, then sends what the responder returns. Serve
  // closes the connection afterwards, on early returns too.
  void Handle(int connection) {
    SeenRequest seen;
    std::string data;
    char buffer[4096];
    size_t headEnd;
    // The search covers all data so far on each round, since the blank line may be split between
    // two reads.
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
      if (!WaitReadable(connection)) return;
      ssize_t n = recv(connection, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      data.append(buffer, static_cast<size_t>(n));
    }
    seen.head = data.substr(0, headEnd);
    // The read that completed the head may have brought the start of the body with it; the 4 skips
    // the blank line's "\r\n\r\n".
    seen.body = data.substr(headEnd + 4);
    size_t lengthAt = seen.head.find("Content-Length: ");
    // 16 is the length of "Content-Length: ", and stoul stops at the line break after the digits.
    // The form post below gives 19; a request without the header gives 0 and reads no further.
    size_t wanted = lengthAt == std::string::npos ? 0 : std::stoul(seen.head.substr(lengthAt + 16));
    while (seen.body.size() < wanted && WaitReadable(connection)) {
      ssize_t n = recv(connection, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      seen.body.append(buffer, static_cast<size_t>(n));
    }
    {
      std::lock_guard lock(mutex_);
      last_ = seen;
    }
    // Counted after last_ is stored, so a test that sees the count rise can read Last, and before
    // the reply, so a request that is never answered counts too.
    ++requests_;
    std::optional<std::string> reply = respond_(seen);
    if (!reply) {
      WaitReadable(connection);  // hold the line until the client gives up or the test ends
      return;
    }
    // send may take only part of the data. MSG_NOSIGNAL turns a client that has hung up, as after
    // an oversized body, into an error return instead of a signal that would end the test process.
    for (size_t sent = 0; sent < reply->size();) {
      ssize_t n = send(connection, reply->data() + sent, reply->size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
  }

  Responder respond_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  SeenRequest last_;
};

// Without the length header the body ends where the connection closes. Lines in `extra` must bring
// their own "\r\n".
std::string Reply(int status, const std::string& body, bool withLength = true, const std::string& extra = "") {
  std::string head = "HTTP/1.1 " + std::to_string(status) + " X\r\nConnection: close\r\n" + extra;
  if (withLength) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  return head + "\r\n" + body;
}

class HttpClientTest : public ::testing::Test {
 protected:
  HttpClientTest() {
    // The test server is local; a proxy from the environment must not take the requests.
    setenv("no_proxy", "127.0.0.1", 1);
    // Both spellings are set, and the final 1 replaces a value that is already there.
    setenv("NO_PROXY", "127.0.0.1", 1);
    client_ = engine::MakeCurlHttpClient();
  }

  // Sends and runs Poll until the callback came (or a generous limit passes).
  HttpResponse Fetch(HttpRequest request) {
    // The callback runs inside Poll on this thread, so `got` needs no lock.
    std::optional<HttpResponse> got;
    client_->Send(request, [&got](const HttpResponse& r) { got = r; });
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!got && std::chrono::steady_clock::now() < limit) {
      client_->Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!got) ADD_FAILURE() << "no reply for " << request.url;
    // After a failure the caller gets a default response and goes on to its own checks.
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
  TinyServer server([](const SeenRequest&) { return Reply(200, "{\"version\":\"1.2.0\"}"); });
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
  // The server counts a request before it replies, so the reply needs this extra time to arrive.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(calls, 0);

  for (int i = 0; i < 2000 && calls == 0; ++i) {
    client_->Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(calls, 1);
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
  EXPECT_TRUE(got.ok);
  EXPECT_EQ(got.status, 200);
  EXPECT_EQ(got.body, "{\"version\":\"1.2.0\"}");
  // rfind from position 0 matches only at the start, which makes it a prefix test.
  EXPECT_EQ(server.Last().head.rfind("GET /version HTTP/1.1", 0), 0u);
  client_->Poll();
  EXPECT_EQ(calls, 1);  // delivered once
}

TEST_F(HttpClientTest, PostSendsTheFormBodyAndHeaders) {
  TinyServer server([](const SeenRequest&) { return Reply(404, "missing"); });
  HttpRequest request;
  // Lower case still goes out as POST in the request line checked below.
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
  // The limit itself is accepted and one byte more is refused, whether or not the size is
  // announced.
  const Case cases[] = {{HttpClient::kMaxBodyBytes, true, true},
                        {HttpClient::kMaxBodyBytes, false, true},
                        {HttpClient::kMaxBodyBytes + 1, true, false},
                        {HttpClient::kMaxBodyBytes + 1, false, false},
                        {4 * HttpClient::kMaxBodyBytes, false, false}};
  for (const auto& c : cases) {
    TinyServer server([&c](const SeenRequest&) { return Reply(200, std::string(c.size, 'x'), c.withLength); });
    HttpResponse got = Get(server.Url());
    SCOPED_TRACE(std::to_string(c.size) + (c.withLength ? " with length" : " streamed"));
    EXPECT_EQ(got.ok, c.accepted);
    // A refused body is dropped whole, not cut off at the limit.
    EXPECT_EQ(got.body.size(), c.accepted ? c.size : 0u);
    EXPECT_EQ(got.error, c.accepted ? "" : "reply too large");
  }
}

TEST_F(HttpClientTest, ServerThatNeverAnswersTimesOut) {
  TinyServer server([](const SeenRequest&) { return std::nullopt; });
  // One second is far below the 20 that Fetch allows, so the error comes from the client's own
  // timeout. The count of 1 below also rules out a retry.
  HttpResponse got = Get(server.Url(), 1.0);
  EXPECT_FALSE(got.ok);
  EXPECT_FALSE(got.error.empty());
  EXPECT_EQ(server.Requests(), 1);
}

TEST_F(HttpClientTest, RefusedConnectionIsAnError) {
  // The temporary server is destroyed at the end of its statement, but the URL string stays and
  // names a port with no listener.
  std::string url;
  { url = TinyServer([](const SeenRequest&) { return Reply(200, ""); }).Url(); }  // port closed again
  HttpResponse got = Get(url);
  EXPECT_FALSE(got.ok);
  EXPECT_FALSE(got.error.empty());
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreFetched) {
  TinyServer server([](const SeenRequest& seen) {
    // The first request is plain http, so this case checks that the scheme limit also holds for
    // the target of a redirect.
    if (seen.head.rfind("GET /redirect ", 0) == 0) return Reply(302, "", true, "Location: file:///etc/hostname\r\n");
    return Reply(200, "served");
  });
  const std::string refused[] = {"file:///etc/hostname", "ftp://127.0.0.1/", "gopher://127.0.0.1/", "not a url",
                                 server.Url().substr(7),  // no scheme: curl would guess http
                                 server.Url("/redirect")};
  for (const auto& url : refused) {
    HttpResponse got = Get(url);
    EXPECT_FALSE(got.ok) << url;
    EXPECT_TRUE(got.body.empty()) << url;
    EXPECT_FALSE(got.error.empty()) << url;
  }
}

TEST_F(HttpClientTest, RequestsThatCannotBeSentSafelyAreRefused) {
  TinyServer server([](const SeenRequest&) { return Reply(200, "ok"); });
  HttpRequest injected;
  injected.url = server.Url();
  // Sent as it is, the line break would end this header and start a second one.
  injected.headers["X-Note"] = "a\r\nX-Injected: 1";
  HttpRequest method;
  method.url = server.Url();
  method.method = "DELETE";
  for (const auto& request : {injected, method}) {
    HttpResponse got = Fetch(request);
    EXPECT_FALSE(got.ok);
    EXPECT_FALSE(got.error.empty());
  }
  // Both were turned down before a request went out; an error after sending would have raised the
  // count.
  EXPECT_EQ(server.Requests(), 0);
}

// The client can go away with a request under way: the worker stops at once and the
// callback never runs.
TEST_F(HttpClientTest, DestroyingWithARequestInFlightStopsCleanly) {
  TinyServer server([](const SeenRequest&) { return std::nullopt; });
  bool called = false;
  HttpRequest request;
  request.url = server.Url();
  client_->Send(request, [&called](const HttpResponse&) { called = true; });
  // Waits up to 2 seconds until the server has the request, so that the reset below meets a
  // transfer under way and not one still queued.
  for (int i = 0; i < 400 && server.Requests() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(server.Requests(), 1);
  client_.reset();
  EXPECT_FALSE(called);
}

}  // namespace
