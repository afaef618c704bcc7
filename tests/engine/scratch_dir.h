// A fresh folder under the system's temporary folder, removed with its content when
// the test ends.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

namespace engine_test {

class ScratchDir {
 public:
  ScratchDir() {
    // Shared by all objects in the process. With the process id it keeps folders apart both
    // between test programs running side by side and between objects within one.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("tangle-engine-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // A process id can come round again, so a folder left by an earlier run is cleared first.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    // The overload with an error code reports failure without throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would name the same folder, and the first of the two to go would delete it under the
  // other.
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& file, const std::string& content) {
  // Makes missing parent folders, so tests can write straight to nested paths.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

inline std::string ReadFile(const std::filesystem::path& file) {
  // Binary mode keeps the bytes as they are. A file that can't be opened reads as an empty string.
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace engine_test
