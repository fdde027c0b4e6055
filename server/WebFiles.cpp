/*
 * Turns a requested page name into a file's bytes with the headers that describe them. find first
 * has resolve map the name to a real path under the root, then prefers a fresh gzip copy beside
 * that file and falls back to the file itself. A name that is refused, missing or unreadable ends
 * as an empty optional, because the filesystem calls report through error codes. Nothing is
 * cached, so a rebuilt page is picked up by the next request.
 */
#include "WebFiles.h"

#include <fstream>
#include <iterator>
#include <map>

namespace quindle::server {
namespace fs = std::filesystem;

namespace {

// A page file larger than this is not held in memory to be sent.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{256} << 20;

std::optional<std::string> readWhole(const fs::path& file) {
    std::error_code ec;
    // The size is tested before any byte is read. An empty file passes and gives an empty string,
    // which is not the same as nothing.
    std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size > kMaxFileBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

// The quotes are part of the tag, as HTTP requires: 512 bytes written at tick 99 give "512-99".
std::string etagOf(const fs::path& file) {
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    auto time = fs::last_write_time(file, ec).time_since_epoch().count();
    return "\"" + std::to_string(size) + "-" + std::to_string(time) + "\"";
}

bool isRegular(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

}  // namespace

WebFiles::WebFiles(fs::path root) : root_(std::move(root)) {}

std::string WebFiles::contentType(const fs::path& file) {
    static const std::map<std::string, std::string> types = {
        {".html", "text/html; charset=utf-8"},  {".js", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},          {".data", "application/octet-stream"},
        {".css", "text/css; charset=utf-8"},    {".json", "application/json; charset=utf-8"},
        {".png", "image/png"},                  {".ico", "image/x-icon"},
    };
    // Only the last extension counts, and its case matters: ".PNG" is not in the table and goes
    // out as plain bytes.
    auto it = types.find(file.extension().string());
    return it == types.end() ? "application/octet-stream" : it->second;
}

std::optional<fs::path> WebFiles::resolve(const std::string& name) const {
    // "" becomes "index.html" and "docs/" becomes "docs/index.html", while "docs" alone names a
    // folder and is refused further down.
    std::string relative = name.empty() || name.back() == '/' ? name + "index.html" : name;
    if (relative.find('\0') != std::string::npos || relative.find('\\') != std::string::npos) return std::nullopt;
    fs::path path(relative);
    if (path.is_absolute()) return std::nullopt;
    for (const fs::path& part : path) {
        std::string text = part.string();
        // No climbing out, and nothing hidden (".x", "..").
        if (text.empty() || text[0] == '.') return std::nullopt;
    }
    std::error_code ec;
    fs::path root = fs::canonical(root_, ec);
    if (ec) return std::nullopt;
    // Resolves links and fails when the file does not exist, so the comparison below sees the real
    // location.
    fs::path file = fs::canonical(root / path, ec);
    if (ec || !isRegular(file)) return std::nullopt;
    // A link inside the folder may still lead out of it.
    auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    // Whole path components are compared, not characters: with the root /srv/web, the file
    // /srv/web-old/a.js stops matching at "web", though its text begins with the root's.
    if (rootEnd != root.end()) return std::nullopt;
    return file;
}

std::optional<WebFile> WebFiles::find(const std::string& name, bool acceptsGzip) const {
    std::optional<fs::path> file = resolve(name);
    if (!file) return std::nullopt;
    WebFile result;
    // Taken from the plain name even when the gzip copy is sent: the type describes the unpacked
    // content, and the encoding says how it is packed.
    result.contentType = contentType(*file);
    fs::path gzip = file->string() + ".gz";
    std::error_code ec;
    // A compressed copy older than its file is stale, and not sent.
    if (acceptsGzip && file->extension() != ".gz" && isRegular(gzip) &&
        fs::last_write_time(gzip, ec) >= fs::last_write_time(*file, ec) && !ec) {
        // A copy that cannot be read is no failure; the plain file is sent instead.
        if (auto bytes = readWhole(gzip)) {
            result.body = std::move(*bytes);
            result.encoding = "gzip";
            result.etag = etagOf(gzip);
            return result;
        }
    }
    auto bytes = readWhole(*file);
    if (!bytes) return std::nullopt;
    result.body = std::move(*bytes);
    result.etag = etagOf(*file);
    return result;
}

}  // namespace quindle::server
