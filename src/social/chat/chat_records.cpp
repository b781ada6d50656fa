/*
 * Makes chat messages, either new ones in the current user's name or ones read back from a stored
 * node.
 */
#include "social/chat/chat_records.h"

#include "backend/tarn_engine.h"
#include "model/base/engine_link.h"

namespace snug {
namespace {

std::string LoggedInUserId() {
    const Ref<TarnEngine>& engine = TarnEngine::instance;
    return engine && engine->IsLogin() ? engine->GetUser()->id : "";
}

}  // namespace

FBMessage::FBMessage() : FBMessage(LoggedInUserId()) {}

FBMessage::FBMessage(std::string message, FBMessageType type, std::string emotion)
    : Message(std::move(message)),
      Emotion(std::move(emotion)),
      UserID(EngineLink::Get().currentUserId()),
      Type(type) {}

FBMessage FBMessage::ChatText(std::string text) {
    FBMessage message(std::move(text), FBMessageType::Chat, "");
    message.DateCreated = UtcTimeText(EngineLink::Get().serverTime());
    return message;
}

std::optional<FBMessage> FBMessage::FromStored(const Json& node) {
    if (!node.IsObject()) {
        return std::nullopt;
    }
    // Passing a string picks the private constructor, which does not ask the engine for the user,
    // so this can run on a worker thread. ReadJson then fills in the stored fields.
    FBMessage message("");
    message.ReadJson(node);
    return message;
}

}  // namespace snug
