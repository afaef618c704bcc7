// A small HTTP server for tests: one connection at a time on 127.0.0.1 and a port the
// system picks, answering each request as the test scripted it. What it reads and what
// it streams is bounded, so a faulty client or a fault in the test cannot make it grow
// without end.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace test_support {

// What the server saw of a request.
struct SeenRequest {
  std::string head;  // request line and headers
  std::string body;
  std::string RequestLine() const { return head.substr(0, head.find("\r\n")); }
};

// How the server answers one request.
struct Answer {
  enum class Mode {
    Send,          // send `data` and close
    Hold,          // send nothing, keep the connection open
    SendThenHold,  // send `data`, then keep the connection open
    Stream,        // send `data`, then filler over and over until the client leaves
  };
  Mode mode = Mode::Send;
  std::string data;

  static Answer Send(std::string bytes) { return {Mode::Send, std::move(bytes)}; }
  static Answer Hold() { return {Mode::Hold, ""}; }
};

// A local server and a proxy from the environment do not mix: requests to 127.0.0.1
// must go straight to it.
inline void BypassProxyForLoopback() {
  setenv("no_proxy", "127.0.0.1", 1);
  setenv("NO_PROXY", "127.0.0.1", 1);
}

class LocalHttpServer {
 public:
  using Responder = std::function<Answer(const SeenRequest&)>;

  static constexpr size_t kMaxHeadBytes = 64 * 1024;
  static constexpr size_t kMaxBodyBytes = 1024 * 1024;
  static constexpr size_t kMaxStreamBytes = 16 * 1024 * 1024;

  // Every request gets the same answer.
  explicit LocalHttpServer(Answer answer)
      : LocalHttpServer(Responder([answer](const SeenRequest&) { return answer; })) {}

  // Each request gets what `respond` makes of it.
  explicit LocalHttpServer(Responder respond) : respond_(std::move(respond)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 8) != 0)
      ADD_FAILURE() << "test server could not listen";
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }

  ~LocalHttpServer() {
    stop_ = true;
    thread_.join();
    close(listener_);
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int Requests() const { return requests_; }
  SeenRequest Last() {
    std::lock_guard lock(mutex_);
    return last_;
  }

 private:
  // Waits for the socket to be readable, checking for stop every 20 ms.
  bool WaitReadable(int fd) {
    while (!stop_) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 20) > 0) return true;
    }
    return false;
  }

  static bool SendAll(int connection, const std::string& data) {
    for (size_t sent = 0; sent < data.size();) {
      ssize_t n = send(connection, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  }

  void Serve() {
    while (WaitReadable(listener_)) {
      int connection = accept(listener_, nullptr, nullptr);
      if (connection < 0) continue;
      Handle(connection);
      close(connection);
    }
  }

  // Reads the head (and a body as long as Content-Length says, within the limits).
  bool Read(int connection, SeenRequest& seen) {
    std::string data;
    char buffer[4096];
    size_t headEnd;
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
      if (data.size() > kMaxHeadBytes || !WaitReadable(connection)) return false;
      ssize_t n = recv(connection, buffer, sizeof buffer, 0);
      if (n <= 0) return false;
      data.append(buffer, static_cast<size_t>(n));
    }
    seen.head = data.substr(0, headEnd);
    seen.body = data.substr(headEnd + 4);
    size_t lengthAt = seen.head.find("Content-Length: ");
    size_t wanted = lengthAt == std::string::npos ? 0 : std::strtoul(seen.head.c_str() + lengthAt + 16, nullptr, 10);
    if (wanted > kMaxBodyBytes) wanted = kMaxBodyBytes;
    while (seen.body.size() < wanted && WaitReadable(connection)) {
      ssize_t n = recv(connection, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      seen.body.append(buffer, static_cast<size_t>(n));
    }
    return true;
  }

  void Handle(int connection) {
    SeenRequest seen;
    if (!Read(connection, seen)) return;
    {
      std::lock_guard lock(mutex_);
      last_ = seen;
    }
    ++requests_;
    Answer answer = respond_(seen);
    switch (answer.mode) {
      case Answer::Mode::Send: SendAll(connection, answer.data); break;
      // Hold the line until the client gives up or the test ends.
      case Answer::Mode::Hold: WaitReadable(connection); break;
      case Answer::Mode::SendThenHold:
        if (SendAll(connection, answer.data)) WaitReadable(connection);
        break;
      case Answer::Mode::Stream: {
        const std::string filler(4096, 'x');
        if (!SendAll(connection, answer.data)) break;
        for (size_t streamed = 0; !stop_ && streamed < kMaxStreamBytes && SendAll(connection, filler);)
          streamed += filler.size();
        break;
      }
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

}  // namespace test_support
