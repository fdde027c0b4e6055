#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quindle::server {

// One file of the built page, ready to send.
struct WebFile {
    std::string body;
    std::string contentType;
    std::string encoding;  // "gzip" when the compressed copy is sent, else empty
    std::string etag;      // changes whenever the file does
};

// The files of the browser page (scripts/web.sh build writes them), served under
// /play/: the right content types (application/wasm among them), the gzip copy beside
// a file for browsers that take it, and an ETag so that browsers revalidate instead of
// fetching again. Only regular files inside the folder are served: no name with "..",
// no hidden file, no link that leads out.
class WebFiles {
public:
    explicit WebFiles(std::filesystem::path root);

    // `name` is the path after "/play/" ("" is index.html). Nothing for a name that is
    // not a servable file.
    std::optional<WebFile> find(const std::string& name, bool acceptsGzip) const;

    static std::string contentType(const std::filesystem::path& file);

private:
    std::optional<std::filesystem::path> resolve(const std::string& name) const;

    std::filesystem::path root_;
};

}  // namespace quindle::server
