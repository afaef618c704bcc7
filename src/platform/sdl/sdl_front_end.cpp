/*
 * Runs the SDL window, its input, the drawing of frames, screenshots and the closing of audio.
 * After a successful Start, a frame is PumpEvents, which fills the context's input and screen
 * size, then Render, which has the scene drawn into a kept texture and copies that to the window.
 * Whatever sits on the renderer is built by MakeDrawing and released by DropDrawing, at start and
 * end and again after a device reset. Flags and null pointers record how far the start got, so the
 * destructor can undo a partial one.
 */
#include "platform/sdl/sdl_front_end.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <optional>

#include "platform/sdl/audio_device.h"
#include "platform/sdl/font_finder.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sprite_atlas.h"
#include "platform/sdl/text_renderer.h"

namespace platform_sdl {
namespace {

class SdlFrontEndImpl final : public SdlFrontEnd {
 public:
  explicit SdlFrontEndImpl(engine::Log& log) : log_(log) {}
  ~SdlFrontEndImpl() override;

  bool Start(const WindowOptions& options);
  bool PumpEvents(engine::Context& ctx) override;
  void Render(engine::Context& ctx) override;
  bool SaveScreenshot(const std::filesystem::path& file) override;
  void SetClipboard(const std::string& text) override;
  engine::ScreenSize DrawableSize() const override;

 private:
  // Logs SDL's latest error text and returns false, so a failing step can end with `return
  // Fail(...)`.
  bool Fail(const std::string& what) {
    // SDL's message may quote a file name taken from a script.
    log_.Error(what + " failed: " + engine::Printable(SDL_GetError()));
    return false;
  }
  // The pictures and fonts live on the renderer; a lost device needs them again.
  bool MakeDrawing();
  void DropDrawing();
  // The frame is drawn into a texture of the screen's size, so the last frame can be
  // read back for a screenshot after it was presented.
  void KeepFrameTarget(engine::ScreenSize size);
  engine::Vec2 WindowToDrawable(int x, int y) const;
  void HandleEvent(const SDL_Event& event, engine::Context& ctx);

