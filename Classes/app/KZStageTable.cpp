/*
 * Keeps the stages' settings as constant rows and finds them by a linear scan over the number. The
 * lookups differ in how they treat an unknown number: find gives null, get asserts and hintOf
 * gives an empty text. The rows have static storage, so returned pointers and references stay
 * valid for the whole run.
 */
#include "app/KZStageTable.h"

#include <cassert>

#include "stages/Stage1.h"
#include "stages/Stage2.h"
#include "stages/Stage3.h"
#include "stages/Stage4.h"
#include "stages/Stage5.h"
#include "stages/Stage6.h"
#include "stages/Stage7.h"
#include "stages/stage8/Stage8.h"
#include "stages/Stage9.h"
#include "stages/Stage10.h"

namespace {

// number, music track, clear overlay z-order, hint text, scene.
constexpr KZStageDef kStages[] = {
    {1, 1, 100, "사물을 터치하여 스마트폰을 찾아보세요!", &Stage1::createScene},
    {2, 1, 9000, "우산을 이용하세요!", &Stage2::createScene},
    {3, 1, 9000, "Tv를 켜세요!", &Stage3::createScene},
    {4, 1, 9000, "부적으로 강시를 차단하세요!", &Stage4::createScene},
    {5, 1, 9000, "드라이버를 이용하세요!", &Stage5::createScene},
    {6, 1, 9000, "항아리 뚜껑을 이용하세요!", &Stage6::createScene},
    {7, 2, 9000, "곰인형 배!!!", &Stage7::createScene},
    // No music at entry: the second scene starts its own.
    {8, 0, 9000, "야구방망이와 야구공을 이용하세요!", &Stage8::createScene},
    {9, 2, 9000, "나무로 십자가를 만드세요!", &Stage9::createScene},
    {10, 2, 9000, "물과 팥을 이용하세요!", &Stage10::createScene},
};

// createScene is null in this row, so it must be checked before it is called.
constexpr KZStageDef kNoStage{0, 1, 9000, "", nullptr};

}  // namespace

namespace KZStageTable {

const KZStageDef* find(int number) {
    for (const KZStageDef& stage : kStages) {
        if (stage.number == number) return &stage;
    }
    return nullptr;
}

const KZStageDef& get(int number) {
    const KZStageDef* stage = find(number);
    // With NDEBUG defined the check vanishes, and get(11) returns kNoStage.
    assert(stage && "a stage the table has");
    return stage ? *stage : kNoStage;
}

const char* hintOf(int number) {
    const KZStageDef* stage = find(number);
    return stage ? stage->hint : "";
}

}  // namespace KZStageTable
