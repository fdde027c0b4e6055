// Runs the desktop program in a real window (under Xvfb in the test suite) with a
// script fed through its input, and checks the frame it shows at the end.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Files.h"
#include "engine/GLView.h"
#include "engine/Image.h"

// POSIX leaves it to the program to declare this variable; play() copies its entries for the
// child.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// What one run of the program left behind. An exit code of -1 means that it never started, and an
// empty frame that no picture could be read.
struct ProgramRun {
    int exitCode = -1;
    std::string errors;
    std::optional<pine::Image> frame;
};

// Gives each test a folder of its own for the settings, the error output and the screenshot, and
// play() to run the program to its end.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quindle-window-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        // With an error code passed in, a failed removal does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // `environment`: extra NAME=VALUE entries for the program.
    ProgramRun play(const std::string& script, const std::string& window, std::vector<std::string> environment = {}) {
        ProgramRun run;
        fs::path shot = folder / "end.png", errors = folder / "stderr.txt";
        // The script is joined to the scripts folder, but an absolute path replaces that folder,
        // which lets a test pass a script it wrote itself. The seed is fixed so that runs can be
        // compared.
        std::vector<std::string> words = {QUINDLE_DESKTOP_PROGRAM, "--window", window, "--seed", "2",
                                          "--settings", (folder / "settings").string(),
                                          "--script", (fs::path(QUINDLE_WINDOW_SCRIPTS) / script).string(),
                                          "--screenshot-at-end", shot.string()};
        // The pointers lead into the strings of `words`, which must therefore not change or go
        // away before the spawn. The closing null marks the end of the list.
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Error output goes to a file and not a pipe, so the program cannot stall on a full pipe
        // while waitpid() waits for it.
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t child = 0;
        std::vector<char*> envp;
        for (char** e = environ; *e; ++e) envp.push_back(*e);
        for (std::string& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);
        // The program's path is used as it is, without a search through PATH. Errors come back as
        // the return value, not through errno.
        int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0) {
            ADD_FAILURE() << "cannot start " << argv[0];
            return run;
        }
        int status = 0;
        waitpid(child, &status, 0);
        // A run ended by a signal gets 128 plus the signal's number, as shells report it: signal
        // 11 gives 139, which no test here takes for an expected exit.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (auto bytes = pine::readFile(errors)) run.errors.assign(bytes->begin(), bytes->end());
        if (auto bytes = pine::readFile(shot)) run.frame = pine::decodePng(*bytes);
        return run;
    }

    fs::path folder;
};

struct Shape {
    const char* name;
    int width, height;
};
// Names the case in test lists.
void PrintTo(const Shape& c, std::ostream* os) { *os << c.name; }

class WindowShapeTest : public WindowTest, public ::testing::WithParamInterface<Shape> {};

