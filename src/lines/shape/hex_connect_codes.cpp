/*
 * Tabulates HexConnectCode once, on first call, and shares that table with every caller.
 */
#include "lines/shape/hex_connect_codes.h"

namespace Corvane::Pipeway {

const std::unordered_map<std::string, int>& HexConnectCodes() {
  static const std::unordered_map<std::string, int> table = [] {
    std::unordered_map<std::string, int> keyed;
    // Straight-back pairs such as "0.3" code to -1 and get no key, leaving 43 of 49.
    for (int in = -1; in < 6; ++in)
      for (int out = -1; out < 6; ++out)
        if (int code = HexConnectCode(in, out); code >= 0) keyed[std::to_string(in) + "." + std::to_string(out)] = code;
    return keyed;
  }();
  return table;
}

}  // namespace Corvane::Pipeway
