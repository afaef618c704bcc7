/*
 * Checks how a theme turns palette keys into a colour, and how a colour behaviour paints that
 * colour on a node's sprite, its text or the camera background. The lookup tests share a fixture
 * that overwrites the theme of its own context with distinct colours and records log lines, while
 * the default and pack colour tests take the theme of a new context. The painting tests choose an
 * element kind and a colour, call UpdateColor and read the parts back. They step no frames, so
 * each result comes straight from the call.
 */
#include "shell/theme.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/context.h"

namespace Corvane {
namespace {

using engine::Color;

// Every entry of the theme a colour of its own, so a lookup that takes the wrong
// entry or the wrong side of it cannot pass.
class ThemeLookup : public ::testing::Test {
 protected:
  // The body runs once ctx, theme and log below are constructed, so it can use them although they
  // are declared after it.
  ThemeLookup() {
    ctx.log.toStderr = false;
    ctx.log.Subscribe([this](engine::LogKind, const std::string& line) { log.push_back(line); });
    float next = 0.01f;
    // The background varies in red and the text side in green, so the two sides of one entry
    // differ as well. The nine entries step from 0.01 to about 0.09.
    auto fill = [&next](pColor& entry) {
      entry.background = {next, 0, 0, 1};
      entry.on = {0, next, 0, 1};
      next += 0.01f;
    };
    for (pColor* e : {&theme.primary.main, &theme.primary.dark, &theme.primary.light, &theme.secondary.main,
                      &theme.secondary.dark, &theme.secondary.light, &theme.surface.background, &theme.surface.surface,
                      &theme.surface.error})
      fill(*e);
  }
  engine::Context ctx;
  // Refers to the theme inside ctx, so the colours filled in above are the ones getColor reads. It
  // has to stay declared after ctx, because members are initialised in that order.
  iTheme& theme = ctx.Get<iTheme>();
  std::vector<std::string> log;
};

TEST_F(ThemeLookup, KeysChooseTheEntryAndItsSide) {
  struct Case {
    ePalette palette;
    eColor color;
    esColor scolor;
    eColorType type;
    Color expected;
  };
  const Case cases[] = {
      // The connect colour of the level buttons.
      {ePalette::Primary, eColor::Dark, esColor::Surface, eColorType::Background, theme.primary.dark.background},
      {ePalette::Primary, eColor::Light, esColor::Error, eColorType::On, theme.primary.light.on},
      {ePalette::Primary, eColor::Main, esColor::Background, eColorType::Background, theme.primary.main.background},
      {ePalette::Secondary, eColor::Dark, esColor::Error, eColorType::On, theme.secondary.dark.on},
      {ePalette::Secondary, eColor::Main, esColor::Surface, eColorType::Background, theme.secondary.main.background},
      // Surfaces read the surface key; the colour key is not used.
      {ePalette::Surfaces, eColor::Light, esColor::Error, eColorType::On, theme.surface.error.on},
      {ePalette::Surfaces, eColor::Dark, esColor::Surface, eColorType::Background, theme.surface.surface.background},
      {ePalette::Surfaces, eColor::Main, esColor::Background, eColorType::On, theme.surface.background.on},
      // A palette value outside the named ones reads the primary palette.
      {static_cast<ePalette>(3), eColor::Light, esColor::Surface, eColorType::Background, theme.primary.light.background},
  };
  for (const Case& c : cases) {
    // NameOf also receives the palette value 3 here, so it has to return a real string for values
    // outside the named ones.
    SCOPED_TRACE(std::string(NameOf(c.palette)) + " " + NameOf(c.color) + " " + NameOf(c.type));
    EXPECT_EQ(theme.getColor(c.palette, c.color, c.scolor, c.type), c.expected);
    // A colour passed as the last argument must not change the result. It equals none of the
    // filled entries, so a lookup that returned it would fail.
    EXPECT_EQ(theme.getColor(c.palette, c.color, c.scolor, c.type, Color{0.3f, 0.2f, 0.1f, 1}), c.expected);
  }
}

TEST_F(ThemeLookup, LookupIsLoggedWithTheKeyNames) {
  theme.getColor(ePalette::Primary, eColor::Dark, esColor::Surface, eColorType::Background);
  // Calling back() on an empty vector is undefined, so the test has to stop here if nothing was
  // logged.
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "Get color Primary Dark Background ");
}

TEST(ThemeDefaults, EntryLeftAtDefaultsIsDarkGreyWithWhiteOnIt) {
  engine::Context ctx;
  ctx.log.toStderr = false;
  iTheme& theme = ctx.Get<iTheme>();
  EXPECT_EQ(theme.getColor(ePalette::Secondary, eColor::Light, esColor::Background, eColorType::Background),
            (Color{0.1f, 0.1f, 0.1f, 1}));
  EXPECT_EQ(theme.getColor(ePalette::Surfaces, eColor::Main, esColor::Error, eColorType::On), (Color{1, 1, 1, 1}));
}

// Compares all 105 pairs of the numbers 1 to 15, then the nearest number outside each end, 0 and
// 16.
TEST(ThemeDesign, PackColoursAreDistinctAndOutsideNumbersFallBackToTheFirst) {
  engine::Context ctx;
  iTheme& theme = ctx.Get<iTheme>();
  UseTangleTheme(theme);
  for (int a = 1; a <= 15; ++a)
    for (int b = a + 1; b <= 15; ++b) EXPECT_NE(theme.PackColor(a), theme.PackColor(b)) << a << " " << b;
  EXPECT_EQ(theme.PackColor(0), theme.PackColor(1));
  EXPECT_EQ(theme.PackColor(16), theme.PackColor(1));
}

class iColorTest : public ::testing::Test {
 protected:
  engine::Node node{"Element"};
  iColor& paint = node.AddBehaviour<iColor>();
};

TEST_F(iColorTest, EmphasisSetsAlphaOrBlendsOpaque) {
  node.sprite.emplace();
  paint.element = eElement::Sprite;
  paint._color = {1, 1, 1, 1};
  paint.UpdateColor(eEmphasis::Medium);
  EXPECT_EQ(node.sprite->tint, (Color{1, 1, 1, 0.69f}));
  // With white over black each channel equals the blend weight: 1 x 0.44 + 0 x 0.56 = 0.44. The
  // result has alpha 1 although the backdrop passed in has 0.2.
  paint.UpdateColor(eEmphasis::Disabled, Color{0, 0, 0, 0.2f});
  EXPECT_FLOAT_EQ(node.sprite->tint.r, 0.44f);
  EXPECT_FLOAT_EQ(node.sprite->tint.g, 0.44f);
  EXPECT_FLOAT_EQ(node.sprite->tint.b, 0.44f);
  EXPECT_FLOAT_EQ(node.sprite->tint.a, 1.0f);
}

TEST_F(iColorTest, EachElementKindColoursItsOwnPartOnly) {
  node.sprite.emplace();
  node.text.emplace();
  const Color spriteBefore = node.sprite->tint, textBefore = node.text->color;
  paint._color = {0.2f, 0.4f, 0.6f, 1};

  paint.element = eElement::Text;
  paint.UpdateColor(eEmphasis::High);
  EXPECT_EQ(node.text->color, paint._color);
  EXPECT_EQ(node.sprite->tint, spriteBefore);

  // Each round restores the part painted before it, so a stray write in the next round shows up as
  // a difference.
  node.text->color = textBefore;
  paint.element = eElement::Image;
  paint.UpdateColor(eEmphasis::High);
  EXPECT_EQ(node.sprite->tint, paint._color);
  EXPECT_EQ(node.text->color, textBefore);

  node.sprite->tint = spriteBefore;
  // This kind paints nothing, even though the node has both a sprite and a text.
  paint.element = eElement::Unknow;
  paint.UpdateColor(eEmphasis::High);
  EXPECT_EQ(node.sprite->tint, spriteBefore);
  EXPECT_EQ(node.text->color, textBefore);
}

TEST(iColorCamera, CameraElementColoursTheBackgroundAndMissingPartsAreSkipped) {
  engine::Context ctx;
  // The node belongs to the scene of a context here, unlike the free node of the fixture, because
  // the camera to be painted is part of that context.
  engine::Node& node = ctx.scene.Canvas().AddChild("Camera");
  iColor& paint = node.AddBehaviour<iColor>();
  paint.element = eElement::Camera;
  paint._color = {0.1f, 0.2f, 0.3f, 1};
  paint.UpdateColor(eEmphasis::High);
  EXPECT_EQ(ctx.camera.background, paint._color);

  paint.element = eElement::TextMesh;  // the node has no text: nothing happens
  paint.UpdateColor(eEmphasis::Medium);
  EXPECT_FALSE(node.text.has_value());
}

}  // namespace
}  // namespace Corvane
