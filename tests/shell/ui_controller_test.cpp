/*
 * Drives the menu controller through its handlers for choosing packs and levels, going back and
 * unlocking endless mode, with the views, popups and boards built as bare nodes. The fixture wires
 * those nodes to the controller and records every navigator event. A test first stores progress or
 * settings, then calls a handler, and reads back the play state, texts, button flags, events and
 * active board. The tests after the fixture's own build a separate context each and step frames,
 * since background scaling, the play button pulse and the level button's first look depend on
 * them.
 */
#include "shell/ui_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/navigator.h"
#include "engine/node.h"
#include "shell/pagination.h"
#include "shell/popup_hub.h"
#include "shell/theme.h"
#include "state/constant.h"
#include "state/format.h"
#include "state/settings.h"

namespace Corvane {
namespace {

// A menu as small as it can be: one view per event, 15 pack entries, 15 endless
// entries, a paged grid of 4 pages of 40 level buttons, a board node and a message
// popup.
class UIControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.log.toStderr = false;
    engine::Node& canvas = ctx.scene.Canvas();
    engine::Navigator& navigator = ctx.Get<engine::Navigator>();
    for (const char* event : {MenuEvent::ChoosePack, MenuEvent::Infinitive, MenuEvent::ChooseLevel, MenuEvent::PlayGame}) {
      // One string serves as both the view's key and the event's name, so Bind pairs each event
      // with its own view.
      navigator.AddView(event, canvas.AddChild(std::string("View ") + event));
      navigator.Bind(event, event);
    }
    navigator.AddListener([this](const std::string& event) { events.push_back(event); });

    engine::Node& menu = canvas.AddChild("Menu");
    ui = &menu.AddBehaviour<UIController>(ctx);
    for (int pack = 1; pack <= 15; ++pack) {
      // Pack numbers start at 1 and the vectors at 0, so packLevels[3] is the entry of pack 4.
      ui->packLevels.push_back({&TextNode(menu, "Pack"), pack});
      ui->pack8Levels.push_back({&TextNode(menu, "Endless"), pack});
    }
    engine::Node& view = canvas.AddChild("Grid");
    SetRectSize(view, {1080, 1400});
    ScrollRect& scroll = view.AddBehaviour<ScrollRect>(ctx);
    scroll.content = &view.AddChild("Content");
    for (int page = 0; page < 4; ++page) {
      engine::Node& holder = scroll.content->AddChild("Page");
      ui->levelPages.push_back(&holder);
      for (int i = 1; i <= 40; ++i) {
        // Names run on across the pages: the first page holds 1 to 40 and the last 121 to 160.
        // EnabledLevels turns them back into numbers, so they must stay plain digits.
        engine::Node& button = holder.AddChild(std::to_string(page * 40 + i));
        button.button.emplace();
        button.button->interactable = false;
        button.AddBehaviour<LevelItem>(ctx);
      }
    }
    ui->pagination = &view.AddBehaviour<iPagination>(ctx);
    ui->packTxt = &TextNode(menu, "PackTitle");
    ui->lockInfinitiveIcon = &menu.AddChild("Lock");
    board = &ctx.scene.World().AddChild("Board");
    // The board starts inactive, so finding it active later shows that a handler started a game.
    board->SetActive(false);
    ui->gameRect = board;

    engine::Node& message = canvas.AddChild("Message");
    message.SetActive(false);
    iPopup& popups = ctx.Get<iPopup>();
    popups._popup = &message.AddBehaviour<engine::Popup>();
    popups.messageTxt = &TextNode(message, "Text");
    // One frame passes before the test body, so what the behaviours do on their first frame is
    // finished before any handler is called.
    ctx.Step(1.0f / 60);
  }

  static engine::Node& TextNode(engine::Node& parent, const std::string& name) {
    engine::Node& node = parent.AddChild(name);
    node.text.emplace();
    return node;
  }

