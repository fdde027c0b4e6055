/*
 * Turns tab-separated text into checked picture or sound rows. Text is split into numbered lines,
 * a RowReader converts each line's columns, and a DuplicateCheck shared by the whole table
 * compares the paths. The first bad value throws a TableError, so a caller gets every row or none.
 * Until a row is filled in, the fields are only views into the text, which must therefore stay
 * alive during parsing.
 */
#include "AssetTables.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

namespace assets {

namespace {

constexpr int kMaxSide = 4096;
constexpr double kMaxSeconds = 30;
constexpr double kMinHz = 20;
constexpr double kMaxHz = 10000;

// The number counts from 1 and includes skipped lines, so it matches what an editor shows. The
// fields point into the text given to splitLines.
struct Line {
    int number = 0;
    std::vector<std::string_view> fields;
};

std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        // Removes the carriage return of a Windows line ending before the blank test, so a line
        // holding nothing else still counts as blank.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;

        Line parsed{number, {}};
        // Each tab ends a field, so empty columns are kept: "a", two tabs and "b" give three
        // fields, the middle one empty.
        for (;;) {
            const size_t tab = line.find('\t');
            parsed.fields.push_back(line.substr(0, tab));
            if (tab == std::string_view::npos) break;
            line.remove_prefix(tab + 1);
        }
        lines.push_back(std::move(parsed));
    }
    return lines;
}

// Reads one line's columns, throwing through fail() for a value that does not fit, so whatever a
// conversion returns has passed its check. It keeps references to the table name and the line, and
// both must outlive it.
class RowReader {
public:
    RowReader(const std::string& table, const Line& line) : table_(table), line_(line) {}

    [[noreturn]] void fail(const std::string& why) const {
        throw TableError(table_ + ":" + std::to_string(line_.number) + ": " + why);
    }

    // Call this before reading columns: field() indexes without a bounds check.
    void expectColumns(size_t count) const {
        if (line_.fields.size() != count)
            fail("expected " + std::to_string(count) + " tab-separated columns, found " +
                 std::to_string(line_.fields.size()));
    }

    std::string_view field(size_t index) const { return line_.fields[index]; }

    // A relative path below one of `folders` with one of the extensions; nothing that climbs out.
    std::string assetPath(size_t index, std::initializer_list<std::string_view> folders,
                          std::initializer_list<std::string_view> extensions) const {
        const std::string_view path = field(index);
        bool under = false;
        std::string names;
        for (std::string_view folder : folders) {
            // The character after the folder must be a slash, so "images2/a.png" does not pass as
            // being under "images".
            under = under || (path.starts_with(folder) && path.size() > folder.size() && path[folder.size()] == '/');
            names += (names.empty() ? "" : " or ") + std::string(folder) + "/";
        }
        if (!under) fail("path '" + std::string(path) + "' is not under " + names);
        std::string_view rest = path;
        // Walks the parts between slashes, which refuses "images//a.png", "images/../a.png" and a
        // path ending in a slash.
        for (;;) {
            const size_t slash = rest.find('/');
            const std::string_view part = rest.substr(0, slash);
            if (part.empty() || part == "." || part == ".." || part.find('\\') != part.npos)
                fail("path '" + std::string(path) + "' has an empty, '.' or '..' part");
            if (slash == std::string_view::npos) break;
            rest.remove_prefix(slash + 1);
        }
        // The file name needs something before its extension: "images/.png" fails, "images/a.png"
        // passes. Case counts, so ".PNG" is refused.
        for (std::string_view extension : extensions)
            if (path.ends_with(extension) && path.size() > extension.size() &&
                path[path.size() - extension.size() - 1] != '/')
                return std::string(path);
        fail("path '" + std::string(path) + "' has the wrong extension");
    }

    int side(size_t index, const char* what) const {
        const std::string_view text = field(index);
        int value = 0;
        // from_chars skips no spaces and stops at the first character it cannot use, so the end
        // must be compared too: "12px" would otherwise read as 12. A number too large for int is
        // reported as an error.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxSide)
            fail(std::string(what) + " '" + std::string(text) + "' is not a whole number from 1 to " +
                 std::to_string(kMaxSide));
        return value;
    }

    double number(size_t index, const char* what, double low, double high) const {
        const std::string_view text = field(index);
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Written as a negated range test because from_chars can read "nan": every comparison with
        // NaN is false, so it is refused here, while "value < low || value > high" would let it
        // through.
        if (error != std::errc() || end != text.data() + text.size() || !(value >= low && value <= high)) {
            std::ostringstream message;
            message << what << " '" << text << "' is not a number from " << low << " to " << high;
            fail(message.str());
        }
        return value;
    }

