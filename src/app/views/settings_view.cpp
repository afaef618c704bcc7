// The settings view: music, sound, safe-background and end point symbol switches, the
// tip again, and the buttons that leave the game (rate, share, more games, privacy,
// feedback). The board variant is the start's (--game-mode), never changed here.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/views/menus.h"
#include "app/views/view_parts.h"
#include "lines/view/end_point_symbols.h"
#include "engine/context.h"
#include "engine/platform.h"
#include "engine/shapes.h"
#include "engine/ui.h"
#include "shell/popup_hub.h"
#include "shell/system_manager.h"
#include "state/constant.h"
#include "state/play_state.h"
#include "state/settings.h"

namespace app::views {

namespace {

using engine::Node;
using engine::Vec2;

constexpr Vec2 kRow{960, 124};
// Room for ten rows and the version line on the 1920-unit reference screen.
constexpr float kRowGap = 8;
constexpr int kRows = Layer::ViewBack;
constexpr Vec2 kTrack{132, 72};
constexpr float kKnob = 58;
const char* const kEyeGlyph = "\xEF\x81\xAE";  // eye U+F06E
const char* const kPhoneGlyph = "\xEF\x84\x8B";  // mobile U+F10B
// Where the device can vibrate: whether it marks joined lines and solved boards.
constexpr const char* kVibrationKey = "VIBRATION_ENABLE";

// Slides the knob and colours the track after the switch's state.
class SwitchLook : public engine::Behaviour {
 public:
  SwitchLook(engine::Toggle& toggle, Node& knob, engine::Color on, engine::Color off)
      : toggle_(toggle), knob_(knob), on_(on), off_(off) {}
  void Update(float dt) override {
    float target = toggle_.IsOn() ? 1.0f : 0.0f;
    // Eases towards the state; the first frame jumps there.
    progress_ = started_ ? engine::Lerp(progress_, target, std::min(1.0f, dt * 14)) : target;
    started_ = true;
    if (std::fabs(progress_ - target) < 0.002f) progress_ = target;
    knob_.position.x = engine::Lerp(-(kTrack.x - kKnob) / 2 + 7, (kTrack.x - kKnob) / 2 - 7, progress_);
    GetNode().sprite->tint = engine::Lerp(off_, on_, progress_);
  }