  // Writes the progress directly into the preferences without limiting it, which lets a test store
  // values such as 500 or -7. The last part of the key separates endless progress from normal
  // progress, so one pack can hold both.
  void StoreLevel(int pack, int level, bool infinite = false) {
    ctx.prefs->SetInt(Format(Settings::MAP_LEVEL_KEY, 1, pack, infinite ? 1 : 0), level);
  }

  // Interactable flags of buttons first..last (1-based levels).
  std::vector<int> EnabledLevels() const {
    // Reads the flags from the buttons themselves, not from the controller's own list. Pages and
    // buttons are visited in the order SetUp adds them, which gives the ascending list that Range
    // builds for the comparison.
    std::vector<int> out;
    for (engine::Node* page : ui->levelPages)
      for (const auto& b : page->Children())
        if (b->button->interactable) out.push_back(std::stoi(b->name));
    return out;
  }

  // Both ends are included, and a first above last gives an empty list.
  static std::vector<int> Range(int first, int last) {
    std::vector<int> out;
    for (int i = first; i <= last; ++i) out.push_back(i);
    return out;
  }

  engine::Context ctx;
  // These point into the scene held by ctx and are null until SetUp has run. The fixture does not
  // own them and must not delete them.
  UIController* ui = nullptr;
  engine::Node* board = nullptr;
  std::vector<std::string> events;
};

TEST_F(UIControllerTest, FreshStoreShowsLevelOneEverywhereAndOpensOnlyTheFirstLevel) {
  ui->UpdatePack();
  for (const InfyPack& entry : ui->packLevels) EXPECT_EQ(entry.levelText->text->text, "LEVEL 1/160");

  ui->Pack("1");
  EXPECT_EQ(EnabledLevels(), std::vector<int>{1});
  EXPECT_EQ(ui->pagination->CurrentPage(), 0);
  EXPECT_EQ(ui->packTxt->text->text, "VERY EASY");
  EXPECT_EQ(ctx.Get<PlayState>().PACK, 1);
  EXPECT_FALSE(ctx.Get<PlayState>().IS_INFINITE);
  EXPECT_EQ(events, std::vector<std::string>{"CHOOSE_LEVEL"});
  EXPECT_EQ(ui->levels.size(), 160u);
  // The index counts from 0, so the last of the 4 x 40 items, the button named 160, holds 159.
  EXPECT_EQ(ui->levels[159]->_index, 159);
}

// The text shows the stored number as it is, even above the pack's 160 levels; only the buttons
// are limited to the pack. The endless flag changes which stored number is read, while the total
// stays in the text.
TEST_F(UIControllerTest, ProgressTextsUseGroupSeparatorsAndTheEndlessFlag) {
  StoreLevel(4, 1234);
  StoreLevel(4, 56, true);
  ui->UpdatePack();
  EXPECT_EQ(ui->packLevels[3].levelText->text->text, "LEVEL 1,234/160");
  ctx.Get<PlayState>().IS_INFINITE = true;
  ui->UpdatePack();
  EXPECT_EQ(ui->packLevels[3].levelText->text->text, "LEVEL 56/160");
}

struct PackVisit {
  int pack;
  int level;
  int first, last;  // enabled levels after the visit
  // Pages count from 0 and hold 40 levels, so the page is (level - 1) / 40 in whole numbers: 80
  // gives 1, 81 gives 2 and 160 gives 3.
  int page;
};

