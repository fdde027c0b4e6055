// Writes the game's pictures and sounds, as listed in the two tables, into an asset folder:
//   quindle-assets --pictures images.tsv --sounds sounds.tsv --out DIR [--lame PATH]
//                  [--emoji-font FILE] [--texts FILE]
// Both tables are checked whole before anything is written. The pictures' emoji come
// from FILE, by default the installed Noto Color Emoji; --texts lists every text written
// on a picture, one "path<TAB>text" line each.

#include "AssetTables.h"
#include "AtomicFile.h"
#include "LameJobs.h"
#include "EmojiFont.h"
#include "PictureRenderer.h"
#include "ToneSynth.h"

#include <filesystem>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fs = std::filesystem;
using namespace assets;

namespace {

// An empty path means the option was not given. `emojiFont` then falls back to the installed font
// and `texts` to writing no list, while the first three have no default and must be named.
struct Options {
    fs::path pictures;
    fs::path sounds;
    fs::path out;
    fs::path emojiFont;
    fs::path texts;
    std::string lame = "lame";
};

Options parseOptions(int argc, char** argv) {
    Options options;
    // The maps point into the local `options`, so storing a value fills the field directly. A new
    // option needs a field and one row here, in the map for its type.
    const std::map<std::string_view, std::string*> textOptions = {{"--lame", &options.lame}};
    const std::map<std::string_view, fs::path*> pathOptions = {
        {"--pictures", &options.pictures}, {"--sounds", &options.sounds}, {"--out", &options.out},
        {"--emoji-font", &options.emojiFont}, {"--texts", &options.texts}};
    // Arguments are read as name and value pairs. A value is taken as it stands, even when it
    // looks like an option, and a repeated option overwrites the earlier value.
    for (int i = 1; i < argc; i += 2) {
        const std::string_view name = argv[i];
        // Tested before the name is looked up, so a lone last word is reported as lacking its
        // value even when it names no option.
        if (i + 1 >= argc) throw std::runtime_error("option " + std::string(name) + " needs a value");
        if (const auto path = pathOptions.find(name); path != pathOptions.end())
            *path->second = argv[i + 1];
        else if (const auto text = textOptions.find(name); text != textOptions.end())
            *text->second = argv[i + 1];
        else
            throw std::runtime_error("unknown option " + std::string(name));
    }
    // Emptiness is the only test, so `--out ""` counts as not given.
    if (options.pictures.empty() || options.sounds.empty() || options.out.empty())
        throw std::runtime_error(
            "usage: quindle-assets --pictures TABLE --sounds TABLE --out DIR [--lame PATH] [--emoji-font FILE] "
            "[--texts FILE]");
    return options;
}

// commit() comes last, so it is not reached when write() throws.
void writeWhole(const fs::path& file, std::span<const uint8_t> bytes) {
    AtomicFile out(file);
    out.write(bytes);
    out.commit();
}

// A font named on the command line wins and the installed one is then not searched for. With
// neither, the exception ends the run before the first picture.
fs::path emojiFontFile(const Options& options) {
    if (!options.emojiFont.empty()) return options.emojiFont;
    if (auto installed = EmojiFont::findInstalled()) return *installed;
    throw std::runtime_error("no Noto Color Emoji is installed (Debian: fonts-noto-color-emoji); name one with --emoji-font");
}

// Tabs and line breaks inside a text would break the list's lines.
std::string oneLine(std::string text) {
    // Each character is replaced by exactly one space, so "a\r\nb" becomes "a", two spaces and
    // "b".
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return text;
}

// Each picture is on disk before the next is rendered, so a failure halfway leaves the earlier
// ones behind. The text list is written last and appears only when every picture succeeded.
void writePictures(const Options& options, const std::vector<PictureRow>& pictures) {
    std::string texts;
    {
        // The inner block ends the font's life before releaseRenderingCaches() runs below. The
        // font is looked up even when the table has no pictures.
        EmojiFont emoji(emojiFontFile(options));
        for (const PictureRow& picture : pictures) {
            const fs::path file = options.out / picture.path;
            fs::create_directories(file.parent_path());
            const RenderedPicture rendered = renderPicture(picture, emoji);
            writeWhole(file, rendered.png);
            for (const std::string& text : rendered.texts) texts += picture.path + "\t" + oneLine(text) + "\n";
        }
    }
    releaseRenderingCaches();
    if (!options.texts.empty())
        writeWhole(options.texts, std::span(reinterpret_cast<const uint8_t*>(texts.data()), texts.size()));
}

// WAV files are written inside the loop, while MP3s are gathered and encoded in one call after it.
// When encoding fails, the WAV files are therefore already in place.
void writeSounds(const fs::path& out, const std::vector<SoundRow>& sounds, const std::string& lame) {
    std::vector<Mp3Job> mp3s;
    for (const SoundRow& sound : sounds) {
        const fs::path file = out / sound.path;
        fs::create_directories(file.parent_path());
        // An MP3 also starts as a complete WAV in memory, which is moved into its job as the
        // encoder's input.
        std::vector<uint8_t> wav = wavFile(synthesise(sound), kSampleRate);
        if (sound.format == SoundFormat::Wav)
            writeWhole(file, wav);
        else
            mp3s.push_back({std::move(wav), file});
    }
    encodeMp3s(lame, mp3s);
}

}  // namespace

int main(int argc, char** argv) {
    // Errors from every step end up in this one handler, which prints a single line and gives exit
    // code 1.
    try {
        const Options options = parseOptions(argc, argv);
        const std::vector<PictureRow> pictures = readPictureTable(options.pictures);
        const std::vector<SoundRow> sounds = readSoundTable(options.sounds);
        writePictures(options, pictures);
        writeSounds(options.out, sounds, options.lame);
        std::cout << "quindle-assets: " << pictures.size() << " pictures and " << sounds.size()
                  << " sounds in " << options.out.string() << "\n";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "quindle-assets: " << error.what() << "\n";
        return 1;
    }
}
