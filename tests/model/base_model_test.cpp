/*
 * Pins down how records are turned into JSON, enciphered text, dictionaries and analytics rows,
 * and how they are read back. One sample record with a field of each supported kind passes through
 * all the forms, and a filled JSON text serves as the exact expected result. The forms differ in
 * what they forgive: plain JSON keeps the default of a member that doesn't fit, the dictionary
 * drops a whole list for one bad entry, and setting a single field with the wrong type throws.
 */
#include <gmock/gmock.h>

#include "model/base/attributes.h"
#include "model/records/typed_values.h"
#include "platform/core/math.h"

namespace snug {
namespace {

// JSON holds the number, not the name, so the order matters: Striped is written as 2.
enum class Coat { Plain, Spotted, Striped };

struct Named : BaseModel {
    std::string name = "Pip";
    SNUG_RECORD(Named, BaseModel, name)
};

// The order of the names in SNUG_RECORD is the order in the JSON, after the fields of the base.
// Only the four marked fields are tracked, and the marker given to name keeps it out of the
// extracted rows.
struct Sample : Named {
    int level = 1;
    int64_t ticks = 0;
    float playTime = 0;
    bool isVip = false;
    Coat coat = Coat::Spotted;
    DateTime born;
    Vec3 position{0};
    std::vector<int> scores;
    std::vector<std::shared_ptr<Named>> friends;
    std::optional<Named> owner;
    SNUG_RECORD(Sample, Named, level, ticks, playTime, isVip, coat, born, position, scores, friends,
                owner)
    SNUG_MARK_FIELDS({"name", FieldMarker::FBUserProperty}, {"level"}, {"playTime"}, {"scores"})
};

// Each value tests an exact round trip: an accent and escaped quotes, a tick count too large for a
// double to hold exactly, 0.1 without stray digits, and whole floats that keep their .0.
constexpr const char* kFilled =
    R"({"name":"Bé \"1\"","level":-3,"ticks":638450000000000001,"playTime":0.1,"isVip":true,)"
    R"("coat":2,"position":{"x":1.0,"y":2.5,"z":-3.0},"scores":[0,4,2],)"
    R"("friends":[{"name":"Mo"}],"owner":{"name":"Al"}})";

Sample Read(std::string_view json) {
    // Throws if the text gives no record, so it is meant for JSON that must be readable.
    return BaseModel::CreateFromJSON<Sample>(json).value();
}

TEST(JsonForm, WritesBaseFieldsFirstAndNoDates) {
    // The owner is unset, yet it is written as a record with default values. The date born is left
    // out.
    EXPECT_EQ(Sample().ToJson(),
              R"({"name":"Pip","level":1,"ticks":0,"playTime":0.0,"isVip":false,"coat":1,)"
              R"("position":{"x":0.0,"y":0.0,"z":0.0},"scores":[],"friends":[],)"
              R"("owner":{"name":"Pip"}})");
    EXPECT_EQ(Read(kFilled).ToJson(), kFilled);
}

TEST(JsonForm, OnlyAnObjectGivesARecord) {
    // A parser that calls itself for each bracket would run out of stack on 100,000 of them, so
    // such depth must be refused. The last text in the list holds a byte that is not valid UTF-8.
    const std::string deep = "{\"a\":" + std::string(100'000, '[');
    for (const std::string& text :
         {deep, {""}, {"[]"}, {"7"}, {"{\"a\""}, {"{\"name\":\"\xFF\"}"}}) {
        EXPECT_FALSE(BaseModel::CreateFromJSON<Sample>(text)) << text.substr(0, 20);
    }
    // The array helper throws on a wrong shape, where CreateFromJSON returns an empty result.
    EXPECT_THROW(JsonHelper::getJsonArray<Named>("{}"), JsonError);
    EXPECT_EQ(JsonHelper::getJsonArray<Named>(R"([{},{"name":"b"}])").at(1).name, "b");
}

TEST(JsonForm, AMemberThatDoesNotFitLeavesItsDefault) {
    // The third text holds numbers that are valid JSON but too large: 3000000000 is beyond an
    // int's 2147483647, 1e99 beyond a float and 1e30 beyond 64 bits.
    for (const char* json : {"{}", R"({"level":null,"owner":null,"born":5,"other":1})",
                             R"({"level":3000000000,"playTime":1e99,"ticks":1e30})",
                             R"({"name":[],"level":"x","isVip":1,"scores":{},"owner":5})"}) {
        const Sample sample = Read(json);
        EXPECT_EQ(sample.ToJson(), Sample().ToJson()) << json;
        EXPECT_FALSE(sample.owner);
        EXPECT_EQ(sample.born, DateTime());
    }
    const Sample sample = Read(R"({"name":7,"level":"12","friends":[null,5]})");
    EXPECT_EQ(sample.name, "7");
    EXPECT_EQ(sample.level, 12);
    // Entries that are not records still become default ones, so the list keeps its length and
    // holds no null pointers.
    EXPECT_THAT(sample.friends, testing::ElementsAre(testing::NotNull(), testing::NotNull()));
}

TEST(JsonForm, ACloneSharesNothing) {
    Sample sample = Read(kFilled);
    sample.born = {5};
    const Sample clone = BaseModel::Clone(sample);
    // The list holds shared pointers, so a plain member-by-member copy would show this change in
    // the clone as well.
    sample.friends[0]->name = "changed";
    EXPECT_EQ(clone.ToJson(), kFilled);
    // The clone carries what the JSON form carries, so the date set above is not in it.
    EXPECT_EQ(clone.born, DateTime());
}

TEST(JsonForm, IsEncipheredWithTheCallersKey) {
    const std::string text = "EEcPCgkMDkdDSSe6wkcE";
    EXPECT_EQ(TarnString("Bé").ToEncryptedJson("key"), text);
    EXPECT_EQ(BaseModel::CreatFromEncryptJson<TarnString>(text, "key")->Get(), "Bé");
    // A different key or text that isn't Base64 gives an empty result and throws nothing.
    EXPECT_FALSE(BaseModel::CreatFromEncryptJson<TarnString>(text, "other"));
    EXPECT_FALSE(BaseModel::CreatFromEncryptJson<TarnString>(text, ""));
    EXPECT_FALSE(BaseModel::CreatFromEncryptJson<TarnString>("not Base64!", "key"));
}

TEST(DictionaryForm, HasItsOwnShapesForEnumerationsAndLists) {
    const Json dictionary = BaseModel::ToDictionary(Read(kFilled));
    // An enumeration becomes an object around its number and a list of numbers an object keyed by
    // index, but a list of records stays an array.
    EXPECT_EQ(dictionary["coat"].Dump(), R"({"value__":2})");
    EXPECT_EQ(dictionary["scores"].Dump(), R"({"0":0,"1":4,"2":2})");
    EXPECT_EQ(dictionary["friends"].Dump(), R"([{"name":"Mo"}])");

    Sample back = BaseModel::FromDictionary<Sample>(dictionary);
    // On the way back coat and isVip keep their defaults. They are set by hand here so that the
    // rest can be compared with the full text.
    EXPECT_EQ(back.coat, Coat::Spotted);
    EXPECT_FALSE(back.isVip);
    back.coat = Coat::Striped;
    back.isVip = true;
    EXPECT_EQ(back.ToJson(), kFilled);
    EXPECT_THROW(BaseModel::ToDictionary(Sample()), std::invalid_argument);
}

TEST(DictionaryForm, SkipsEachEntryThatDoesNotConvert) {
    const auto sample = BaseModel::FromDictionary<Sample>(*Json::Parse(
        R"({"level":2.5,"ticks":"abc","name":12,"scores":{"0":1,"1":"x"},"friends":[{},3]})"));
    // The fraction of 2.5 is cut off, and a tick count that is no number leaves the default 0.
    EXPECT_EQ(sample.level, 2);
    EXPECT_EQ(sample.ticks, 0);
    EXPECT_EQ(sample.name, "12");
    // One entry that doesn't convert costs the whole list, the good ones before it included.
    EXPECT_TRUE(sample.scores.empty() && sample.friends.empty());
}

TEST(BaseModel, SetsAndRemembersSingleFields) {
    Sample sample;
    sample.SaveAttribute("name", "Bo");
    // An unknown name is ignored without a word, while a known name with a value of the wrong type
    // throws.
    sample.SaveAttribute("nothing", "x");
    EXPECT_THROW(sample.SaveAttribute("level", "2"), std::invalid_argument);

    sample.LoadValueTracker(sample);
    // Tracked values are found by type and name together, and a label that was never tracked gives
    // no value.
    sample.SetMemberOldValue("System.Int32 level", 9);
    EXPECT_EQ(sample.PrintValueTracker(),
              "System.String name: Bo\r\nSystem.Int32 level: 9\r\n"
              "System.Single playTime: 0.0\r\nSystem.Int32[] scores: []\r\n");
    EXPECT_EQ(sample.GetMemberOldValue<int>("System.Int32 level"), 9);
    EXPECT_EQ(sample.GetMemberOldValue<int>("other"), std::nullopt);
    EXPECT_THROW(sample.GetMemberOldValue<std::string>("System.Int32 level"),
                 std::invalid_argument);
}

TEST(Extraction, GivesARowForEachMarkedFieldAndAnArraysFirstFigure) {
    const auto rows = [](const char* json) {
        std::string text;
        for (const UserData& row : TarnAttributeHelper::ExtractUserDataFields(Read(json))) {
            EXPECT_EQ(row.attr_type, "ExtractField");
            text += row.attr_name + "=" + row.attr_value + ";";
        }
        return text;
    };
    // An array gives one row, for its first figure that isn't 0, with the index in the name:
    // [0,0,9] gives scores_2, and [0,0] gives no row.
    EXPECT_EQ(rows(R"({"playTime":12.5,"scores":[0,0]})"), "Sample_level=1;Sample_playTime=12.5;");
    EXPECT_EQ(rows(R"({"scores":[5,1]})"), "Sample_level=1;Sample_playTime=0;Sample_scores_0=5;");
    // A float is cut to seven significant digits, and a figure found after the start of the array
    // keeps the space before it.
    EXPECT_EQ(rows(R"({"playTime":123456789,"scores":[0,0,9]})"),
              "Sample_level=1;Sample_playTime=1.234568E+08;Sample_scores_2= 9;");

    const char* exp = "System.Int32 exp";
    EXPECT_EQ(TarnAttributeHelper::FieldLabelFirebase("PlayerData", exp), "p_exp");
    EXPECT_EQ(TarnAttributeHelper::FieldLabelTarn("PlayerData", exp), "Field_PlayerData_exp");
    EXPECT_EQ(FBLeaderBoardAttribute::FieldLabel("PlayerData", exp), "LeaderBoard_PlayerData_exp");
    EXPECT_EQ(ExtractFieldAttribute::FieldLabel("PlayerData", "System.Int32 "), "");
}

TEST(Extraction, RowsBecomeWellFormedJson) {
    EXPECT_EQ(TarnAttributeHelper::ConvertListToJson({}), "{}");
    EXPECT_EQ(
        TarnAttributeHelper::ConvertListToJson({UserData("a", "12"), UserData("b", "1.5"),
                                                UserData("c\"", "x\"y"), UserData("d", "007")}),
        R"({"a": 12, "b": "1.5", "c\"": "x\"y", "d": 7})");
}

}  // namespace
}  // namespace snug
