/*
 * Starts a test with an empty scene and a log sink that appends to logLines, answers picture
 * requests from the scripted server, and lists what reached the writable folder.
 */
#include "DownloadFixture.h"

#include <algorithm>
#include <filesystem>

#include "engine/Files.h"
#include "engine/Log.h"

void DownloadFixture::SetUp() {
    NetFixture::SetUp();
    pine::setLogSink([this](pine::LogLevel, const std::string& tag, const std::string& text) {
        logLines.push_back(tag + ": " + text);
    });
    runEmptyScene();
}

void DownloadFixture::TearDown() {
    // The sink captures this, so it goes before the fixture does; a later log line would write
    // into a dead logLines.
    pine::setLogSink(nullptr);
    NetFixture::TearDown();
}

void DownloadFixture::servePicture(const std::string& path, int width, int height, uint8_t red) {
    server.answer("/" + path, 200, pngBytes(width, height, {red, 10, 20, 255}));
}

std::vector<std::string> DownloadFixture::writtenFiles() const {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(writable)) {
        if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), writable).string());
    }
    std::sort(files.begin(), files.end());
    return files;
}
