// The one platform rule every front end shares: which addresses may be opened.
#include "engine/platform.h"

#include <cctype>

namespace engine {

namespace {

std::string LowerAscii(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

bool IsOpenableUrl(const std::string& url) {
  if (url.empty()) return false;
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    // Control characters, space and DEL never belong in an address we hand on.
    if (u <= 0x20 || u == 0x7F) return false;
  }
  size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string scheme = LowerAscii(url.substr(0, colon));
  std::string rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.compare(0, 2, "//") == 0;
  if (scheme == "mailto") return !rest.empty();
  return false;
}


}  // namespace engine
