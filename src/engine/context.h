// Everything one running game (or one test) shares: the scene, the clocks, input, the
// random sources, the log, the stores and the outside services. Nothing is global: a
// test builds a fresh Context in one line.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/camera.h"
#include "engine/http.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/sound.h"
#include "engine/tween.h"

namespace engine {

class Context {
 public:
  // A context with an in-memory store, no sound, no network and a fixed seed.
  Context();
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  Log log;
  Random random;          // game rules and generators draw from this one only
  Random cosmetic{0xC05};  // animations and music: never changes the game
  Scheduler scheduler;
  TweenManager tweens;
  Input input;
  Camera camera;
  CanvasSpace canvas;
  ScreenSize screen;
  Scene scene{this};
  Resources resources;

  std::unique_ptr<PreferenceStore> prefs;
  std::unique_ptr<SoundPlayer> sound;
  std::unique_ptr<HttpClient> http;
  std::unique_ptr<Platform> platform;

  // Game time in seconds since start, advanced by Step.
  double time = 0;
  int frame = 0;

  // One frame of logic: replies of the network, behaviours, continuations, tweens.
  void Step(float dt);

  // The single instance of a manager type, made on first use as T(Context&).
  template <class T>
  T& Get() {
    auto it = services_.find(typeid(T));
    if (it == services_.end()) {
      auto made = std::make_shared<T>(*this);
      it = services_.emplace(typeid(T), made).first;
    }
    return *std::any_cast<std::shared_ptr<T>&>(it->second);
  }
  template <class T>
  bool Has() const {
    return services_.count(typeid(T)) > 0;
  }
  // Puts a ready-made instance in place (tests, or managers that need arguments).
  template <class T>
  T& Provide(std::shared_ptr<T> instance) {
    services_[typeid(T)] = instance;
    return *instance;
  }

 private:
  std::unordered_map<std::type_index, std::any> services_;
};

}  // namespace engine
