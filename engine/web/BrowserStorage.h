#pragma once

#include <string>

namespace pine {

// Mounts `folder` on the browser's IndexedDB and reads back what an earlier visit
// stored there; `ready` runs once that is done, with false when the storage cannot
// be used (the folder then lasts for this visit only). Files replaced in it are
// written back by makeRenameLast.
void mountBrowserStorage(const std::string& folder, void (*ready)(int usable));

}  // namespace pine
