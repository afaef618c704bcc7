// libcurl HTTP client. One worker thread drives all transfers through a curl multi
// handle; finished replies wait in a queue until the main loop calls Poll(), which runs
// their callbacks. The worker never touches a callback, so callbacks may use anything
// the main thread owns.
#include "platform/desktop/curl_http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace platform_desktop {

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

// Used when a request's timeout is zero, negative, infinite or NaN.
constexpr double kDefaultTimeoutSeconds = 10.0;
constexpr const char* kTooLarge = "reply too large";

// The cast to unsigned char matters: toupper on a negative char is undefined, and bytes above 127
// are negative where char is signed.
std::string UpperAscii(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The explicit length 3 keeps the NUL in the search set; a plain literal would end there and only
// CR and LF would be looked for.
bool HasLineBreakOrNul(const std::string& text) { return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos; }

// substr shortens itself on a short address, so an empty or tiny string just fails the comparison.
bool StartsWithHttps(const std::string& url) { return UpperAscii(url.substr(0, 8)) == "HTTPS://"; }

// curl would guess a scheme for a bare host name; we only send what names its own.
bool NamesHttpScheme(const std::string& url) {
  return StartsWithHttps(url) || UpperAscii(url.substr(0, 7)) == "HTTP://";
}

// One request on its way through the worker.
struct Transfer {
  int id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};

  // Owning both handles here lets Start drop a half-configured transfer on any refusal; curl
  // accepts null for either.
  ~Transfer() {
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
  }
};

// Called by curl on the worker for each piece of the body. A body of exactly kMaxBodyBytes still
// passes. The flag is needed because curl reports the abort only as a write error, which Finish
// could not tell from others.
size_t CollectBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  size_t bytes = size * count;
  if (transfer->body.size() + bytes > HttpClient::kMaxBodyBytes) {
    transfer->tooLarge = true;
    return 0;  // anything but `bytes` aborts the transfer
  }
  transfer->body.append(data, bytes);
  return bytes;
}

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// mutex_ guards stop_, requests_ and replies_, the only data both threads touch. The worker drives
// multi_ and owns the active transfers; callbacks_ and nextId_ need no lock as long as Send and
// Poll stay on one thread.
class CurlHttpClient : public HttpClient {
 public:
  CurlHttpClient() {
    InitCurlOnce();
    multi_ = curl_multi_init();
    // Started last, in the body, so multi_ and every member, including those declared after
    // worker_, exist before Run uses them.
    worker_ = std::thread([this] { Run(); });
  }

  ~CurlHttpClient() override {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    // The worker may be asleep in either of two places: on wake_ when idle, or in curl_multi_poll
    // during transfers. Both are woken, and the join must come before multi_ is cleaned up.
    wake_.notify_all();
    curl_multi_wakeup(multi_);
    worker_.join();
    curl_multi_cleanup(multi_);
  }

  void Send(const HttpRequest& request, Callback callback) override {
    int id = nextId_++;
    callbacks_.emplace(id, std::move(callback));
    {
      std::lock_guard lock(mutex_);
      requests_.push_back({id, request});
    }
    wake_.notify_all();
    curl_multi_wakeup(multi_);
  }

  void Poll() override {
    std::deque<Reply> arrived;
    {
      std::lock_guard lock(mutex_);
      // Swapping the queue out means callbacks run without the lock, so one may call Send without
      // deadlock. Replies landing meanwhile wait for the next Poll.
      arrived.swap(replies_);
    }
    for (auto& reply : arrived) {
      auto it = callbacks_.find(reply.id);
      if (it == callbacks_.end()) continue;
      // Moved out and erased before the call, because a callback that sends again inserts into
      // callbacks_ and could invalidate the iterator.
      Callback callback = std::move(it->second);
      callbacks_.erase(it);
      if (callback) callback(reply.response);
    }
  }

 private:
  struct Queued {
    int id;
    HttpRequest request;
  };
  struct Reply {
    int id;
    HttpResponse response;
  };

