// Checks what the generated pictures show: something visible in every one, the objects
// that stand on the floor touching their bottom edge, the pictures a room switches
// between told apart at a glance, and no picture writing its own file name.

#include "AssetFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Half of the alpha range of 0 to 255, so that faint edges and soft shadows do not count as
// covered.
constexpr int kHalfCovered = 128;

struct Rgba {
    int r, g, b, a;
};

// Rows are stored one after another from the top, four bytes a pixel: in a picture 40 wide, x 3
// and y 2 start at byte (2 * 40 + 3) * 4 = 332. The caller keeps x and y inside the picture, as
// nothing is checked here.
Rgba pixel(const DecodedPng& png, uint32_t x, uint32_t y) {
    const uint8_t* p = &png.rgba[(static_cast<size_t>(y) * png.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// A failed decode is recorded without ending the test, so callers look at error and leave that
// picture out while the remaining ones are still checked.
DecodedPng picture(const std::string& path) {
    DecodedPng png = decodePng(kAssetDir / path);
    EXPECT_EQ(png.error, "") << path;
    return png;
}

// Counts the pixels at least half opaque in a band of rows. The band is cut off at the bottom edge
// of the picture.
int coveredIn(const DecodedPng& png, uint32_t firstRow, uint32_t rows) {
    int covered = 0;
    for (uint32_t y = firstRow; y < std::min(png.height, firstRow + rows); ++y)
        for (uint32_t x = 0; x < png.width; ++x) covered += pixel(png, x, y).a >= kHalfCovered;
    return covered;
}

TEST(PictureContent, EveryPictureShowsSomethingInsideItsBox) {
    for (const TableRow& row : tableRows(kTableDir / "images.tsv")) {
        SCOPED_TRACE(row.path);
        const DecodedPng png = picture(row.path);
        if (!png.error.empty()) continue;
        // A 40 by 30 picture has an area of 1200 and needs 60 covered pixels; a 3 by 3 one would
        // need 0.45, which the minimum raises to 1.
        const double area = static_cast<double>(png.width) * png.height;
        // At least a twentieth of the box, or one pixel of a sliver too small for that.
        EXPECT_GE(coveredIn(png, 0, png.height), std::max(1.0, area / 20)) << "pixels at least half covered";
    }
}

TEST(PictureContent, WhatStandsOnTheFloorTouchesTheBottomEdge) {
    // Listed by hand, as the tables do not say which objects stand on the floor. A new object of
    // that kind has to be added here to be checked.
    const char* const standing[] = {
        "images/main/main_son.png", "images/main/main_mother.png", "images/stage/game_clear_son.png",
        "images/stage/stage1/stage1_sofa.png", "images/stage/stage1/stage1_drawer.png",
        "images/stage/stage1/stage1_drawer_open.png", "images/stage/stage2/stage2_ladder.png",
        "images/stage/stage2/stage2_son_back.png", "images/stage/stage3/stage3_blanket1.png",
        "images/stage/stage3/stage3_blanket2.png", "images/stage/stage3/stage3_mother_fail.png",
        "images/stage/stage3/stage3_mother_success.png", "images/stage/stage3/stage3_tv1.png",
        "images/stage/stage4/stage4_mother_fail.png", "images/stage/stage4/stage4_wardrobe1.png",
        "images/stage/stage4/stage4_wardrobe2.png", "images/stage/stage5/stage5_pot1.png",
        "images/stage/stage5/stage5_pot2.png", "images/stage/stage5/stage5_pot3.png",
        "images/stage/stage5/stage5_son_fail.png", "images/stage/stage5/stage5_son_fail2.png",
        "images/stage/stage5/stage5_computer_on.png", "images/stage/stage6/stage6_pot2.png",
        "images/stage/stage6/stage6_blanket2.png", "images/stage/stage6/stage6_blanket3.png",
        "images/stage/stage6/stage6_mother_fail2.png", "images/stage/stage7/stage7_teddybear1.png",
        "images/stage/stage7/stage7_trash1.png", "images/stage/stage7/stage7_trash2.png",
        "images/stage/stage7/stage7_mother_fail.png", "images/stage/stage8/stage8_saw.png",
        "images/stage/stage8/stage8_safe.png", "images/stage/stage8/stage8_son_back.png",
        "images/stage/stage8/stage8_mother_fail.png", "images/stage/stage9/stage9_table.png",
        "images/stage/stage9/stage9_chair.png", "images/stage/stage10/stage10_mother1.png",
        "images/stage/stage10/stage10_mother2.png", "images/stage/stage10/stage10_cup1.png",
        "images/stage/stage10/stage10_bean1.png", "images/stage/stage10/stage10_bean2.png",
        "images/stage/stage10/stage10_bean3.png",
    };
    for (const char* path : standing) {
        SCOPED_TRACE(path);
        const DecodedPng png = picture(path);
        if (!png.error.empty()) continue;
        // Feet, legs or a base in the lowest two rows.
        EXPECT_GE(coveredIn(png, png.height - 2, 2), std::max(2u, png.width / 20));
    }
}

// The share of a grid laid over both pictures (whatever their sizes) whose cells clearly
// differ: a channel of the premultiplied colour apart by more than a quarter.
double differingShare(const DecodedPng& a, const DecodedPng& b) {
    // Makes 1600 cells, each judged by a single pixel, so pictures of different sizes can be
    // compared.
    constexpr int kGrid = 40;
    int differing = 0;
    for (int j = 0; j < kGrid; ++j)
        for (int i = 0; i < kGrid; ++i) {
            // Takes the pixel at the middle of the cell. In a picture 200 wide, column 0 reads x 2
            // and column 39 reads x 197, so the position stays inside. A picture with fewer than
            // 40 pixels to a side has some of them read more than once.
            auto sample = [&](const DecodedPng& png) {
                const Rgba p = pixel(png, static_cast<uint32_t>((i + 0.5) * png.width / kGrid),
                                     static_cast<uint32_t>((j + 0.5) * png.height / kGrid));
                // Colour is scaled by alpha, so what lies hidden in fully transparent pixels makes
                // no difference: 200 at alpha 128 becomes 100, and at alpha 0 becomes 0.
                return Rgba{p.r * p.a / 255, p.g * p.a / 255, p.b * p.a / 255, p.a};
            };
            const Rgba p = sample(a), q = sample(b);
            // Alpha is compared too, otherwise opaque black and full transparency would look the
            // same, both being 0 in the three colours.
            const int gap = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
            differing += gap > 64;
        }
    return static_cast<double>(differing) / (kGrid * kGrid);
}

TEST(PictureContent, PicturesARoomSwitchesBetweenDifferAtAGlance) {
    struct States {
        const char* what;
        std::vector<const char*> pictures;  // every two of them must differ
    };
    // The common start of the paths in the groups below, added back when each picture is loaded.
    const std::string s = "images/stage/";
    // Each group holds the pictures that take one another's place in a room. Those with more than
    // two are compared in all pairs, not just with their neighbours, so the five TV pictures of
    // stage 8 give ten comparisons.
    const States groups[] = {
        {"drawer shut and open", {"stage1/stage1_drawer.png", "stage1/stage1_drawer_open.png"}},
        {"cushion in place and knocked aside", {"stage1/stage1_sofa_ef1.png", "stage1/stage1_sofa_ef2.png"}},
        {"ladder standing and fallen", {"stage2/stage2_ladder.png", "stage2/stage2_ladder2.png"}},
        {"mother under the blanket and gone", {"stage3/stage3_blanket1.png", "stage3/stage3_blanket2.png"}},
        {"the TV off, on, flashing and showing",
         {"stage3/stage3_tv1.png", "stage3/stage3_tv2.png", "stage3/stage3_tv3.png", "stage3/stage3_tv4.png"}},
        {"the mother woken and leaving", {"stage3/stage3_mother_fail.png", "stage3/stage3_mother_success.png"}},
        {"door shut and the doorway", {"stage4/stage4_door_close.png", "stage4/stage4_door_open_bg.png"}},
        {"door grip at rest and turned", {"stage4/stage4_door_grip1.png", "stage4/stage4_door_grip2.png"}},
        {"wardrobe shut and open", {"stage4/stage4_wardrobe1.png", "stage4/stage4_wardrobe2.png"}},
        {"jar whole and broken", {"stage5/stage5_pot1.png", "stage5/stage5_pot2.png"}},
        {"computer on and off", {"stage5/stage5_computer_on.png", "stage5/stage5_computer_off.png"}},
        {"the son electrocuted and frightened", {"stage5/stage5_son_fail.png", "stage5/stage5_son_fail2.png"}},
        {"the quilt over the ghost and lifted", {"stage6/stage6_blanket2.png", "stage6/stage6_blanket3.png"}},
        {"the ghost attacking and fleeing", {"stage6/stage6_ghost.png", "stage6/stage6_ghost2.png"}},
        {"the TV off and its two flicker frames",
         {"stage7/stage7_tv1.png", "stage7/stage7_tv2.png", "stage7/stage7_tv3.png"}},
        {"teddy bear whole and cut open", {"stage7/stage7_teddybear1.png", "stage7/stage7_teddybear2.png"}},
        {"wastebasket empty and full", {"stage7/stage7_trash1.png", "stage7/stage7_trash2.png"}},
        {"the scare growing and filling the screen", {"stage7/stage7_ghost2.png", "stage7/stage7_ghost3.png"}},
        {"tape at rest and playing", {"stage8/stage8_tape1.png", "stage8/stage8_tape2.png"}},
        {"the TV off, flickering, on and broken",
         {"stage8/stage8_tv_off.png", "stage8/stage8_tv1.png", "stage8/stage8_tv2.png", "stage8/stage8_tv_on.png",
          "stage8/stage8_tv_broken.png"}},
        {"the sign standing, alarmed and smashed",
         {"stage8/stage8_warning1.png", "stage8/stage8_warning2.png", "stage8/stage8_warning3.png"}},
        {"light switch on and off", {"stage9/stage9_switch1.png", "stage9/stage9_switch2.png"}},
        {"ceiling light on and off", {"stage9/stage9_light1.png", "stage9/stage9_light2.png"}},
        {"the ghost's three poses", {"stage9/stage9_ghost1.png", "stage9/stage9_ghost2.png", "stage9/stage9_ghost3.png"}},
        {"the cross in pieces and joined", {"stage9/stage9_cross1.png", "stage9/stage9_cross2.png", "stage9/stage9_cross3.png"}},
        {"the mother arriving and turned", {"stage10/stage10_mother1.png", "stage10/stage10_mother2.png"}},
        {"the cup at each water level",
         {"stage10/stage10_cup1.png", "stage10/stage10_cup2.png", "stage10/stage10_cup3.png", "stage10/stage10_cup4.png"}},
        {"the bean planted, grown and wilted",
         {"stage10/stage10_bean1.png", "stage10/stage10_bean2.png", "stage10/stage10_bean3.png"}},
        {"the rain's two frames", {"stage10/stage10_rain1.png", "stage10/stage10_rain2.png"}},
        {"the heavy rain's two frames", {"stage10/stage10_rain_big1.png", "stage10/stage10_rain_big2.png"}},
        {"the ghost waiting and pouncing", {"stage10/stage10_ghost1.png", "stage10/stage10_ghost2.png"}},
    };
    for (const States& group : groups) {
        SCOPED_TRACE(group.what);
        // Decoded once and kept, as a picture can take part in several comparisons.
        std::vector<DecodedPng> pngs;
        for (const char* path : group.pictures) pngs.push_back(picture(s + path));
        for (size_t i = 0; i < pngs.size(); ++i)
            for (size_t j = i + 1; j < pngs.size(); ++j) {
                // A picture that failed to decode has no pixels to sample, and its failure was
                // already recorded when it was loaded.
                if (!pngs[i].error.empty() || !pngs[j].error.empty()) continue;
                // A tenth of the grid is 160 of its 1600 cells.
                EXPECT_GE(differingShare(pngs[i], pngs[j]), 0.1) << group.pictures[i] << " and " << group.pictures[j];
            }
    }
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which the
// bytes of Korean text would be where char is signed. In the default C locale those bytes stay as
// they are.
std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Every text the generator wrote on the build's pictures, by picture.
std::multimap<std::string, std::string> pictureTexts() {
    // A multimap, because one picture can carry several texts.
    std::multimap<std::string, std::string> texts;
    std::ifstream in(PICTURE_TEXTS);
    for (std::string line; std::getline(in, line);) {
        // Splits at the first tab, so a text may contain tabs itself. Lines without a tab are
        // passed over.
        const size_t tab = line.find('\t');
        if (tab != std::string::npos) texts.emplace(line.substr(0, tab), line.substr(tab + 1));
    }
    return texts;
}

TEST(PictureTexts, NoPictureWritesItsOwnFileName) {
    std::set<std::string> listed;
    for (const TableRow& row : tableRows(kTableDir / "images.tsv")) listed.insert(row.path);
    const auto texts = pictureTexts();
    // Without this, a list of texts that is absent or empty would let the test pass with nothing
    // checked.
    ASSERT_FALSE(texts.empty());
    for (const auto& [path, text] : texts) {
        SCOPED_TRACE(path + ": " + text);
        // A text recorded for a picture that the table does not list is an error as well.
        EXPECT_TRUE(listed.contains(path));
        // The name without folder and extension, so images/main/main_son.png gives main_son. Both
        // sides are lowered, so a caption in capitals is caught too.
        const std::string stem = lowered(fs::path(path).stem().string());
        EXPECT_EQ(lowered(text).find(stem), std::string::npos);
        EXPECT_EQ(lowered(text).find(".png"), std::string::npos);
        EXPECT_EQ(lowered(text).find("images/"), std::string::npos);
    }
}

TEST(PictureTexts, ButtonsKeepTheirKoreanCaptions) {
    const std::pair<const char*, const char*> captions[] = {
        {"images/main/main_start_btn_n.png", "시작"},
        {"images/main/main_apps_title.png", "추천 앱"},
        {"images/stage/stage_free_charge_btn_n.png", "무료충전"},
        {"images/stage/offer_btn_facebook_n.png", "공유하고 15코인"},
        {"images/stage/offer_btn_facebook_d.png", "공유 완료"},
        {"images/stage/game_hint_btn_n.png", "힌트"},
        {"images/stage/game_hint_view_done_btn_n.png", "확인"},
        {"images/stage/game_clear_next_btn_n.png", "다음"},
        {"images/intro.png", "퀸들"},
    };
    const auto texts = pictureTexts();
    for (const auto& [path, caption] : captions) {
        // A picture without any recorded text gives an empty range, for which any_of is false, so
        // it fails like one with the wrong caption.
        const auto [first, last] = texts.equal_range(path);
        // One of the texts has to equal the caption exactly; the picture may carry others beside
        // it.
        EXPECT_TRUE(std::any_of(first, last, [&](const auto& entry) { return entry.second == caption; }))
            << path << " does not say " << caption;
    }
}

}  // namespace
