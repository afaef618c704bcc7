// HTTP client interface. Replies are handed to the main loop and their callbacks run
// there, inside Poll(). The desktop's libcurl client is in platform/desktop/curl_http.h;
// the context's default is an offline client.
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

}  // namespace engine
