/*
 * Reads bundled texts through the resource layer, and reads and writes whole files in the private
 * folder. SaveFile and LoadFile both need a known folder and a name that passes IsPlainFileName
 * before they touch the disk.
 */
#include "state/store_data.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/context.h"
#include "engine/user_file.h"

namespace Corvane {

namespace fs = std::filesystem;

bool StoreData::IsPlainFileName(const std::string& file) {
  if (file.empty() || file == "." || file == "..") return false;
  // Both separators are refused on every platform, since a backslash also parts folders on
  // Windows.
  if (file.find('/') != std::string::npos || file.find('\\') != std::string::npos) return false;
  return file.find('\0') == std::string::npos;
}

std::string StoreData::LoadResourceTextfile(engine::Context& ctx, const std::string& path) {
  auto text = ctx.resources.ReadText("Data/" + path);
  return text.value_or(std::string());
}

void StoreData::SaveFile(engine::Context& ctx, const std::string& file, const std::string& data) {
  // Only a plain name inside the private folder: a name must not reach other folders.
  const fs::path& folder = ctx.resources.FilesDir();
  if (folder.empty() || !IsPlainFileName(file)) {
    ctx.log.Error("Can't save file");
    return;
  }
  std::error_code error;
  // The error is not looked at here: if the folder is missing, opening the file fails and is
  // logged below.
  fs::create_directories(folder, error);
  std::ofstream out(folder / file, std::ios::binary | std::ios::trunc);
  if (out) out.write(data.data(), static_cast<std::streamsize>(data.size()));
  // Closing writes out what is still buffered, so a full disk may show only now; the last check
  // must come after it.
  if (out) out.close();
  if (!out) ctx.log.Error("Can't save file");
}

std::string StoreData::LoadFile(engine::Context& ctx, const std::string& file) {
  const fs::path& folder = ctx.resources.FilesDir();
  if (folder.empty() || !IsPlainFileName(file)) {
    ctx.log.Error("Can't laod file " + file);
    return "";
  }
  fs::path path = folder / file;
  std::error_code error;
  if (!fs::exists(path, error)) {
    // A file that is simply missing is normal and stays unlogged.
    if (error) ctx.log.Error("Can't laod file " + file);
    return "";
  }
  // A regular file only, up to 1 MiB: nothing else belongs in the private folder.
  std::string why;
  std::optional<std::string> content = engine::ReadUserFile(path, engine::kUserFileBytes, &why);
  if (!content) {
    ctx.log.Error("Can't laod file " + file);
    return "";
  }
  return *content;
}

}  // namespace Corvane