// Moving from pack 5 at level 160 to pack 6 at level 1 means 159 buttons have to be closed again,
// so a controller that only opened buttons would fail here.
TEST_F(UIControllerTest, EachPackEnablesExactlyItsLevelsAndShowsTheirPage) {
  // One visit after another, so each step starts from the buttons the last one left.
  const PackVisit visits[] = {
      {2, 41, 1, 41, 1}, {3, 3, 1, 3, 0}, {5, 160, 1, 160, 3}, {6, 1, 1, 1, 0}, {7, 80, 1, 80, 1}, {8, 81, 1, 81, 2},
  };
  for (const PackVisit& v : visits) {
    SCOPED_TRACE("pack " + std::to_string(v.pack) + " at level " + std::to_string(v.level));
    StoreLevel(v.pack, v.level);
    ui->Pack(std::to_string(v.pack));
    EXPECT_EQ(EnabledLevels(), Range(v.first, v.last));
    EXPECT_EQ(ui->packLevel, v.last);
    EXPECT_EQ(ui->pagination->CurrentPage(), v.page);
    EXPECT_EQ(ctx.Get<PlayState>().PACK, v.pack);
  }
}

// A stored 500 counts as 160 and opens the last page, while -7 counts as 1 and opens the first.
TEST_F(UIControllerTest, StoredLevelOutsideThePackStaysInsideTheButtons) {
  StoreLevel(2, 500);
  ui->Pack("2");
  EXPECT_EQ(EnabledLevels(), Range(1, 160));
  EXPECT_EQ(ui->pagination->CurrentPage(), 3);
  StoreLevel(3, -7);
  ui->Pack("3");
  EXPECT_EQ(EnabledLevels(), std::vector<int>{1});
  EXPECT_EQ(ui->pagination->CurrentPage(), 0);
}

TEST_F(UIControllerTest, NamesThatAreNotNumbersOrNotPacksChangeNothing) {
  // The whole string has to be a positive number that fits an int. A lenient parser would read 3
  // from "3x" or " 3" and 1 from "1.5", and 99999999999 is too large for 32 bits.
  for (const char* name : {"", "abc", "3x", " 3", "1.5", "0", "-2", "99999999999"}) {
    SCOPED_TRACE(name);
    ui->Pack(name);
    ui->Level(name);
  }
  // Sixteen is a proper number, so it is tried on Pack alone, where it is refused for being past
  // the last pack.
  ui->Pack("16");  // no such pack
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(ctx.Get<PlayState>().PACK, 1);
  EXPECT_EQ(ctx.Get<PlayState>().LEVEL, 1);
  EXPECT_FALSE(board->ActiveSelf());
}

TEST_F(UIControllerTest, EndlessModeClosedShowsTheMessageAndChangesNothing) {
  // The name 99 asks for endless mode instead of a pack. Nothing has unlocked that mode in this
  // context, so the handler may only show the message.
  ui->Pack("99");
  EXPECT_EQ(ctx.Get<iPopup>().messageTxt->text->text, "Complete all level to unlock");
  EXPECT_TRUE(ctx.Get<iPopup>()._popup->IsOpen());
  EXPECT_FALSE(ctx.Get<PlayState>().IS_INFINITE);
  EXPECT_TRUE(events.empty());
}

TEST_F(UIControllerTest, EndlessModeOpenShowsEndlessProgressAndStartsThePacksNextBoard) {
  // The unlock has to be stored before the call, because Pack decides from it whether to open the
  // mode.
  ctx.Get<Settings>().UNLOCK_INFINITIVE(true);
  StoreLevel(5, 1203, true);
  ui->Pack("99");
  EXPECT_TRUE(ctx.Get<PlayState>().IS_INFINITE);
  EXPECT_EQ(events, std::vector<std::string>{"INFINITIVE"});
  EXPECT_EQ(ui->pack8Levels[4].levelText->text->text, "LEVEL 1,203");
  EXPECT_EQ(ui->pack8Levels[0].levelText->text->text, "LEVEL 1");

  // In endless mode the number given to Level is a pack. The level comes from that pack's endless
  // progress, so "5" starts pack 5 at level 1203.
  ui->Level("5");
  EXPECT_EQ(ctx.Get<PlayState>().PACK, 5);
  EXPECT_EQ(ctx.Get<PlayState>().LEVEL, 1203);
  EXPECT_TRUE(board->ActiveSelf());
  EXPECT_TRUE(ui->isPlaying);
  EXPECT_EQ(events.back(), "PLAY_GAME");
}

