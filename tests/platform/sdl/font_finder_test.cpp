#include "platform/sdl/font_finder.h"

#include <gtest/gtest.h>

namespace platform_sdl {
namespace {

TEST(FontFinder, StandInFamilyIsNotTakenForTheAskedOne) {
  // fontconfig answers every query with some font; a family it does not have must
  // come back empty rather than as that stand-in.
  EXPECT_EQ(FindFontFile("No Such Family Qx", "No Such Family Qx"), "");
}

TEST(FontFinder, GameFontsAreFound) {
  FontFiles files = FindGameFonts();
  EXPECT_NE(files.regular.find("DejaVuSans"), std::string::npos) << files.regular;
  EXPECT_NE(files.bold.find("Bold"), std::string::npos) << files.bold;
  EXPECT_NE(files.icon, "");
}

}  // namespace
}  // namespace platform_sdl