  engine::Log& log_;
  bool offscreen_ = false;
  // Set once the matching init has succeeded; the destructor shuts down just what these say was
  // started.
  bool videoStarted_ = false, ttfStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frame_ = nullptr;
  // The size last asked for frame_, recorded even when creating the texture failed.
  engine::ScreenSize frameSize_{0, 0};
  // True once a frame was rendered at the present target; cleared whenever frame_ is replaced or
  // dropped, so a screenshot does not read a new texture's undefined pixels.
  bool frameDrawn_ = false;
  FontFiles fonts_;
  std::unique_ptr<SpriteAtlas> atlas_;
  std::unique_ptr<TextRenderer> text_;
  std::unique_ptr<SceneRenderer> scene_;
  std::optional<SDL_FingerID> finger_;  // the finger that drives the pointer
  bool quit_ = false;
};

SdlFrontEndImpl::~SdlFrontEndImpl() {
  // Must come before the renderer is destroyed: SDL_DestroyRenderer frees the textures that belong
  // to it, and destroying them afterwards would use freed memory.
  DropDrawing();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  // The window is gone; SDL's audio must be stopped before SDL itself.
  CloseAudio();
  if (ttfStarted_) TTF_Quit();
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // Audio may still be running on SDL; only the last user shuts SDL down.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// Brings SDL up in order: hints, video, fonts, window, renderer, pictures. A false return leaves
// the finished steps in place for the destructor to undo. The driver hints come first because SDL
// reads them while it initialises video and creates the renderer.
bool SdlFrontEndImpl::Start(const WindowOptions& options) {
  offscreen_ = options.offscreen;
  if (offscreen_) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // An environment variable wins over a hint of normal priority, so one that is already set is
    // overwritten here (the final 1).
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // Else SDL shows the software picture through an OpenGL texture of its own,
    // which starts Mesa's JIT renderer and its threads for nothing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  // SDL reads this when a texture is created, so it has to be set before MakeDrawing.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");          // the mouse is not a finger
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");    // back arrives as AC_BACK
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Fail("SDL video");
  videoStarted_ = true;
  if (TTF_Init() != 0) return Fail("SDL_ttf");
  ttfStarted_ = true;

  Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, windowFlags);
  if (!window_) return Fail("SDL window");
  // Rendering into a texture is needed for frame_.
  Uint32 rendererFlags = SDL_RENDERER_TARGETTEXTURE;
  if (offscreen_)
    rendererFlags |= SDL_RENDERER_SOFTWARE;
  else
    rendererFlags |= SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  renderer_ = SDL_CreateRenderer(window_, -1, rendererFlags);
  // Offscreen has already asked for the software renderer, so a second try would ask for the same
  // thing again.
  if (!renderer_ && !offscreen_) {
    log_.Warning(std::string("Accelerated renderer failed, using software: ") + SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!renderer_) return Fail("SDL renderer");

  fonts_ = FindGameFonts();
  return MakeDrawing();
}

// The atlas and the text renderer come first because the scene renderer is constructed with
// references to both. On failure scene_ stays null, and Render then does nothing.
bool SdlFrontEndImpl::MakeDrawing() {
  atlas_ = std::make_unique<SpriteAtlas>(renderer_, log_);
  if (!atlas_->Complete()) return Fail("Sprite pictures");
  text_ = std::make_unique<TextRenderer>(renderer_, fonts_, log_);
  if (!text_->Ready()) {
    log_.Error("No text font could be read (DejaVu Sans)");
    return false;
  }
  scene_ = std::make_unique<SceneRenderer>(renderer_, *atlas_, *text_);
  return true;
}

void SdlFrontEndImpl::DropDrawing() {
  // The reverse of the making order: the scene goes before the atlas and text renderer it refers
  // to.
  scene_.reset();
  text_.reset();
  atlas_.reset();
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = nullptr;
  frameSize_ = {0, 0};
  frameDrawn_ = false;
}

engine::ScreenSize SdlFrontEndImpl::DrawableSize() const {
  int w = 0, h = 0;
  // The renderer's output size is in real pixels; the window's size is the fallback. The result is
  // at least 1 x 1, so a minimised window or a failed query never yields a zero size for a
  // texture.
  if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) return {w, h};
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return {std::max(w, 1), std::max(h, 1)};
}

// Mouse events come in window units, which on a high-density display are larger than pixels. With
// a window 540 wide and a drawable 1080 wide, x = 100 becomes 200. The divisor is kept at 1 or
// more.
engine::Vec2 SdlFrontEndImpl::WindowToDrawable(int x, int y) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  engine::ScreenSize drawable = DrawableSize();
  return {x * static_cast<float>(drawable.width) / std::max(ww, 1),
          y * static_cast<float>(drawable.height) / std::max(wh, 1)};
}

bool SdlFrontEndImpl::PumpEvents(engine::Context& ctx) {
  ctx.input.BeginFrame();
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event, ctx);
  // Read on each pump, so the size is right even when no size event arrived, as on the first
  // frame.
  ctx.screen = DrawableSize();
  return !quit_;
}

void SdlFrontEndImpl::HandleEvent(const SDL_Event& event, engine::Context& ctx) {
  engine::Input& input = ctx.input;
  // SDL gives finger positions as shares of the window from 0 to 1, so they are scaled by the
  // drawable size directly: 0.5 on a width of 1080 is 540.
  auto fingerPoint = [&](const SDL_TouchFingerEvent& f) {
    engine::ScreenSize size = DrawableSize();
    return engine::Vec2{f.x * size.width, f.y * size.height};
  };
  switch (event.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events; their mouse copies would press twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      if (event.type == SDL_MOUSEBUTTONDOWN)
        input.PointerDown(WindowToDrawable(event.button.x, event.button.y));
      else
        input.PointerUp(WindowToDrawable(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      // While a finger drives the pointer, mouse movement is ignored, so the two do not pull it
      // back and forth.
      if (event.motion.which != SDL_TOUCH_MOUSEID && !finger_)
        input.PointerMove(WindowToDrawable(event.motion.x, event.motion.y));
      break;
    case SDL_FINGERDOWN:
      // The first finger down owns the pointer until that same finger lifts. Further fingers are
      // ignored, so a second touch cannot make the pointer jump.
      if (!finger_) {
        finger_ = event.tfinger.fingerId;
        input.PointerDown(fingerPoint(event.tfinger));
      }
      break;
    case SDL_FINGERMOTION:
      // An empty optional equals no id, so this also drops movement from a finger that never took
      // the pointer.
      if (finger_ == event.tfinger.fingerId) input.PointerMove(fingerPoint(event.tfinger));
      break;
    case SDL_FINGERUP:
      if (finger_ == event.tfinger.fingerId) {
        input.PointerUp(fingerPoint(event.tfinger));
        finger_.reset();
      }
      break;
    case SDL_KEYDOWN: ApplySdlKeyDown(event.key, input); break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) ctx.screen = DrawableSize();
      break;
    // A device reset loses the contents of textures, so all drawing objects are made anew on the
    // same renderer. If that fails nothing could be drawn, and quit_ makes PumpEvents return
    // false.
    case SDL_RENDER_DEVICE_RESET:
      log_.Warning("Render device was reset; making the pictures again");
      DropDrawing();
      if (!MakeDrawing()) quit_ = true;
      break;
    default: break;
  }
}

void SdlFrontEndImpl::KeepFrameTarget(engine::ScreenSize size) {
  // A texture of the right size is reused, which keeps the last frame's pixels for the scene to
  // build on.
  if (frame_ && size.width == frameSize_.width && size.height == frameSize_.height) return;
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.width, size.height);
  frameSize_ = size;
  frameDrawn_ = false;
  // Without the texture, Render passes null to the scene, which then draws straight to the window.
  if (!frame_) {
    log_.Warning(std::string("Frame texture failed, screenshots read the screen: ") + SDL_GetError());
    return;
  }
  // The copy to the window should replace its pixels, not mix with them by the frame's alpha.
  SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
}

