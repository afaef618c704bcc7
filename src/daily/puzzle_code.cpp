/*
 * Converts a board's mode, size and seed to a short text and back, and decides which sizes a code
 * may carry. WriteCode and ReadCode share the mode letters and the seed alphabet, so changing
 * either table changes what existing codes mean. ReadCode checks the parts from left to right, and
 * the first one that fails supplies the reason.
 */
#include "daily/puzzle_code.h"

#include <cctype>

namespace Corvane::Daily {

namespace {

// A letter's position is its value, so the order must not change.
constexpr char kAlphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
// Five letters of 5 bits each hold 25 bits, exactly the range below kSeedCount.
constexpr int kSeedLetters = 5;

struct ModeLetter {
  GameMode mode;
  const char* letters;
};
// The letters must be upper case, because ReadCode raises the typed part before comparing.
constexpr ModeLetter kModeLetters[] = {{GameMode::Classic, "C"},
                                       {GameMode::Bridge, "B"},
                                       {GameMode::Freeze, "F"},
                                       {GameMode::Hexagon, "H"},
                                       {GameMode::HexaFreeze, "HF"}};

bool Hex(GameMode mode) { return RulesOf(mode).hexBoard; }

// The value of one seed letter, or -1.
int LetterValue(char c) {
  // toupper is undefined for negative values, hence the cast to unsigned char first.
  c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (c == 'O') c = '0';
  if (c == 'I' || c == 'L') c = '1';
  for (int i = 0; i < 32; ++i)
    if (kAlphabet[i] == c) return i;
  return -1;
}

std::optional<int> Whole(const std::string& text) {
  // Three digits at most keep the sum far from overflow. A sign or a space is refused, while
  // leading zeros pass: "010" reads as 10.
  if (text.empty() || text.size() > 3) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

BoardSize SmallestSize(GameMode mode) { return Hex(mode) ? BoardSize{5, 5} : BoardSize{5, 5}; }
BoardSize LargestSize(GameMode mode) { return Hex(mode) ? BoardSize{11, 11} : BoardSize{10, 13}; }

bool SizeFits(GameMode mode, BoardSize size) {
  const BoardSize low = SmallestSize(mode), high = LargestSize(mode);
  if (size.columns < low.columns || size.columns > high.columns) return false;
  if (size.rows < low.rows || size.rows > high.rows) return false;
  // A hexagon needs an odd number of rows and at least as many columns, so both of its
  // cut corners are whole.
  if (Hex(mode)) return size.rows % 2 == 1 && size.columns >= size.rows;
  return true;
}

std::string WriteCode(const PuzzleCode& code) {
  std::string text;
  for (const ModeLetter& m : kModeLetters)
    if (m.mode == code.mode) text = m.letters;
  text += "-" + std::to_string(code.size.columns) + "x" + std::to_string(code.size.rows) + "-";
  std::string seed(kSeedLetters, '0');
  // A seed of kSeedCount or more is reduced here and would not read back equal.
  uint32_t value = code.seed % kSeedCount;
  // Fills from the right, lowest digit first, and leaves zeros in front: seed 33 becomes "00011".
  for (int i = kSeedLetters - 1; i >= 0; --i, value /= 32) seed[static_cast<std::size_t>(i)] = kAlphabet[value % 32];
  return text + seed;
}

std::optional<PuzzleCode> ReadCode(const std::string& text, std::string* reason) {
  auto refuse = [&](const std::string& why) -> std::optional<PuzzleCode> {
    if (reason) *reason = why;
    return std::nullopt;
  };
  if (text.size() > 32) return refuse("a code is a short text such as B-10x13-7QK3F");
  const std::size_t first = text.find('-');
  // Without a first dash this is npos too, so one test covers both. A third dash stays in the seed
  // part, where it is refused.
  const std::size_t second = first == std::string::npos ? first : text.find('-', first + 1);
  if (second == std::string::npos) return refuse("a code has three parts, such as B-10x13-7QK3F");
  PuzzleCode code;
  const std::string modeText = Upper(text.substr(0, first));
  bool known = false;
  for (const ModeLetter& m : kModeLetters)
    if (modeText == m.letters) code.mode = m.mode, known = true;
  if (!known) return refuse("the code's first part is no board mode (C, B, F, H or HF)");
  const std::string sizeText = Upper(text.substr(first + 1, second - first - 1));
  // The size text was raised, so "x" and "X" both work; a second X ends up in the rows, and Whole
  // refuses it.
  const std::size_t x = sizeText.find('X');
  const auto columns = x == std::string::npos ? std::nullopt : Whole(sizeText.substr(0, x));
  const auto rows = x == std::string::npos ? std::nullopt : Whole(sizeText.substr(x + 1));
  if (!columns || !rows) return refuse("the code's middle part is no board size (columns x rows)");
  code.size = {*columns, *rows};
  if (!SizeFits(code.mode, code.size)) return refuse("the code's board size is not one this game makes");
  const std::string seedText = text.substr(second + 1);
  if (seedText.size() != kSeedLetters) return refuse("the code's last part is five letters");
  for (char c : seedText) {
    const int value = LetterValue(c);
    if (value < 0) return refuse("the code's last part has a letter codes never use");
    // The reverse of WriteCode: "00011" gives 1 * 32 + 1 = 33. Five letters cannot exceed 25 bits.
    code.seed = code.seed * 32 + static_cast<uint32_t>(value);
  }
  return code;
}

}  // namespace Corvane::Daily
