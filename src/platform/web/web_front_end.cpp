#include "platform/web/web_front_end.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/context.h"
#include "engine/log.h"
#include "platform/web/gl_batch.h"
#include "platform/web/gl_scene.h"
#include "platform/web/gl_text.h"
#include "platform/web/web_bridge.h"
#include "platform/web/web_keys.h"
#include "platform/web/web_services.h"

namespace platform_web {
namespace {

constexpr const char* kCanvas = "#canvas";
// The smallest text drawn, in CSS pixels: what a phone held at arm's length still reads.
constexpr double kMinTextCssPixels = 12;

// An x below 0 means "no position", and PumpEvents then takes the input's last one. Points are
// scaled to canvas pixels only when a frame reads them.
struct PointerEvent {
  enum Kind { Down, Move, Up } kind;
  engine::Vec2 point;  // CSS pixels of the canvas
};

class WebFrontEndImpl final : public WebFrontEnd {
 public:
  explicit WebFrontEndImpl(engine::Log& log) : log_(log) {}
  ~WebFrontEndImpl() override;

  bool Start();
  bool PumpEvents(engine::Context& ctx) override;
  void Render(engine::Context& ctx) override;
  bool SaveScreenshot(const std::filesystem::path& file) override;
  void SetClipboard(const std::string& text) override { tangle_clipboard_write(text.c_str()); }
  engine::ScreenSize DrawableSize() const override { return screen_; }
  std::unique_ptr<engine::SoundPlayer> MakeSoundPlayer(engine::Log& log) override { return MakeWebSoundPlayer(log); }
  bool PageHidden() const override { return hidden_; }
  void HoldInput(bool hold) override { holdInput_ = hold; }
  double PixelRatio() const override { return ratio_; }

 private:
  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
  static EM_BOOL OnContextLost(int type, const void* reserved, void* self);
  // Matches the canvas's pixels to its CSS size times the device pixel ratio.
  void FitCanvas();
  void Queue(PointerEvent::Kind kind, float x, float y) { pointer_.push_back({kind, {x, y}}); }

  engine::Log& log_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl_ = 0;
  GlBatch batch_;
  std::unique_ptr<GlAtlas> atlas_;
  std::unique_ptr<GlText> text_;
  std::unique_ptr<GlScene> scene_;
  engine::ScreenSize size_{1, 1};    // the canvas, in its pixels
  engine::ScreenSize screen_{1, 1};  // the safe area inside it: the game's screen
  engine::ScreenSize offset_{0, 0};  // the safe area's top-left corner in the canvas
  double ratio_ = 1;
  float safe_[4] = {0, 0, 0, 0};
  std::vector<PointerEvent> pointer_;
  std::optional<long> finger_;  // the touch that drives the pointer
  int fingersDown_ = 0;
  bool pinching_ = false;  // two fingers moved since all were lifted: the browser zooms
  bool mouseHeld_ = false;
  bool backPressed_ = false;
  std::vector<engine::KeyPress> keys_;  // presses since the last frame
  bool hidden_ = false;
  bool contextLost_ = false;
  bool holdInput_ = false;
};

// The order matters. The listeners go first, so no event can reach a half-destroyed object. The
// scene goes before the text and atlas it was built from, and all three before the context they
// draw with. After a failed Start some of these are still empty, which reset and the handle test
// allow for.
WebFrontEndImpl::~WebFrontEndImpl() {
  emscripten_html5_remove_all_event_listeners();
  scene_.reset();
  text_.reset();
  atlas_.reset();
  if (gl_ > 0) emscripten_webgl_destroy_context(gl_);
}

bool WebFrontEndImpl::Start() {
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_FALSE;
  attrs.stencil = EM_FALSE;
  attrs.antialias = EM_FALSE;
  attrs.premultipliedAlpha = EM_FALSE;
  // Keeps the last frame readable, for the page's screenshots and tests.
  attrs.preserveDrawingBuffer = EM_TRUE;
  gl_ = emscripten_webgl_create_context(kCanvas, &attrs);
  // Emscripten reports failure as zero or a negative number, so only a positive handle is a
  // context.
  if (gl_ <= 0) {
    log_.Error("WebGL 2 is not available in this browser");
    return false;
  }
  // GL calls act on the current context, so this comes before the batch, atlas and text are made.
  emscripten_webgl_make_context_current(gl_);
  if (!batch_.Start(log_)) return false;
  atlas_ = std::make_unique<GlAtlas>(log_);
  if (!atlas_->Complete()) {
    log_.Error("Sprite pictures could not be made");
    return false;
  }
  text_ = std::make_unique<GlText>(
      FontPaths{"/fonts/DejaVuSans.ttf", "/fonts/DejaVuSans-Bold.ttf", "/fonts/fontawesome-webfont.ttf"}, log_);
  if (!text_->Ready()) {
    log_.Error("No text font could be read (DejaVu Sans)");
    return false;
  }
  scene_ = std::make_unique<GlScene>(*atlas_, *text_, batch_);

  // Returning true from the touch handlers stops the browser's own scrolling, zoom and
  // the mouse events it would copy from the touches.
  emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, OnMouse);
  // Listening on the window catches a button let go outside the canvas. On the canvas alone that
  // release would be missed and the drag would never end.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
  emscripten_set_webglcontextlost_callback(kCanvas, this, EM_TRUE, OnContextLost);
  // size_ is 1 by 1 until this call, so DrawableSize can be used as soon as Create returns.
  FitCanvas();
  return true;
}

void WebFrontEndImpl::FitCanvas() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  ratio_ = emscripten_get_device_pixel_ratio();
  if (!(ratio_ > 0)) ratio_ = 1;
  engine::ScreenSize size{std::max(1, static_cast<int>(std::lround(cssWidth * ratio_))),
                          std::max(1, static_cast<int>(std::lround(cssHeight * ratio_)))};
  if (size.width != size_.width || size.height != size_.height) {
    emscripten_set_canvas_element_size(kCanvas, size.width, size.height);
    size_ = size;
  }
  tangle_safe_area(safe_);
  // Insets in canvas pixels, each at most a quarter of its side (against a bogus value).
  auto inset = [this](float css, int side) {
    return std::clamp(static_cast<int>(std::lround(std::max(0.0f, css) * ratio_)), 0, side / 4);
  };
  const int top = inset(safe_[0], size_.height), right = inset(safe_[1], size_.width);
  const int bottom = inset(safe_[2], size_.height), left = inset(safe_[3], size_.width);
  offset_ = {left, top};
  screen_ = {std::max(1, size_.width - left - right), std::max(1, size_.height - top - bottom)};
}