void SdlFrontEndImpl::Render(engine::Context& ctx) {
  if (!scene_) return;
  engine::ScreenSize size = DrawableSize();
  KeepFrameTarget(size);
  scene_->Draw(ctx, size, frame_);
  if (frame_) {
    // The scene leaves frame_ as the render target. The window must be the target again before the
    // copy, or the texture would be copied onto itself.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
  }
  frameDrawn_ = true;
  SDL_RenderPresent(renderer_);
}

bool SdlFrontEndImpl::SaveScreenshot(const std::filesystem::path& file) {
  if (!frameDrawn_) {
    log_.Error("Screenshot " + engine::Printable(file.string()) + ": no frame was drawn yet");
    return false;
  }
  // The kept frame may differ in size from the window, which can have been resized since the last
  // Render.
  engine::ScreenSize size = frame_ ? frameSize_ : DrawableSize();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return Fail("Screenshot surface");
  // SDL_RenderReadPixels reads the current target, so the kept frame is made the target for the
  // read and the window is restored after it.
  if (frame_) SDL_SetRenderTarget(renderer_, frame_);
  int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch);
  if (frame_) SDL_SetRenderTarget(renderer_, nullptr);
  // The file is closed here, not inside the PNG writer, because a full disk often
  // shows only when the last buffered bytes are flushed at the close.
  bool saved = false;
  if (read == 0) {
    if (SDL_RWops* out = SDL_RWFromFile(file.string().c_str(), "wb")) {
      // The last argument 0 leaves `out` open for the close below. Both results are stored before
      // they are combined, so the file is closed even when writing failed.
      const bool written = IMG_SavePNG_RW(surface, out, 0) == 0;
      const bool closed = SDL_RWclose(out) == 0;
      saved = written && closed;
    }
  }
  SDL_FreeSurface(surface);
  if (!saved) return Fail("Screenshot " + engine::Printable(file.string()));
  return true;
}

void SdlFrontEndImpl::SetClipboard(const std::string& text) {
  // The offscreen driver may have no clipboard; that is not worth a line in CI.
  if (SDL_SetClipboardText(text.c_str()) != 0 && !offscreen_) Fail("Clipboard");
}

}  // namespace

std::unique_ptr<engine::SoundPlayer> SdlFrontEnd::MakeSoundPlayer(engine::Log& log) {
  std::shared_ptr<AudioDevice> device;
  auto player = MakeSdlSoundPlayer(log, &device);
  // The front end keeps a share of the device so that CloseAudio can reach it later, whoever holds
  // the player.
  audio_.push_back(std::move(device));
  return player;
}

void SdlFrontEnd::CloseAudio() {
  // Two passes: all devices are told to close before the first Join, so none is still waiting to
  // be told while another is joined. With the list cleared, a second call does nothing.
  for (auto& device : audio_) device->Close();
  for (auto& device : audio_) device->Join();
  audio_.clear();
}

std::unique_ptr<SdlFrontEnd> SdlFrontEnd::Create(const WindowOptions& options, engine::Log& log) {
  auto app = std::make_unique<SdlFrontEndImpl>(log);
  if (!app->Start(options)) return nullptr;
  return app;
}

}  // namespace platform_sdl