// Outside endless mode the two calls work together: Pack sets the pack, and Level then sets the
// level and leaves the pack at 4.
TEST_F(UIControllerTest, LevelStartsTheBoardAndBackLeavesIt) {
  ui->Pack("4");
  ui->Level("1");
  EXPECT_EQ(ctx.Get<PlayState>().LEVEL, 1);
  EXPECT_EQ(ctx.Get<PlayState>().PACK, 4);
  EXPECT_TRUE(board->ActiveSelf());
  ui->Back2ChoosePack();
  EXPECT_FALSE(board->ActiveSelf());
  EXPECT_FALSE(ui->isPlaying);
}

TEST_F(UIControllerTest, HexModesStartTheHexBoard) {
  engine::Node& hex = ctx.scene.World().AddChild("Hex");
  hex.SetActive(false);
  ui->gameHex = &hex;
  // The mode has to be set before Level, which picks the board by it: with 10 the hex board starts
  // and the square one stays inactive.
  ctx.Get<PlayState>().GAME_MODE = 10;
  ui->Level("2");
  EXPECT_TRUE(hex.ActiveSelf());
  EXPECT_FALSE(board->ActiveSelf());
  ui->Back2ChoosePack();
  EXPECT_FALSE(hex.ActiveSelf());
}

// The active state of the lock icon is what tells a first unlock from a repeat, and the argument
// says whether the call comes from the start.
TEST_F(UIControllerTest, UnlockHidesTheLockOnceAndShowsTheNoticeOnlyAfterTheStart) {
  engine::Node& notice = ctx.scene.Canvas().AddChild("Notice");
  notice.SetActive(false);
  engine::Popup& popup = notice.AddBehaviour<engine::Popup>();
  ctx.Get<iPopup>()._unlockInfinitivePopup = &popup;

  ui->UnlockInfinitive(false);  // still closed: nothing
  EXPECT_TRUE(ui->lockInfinitiveIcon->ActiveSelf());

  ctx.Get<Settings>().UNLOCK_INFINITIVE(true);
  ui->UnlockInfinitive(false);
  EXPECT_FALSE(ui->lockInfinitiveIcon->ActiveSelf());
  EXPECT_TRUE(popup.IsOpen());
  popup.Close();
  // Half a second of frames gives the popup time to finish closing, so an open popup after the
  // next call could only be a second notice.
  for (int i = 0; i < 30; ++i) ctx.Step(1.0f / 60);
  ui->UnlockInfinitive(false);  // the icon is gone: no second notice
  EXPECT_FALSE(popup.IsOpen());
}

// The setup matches the previous test apart from the argument: true hides the icon without opening
// the popup.
TEST_F(UIControllerTest, UnlockAtTheStartHidesTheLockWithoutANotice) {
  engine::Node& notice = ctx.scene.Canvas().AddChild("Notice");
  notice.SetActive(false);
  engine::Popup& popup = notice.AddBehaviour<engine::Popup>();
  ctx.Get<iPopup>()._unlockInfinitivePopup = &popup;
  ctx.Get<Settings>().UNLOCK_INFINITIVE(true);
  ui->UnlockInfinitive(true);
  EXPECT_FALSE(ui->lockInfinitiveIcon->ActiveSelf());
  EXPECT_FALSE(popup.IsOpen());
}

struct ScreenCase {
  int width, height;
  bool enlarged;
};

class BackgroundScaling : public ::testing::TestWithParam<ScreenCase> {};

