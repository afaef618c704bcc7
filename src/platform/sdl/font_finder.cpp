#include "platform/sdl/font_finder.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace platform_sdl {
namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Family names are compared without case and spaces: "FontAwesome" and
// "Font Awesome" are the same face.
std::string Squeezed(const std::string& text) {
  std::string out;
  for (char c : Lower(text))
    if (c != ' ') out.push_back(c);
  return out;
}

bool Exists(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

std::string FirstExisting(std::initializer_list<std::string> paths) {
  for (const std::string& p : paths)
    if (Exists(p)) return p;
  return {};
}

}  // namespace

std::string FindFontFile(const std::string& pattern, const std::string& family) {
  if (!FcInit()) return {};
  std::string found;
  FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!query) return {};
  FcConfigSubstitute(nullptr, query, FcMatchPattern);
  FcDefaultSubstitute(query);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, query, &result)) {
    FcChar8* file = nullptr;
    FcChar8* matchedFamily = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
        Squeezed(reinterpret_cast<const char*>(matchedFamily)).find(Squeezed(family)) != std::string::npos)
      found = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(query);
  return Exists(found) ? found : std::string();
}

FontFiles FindGameFonts() {
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
  FontFiles files;
  files.regular = FindFontFile("DejaVu Sans", "DejaVu Sans");
  if (files.regular.empty()) files.regular = FirstExisting({dejavu + "DejaVuSans.ttf"});
  files.bold = FindFontFile("DejaVu Sans:bold", "DejaVu Sans");
  if (files.bold.empty()) files.bold = FirstExisting({dejavu + "DejaVuSans-Bold.ttf"});
  // The Debian TrueType file first: FreeType reads it everywhere SDL_ttf runs.
  files.icon = FirstExisting({"/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"});
  if (files.icon.empty()) files.icon = FindFontFile("FontAwesome", "FontAwesome");
  return files;
}

}  // namespace platform_sdl
