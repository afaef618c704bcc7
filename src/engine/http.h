// HTTP client interface. Replies are handed to the main loop and their callbacks run
// there, inside Poll().
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::map<std::string, std::string> headers;
  std::string body;
  double timeoutSeconds = 10.0;
};

struct HttpResponse {
  bool ok = false;   // a reply arrived at all (any status)
  int status = 0;
  std::string body;
  std::string error;  // why there is no usable reply
};

class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;
  virtual ~HttpClient() = default;
  virtual void Send(const HttpRequest& request, Callback callback) = 0;
  // Runs the callbacks of the replies that have arrived; call once per frame.
  virtual void Poll() = 0;
  static constexpr size_t kMaxBodyBytes = 64 * 1024;
};

// libcurl on a worker thread: HTTPS with certificate checks, bodies over 64 KiB refused.
std::unique_ptr<HttpClient> MakeCurlHttpClient();

}  // namespace engine
