// Reading a file named from outside (a script, a level file given to a tool, a saved
// file): only a regular file is read, and only up to a cap, so a folder, a device such
// as /dev/zero, a FIFO with no writer or a huge file is refused with a clear reason
// instead of hanging or exhausting memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

inline constexpr std::size_t kUserFileBytes = std::size_t{1} << 20;  // 1 MiB

// The whole content, or nothing with the reason in *why ("is a folder", "is not a
// regular file", "has more than N bytes", "cannot be opened: ..."). The file is opened
// without blocking and checked on the opened descriptor, so it cannot be swapped for
// something else between the check and the read.
std::optional<std::string> ReadUserFile(const std::filesystem::path& file, std::size_t maxBytes, std::string* why);

}  // namespace engine
