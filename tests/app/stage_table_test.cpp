/*
 * Checks the stage table against a second, handwritten list of the settings its rows must carry.
 * Each expected row runs as its own test, which looks the stage up by number, compares the
 * settings, then has the scene router build the stage and runs the scene through the fixture's
 * director. The lookup tests cover numbers outside the table: find, hintOf and createStageScene
 * must answer with null or an empty hint, while get must stop a debug build. A new stage therefore
 * needs a row here as well as in the table.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "GameFixture.h"
#include "app/KZSceneRouter.h"
#include "app/KZStageTable.h"
#include "common/KZLayerTags.h"
#include "env/KZRunState.h"
#include "env/KZScreen.h"
#include "stages/framework/KZStageLayer.h"

namespace {

// The stages the game has so far, each with the settings its row must carry.
struct Row {
    int number;
    int musicTrack;
    int clearLayerZ;
    const char* hint;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Row;
// failures then name the stage instead of dumping the bytes of the struct.
void PrintTo(const Row& row, std::ostream* os) { *os << "stage " << row.number; }
const Row kRows[] = {
    {1, 1, 100, "사물을 터치하여 스마트폰을 찾아보세요!"},
    {2, 1, 9000, "우산을 이용하세요!"},
    {3, 1, 9000, "Tv를 켜세요!"},
    {4, 1, 9000, "부적으로 강시를 차단하세요!"},
    {5, 1, 9000, "드라이버를 이용하세요!"},
    {6, 1, 9000, "항아리 뚜껑을 이용하세요!"},
    {7, 2, 9000, "곰인형 배!!!"},
    {8, 0, 9000, "야구방망이와 야구공을 이용하세요!"},
    {9, 2, 9000, "나무로 십자가를 만드세요!"},
    {10, 2, 9000, "물과 팥을 이용하세요!"},
};

class StageTableTest : public GameFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(StageTableTest, EachRowBuildsItsOwnStage) {
    const Row& row = GetParam();
    const KZStageDef* def = KZStageTable::find(row.number);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->number, row.number);
    EXPECT_EQ(def->musicTrack, row.musicTrack);
    EXPECT_EQ(def->clearLayerZ, row.clearLayerZ);
    EXPECT_STREQ(def->hint, row.hint);
    EXPECT_STREQ(KZStageTable::hintOf(row.number), row.hint);

    KZRunState::get().playingStage = row.number;
    pine::Scene* built = KZSceneRouter::createStageScene(row.number);
    ASSERT_NE(built, nullptr);
    director()->runWithScene(built);
    // The cast gives null both when no child has the tag and when the child is not a stage layer,
    // so the next assertion covers both.
    auto* stage = dynamic_cast<KZStageLayer*>(scene()->getChildByTag(KZLayerTag::ofStage(row.number)));
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->getStageNumber(), row.number);
    EXPECT_EQ(stage->className(), "Stage" + std::to_string(row.number));
    EXPECT_EQ(KZRunState::get().curSceneScreen, KZScreen::ofStage(row.number));
}

// Test names must be unique, so no two rows may share a number.
INSTANTIATE_TEST_SUITE_P(Stages, StageTableTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return "Stage" + std::to_string(info.param.number); });

using StageTableLookupTest = GameFixture;

TEST_F(StageTableLookupTest, AStageTheGameDoesNotHaveHasNoRowNoHintAndNoScene) {
    // 0 and 11 lie just outside the range at either end.
    for (int number : {0, -1, 11, 20}) {
        EXPECT_EQ(KZStageTable::find(number), nullptr) << number;
        EXPECT_STREQ(KZStageTable::hintOf(number), "") << number;
        EXPECT_EQ(KZSceneRouter::createStageScene(number), nullptr) << number;
    }
    // Every row is numbered within the game's ten, and the rows above are all it has.
    int rows = 0;
    // A row added to the table but not to kRows makes this count too high.
    for (int number = 1; number <= KZStageTable::kStageCount; ++number) rows += KZStageTable::find(number) ? 1 : 0;
    EXPECT_EQ(rows, static_cast<int>(std::size(kRows)));
}

TEST_F(StageTableLookupTest, AskingForARowThatDoesNotExistIsAProgrammersError) {
    // With NDEBUG defined, EXPECT_DEBUG_DEATH just runs the statement and expects no death.
    EXPECT_DEBUG_DEATH(KZStageTable::get(KZStageTable::kStageCount + 1), "a stage the table has");
    EXPECT_DEBUG_DEATH(KZScreen::ofStage(0), "a stage number is 1 to 10");
    EXPECT_DEBUG_DEATH(KZRunState::get().enterScreen(4000), "a screen identifier the game gives meaning to");
}

}  // namespace