// Rows count from the top and a pixel takes four bytes: in a frame 360 wide, x 20 in row 600
// starts at byte (600 * 360 + 20) * 4 = 864080. The point must lie inside the frame. Alpha is not
// read but set to 255.
pine::Color4B frameColour(const pine::Image& frame, int x, int rowFromTop) {
    const uint8_t* p = &frame.rgba[(size_t(rowFromTop) * size_t(frame.width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], 255};
}

// Allows each channel to be off by up to 12, for scaling and blending, and ignores alpha: 234
// against 246 passes, against 247 it does not.
bool near(pine::Color4B a, pine::Color4B b) {
    return std::abs(a.r - b.r) <= 12 && std::abs(a.g - b.g) <= 12 && std::abs(a.b - b.b) <= 12;
}

std::string describe(pine::Color4B c) {
    std::ostringstream out;
    // Without the casts the channels would be printed as characters, not numbers.
    out << "rgb(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
    return out.str();
}

// Clicks reach the design points the script names whatever the window's shape, and
// the frame shows the clear overlay (the son's picture and the replay button) with
// black borders where the shape differs from the design area's.
TEST_P(WindowShapeTest, ScriptedClicksClearStageOne) {
    const Shape& shape = GetParam();
    ProgramRun run = play("window_clear.sim", std::to_string(shape.width) + "x" + std::to_string(shape.height));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_TRUE(run.frame.has_value()) << run.errors;
    ASSERT_EQ(run.frame->width, shape.width);
    ASSERT_EQ(run.frame->height, shape.height);

    // This view opens no part of the program under test; it only works out where the design area
    // of 720 x 1280 lands in a window of this shape.
    pine::GLView* view = pine::GLView::createWithFrameSize("probe", {float(shape.width), float(shape.height)});
    view->setDesignResolutionSize(720, 1280, pine::ResolutionPolicy::ShowAll);
    pine::Viewport v = view->getViewport();
    // Design points count from the bottom and frame rows from the top, hence the subtraction. In
    // the 540 x 1200 window the scale is 0.75 and the lower border 120, so (360, 280) is column
    // 270, row 1200 - 330 = 870.
    auto at = [&](float x, float y) {
        return frameColour(*run.frame, int(v.offsetX + x * v.scale), int(float(shape.height) - (v.offsetY + y * v.scale)));
    };
    const pine::Color4B son{0x4A, 0x90, 0xD9, 255}, replay{0x4C, 0xAF, 0x50, 255}, yellow{255, 234, 3, 255};
    EXPECT_TRUE(near(at(360, 280), son)) << "the son's shirt: " << describe(at(360, 280));
    EXPECT_TRUE(near(at(360, 950), replay)) << describe(at(360, 950));
    EXPECT_TRUE(near(at(650, 1200), yellow)) << describe(at(650, 1200));
    // Narrower borders are left unchecked. At 500 x 600 the scale is 0.46875 and the side borders
    // are about 81 wide; the tall shape has them above and below, the design's own shape has none.
    if (v.offsetX >= 2) {
        EXPECT_TRUE(near(frameColour(*run.frame, 0, shape.height / 2), {0, 0, 0, 255})) << "the left border";
    }
    if (v.offsetY >= 2) {
        EXPECT_TRUE(near(frameColour(*run.frame, shape.width / 2, 0), {0, 0, 0, 255})) << "the top border";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowShapeTest,
                         ::testing::Values(Shape{"DesignShape", 360, 640}, Shape{"Wide", 500, 600},
                                           Shape{"Tall", 540, 1200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, TheTitleScreenShowsTheIconsOfTheEmbeddedServer) {
    ProgramRun run = play("window_title.sim", "720x1280");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_TRUE(run.frame.has_value()) << run.errors;
    // 35 points left of and above each icon's centre (x 88 + 159 i, y 254): its fill colour,
    // inside the 96 x 96 it is scaled to from 64 x 64, 120 x 120 and 144 x 144.
    struct Icon {
        int x;
        pine::Color4B fill;
    };
    for (const Icon& icon : {Icon{247, {0x5C, 0x6B, 0xC0, 255}}, Icon{406, {0x26, 0xA6, 0x9A, 255}},
                             Icon{565, {0xEC, 0x40, 0x7A, 255}}}) {
        // The window has the design's size, so points and pixels agree; 289 is the centre's 254
        // plus 35.
        pine::Color4B seen = frameColour(*run.frame, icon.x - 35, 1280 - 289);
        EXPECT_TRUE(near(seen, icon.fill)) << icon.x << ": " << describe(seen);
        // Half of 96 is 48, so 52 to the left of the centre is just outside the icon.
        pine::Color4B outside = frameColour(*run.frame, icon.x - 52, 1280 - 289);
        EXPECT_FALSE(near(outside, icon.fill)) << icon.x << ": no larger than 96 x 96";
    }
    // The title "퀸들" in black around (360, 1040), and only the yellow just above it.
    int dark = 0;
    // Samples every second pixel both ways, 81 by 41 points, and adds one for each that is nearly
    // black.
    for (int y = 1000; y <= 1080; y += 2)
        for (int x = 280; x <= 440; x += 2) dark += near(frameColour(*run.frame, x, 1280 - y), {0, 0, 0, 255});
    EXPECT_GT(dark, 200) << "the title is drawn";
    EXPECT_TRUE(near(frameColour(*run.frame, 360, 1280 - 1110), {255, 234, 3, 255})) << "nothing above the title";
}

TEST_F(WindowTest, TheHostsFullScreenAdIsDrawnOverTheGame) {
    ProgramRun run = play("window_ad.sim", "360x640");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_TRUE(run.frame.has_value());
    pine::Color4B middle = frameColour(*run.frame, 20, 600);
    // Plain black would fail here, as 24 is more than the 12 that near() allows.
    EXPECT_TRUE(near(middle, {24, 24, 24, 255})) << describe(middle);
}

size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    // The search resumes one character after the last match, so overlapping matches count too.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// GLX where the display offers it, EGL when asked for (or when not): the program says
// once which it took, and the frame is the same either way.
TEST_F(WindowTest, TheContextComesThroughGlxOrEglAndEitherDrawsTheSameFrame) {
    ProgramRun chosen = play("window_clear.sim", "360x640");
    ASSERT_EQ(chosen.exitCode, 0) << chosen.errors;
    EXPECT_EQ(occurrences(chosen.errors, "drawing through "), 1u) << chosen.errors;
    // Together with the check above, this means that the single announcement names one of the two.
    EXPECT_EQ(occurrences(chosen.errors, "drawing through GLX") + occurrences(chosen.errors, "drawing through EGL"), 1u)
        << chosen.errors;

    ProgramRun egl = play("window_clear.sim", "360x640", {"SDL_OPENGL_ES_DRIVER=1"});
    ASSERT_EQ(egl.exitCode, 0) << egl.errors;
    EXPECT_EQ(occurrences(egl.errors, "drawing through EGL"), 1u) << egl.errors;

    ASSERT_TRUE(chosen.frame && egl.frame);
    // Compares every byte without tolerance, which works because both runs share script, seed and
    // window size.
    EXPECT_TRUE(chosen.frame->rgba == egl.frame->rgba) << "the two frames differ";
}

TEST_F(WindowTest, AScriptLineThatCannotBeCarriedOutEndsTheProgram) {
    // The unnamed stream is closed at the end of this statement, so the script is complete on disk
    // before the program starts.
    std::ofstream(folder / "bad.sim") << "wait 0.1\ntap @images/nothing.png\n";
    ProgramRun run = play((folder / "bad.sim").string(), "360x640");
    // The exact code tells a refused script from a crash, which gives more than 128, and from a
    // program that did not start.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find("line 2: no visible node shows images/nothing.png"), std::string::npos) << run.errors;
    EXPECT_FALSE(run.frame.has_value());
}

}  // namespace
