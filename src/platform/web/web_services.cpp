/*
 * Implements the engine's platform and HTTP interfaces on top of the browser. The platform half
 * passes links, sharing, vibration and storage to the tangle_ bridge calls and falls back or logs
 * when the browser declines. The HTTP half is asynchronous: Send starts a fetch, Arrived turns its
 * outcome into a response and queues it, and Poll runs the callbacks, so a caller hears nothing
 * until Poll is called. Strings the bridge returns are allocated with malloc, and the code here
 * frees them.
 */
#include <emscripten/fetch.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <random>
#include <vector>

#include "engine/log.h"
#include "platform/web/web_bridge.h"
#include "platform/web/web_services.h"

namespace platform_web {
namespace {

// Changing this name would give every returning browser a new identifier.
constexpr const char* kDeviceKey = "DEVICE_IDENTIFIER";

class WebPlatform : public engine::Platform {
 public:
  WebPlatform(std::function<void(const std::string&)> showNotice, engine::Log& log)
      : showNotice_(std::move(showNotice)), log_(log) {}

  bool OpenURL(const std::string& url) override {
    if (!engine::IsOpenableUrl(url)) {
      log_.Warning("refused to open an address that is not http, https or mailto");
      return false;
    }
    if (!tangle_open_url(url.c_str())) {
      log_.Warning("the browser did not open " + url + " (a pop-up blocker?)");
      return false;
    }
    return true;
  }

  // The page shares its own address (the game's text names the app store's page).
  void Share(const std::string&) override { ShareAddress(PageAddress()); }

  // A board's code as the page's address that opens it. A code holds only letters,
  // digits, "x" and "-", so it stands in the address as it is.
  void ShareBoardCode(const std::string& code) override { ShareAddress(PageAddress() + "?puzzle=" + code); }

  std::string PageAddress() const {
    char* own = tangle_page_address();
    const std::string address = own ? own : "";
    std::free(own);
    return address;
  }

  // Tries the share sheet first, then the clipboard. Only the copy shows a notice, since it leaves
  // nothing else to see; showNotice_ may be empty.
  void ShareAddress(const std::string& address) {
    if (tangle_share("Tangle Span", address.c_str())) return;
    if (tangle_clipboard_write(address.c_str())) {
      if (showNotice_) showNotice_("Copied to the clipboard");
    } else {
      log_.Warning("this browser can neither share nor copy");
    }
  }

  // A short pulse for a joined line, a longer one for a solved board; the first solved
  // board of a run also asks the browser to keep the progress.
  void OnMoment(Moment moment) override {
    if (moment == Moment::LineJoined) {
      if (vibrationOn && canVibrate_) tangle_vibrate(kLinePulse, 0, 0);
      return;
    }
    if (vibrationOn && canVibrate_) tangle_vibrate(kSolvedPulse[0], kSolvedPulse[1], kSolvedPulse[2]);
    // Asked whether or not vibration is on, and once per WebPlatform object.
    if (!persistAsked_) {
      persistAsked_ = true;
      tangle_storage_persist();
    }
  }
  bool CanVibrate() const override { return canVibrate_; }

  // A random identifier made once and kept in the browser's storage.
  std::string DeviceUniqueIdentifier() override {
    // An empty stored value counts as none, and a new identifier replaces it.
    if (char* stored = tangle_storage_get(kDeviceKey)) {
      std::string id(stored);
      std::free(stored);
      if (!id.empty()) return id;
    }
    std::random_device device;
    const char* digits = "0123456789abcdef";
    std::string id;
    // 32 hex digits of 4 random bits each make 128 bits.
    for (int i = 0; i < 32; ++i) id.push_back(digits[device() % 16]);
    tangle_storage_set(kDeviceKey, id.c_str());
    return id;
  }

  std::string PackageIdentifier() const override { return "com.corvane.tanglespan"; }
  std::string AppVersion() const override { return TANGLE_APP_VERSION; }

 private:
  std::function<void(const std::string&)> showNotice_;
  // Pulse lengths in milliseconds: on, off, on.
  static constexpr int kLinePulse = 12;
  static constexpr int kSolvedPulse[3] = {25, 60, 40};

