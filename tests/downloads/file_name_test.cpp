/*
 * Checks how a picture URL becomes the name of its file on disk. A plainly safe last segment is
 * kept as it is; any other URL gets a name derived from its whole text. The last test builds
 * thousands of seeded URLs and checks that the resulting path stays directly inside the downloads
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>

#include "downloads/KZPictureFiles.h"

namespace {

// Four characters of "url-" and four of ".png" leave sixteen in between to tell one URL from
// another.
bool isDerived(const std::string& name) { return name.size() == 24 && name.rfind("url-", 0) == 0 && name.ends_with(".png"); }

}  // namespace

TEST(PictureFileNameTest, APlainlySafeLastSegmentIsTheName) {
    struct Case {
        const char* url;
        const char* name;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/pictures/app_icon_escape.png", "app_icon_escape.png"},
        {"https://cdn.example/a/b/Icon-2.v3_final.PNG", "Icon-2.v3_final.PNG"},
        {"icon.png", "icon.png"},  // no "/" at all: the whole URL
        // Kept in the downloads folder, a picture by that name replaces no file of the game's.
        {"http://evil/settings.json", "settings.json"},
        {"http://h/...", "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(KZPictureFiles::fileNameFor(c.url), c.name);
    }
}

TEST(PictureFileNameTest, AnyOtherLastSegmentGetsANameMadeFromTheWholeUrl) {
    // The two lengths sit on either side of the limit: 127 characters are kept, 128 bring a
    // derived name.
    std::string longest(127, 'a'), tooLong(128, 'a');
    EXPECT_EQ(KZPictureFiles::fileNameFor("http://h/" + longest), longest);
    const std::string hostile[] = {
        "http://h/",          "http://h/.",          "http://h/..",           "",
        "http://h/" + tooLong, "http://h/a.png?v=2",  "http://h/%2e%2e",       "http://h/a b.png",
        "http://h/아이콘.png",  "http://h/a\\..\\b",   std::string("http://h/a\0b", 12), "http://h/~root",
    };
    std::set<std::string> names;
    for (const std::string& url : hostile) {
        SCOPED_TRACE(url);
        std::string name = KZPictureFiles::fileNameFor(url);
        EXPECT_TRUE(isDerived(name)) << name;
        EXPECT_TRUE(KZPictureFiles::isPlainlySafe(name));
        EXPECT_EQ(KZPictureFiles::fileNameFor(url), name) << "the same URL, the same name";
        names.insert(name);
    }
    EXPECT_EQ(names.size(), std::size(hostile)) << "different URLs, different names";
}

TEST(PictureFileNameTest, UrlsEndingInTheSameSafeSegmentShareOneFile) {
    EXPECT_EQ(KZPictureFiles::fileNameFor("http://a/x/icon.png"), KZPictureFiles::fileNameFor("http://b/y/icon.png"));
    // The query makes the last segment unsafe, so the differing hosts now count.
    EXPECT_NE(KZPictureFiles::fileNameFor("http://a/x/icon.png?1"), KZPictureFiles::fileNameFor("http://b/y/icon.png?1"));
}

TEST(PictureFileNameTest, EveryNameStaysInsideTheDownloadsFolder) {
    // Seeded URLs of pieces a server could send: separators, dots, escapes, bytes of
    // every value and lengths around the limit.
    const std::string pieces[] = {"/", ".", "..", "%2e", "%2F", "\\", "~", "a", "Z9", "-_", "?", "#", "\0", "\xff",
                                  "아", std::string(60, 'x'), "http://h", ":"};
    const std::filesystem::path folder = "writable/downloads";
    // A fixed seed gives the same URLs on each run, so a failure can be repeated.
    std::mt19937 random(11);
    for (int i = 0; i < 20000; ++i) {
        std::string url;
        // Up to eleven pieces are joined. Two runs of 60 x's still fit the limit of 127, three
        // exceed it.
        for (int n = int(random() % 12); n > 0; --n) url += pieces[random() % std::size(pieces)];
        std::string name = KZPictureFiles::fileNameFor(url);
        ASSERT_TRUE(KZPictureFiles::isPlainlySafe(name)) << url;
        // Normalising resolves dots without touching the disk: a name of ".." would leave
        // "writable/", whose parent is not the folder.
        std::filesystem::path file = (folder / name).lexically_normal();
        ASSERT_EQ(file.parent_path(), folder) << url;
        ASSERT_EQ(file.filename(), name) << url;
    }
}
