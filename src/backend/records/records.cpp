/*
 * Holds the record members that do more than move their arguments into fields. On the way out,
 * constructors and setters convert values to the form in which the request keeps them, such as a
 * time to text. On the way in, lookups search the lists of a reply that has already been filled.
 * None of them sends anything or keeps state outside its record.
 */
#include <algorithm>

#include "backend/api/api_utils.h"
#include "backend/records/account_records.h"
#include "backend/records/application_records.h"
#include "backend/records/character_records.h"
#include "backend/records/event_records.h"
#include "backend/records/leaderboard_records.h"
#include "backend/records/question_records.h"
#include "model/util/array_helper.h"
#include "model/util/text.h"

namespace snug {
namespace {

// Case matters in this pattern: MM is the month and mm the minutes. Fractions of a second are
// dropped.
constexpr std::string_view kAnswerTimePattern = "yyyy-MM-dd HH:mm:ss";

}  // namespace

// The field holds the encoded form, so it cannot be compared with a plain method name.
void LoginRequest::setAuthenticationMethod(std::string_view authenticationMethod) {
    AuthenticationMethod = ApiUtils::EncodeXor(authenticationMethod);
}

void LoginRequest::setPassword(std::string_view password) {
    Password = ApiUtils::Md5Sum(password);
}

// Copies the items, so the map stays valid after the reply is gone.
std::map<std::string, ApplicationData> GetApplicationDataResponse::GetApplicationDatas() const {
    std::map<std::string, ApplicationData> byName;
    for (const ApplicationData& item : ApplicationDatas) {
        // emplace does not overwrite: of two items with the same name, the first stays. Assigning
        // through the index operator would let the last one win.
        byName.emplace(item.attr_name, item);
    }
    return byName;
}

// Gives a bare pointer and no copy, so use it only while the reply and its list are unchanged, and
// test it for null.
const ApplicationData* GetApplicationDataResponse::GetData(std::string_view attrName) const {
    return ApplicationData::SearchFromList(ApplicationDatas, attrName);
}

UpdateApplicationDataRequest::UpdateApplicationDataRequest(
    std::vector<ApplicationData> applicationDatas, std::string_view orvoAdminToken)
    : ApplicationDatas(std::move(applicationDatas)),
      OrvoAdminToken(ApiUtils::EncodeXor(orvoAdminToken)) {}

// The argument is compared with LocalId, whatever other ids a Script has.
const Script* GetApplicationAudioResourcesResponse::GetScript(std::string_view scriptId) const {
    return FindBy(Resources, &Script::LocalId, scriptId);
}

const Material* GetApplicationMaterialsResponse::GetMaterial(std::string_view localId) const {
    return FindBy(Materials, &Material::material_local_id, localId);
}

// Reads three fields of the history entry and leaves the entry as it was; only the user list is
// moved from.
AddGameUserEventHistoryRequest::AddGameUserEventHistoryRequest(std::vector<std::string> userList,
                                                               const EventHistory& eventHistory,
                                                               int maxHistoryRecords)
    : GameEventName(eventHistory.event_name),
      GameEventDetail(eventHistory.event_details),
      TimestampFloat(FloatToText(eventHistory.timestamp_float)),
      UserList(std::move(userList)),
      MaxHistoryRecords(maxHistoryRecords) {}

// Joins five fields without separators and hashes the text. For a board named "coins" with the
// defaults, that text is "coinsDescendentBoth5010", where 50 and 10 are the two limits. Changing
// the order or an enumerator's name changes the hash.
std::string GetLeaderBoardRequest::RequestHash() const {
    return ApiUtils::Md5Sum(fmt::format("{}{}{}{}{}", DataName, EnumName(SortMethod), SelectOption,
                                        TopLimit, NearByLimit));
}

SendQuestionAnswerRecordRequest::SendQuestionAnswerRecordRequest(int testRound, int clientSequence,
                                                                 int lessonId, int questionId,
                                                                 int status, int isLessonCompleted,
                                                                 int duration, DateTime startTime,
                                                                 DateTime endTime)
    : TestRound(testRound),
      ClientSequence(clientSequence),
      LessonId(lessonId),
      QuestionId(questionId),
      Status(status),
      IsLessonCompleted(isLessonCompleted),
      DurationInSeconds(duration),
      StartTime(startTime.Format(kAnswerTimePattern)),
      EndTime(endTime.Format(kAnswerTimePattern)) {}

}  // namespace snug