 private:
  engine::Toggle& toggle_;
  Node& knob_;
  engine::Color on_, off_;
  float progress_ = 0;
  bool started_ = false;
};

Node& AddRow(Node& list, const Style& style, const std::string& name, const char* glyph, const std::string& caption,
             float y, engine::Color iconColour) {
  Node& row = AddPanel(list, name, engine::shapes::kRounded, kRow, style.surface, {0, y}, kRows);
  Node& icon = AddPanel(row, "IconBack", engine::shapes::kDisc, {92, 92}, iconColour.WithAlpha(0.18f), {-396, 0},
                        kRows + 1);
  AddIcon(icon, "Icon", glyph, 42, iconColour, {0, 0}, kRows + 2);
  // Sized so the longest caption ("SYMBOLS ON END POINTS") stays clear of the switch.
  AddLabel(row, "Caption", caption, 38, style.onSurface, {-320, 0}, kRows + 1, true, engine::TextAlign::Left);
  return row;
}

engine::Toggle& AddSwitchRow(engine::Context& ctx, Node& list, const Style& style, const std::string& name,
                             const char* glyph, const std::string& caption, float y) {
  Node& row = AddRow(list, style, name, glyph, caption, y, style.accent);
  // The whole row takes the press; the switch shows the state.
  row.collider = engine::Collider{kRow, {}};
  engine::Button part;
  part.tintSprite = false;
  row.button = part;
  Node& track = AddPanel(row, "Switch", engine::shapes::kRounded, kTrack, style.muted, {380, 0}, kRows + 1);
  Node& knob = AddPanel(track, "Knob", engine::shapes::kDisc, {kKnob, kKnob}, engine::Color{1, 1, 1, 1}, {0, 0},
                        kRows + 2);
  engine::Toggle& toggle = row.AddBehaviour<engine::Toggle>();
  engine::Context* context = &ctx;
  toggle.AddListener([context](bool) { PlayClick(*context); });
  track.AddBehaviour<SwitchLook>(toggle, knob, style.accent, Shade(style.surface, 1.6f));
  return toggle;
}

}  // namespace

Node& BuildSettingsView(engine::Context& ctx, Node& parent, const Style& style, std::function<void()> onBack,
                        SettingsToggles& toggles) {
  Node& view = parent.AddChild(kSettingsViewName);
  engine::Context* context = &ctx;
  AddHeader(ctx, view, style, "SETTINGS", "", [context, onBack](Node&) {
    PlayClick(*context);
    if (onBack) onBack();
  });
  Node& list = view.AddChild("List");
  list.AddBehaviour<EdgeAnchor>(ctx, EdgeAnchor::Edge::Top, engine::CanvasSpace::kReferenceHeight / 2 - kHeaderHeight - 40);
  float y = -kRow.y / 2;
  const float step = kRow.y + kRowGap;
  toggles.music = &AddSwitchRow(ctx, list, style, "Music", Glyph::Music, "MUSIC", y);
  toggles.sound = &AddSwitchRow(ctx, list, style, "Sound", Glyph::Volume, "SOUND", y -= step);
  if (ctx.platform && ctx.prefs && ctx.platform->CanVibrate()) {
    engine::Toggle& vibration = AddSwitchRow(ctx, list, style, "Vibration", kPhoneGlyph, "VIBRATION", y -= step);
    ctx.platform->vibrationOn = ctx.prefs->GetInt(kVibrationKey, 1) == 1;
    vibration.SetIsOn(ctx.platform->vibrationOn, false);
    vibration.AddListener([context](bool on) {
      context->prefs->SetInt(kVibrationKey, on ? 1 : 0);
      context->platform->vibrationOn = on;
    });
  }
  toggles.safeBackground = &AddSwitchRow(ctx, list, style, "SafeBackground", Glyph::Shield, "SAFE BACKGROUND", y -= step);
  // Symbols on the end points, for players who cannot tell some line colours apart:
  // stored at once, and shown by any open board on its next frame.
  engine::Toggle& symbols =
      AddSwitchRow(ctx, list, style, "EndPointSymbols", kEyeGlyph, "SYMBOLS ON END POINTS", y -= step);
  symbols.SetIsOn(ctx.Get<Corvane::Pipeway::EndPointSymbolSetting>().on, false);
  symbols.AddListener([context](bool on) {
    context->Get<Corvane::Settings>().END_POINT_SYMBOLS(on);
    context->Get<Corvane::Pipeway::EndPointSymbolSetting>().on = on;
  });

  y -= 30;
  // A row that runs an action when pressed.
  auto addActionRow = [&](const char* name, const char* glyph, const char* caption, std::function<void()> run) {
    Node& row = AddRow(list, style, name, glyph, caption, y -= step, style.warm);
    row.collider = engine::Collider{kRow, {}};
    engine::Button part;
    part.normal = style.surface;
    part.pressed = Shade(style.surface, 1.35f);
    part.AddListener([context, run = std::move(run)](Node&) {
      PlayClick(*context);
      run();
    });
    row.button = std::move(part);
    AddIcon(row, "Chevron", Glyph::Forward, 36, style.muted, {420, 0}, kRows + 1);
  };
  // The first-time tip, again.
  addActionRow("Tip", Glyph::Hint, "HOW TO PLAY", [context] { context->Get<Corvane::iPopup>().TipPopup(); });
  struct Action {
    const char* name;
    const char* glyph;
    const char* caption;
    void (Corvane::SystemManager::*run)();
  };
  const Action actions[] = {
      {"Rate", Glyph::Star, "RATE US", &Corvane::SystemManager::Rate},
      {"Share", Glyph::Share, "SHARE", &Corvane::SystemManager::Share},
      {"More", Glyph::Apps, "MORE GAMES", &Corvane::SystemManager::More},
      {"Privacy", Glyph::Document, "PRIVACY POLICY", &Corvane::SystemManager::Privacy},
      {"Feedback", Glyph::Mail, "FEEDBACK", &Corvane::SystemManager::Feedback},
  };
  for (const Action& action : actions) {
    auto run = action.run;
    addActionRow(action.name, action.glyph, action.caption,
                 [context, run] { (context->Get<Corvane::SystemManager>().*run)(); });
  }

  std::string version = ctx.platform ? ctx.platform->AppVersion() : std::string();
  AddLabel(list, "Version", Corvane::Constant::GAME_NAME + (version.empty() ? "" : "  \xC2\xB7  VERSION " + version), kCaptionText,
           style.muted, {0, y - kRow.y / 2 - 46}, kRows);
  return view;
}

}  // namespace app::views
