/*
 * Passes folder mounting and the write-back after a rename to C functions; the renamed path is
 * ignored, and nonzero means success.
 */
#include "engine/web/BrowserStorage.h"

#include "engine/FolderSync.h"

extern "C" {
void pine_storage_mount(const char* folder, void (*ready)(int usable));
int pine_storage_persist();
}

namespace pine {

void mountBrowserStorage(const std::string& folder, void (*ready)(int usable)) {
    pine_storage_mount(folder.c_str(), ready);
}

bool makeRenameLast(const std::filesystem::path&) { return pine_storage_persist() != 0; }

}  // namespace pine
