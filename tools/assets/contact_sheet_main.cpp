// Writes a contact sheet of every picture the table lists, or game screens side by side:
//   quindle-contact-sheet --pictures images.tsv --assets DIR --out SHEET.png [--columns N] [--cell PX]
//   quindle-contact-sheet --screens OUT.png --height PX SCREEN.png...

#include "AssetTables.h"
#include "AtomicFile.h"
#include "ContactSheet.h"

#include <charconv>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;
using namespace assets;

namespace {

constexpr const char* kUsage =
    "usage: quindle-contact-sheet --pictures TABLE --assets DIR --out FILE [--columns N] [--cell PX]\n"
    "       quindle-contact-sheet --screens OUT --height PX FILE...";

// Comparing `end` with the text's end refuses trailing characters, as in "12px"; numbers too large
// for an int fail through `error`. As 0 is refused too, main can use a height of 0 for "not
// given".
int count(std::string_view name, std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 4096)
        throw std::runtime_error(std::string(name) + " '" + std::string(text) + "' is not a whole number from 1 to 4096");
    return value;
}

// A bare file name has no parent, and there is no directory to create for it. Directories come
// first because the file is opened inside them; commit comes after the write, once all the bytes
// are handed over.
void writeWhole(const fs::path& file, const std::vector<uint8_t>& bytes) {
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    AtomicFile out(file);
    out.write(bytes);
    out.commit();
}

}  // namespace

int main(int argc, char** argv) {
    try {
        fs::path pictures, assetDir, out, screens;
        SheetLayout layout;
        int height = 0;
        std::vector<fs::path> files;
        for (int i = 1; i < argc; ++i) {
            const std::string_view name = argv[i];
            if (!name.starts_with("--")) {
                files.emplace_back(argv[i]);
                continue;
            }
            // An option takes the next argument as its value whatever it looks like: in "--out
            // --cell", "--cell" becomes the output path.
            if (i + 1 >= argc) throw std::runtime_error("option " + std::string(name) + " needs a value");
            const char* value = argv[++i];
            if (name == "--pictures") pictures = value;
            else if (name == "--assets") assetDir = value;
            else if (name == "--out") out = value;
            else if (name == "--screens") screens = value;
            else if (name == "--columns") layout.columns = count(name, value);
            else if (name == "--cell") layout.cell = count(name, value);
            else if (name == "--height") height = count(name, value);
            else throw std::runtime_error("unknown option " + std::string(name));
        }
        // Needs all three of its inputs. If one is missing, control falls through to the sheet's
        // check, which ends in the usage text unless a full set of sheet options was given without
        // loose files.
        if (!screens.empty() && height > 0 && !files.empty()) {
            writeWhole(screens, sideBySide(files, height));
            return 0;
        }
        if (pictures.empty() || assetDir.empty() || out.empty() || !files.empty()) throw std::runtime_error(kUsage);
        const std::vector<PictureRow> rows = readPictureTable(pictures);
        writeWhole(out, contactSheet(rows, assetDir, layout));
        std::cout << "quindle-contact-sheet: " << rows.size() << " pictures in " << out.string() << "\n";
        // Failures are thrown as exceptions from any depth and meet in the handler below, which
        // prints the message and returns 1.
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "quindle-contact-sheet: " << error.what() << "\n";
        return 1;
    }
}
