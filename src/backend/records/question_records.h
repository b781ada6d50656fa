/*
 * Reports one answered question, with its place in a lesson, its outcome and its times, and gets a
 * reply without fields of its own.
 */
#pragma once

#include <string>

#include "backend/api/api_call.h"

// The backend's question-and-answer API, which this game does not use.
namespace snug {

struct PimApiSettings {
    static constexpr const char* API_SEND_QUESTION_ANSWER_RECORD = "SendQuestionAnswerRecord";
    // The outcomes run from 1 to 3, so the default Status of 0 in the request is none of them.
    static constexpr int QUESTION_STATUS_CORRECT = 1;
    static constexpr int QUESTION_STATUS_WRONG = 2;
    static constexpr int QUESTION_STATUS_READ = 3;
};

struct SendQuestionAnswerRecordRequest : BaseRequest {
    SendQuestionAnswerRecordRequest() = default;
    // Seven integers in a row, so check their order at each call; the compiler cannot.
    SendQuestionAnswerRecordRequest(int testRound, int clientSequence, int lessonId, int questionId,
                                    int status, int isLessonCompleted, int duration,
                                    DateTime startTime, DateTime endTime);

    int TestRound = 0;
    int ClientSequence = 0;
    int LessonId = 0;
    int QuestionId = 0;
    int Status = 0;
    int IsLessonCompleted = 0;
    // Taken from the caller as it is, not worked out from the start and end times.
    int DurationInSeconds = 0;
    std::string StartTime;
    std::string EndTime;
    SNUG_RECORD(SendQuestionAnswerRecordRequest, BaseRequest, TestRound, ClientSequence, LessonId,
                QuestionId, Status, IsLessonCompleted, DurationInSeconds, StartTime, EndTime)
};

struct SendQuestionAnswerRecordResponse : BaseResponse {
    SNUG_RECORD(SendQuestionAnswerRecordResponse, BaseResponse)
};

}  // namespace snug
