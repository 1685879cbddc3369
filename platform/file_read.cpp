/*
 * Checks and reads a file in two stages. checkFile looks at type and size by path and opens
 * nothing. readFileLimited runs it first, then opens the file, checks the type again and counts
 * the bytes as they arrive, since the file may change between the stages. File errors come back as
 * a status and a problem text, without bytes.
 */
#include "platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace platform {
namespace {

std::string systemText(int err) { return std::error_code(err, std::generic_category()).message(); }

std::string fileKind(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

}  // namespace

std::string notRegularKind(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return S_ISREG(st.st_mode) ? "" : fileKind(st.st_mode);
  // stat follows links and lstat does not, so a link whose target cannot be reached fails the
  // first call and passes this one.
  struct stat link {};
  if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) return "a link to nothing";
  return "";
}

FileRead checkFile(const std::filesystem::path& path, std::uint64_t maxBytes, const char* kind) {
  FileRead out;
  // The type is looked at before anything opens the file: opening a named pipe blocks.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    // Kept at once, because the lstat below may overwrite errno.
    const int err = errno;
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0) {
      out.status = FileRead::Status::notRegular;
      out.problem = S_ISLNK(link.st_mode) ? "not a regular file (a link to nothing)" : "cannot be read: " + systemText(err);
      return out;
    }
    // ENOTDIR means a part of the path before the last is not a folder, as in "a.txt/b". The
    // status stays at its default, missing.
    if (err == ENOENT || err == ENOTDIR) {
      out.problem = "does not exist";
      return out;
    }
    out.status = FileRead::Status::unreadable;
    out.problem = "cannot be read: " + systemText(err);
    return out;
  }
  if (!S_ISREG(st.st_mode)) {
    out.status = FileRead::Status::notRegular;
    out.problem = "not a regular file (" + fileKind(st.st_mode) + ")";
    return out;
  }
  out.size = static_cast<std::uint64_t>(st.st_size);
  if (out.size > maxBytes) {
    out.status = FileRead::Status::tooLarge;
    out.problem = "has " + std::to_string(out.size) + " bytes; " + kind + " may have at most " + std::to_string(maxBytes);
    return out;
  }
  out.status = FileRead::Status::ok;
  return out;
}

FileRead readFileLimited(const std::filesystem::path& path, std::uint64_t maxBytes, const char* kind) {
  FileRead out = checkFile(path, maxBytes, kind);
  if (!out.ok()) return out;
  // O_NONBLOCK: should the file be swapped for a pipe after the check, the open still returns.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    out.status = FileRead::Status::unreadable;
    out.problem = "cannot be read: " + systemText(errno);
    return out;
  }
  struct stat st {};
  // fstat asks the open descriptor, not the path, so the type checked is that of the very file the
  // loop reads.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    out.status = FileRead::Status::notRegular;
    out.problem = "not a regular file (" + fileKind(st.st_mode) + ")";
    ::close(fd);
    return out;
  }
  // Only a starting size, capped so that a file grown since the check cannot force a larger
  // reservation. The loop reads to the end of the file whatever st_size said.
  out.bytes.reserve(static_cast<size_t>(std::min<std::uint64_t>(static_cast<std::uint64_t>(st.st_size), maxBytes)));
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      out.bytes.append(buf, static_cast<size_t>(n));
      // Tested after each chunk, so the text passes the limit by at most one buffer. A file of
      // exactly maxBytes is accepted.
      if (out.bytes.size() > maxBytes) {
        out.status = FileRead::Status::tooLarge;
        out.problem = "has more than " + std::to_string(maxBytes) + " bytes; " + kind + " may have at most " +
                      std::to_string(maxBytes);
        out.bytes.clear();
        out.bytes.shrink_to_fit();
        break;
      }
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      // An interrupted read (EINTR) skips this branch and is tried again. Other errors drop what
      // was read, so a partial file is not returned.
      out.status = FileRead::Status::unreadable;
      out.problem = "cannot be read: " + systemText(errno);
      out.bytes.clear();
      break;
    }
  }
  ::close(fd);
  out.size = out.bytes.size();
  return out;
}

}  // namespace platform
