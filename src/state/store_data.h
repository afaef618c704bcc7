// Text files: read-only resource files ("Data/...") and files in the app's private
// data folder. Never fails towards the caller: problems are logged and reading gives "".
#pragma once

#include <string>

namespace engine {
class Context;
}

namespace Corvane {

class StoreData {
 public:
  StoreData() = delete;

  // Text of the resource file "Data/" + path (no extension); "" when there is none.
  static std::string LoadResourceTextfile(engine::Context& ctx, const std::string& path);
  // Writes data as the whole content of the named file in the private data folder.
  // Logs "Can't save file" on any failure.
  static void SaveFile(engine::Context& ctx, const std::string& file, const std::string& data);
  // Whole content of the named file, "" when it does not exist. Logs "Can't laod file "
  // and the name on any other failure and returns "".
  static std::string LoadFile(engine::Context& ctx, const std::string& file);

  // True for a plain file name: not empty, no folder parts, no "." or "..".
  static bool IsPlainFileName(const std::string& file);
};

}  // namespace Corvane