// The rule compares width / height with 2/3, and equality counts: 1280 / 1920 enlarges the
// background and 1279 / 1920 does not.
TEST_P(BackgroundScaling, OnlyScreensOfTwoByThreeOrWiderEnlargeTheBackground) {
  engine::Context ctx;
  engine::Node& menu = ctx.scene.Canvas().AddChild("Menu");
  UIController& ui = menu.AddBehaviour<UIController>(ctx);
  engine::Node& background = menu.AddChild("Background");
  background.position = {-700, 0, 0};
  ui.background = &background;
  // The screen size must be set before the first frame, since that is when it is read.
  ctx.screen = {GetParam().width, GetParam().height};
  ctx.Step(1.0f / 60);  // the first frame applies the rule
  if (GetParam().enlarged) {
    EXPECT_EQ(background.scale, (engine::Vec3{1.15f, 1.15f, 1}));
    // The move is not a side effect of the scale: -700 x 1.15 would be -805, while the position
    // goes to -810.
    EXPECT_EQ(background.position, (engine::Vec3{-810, 0, 0}));
  } else {
    EXPECT_EQ(background.scale, (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(background.position, (engine::Vec3{-700, 0, 0}));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, BackgroundScaling,
                         ::testing::Values(ScreenCase{1440, 1920, true},     // 3:4, 0.75
                                           ScreenCase{1080, 1920, false},    // 9:16, 0.5625
                                           ScreenCase{1280, 1920, true},     // exactly 2:3
                                           ScreenCase{1279, 1920, false}));  // just narrower

TEST(PlayButtonPulse, GrowsToOnePointOneFiveAndStopsWhenTheControllerIsInactive) {
  engine::Context ctx;
  engine::Node& menu = ctx.scene.Canvas().AddChild("Menu");
  engine::Node& play = menu.AddChild("Play");
  UIController& ui = menu.AddBehaviour<UIController>(ctx);
  ui.playButton = &play;
  ctx.Step(1.0f / 60);
  float largest = 0;
  for (int frame = 0; frame < 60 * 4; ++frame) {
    ctx.Step(1.0f / 60);
    // Keeps the highest scale over four seconds because the frame of the peak is not fixed. The
    // peak may also fall between two frames, hence the tolerance below.
    largest = std::max(largest, play.scale.x);
    // By this frame 52 steps have passed, about 0.87 seconds.
    if (frame == 50) {
      EXPECT_FLOAT_EQ(play.scale.x, 1.0f);  // still in the first second's wait
    }
  }
  EXPECT_NEAR(largest, 1.15f, 1e-3f);
  menu.SetActive(false);
  // The pulse stops at whatever scale it has reached and is not set back to 1, so the test
  // compares with the value read here.
  float frozen = play.scale.x;
  for (int frame = 0; frame < 60; ++frame) ctx.Step(1.0f / 60);
  EXPECT_EQ(play.scale.x, frozen);
  EXPECT_EQ(ui._sequence, nullptr);
}

TEST(LevelItemTest, StartsLockedTakesTheConnectColourAndIgnoresRepeats) {
  engine::Context ctx;
  iTheme& theme = ctx.Get<iTheme>();
  // The theme has to be filled before the first frame, in which the item takes its colour from it.
  UseTangleTheme(theme);
  engine::Node& node = ctx.scene.Canvas().AddChild("7");
  node.button.emplace();
  LevelItem& item = node.AddBehaviour<LevelItem>(ctx);
  item.lockIcon = &node.AddChild("Lock");
  ctx.Step(1.0f / 60);
  EXPECT_FALSE(node.button->interactable);
  EXPECT_TRUE(item.lockIcon->ActiveSelf());
  EXPECT_EQ(node.button->normal, theme.primary.dark.background);
  item.SetActive(true);
  EXPECT_TRUE(node.button->interactable);
  EXPECT_FALSE(item.lockIcon->ActiveSelf());
  node.button->interactable = false;  // a repeat leaves the button alone
  // The item remembers that it is already active, so a second call returns without touching the
  // button and does not undo the change made by hand.
  item.SetActive(true);
  EXPECT_FALSE(node.button->interactable);
}

}  // namespace
}  // namespace Corvane
