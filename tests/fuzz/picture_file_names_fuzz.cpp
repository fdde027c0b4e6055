// Downloaded pictures' URLs mapped to file names: whatever URL a server names, its
// picture is kept under a plain name inside the downloads folder, the same URL always
// under the same name, and a plainly safe last segment under exactly that name.
#include <filesystem>
#include <string>

#include "FuzzCheck.h"
#include "downloads/KZPictureFiles.h"

namespace fs = std::filesystem;

namespace {

bool isDerivedName(const std::string& name) {
    if (name.size() != 24 || name.rfind("url-", 0) != 0 || name.compare(20, 4, ".png") != 0) return false;
    for (size_t i = 4; i < 20; ++i) {
        char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string url(reinterpret_cast<const char*>(data), size);
    const std::string name = KZPictureFiles::fileNameFor(url);
    FUZZ_CHECK(KZPictureFiles::isPlainlySafe(name), "the name is plainly safe");
    FUZZ_CHECK(name.size() <= KZPictureFiles::kMaxNameBytes, "the name fits a file system's name");
    FUZZ_CHECK(KZPictureFiles::fileNameFor(url) == name, "the same URL gives the same name");

    size_t slash = url.rfind('/');
    const std::string last = slash == std::string::npos ? url : url.substr(slash + 1);
    if (KZPictureFiles::isPlainlySafe(last)) FUZZ_CHECK(name == last, "a plainly safe last segment is the name");
    else FUZZ_CHECK(isDerivedName(name), "any other URL gets a name made from it");

    // Inside the folder, as a file of its own, however the path is read.
    const fs::path folder = fs::path("/writable") / KZPictureFiles::kFolder;
    const fs::path file = (folder / name).lexically_normal();
    FUZZ_CHECK(file.parent_path() == folder && file.filename() == name, "the file stays inside the downloads folder");
    FUZZ_CHECK(KZPictureFiles::resourceName(name) == std::string(KZPictureFiles::kFolder) + "/" + name,
               "the engine finds it in the downloads folder");
    return 0;
}