    Colour colour(size_t index) const {
        const std::string_view text = field(index);
        if ((text.size() != 7 && text.size() != 9) || text.front() != '#')
            fail("colour '" + std::string(text) + "' is not #RRGGBB or #RRGGBBAA");
        double channels[4] = {1, 1, 1, 1};
        // Pair i starts at character 1 + 2i. Seven characters give three pairs and leave alpha at
        // 1; nine give four. "#FF8000" becomes 1, 128/255 (about 0.5) and 0.
        for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
            unsigned value = 0;
            const char* first = text.data() + 1 + i * 2;
            const auto [end, error] = std::from_chars(first, first + 2, value, 16);
            // The end is checked because "1G" reads as 1 without an error.
            if (error != std::errc() || end != first + 2)
                fail("colour '" + std::string(text) + "' is not #RRGGBB or #RRGGBBAA");
            channels[i] = value / 255.0;
        }
        return {channels[0], channels[1], channels[2], channels[3]};
    }

    int lineNumber() const { return line_.number; }

private:
    const std::string& table_;
    const Line& line_;
};

// Two rows writing the same file would silently lose one of them.
class DuplicateCheck {
public:
    void add(const RowReader& row, const std::string& path) {
        // emplace leaves an existing entry alone, so `where` then gives the line that used the
        // path first.
        const auto [where, added] = lines_.emplace(path, row.lineNumber());
        if (!added) row.fail("path '" + path + "' is already on line " + std::to_string(where->second));
    }

private:
    std::map<std::string, int> lines_;
};

// Needs no return after the last test, as fail() never returns. A new shape needs its word both
// here and in the message.
Shape shapeOf(const RowReader& row, size_t index) {
    const std::string_view text = row.field(index);
    if (text == "rect") return Shape::Rectangle;
    if (text == "round") return Shape::RoundedRectangle;
    if (text == "ellipse") return Shape::Ellipse;
    row.fail("shape '" + std::string(text) + "' is not rect, round or ellipse");
}

SoundKind kindOf(const RowReader& row, size_t index) {
    const std::string_view text = row.field(index);
    if (text == "tone") return SoundKind::Sweep;
    if (text == "melody") return SoundKind::Melody;
    row.fail("kind '" + std::string(text) + "' is not tone or melody");
}

// Binary mode keeps the bytes as they are; splitLines deals with carriage returns. An empty file
// gives an empty string, which the parsers refuse for having no rows.
std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw TableError(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw TableError(file.string() + ": cannot be read");
    return text.str();
}

}  // namespace

// The columns are path, width, height, shape, fill and caption, in that order.
std::vector<PictureRow> parsePictureTable(std::string_view text, const std::string& name) {
    std::vector<PictureRow> rows;
    DuplicateCheck duplicates;
    for (const Line& line : splitLines(text)) {
        const RowReader row(name, line);
        row.expectColumns(6);
        PictureRow picture;
        picture.path = row.assetPath(0, {"images", "pictures"}, {".png"});
        picture.width = row.side(1, "width");
        picture.height = row.side(2, "height");
        picture.shape = shapeOf(row, 3);
        picture.fill = row.colour(4);
        // An empty column is refused so that a forgotten caption differs from a deliberate "-",
        // which leaves the caption empty.
        if (row.field(5).empty()) row.fail("caption is empty (write - for none)");
        if (row.field(5) != "-") picture.caption = std::string(row.field(5));
        // Must come before the move below, which takes the path out of `picture`.
        duplicates.add(row, picture.path);
        rows.push_back(std::move(picture));
    }
    // A table of only comments and blank lines is an error, so the returned vector is never empty.
    if (rows.empty()) throw TableError(name + ": has no rows");
    return rows;
}

std::vector<SoundRow> parseSoundTable(std::string_view text, const std::string& name) {
    std::vector<SoundRow> rows;
    DuplicateCheck duplicates;
    for (const Line& line : splitLines(text)) {
        const RowReader row(name, line);
        row.expectColumns(5);
        SoundRow sound;
        sound.path = row.assetPath(0, {"sounds"}, {".wav", ".mp3"});
        // assetPath has let only two extensions through, so whatever is not .mp3 is .wav.
        sound.format = sound.path.ends_with(".mp3") ? SoundFormat::Mp3 : SoundFormat::Wav;
        sound.seconds = row.number(1, "seconds", 0.05, kMaxSeconds);
        // The two frequencies are not compared with each other, so a sound may fall as well as
        // rise.
        sound.startHz = row.number(2, "start frequency", kMinHz, kMaxHz);
        sound.endHz = row.number(3, "end frequency", kMinHz, kMaxHz);
        sound.kind = kindOf(row, 4);
        duplicates.add(row, sound.path);
        rows.push_back(std::move(sound));
    }
    if (rows.empty()) throw TableError(name + ": has no rows");
    return rows;
}

std::vector<PictureRow> readPictureTable(const std::filesystem::path& file) {
    return parsePictureTable(readText(file), file.string());
}

std::vector<SoundRow> readSoundTable(const std::filesystem::path& file) {
    return parseSoundTable(readText(file), file.string());
}

}  // namespace assets