EM_BOOL WebFrontEndImpl::OnTouch(int type, const EmscriptenTouchEvent* event, void* data) {
  auto* self = static_cast<WebFrontEndImpl*>(data);
  const bool ends = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    if (!touch.isChanged) continue;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) ++self->fingersDown_;
    if (ends) self->fingersDown_ = std::max(0, self->fingersDown_ - 1);
    const float x = static_cast<float>(touch.targetX), y = static_cast<float>(touch.targetY);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART && !self->finger_) {
      self->finger_ = touch.identifier;
      self->Queue(PointerEvent::Down, x, y);
    } else if (self->finger_ == touch.identifier) {
      if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        self->Queue(PointerEvent::Move, x, y);
      } else if (ends) {
        self->Queue(PointerEvent::Up, x, y);
        self->finger_.reset();
      }
    }
  }
  // The canvas's touch-action (pinch-zoom) keeps one finger from scrolling the page and
  // lets two zoom it. One finger's moves and ends are taken (true): no browser gesture
  // starts and no mouse events are copied from the touch. The start is left alone, and
  // so are the moves of two fingers and the ends of a pinch, so the browser can zoom.
  if (type == EMSCRIPTEN_EVENT_TOUCHSTART) return EM_FALSE;
  if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
    if (self->fingersDown_ >= 2) self->pinching_ = true;
    return self->pinching_ ? EM_FALSE : EM_TRUE;
  }
  const bool take = !self->pinching_;
  if (self->fingersDown_ == 0) self->pinching_ = false;
  return take ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebFrontEndImpl::OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
  auto* self = static_cast<WebFrontEndImpl*>(data);
  if (self->finger_) return EM_TRUE;  // a finger drives the pointer
  const float x = static_cast<float>(event->targetX), y = static_cast<float>(event->targetY);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && event->button == 0) {
    self->mouseHeld_ = true;
    self->Queue(PointerEvent::Down, x, y);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    // Moves are queued with no button held too, so the input also follows a hovering mouse.
    self->Queue(PointerEvent::Move, x, y);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && event->button == 0 && self->mouseHeld_) {
    self->mouseHeld_ = false;
    // The window's release: the canvas fills the page from its top-left corner, so
    // page and canvas positions agree.
    self->Queue(PointerEvent::Up, x, y);
  }
  return EM_TRUE;
}

