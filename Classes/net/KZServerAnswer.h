#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "engine/Ref.h"

// How every server call reads its answer: a JSON object whose "result" is 1 on
// success, or else the failure code. The field readers throw on a field of the
// wrong type; NetManager turns that into a failure without an answer.
namespace KZServerAnswer {

// No usable answer: no response, not JSON, not an object, no "result", a bad field.
inline constexpr int NoAnswer = -999;
inline constexpr int Done = 1;
// A coin spend the balance does not cover.
inline constexpr int NotEnoughCoins = -100;

// Parses the answer into *root and gives its "result" (NoAnswer when the text is not
// a JSON object or has none). Throws when "result" is not a number.
int parse(const std::string& text, Json::Value* root);

// The member `key` as an integer (fallback when missing or null); throws on text,
// arrays and objects.
int intField(const Json::Value& object, const char* key, int fallback);
// The member `key` as a text ("" when missing or null); throws on anything else.
std::string textField(const Json::Value& object, const char* key);
// The array `key` (empty when missing or null); throws when it is something else.
const Json::Value& listField(const Json::Value& object, const char* key);
// An entry of a list, which must be an object; throws otherwise.
const Json::Value& listEntry(const Json::Value& entry);

// Empties `list`, then for each entry of the answer's "List", in order, appends a new
// Item and fills it with fill(item, entry); an item is in the list before it is filled.
template <typename Item, typename Fill>
void readList(const Json::Value& answer, std::vector<pine::RefPtr<Item>>& list, Fill fill) {
    list.clear();
    for (const Json::Value& entry : listField(answer, "List")) {
        const Json::Value& object = listEntry(entry);
        Item* item = Item::create();
        list.emplace_back(item);
        fill(*item, object);
    }
}

}  // namespace KZServerAnswer