  void Run() {
    // Keyed by easy handle, since that is how curl's messages identify a finished transfer.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;
    while (true) {
      std::deque<Queued> incoming;
      {
        std::unique_lock lock(mutex_);
        // Blocks only with nothing in flight; otherwise curl_multi_poll below does the waiting,
        // for at most a second at a time.
        if (active.empty()) wake_.wait(lock, [this] { return stop_ || !requests_.empty(); });
        if (stop_) break;
        incoming.swap(requests_);
      }
      for (auto& queued : incoming) Start(queued, active);

      int running = 0;
      curl_multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto it = active.find(message->easy_handle);
        if (it == active.end()) continue;
        curl_multi_remove_handle(multi_, message->easy_handle);
        Deliver(it->second->id, Finish(*it->second, message->data.result));
        // Destroys the Transfer and its easy handle, so it must follow Finish, which still reads
        // both.
        active.erase(it);
      }
      if (!active.empty()) curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    // Stopping: transfers still under way are dropped with their callbacks.
    for (auto& [easy, transfer] : active) curl_multi_remove_handle(multi_, easy);
  }

  void Start(Queued& queued, std::unordered_map<CURL*, std::unique_ptr<Transfer>>& active) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = queued.id;
    std::string problem = Configure(*transfer, queued.request);
    if (!problem.empty()) {
      HttpResponse refused;
      refused.error = problem;
      // A refusal takes the same queue as a real reply, so its callback also runs from Poll, not
      // inside Send.
      Deliver(queued.id, std::move(refused));
      return;
    }
    curl_multi_add_handle(multi_, transfer->easy);
    CURL* easy = transfer->easy;
    active.emplace(easy, std::move(transfer));
  }

  // Sets up the easy handle; returns why the request cannot be sent, or empty.
  static std::string Configure(Transfer& transfer, const HttpRequest& request) {
    std::string method = UpperAscii(request.method);
    if (method != "GET" && method != "POST") return "unsupported method " + request.method;
    if (HasLineBreakOrNul(request.url) || !NamesHttpScheme(request.url)) return "invalid address";
    transfer.easy = curl_easy_init();
    if (transfer.easy == nullptr) return "could not start a transfer";
    CURL* easy = transfer.easy;

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // Keeps curl from using signals for timeouts, which is unsafe in a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects stay on http(s), and an https request never drops to plain http.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, StartsWithHttps(request.url) ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);

    double seconds = request.timeoutSeconds;
    if (!std::isfinite(seconds) || seconds <= 0) seconds = kDefaultTimeoutSeconds;
    // Capped at an hour and raised to at least 1 ms, because curl reads 0 as no limit: 0.0004 s
    // gives 0.4, truncated to 0, then 1.
    long millis = std::max(1L, static_cast<long>(std::min(seconds, 3600.0) * 1000.0));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, millis);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, millis);

    // Stops a reply whose announced length is too big before its body is read; CollectBody counts
    // the bytes that do arrive.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(HttpClient::kMaxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, CollectBody);
    // curl keeps this raw pointer; it stays valid because Start holds the Transfer on the heap and
    // moves only the unique_ptr.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);

    for (const auto& [name, value] : request.headers) {
      // A line break could start another header, and a colon in the name would shift where the
      // value begins.
      if (name.empty() || HasLineBreakOrNul(name) || HasLineBreakOrNul(value) || name.find(':') != std::string::npos)
        return "invalid header " + name;
      transfer.headers = curl_slist_append(transfer.headers, (name + ": " + value).c_str());
    }
    if (transfer.headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);

    if (method == "POST") {
      // The size must be set before the copy, which uses it; bodies containing NULs then go out
      // whole. Copying is needed as the queued request is gone before the transfer ends.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }
    return {};
  }

  // ok means a complete reply arrived, whatever its status: a 404 is ok with status 404. On
  // failure the body stays empty and error says why.
  static HttpResponse Finish(Transfer& transfer, CURLcode result) {
    HttpResponse response;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      response.error = kTooLarge;
    } else if (result != CURLE_OK) {
      response.error = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(result);
    } else {
      response.ok = true;
      response.body = std::move(transfer.body);
    }
    return response;
  }

  void Deliver(int id, HttpResponse response) {
    std::lock_guard lock(mutex_);
    replies_.push_back({id, std::move(response)});
  }

  CURLM* multi_ = nullptr;
  std::thread worker_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::deque<Queued> requests_;
  std::deque<Reply> replies_;
  // Main thread only.
  std::unordered_map<int, Callback> callbacks_;
  int nextId_ = 1;
};

}  // namespace

// The worker thread is already running when this returns, and destroying the client joins it.
std::unique_ptr<engine::HttpClient> MakeCurlHttpClient() { return std::make_unique<CurlHttpClient>(); }

}  // namespace platform_desktop