EM_BOOL WebFrontEndImpl::OnKey(int, const EmscriptenKeyboardEvent* event, void* data) {
  auto* self = static_cast<WebFrontEndImpl*>(data);
  const std::string key = event->key;
  if (key == "Escape" || key == "GoBack" || key == "BrowserBack") {
    // Repeats of a held key are swallowed, so holding it goes back once.
    if (!event->repeat) self->backPressed_ = true;
    return EM_TRUE;
  }
  // Alt and Meta combinations are left to the browser. The back keys were handled above, whatever
  // modifiers were held.
  if (event->altKey || event->metaKey) return EM_FALSE;
  auto press = KeyFromBrowser(key, event->code, event->shiftKey, event->ctrlKey, event->repeat);
  if (!press) return EM_FALSE;  // other keys keep their browser meaning
  self->keys_.push_back(*press);
  return EM_TRUE;  // arrows and Space would otherwise scroll the page
}

EM_BOOL WebFrontEndImpl::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
  auto* self = static_cast<WebFrontEndImpl*>(data);
  self->hidden_ = event->hidden;
  tangle_audio_hidden(event->hidden);
  if (event->hidden) {
    // A drag cannot go on unseen, and the saved files go to durable storage now.
    if (self->finger_ || self->mouseHeld_) self->Queue(PointerEvent::Up, -1, -1);
    self->finger_.reset();
    self->mouseHeld_ = false;
    tangle_files_save();
  }
  return EM_TRUE;
}

EM_BOOL WebFrontEndImpl::OnContextLost(int, const void*, void* data) {
  auto* self = static_cast<WebFrontEndImpl*>(data);
  // Nothing sets this back to false, so Render stays idle from here on.
  self->contextLost_ = true;
  self->log_.Error("the browser took the WebGL context away; reload the page to draw again");
  return EM_TRUE;
}

bool WebFrontEndImpl::PumpEvents(engine::Context& ctx) {
  ctx.input.BeginFrame();
  FitCanvas();
  // At most one release per frame, so that taps queued while the input was held are
  // each seen as a tap.
  size_t used = 0;
  while (!holdInput_ && used < pointer_.size()) {
    const PointerEvent& e = pointer_[used++];
    // An Up queued by hiding the page keeps the last position.
    engine::Vec2 p = e.point.x < 0 ? ctx.input.screenPosition
                                   : engine::Vec2{static_cast<float>(e.point.x * ratio_ - offset_.width),
                                                  static_cast<float>(e.point.y * ratio_ - offset_.height)};
    switch (e.kind) {
      case PointerEvent::Down: ctx.input.PointerDown(p); break;
      case PointerEvent::Move: ctx.input.PointerMove(p); break;
      case PointerEvent::Up: ctx.input.PointerUp(p); break;
    }
    if (e.kind == PointerEvent::Up) break;
  }
  pointer_.erase(pointer_.begin(), pointer_.begin() + static_cast<std::ptrdiff_t>(used));
  // The browser's Back is one Back of the game per step it went, one per frame.
  if (tangle_history_take_back() || backPressed_) ctx.input.backPressed = true;
  backPressed_ = false;
  if (!holdInput_) {
    for (const engine::KeyPress& press : keys_) ctx.input.PressKey(press);
    keys_.clear();
  }
  ctx.screen = screen_;
  return true;  // a page is never closed from inside
}

void WebFrontEndImpl::Render(engine::Context& ctx) {
  if (!scene_ || contextLost_) return;
  scene_->minTextPixels = static_cast<float>(kMinTextCssPixels * ratio_);
  scene_->Draw(ctx, size_, screen_, offset_);
  tangle_text_figure(static_cast<float>(scene_->SmallestText() / ratio_));
}

bool WebFrontEndImpl::SaveScreenshot(const std::filesystem::path& file) {
  log_.Error("Screenshot " + file.string() + ": the browser build saves no files; take it from the page");
  return false;
}

}  // namespace

// Starting is kept out of the constructor so that a failure can be answered with null. The
// destructor then cleans up whatever Start had already made.
std::unique_ptr<WebFrontEnd> WebFrontEnd::Create(engine::Log& log) {
  auto frontEnd = std::make_unique<WebFrontEndImpl>(log);
  if (!frontEnd->Start()) return nullptr;
  return frontEnd;
}

}  // namespace platform_web