  engine::Log& log_;
  bool persistAsked_ = false;
  // Asked once, at construction; OnMoment and CanVibrate use this answer from then on.
  bool canVibrate_ = tangle_can_vibrate() != 0;
};

bool HasWebScheme(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

class FetchHttpClient : public engine::HttpClient {
 public:
  ~FetchHttpClient() override {
    for (Request* r : inFlight_) r->owner = nullptr;  // their replies are dropped
  }

  void Send(const engine::HttpRequest& request, Callback callback) override {
    if (!HasWebScheme(request.url)) {
      // Even a refusal goes through the queue, so the callback never runs inside Send.
      Finish(std::move(callback), {false, 0, "", "only http and https addresses are fetched"});
      return;
    }
    // Owned by the fetch from here on: Arrived deletes it, even when the client is gone by then.
    auto* r = new Request{this, std::move(callback), {}, {}, {}};
    for (const auto& [name, value] : request.headers) {
      r->headerTexts.push_back(name);
      r->headerTexts.push_back(value);
    }
    // Pointers are taken only once headerTexts is complete: growing the vector moves its strings
    // and would leave earlier c_str() pointers dangling. The list alternates name and value and
    // ends with a null.
    for (const std::string& t : r->headerTexts) r->headers.push_back(t.c_str());
    r->headers.push_back(nullptr);
    r->body = request.body;

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    // Copies at most size - 1 characters, so the zero left by the init still ends the name.
    std::strncpy(attr.requestMethod, request.method.c_str(), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // Seconds to milliseconds: 2.5 becomes 2500. A negative timeout becomes 0, as converting a
    // negative double to an unsigned type is undefined.
    attr.timeoutMSecs = static_cast<unsigned long>(std::max(0.0, request.timeoutSeconds) * 1000);
    attr.requestHeaders = r->headers.data();
    if (!r->body.empty()) {
      attr.requestData = r->body.data();
      attr.requestDataSize = r->body.size();
    }
    attr.userData = r;
    attr.onsuccess = Arrived;
    attr.onerror = Arrived;
    // Listed before the fetch starts, so that Arrived can take it off the list however soon it
    // runs.
    inFlight_.push_back(r);
    emscripten_fetch(&attr, request.url.c_str());
  }

  void Poll() override {
    // The queue is emptied before any callback runs. A callback may call Send, which can add to
    // arrived_; that answer waits for the next Poll and does not disturb this loop.
    std::deque<std::pair<Callback, engine::HttpResponse>> due;
    due.swap(arrived_);
    for (auto& [callback, response] : due) callback(response);
  }

 private:
  // Keeps the header texts, the pointers into them and the body alive while the fetch may still
  // read them.
  struct Request {
    FetchHttpClient* owner;
    Callback callback;
    std::vector<std::string> headerTexts;
    std::vector<const char*> headers;
    std::string body;
  };

  static void Arrived(emscripten_fetch_t* fetch) {
    auto* r = static_cast<Request*>(fetch->userData);
    engine::HttpResponse response;
    if (fetch->status == 0) {
      response.error = "no reply (offline, refused or timed out)";
    } else if (fetch->numBytes > kMaxBodyBytes) {
      response.error = "the reply is larger than " + std::to_string(kMaxBodyBytes) + " bytes";
    } else {
      // "ok" means that a reply came, not that the server agreed: a 404 also ends here, with
      // status 404.
      response.ok = true;
      response.status = fetch->status;
      response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    }
    // Closing frees the fetch and its data, so the body is copied out above.
    emscripten_fetch_close(fetch);
    if (r->owner) {
      std::erase(r->owner->inFlight_, r);
      r->owner->Finish(std::move(r->callback), std::move(response));
    }
    delete r;
  }

  void Finish(Callback callback, engine::HttpResponse response) {
    if (callback) arrived_.emplace_back(std::move(callback), std::move(response));
  }

  std::vector<Request*> inFlight_;
  std::deque<std::pair<Callback, engine::HttpResponse>> arrived_;
};

}  // namespace

std::unique_ptr<engine::Platform> MakeWebPlatform(std::function<void(const std::string&)> showNotice,
                                                  engine::Log& log) {
  return std::make_unique<WebPlatform>(std::move(showNotice), log);
}

std::unique_ptr<engine::HttpClient> MakeFetchHttpClient() { return std::make_unique<FetchHttpClient>(); }

}  // namespace platform_web
