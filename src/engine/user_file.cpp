/*
 * Reads a whole file in three stages: open it, inspect the opened descriptor, then read up to the
 * cap. A failing stage leaves through Refuse, which reports the reason and gives an empty result,
 * and the descriptor closes itself on the way out.
 */
#include "engine/user_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

std::optional<std::string> Refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadUserFile(const std::filesystem::path& file, std::size_t maxBytes, std::string* why) {
  // O_NONBLOCK: opening a FIFO nobody writes to would otherwise wait for ever.
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.Get() < 0) {
    // A folder usually opens without error for reading, so the S_ISDIR check below is the one that
    // normally catches it.
    if (errno == EISDIR) return Refuse(why, "is a folder, not a file");
    return Refuse(why, std::string("cannot be opened: ") + std::strerror(errno));
  }
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) return Refuse(why, std::string("cannot be read: ") + std::strerror(errno));
  if (S_ISDIR(info.st_mode)) return Refuse(why, "is a folder, not a file");
  if (!S_ISREG(info.st_mode)) return Refuse(why, "is not a regular file (a device, FIFO or socket)");
  const std::string tooLarge = "has more than " + std::to_string(maxBytes) + " bytes";
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) return Refuse(why, tooLarge);
  // Read to the end, one byte past the cap at most: the file may have grown since.
  std::string text;
  // The spare byte tells a full file from an oversized one: with maxBytes 4, a 4-byte file ends at
  // size 4, while a longer one reaches 5 and is refused.
  text.resize(maxBytes + 1);
  std::size_t size = 0;
  // One read may return fewer bytes than asked, so reading goes on until end of file (0) or a full
  // buffer.
  while (size < text.size()) {
    const ssize_t got = ::read(fd.Get(), text.data() + size, text.size() - size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Refuse(why, std::string("cannot be read: ") + std::strerror(errno));
    if (got == 0) break;
    size += static_cast<std::size_t>(got);
  }
  if (size > maxBytes) return Refuse(why, tooLarge);
  text.resize(size);
  return text;
}

}  // namespace engine
