/*
 * Looks up font files by asking fontconfig for its best match and accepting it only if the family
 * fits and the file exists. FindGameFonts shares one loaded configuration between its look-ups and
 * combines them with fixed paths; a face found neither way is left as an empty string.
 */
#include "platform/sdl/font_finder.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace platform_sdl {
namespace {

std::string Lower(std::string text) {
  // tolower is undefined for negative values, which a plain char above 127 may be, hence the
  // unsigned parameter.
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
  // With the error code passed in, an unreadable path counts as missing instead of throwing.
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

std::string FirstExisting(std::initializer_list<std::string> paths) {
  for (const std::string& p : paths)
    if (Exists(p)) return p;
  return {};
}

std::string MatchFile(FcConfig* config, const std::string& pattern, const std::string& family) {
  std::string found;
  if (FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()))) {
    // Both substitutions must come before FcFontMatch: the configuration's rules first, then
    // defaults for whatever the pattern still leaves open.
    FcConfigSubstitute(config, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, query, &result)) {
      FcChar8* file = nullptr;
      FcChar8* matchedFamily = nullptr;
      // Only the first family name is checked, and a part of it is enough: "Font Awesome 5 Free"
      // squeezes to "fontawesome5free", which contains "fontawesome".
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
          FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
          Squeezed(reinterpret_cast<const char*>(matchedFamily)).find(Squeezed(family)) != std::string::npos)
        found = reinterpret_cast<const char*>(file);
      // The file and family strings belong to this pattern, so the path has been copied into found
      // before it goes.
      FcPatternDestroy(match);
    }
    FcPatternDestroy(query);
  }
  return Exists(found) ? found : std::string();
}

// A configuration of our own, released after the look-ups: nothing of fontconfig's
// global state is kept alive for the rest of the run.
class OwnConfig {
 public:
  // Null when loading fails; Match then returns an empty string, which sends callers to their
  // fallback.
  OwnConfig() : config_(FcInitLoadConfigAndFonts()) {}
  ~OwnConfig() {
    if (config_) FcConfigDestroy(config_);
  }
  OwnConfig(const OwnConfig&) = delete;
  OwnConfig& operator=(const OwnConfig&) = delete;
  std::string Match(const std::string& pattern, const std::string& family) const {
    return config_ ? MatchFile(config_, pattern, family) : std::string();
  }

 private:
  FcConfig* config_;
};

}  // namespace

std::string FindFontFile(const std::string& pattern, const std::string& family) {
  // Loads a whole configuration for this one call; the temporary frees it once the result is made.
  return OwnConfig().Match(pattern, family);
}

FontFiles FindGameFonts() {
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
  const OwnConfig fontconfig;
  FontFiles files;
  files.regular = fontconfig.Match("DejaVu Sans", "DejaVu Sans");
  if (files.regular.empty()) files.regular = FirstExisting({dejavu + "DejaVuSans.ttf"});
  files.bold = fontconfig.Match("DejaVu Sans:bold", "DejaVu Sans");
  if (files.bold.empty()) files.bold = FirstExisting({dejavu + "DejaVuSans-Bold.ttf"});
  // The Debian TrueType file first: FreeType reads it everywhere SDL_ttf runs.
  files.icon = FirstExisting({"/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"});
  // The last resort for icons, so the field may stay empty.
  if (files.icon.empty()) files.icon = fontconfig.Match("FontAwesome", "FontAwesome");
  return files;
}

}  // namespace platform_sdl
