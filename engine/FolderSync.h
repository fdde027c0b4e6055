#pragma once

#include <filesystem>

namespace pine {

// Makes a file just renamed into `folder` last: on Linux the folder is synced, without
// which the rename may not survive a power cut; in the browser the folder's storage is
// written out to IndexedDB, without which it does not survive a reload. False, with
// errno set, when that fails at once.
bool makeRenameLast(const std::filesystem::path& folder);

}  // namespace pine
