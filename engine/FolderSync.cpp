/*
 * Flushes a folder's entries to disk through a short-lived descriptor.
 */
#include "engine/FolderSync.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace pine {

bool makeRenameLast(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    bool synced = ::fsync(fd) == 0;
    // close may overwrite the errno that fsync left for the caller.
    int savedErrno = errno;
    ::close(fd);
    errno = savedErrno;
    return synced;
}

}  // namespace pine
