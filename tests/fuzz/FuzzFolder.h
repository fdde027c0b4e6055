#pragma once

#include <filesystem>

// A folder of this process's own for targets that go through files: in memory when
// the machine has /dev/shm, so that syncing costs nothing; removed when the process ends.
const std::filesystem::path& fuzzFolder();
