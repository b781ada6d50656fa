/*
 * Fetches a chat group's messages page by page and tidies what is stored. A fetch queries for a
 * page, has ReadEach read each message anew, and calls itself for the next page until a short page
 * or the total ends it. Older pages go in front of the result and newer ones behind, so lists stay
 * oldest first. The growing result travels in the arguments; the shared keys are guarded by _lock,
 * which is never held across a query or a callback.
 */
#include <atomic>
#include <limits>

#include "backend/api/api_utils.h"
#include "social/chat/chat_facade.h"

namespace snug {
namespace {

constexpr double kSecondsBetweenKeys = 5;

// A page that begins or ends at a known message holds that one too.
int WithBoundary(int trunk) {
    // Asking for 50 fetches 51, of which MessagesIn drops the known one. The largest int stays as
    // it is, since adding one would overflow.
    return trunk > 0 && trunk < std::numeric_limits<int>::max() ? trunk + 1 : trunk;
}

// Nodes that are not objects are skipped, so the result can be shorter than the page.
ChatFacade::Messages MessagesIn(const std::vector<RealtimeDatabase::Child>& page,
                                std::string_view boundaryKey) {
    ChatFacade::Messages messages;
    for (const auto& [key, node] : page) {
        if (auto message = FBMessage::FromStored(node); message && key != boundaryKey) {
            messages.push_back(std::move(*message));
        }
    }
    return messages;
}

ChatFacade::Messages Joined(ChatFacade::Messages older, const ChatFacade::Messages& newer) {
    older.insert(older.end(), newer.begin(), newer.end());
    return older;
}

// Moves one user's id to another's within a message.
struct IdRewrite {
    void InMessage(Json& message) const {
        for (auto& [field, value] : message.AsObject()) {
            // Only these two fields are matched as a bare id. With "u1" as the old id, a UserID of
            // "u1" changes, a Message of "u1" stays, and a Message of {"id":"u1"} changes inside
            // its text.
            if (field == "UserID" || field == "TargetId") {
                InData(value);
            } else {
                InEmbeddedJson(value);
            }
        }
    }

    // Walks down to the leaves. A leaf changes only when the whole of it equals the id; member
    // names stay, and other strings are tried as JSON in their turn.
    void InData(Json& value) const {
        if (value.IsObject()) {
            for (auto& [name, member] : value.AsObject()) {
                InData(member);
            }
        } else if (value.IsArray()) {
            for (Json& item : value.AsArray()) {
                InData(item);
            }
        } else if (value == Json(from)) {
            value = to;
        } else {
            InEmbeddedJson(value);
        }
    }

    // Only an object or an array counts: "17" alone is somebody's chat.
    void InEmbeddedJson(Json& text) const {
        const std::optional<Json> held =
            text.IsString() ? Json::Parse(text.AsString()) : std::nullopt;
        if (!held || held->Size() == 0) {
            return;
        }
        Json rewritten = *held;
        InData(rewritten);
        // Text without the id is left alone, since Dump could change its spacing.
        if (rewritten != *held) {
            text = rewritten.Dump();
        }
    }

    std::string from;
    std::string to;
};

}  // namespace

std::optional<TreePath> ChatFacade::MessagesOf(const FBMessageGroupInfo& info) {
    std::optional<TreePath> messages = GetGroupChatReference(info.ChatID);
    if (!messages) {
        ApiUtils::Log("ChatFacade: Get chat messages reference failed");
    }
    return messages;
}

// Each read writes only to its own slot, so the slots need no lock and keep their order whichever
// read ends first.
void ChatFacade::ReadEach(const TreePath& messages, Children children,
                          std::function<void(Children)> next) {
    struct Gathering {
        Children children;
        // One more than the reads under way, until all of them have been started.
        std::atomic<size_t> waiting;
    };
    const size_t count = children.size();
    const auto gathering = std::make_shared<Gathering>(std::move(children), count + 1);
    const auto arrive = [gathering, next] {
        if (--gathering->waiting == 0) {
            std::erase_if(gathering->children,
                          [](const auto& child) { return child.second.IsNull(); });
            next(std::move(gathering->children));
        }
    };
    for (size_t i = 0; i < count; ++i) {
        Tree()->Get(messages / gathering->children[i].first, [=](const ServiceResult<Json>& read) {
            gathering->children[i].second = read.value;
            arrive();
        });
    }
    // Gives up the extra count. Three children start at 4, so even if their reads end at once,
    // next cannot take the list while the loop still needs its keys. With no children, next runs
    // right here.
    arrive();
}

void ChatFacade::GetChatMessages(const FBMessageGroupInfo& info, ApiResult<Messages> callback,
                                 int defaultNumberOfMessages) {
    // Copied and released before the query, because what follows can reach GetMessagesEndAt or a
    // callback that calls SetLastMessageKey. Both take this lock, and one thread cannot take it
    // twice.
    std::unique_lock held(_lock);
    const std::string lastKey = _lastMessageKey;
    held.unlock();
    ApiUtils::Log("ChatFacade: Last message key that has been retrieved: {}", lastKey);
    const std::optional<TreePath> messages = MessagesOf(info);
    if (!messages) {
        CallIfGiven(callback, Messages());
        return;
    }
    Tree()->Query({.path = *messages, .limitToLast = 1}, [=, this](const auto& probe) {
        if (probe.value.empty()) {
            ApiUtils::Log("ChatFacade: Get message failed");
            CallIfGiven(callback, Messages());
            return;
        }
        ApiUtils::Log("ChatFacade: Last message in group: {}", probe.value[0].first);
        if (lastKey.empty()) {
            ApiUtils::Log("ChatFacade: Last message key is NOT available");
            GetMessagesEndAt(info, "", {}, TRUNK_MESSAGES, defaultNumberOfMessages, callback);
        } else {
            ApiUtils::Log("ChatFacade: Last message key is available: {}", lastKey);
            GetMessagesStartAt(info, lastKey, {}, TRUNK_MESSAGES, callback);
        }
    });
}

void ChatFacade::GetLastChatMessages(const FBMessageGroupInfo& info, ApiResult<Messages> callback,
                                     int defaultNumberOfMessages) {
    GetMessagesEndAt(info, "", {}, defaultNumberOfMessages, defaultNumberOfMessages,
                     std::move(callback));
}

void ChatFacade::GetMessagesEndAt(const FBMessageGroupInfo& info, std::string endMessageKey,
                                  Messages resultMessages, int trunk, int total,
                                  ApiResult<Messages> callback) {
    const std::optional<TreePath> messages = MessagesOf(info);
    if (!messages) {
        CallIfGiven(callback, resultMessages);
        return;
    }
    ApiUtils::Log("GetMessagesEndAt-End message - {} - in trunk: {} total to retrieve: {}",
                  endMessageKey, trunk, total);
    TreeQuery query{.path = *messages, .limitToLast = trunk};
    if (!endMessageKey.empty()) {
        query.endAt = TreeQuery::AtKey(endMessageKey);
        query.limitToLast = WithBoundary(trunk);
    }
    // The next page is found by firstKey, which comes from the query and not from page, because
    // ReadEach may have dropped the first message or even all of them.
    const auto addPage = [=, this](bool isLastPage, const std::string& firstKey,
                                   const Children& page) {
        ApiUtils::Log("ChatFacade: Complete getting all messages");
        Messages result = Joined(MessagesIn(page, endMessageKey), resultMessages);
        if (isLastPage) {
            ApiUtils::Log("ChatFacade: Callback to client");
            CallIfGiven(callback, result);
        } else {
            GetMessagesEndAt(info, firstKey, std::move(result), trunk, total - trunk, callback);
        }
    };
    Tree()->Query(query, [=, this](const auto& read) {
        const Children& found = read.value;
        if (found.empty()) {
            CallIfGiven(callback, resultMessages);
            return;
        }
        ApiUtils::Log("GetMessagesEndAt - Found {} in trunk: {} total to retrieve: {}",
                      found.size(), trunk, total);
        {
            const std::scoped_lock held(_lock);
            _firstMessageKey = found[0].first;
        }
        // With pages of 50 and a total of 120, the totals left are 120, 70 and 20, so the third
        // page is the last and up to 150 messages come. Fewer than 50 found means that the history
        // is used up.
        const bool isLastPage = std::ssize(found) < trunk || total <= trunk;
        ReadEach(*messages, found, std::bind_front(addPage, isLastPage, found[0].first));
    });
}

void ChatFacade::GetMessagesStartAt(const FBMessageGroupInfo& info, std::string endMessageKey,
                                    Messages resultMessages, int trunk,
                                    ApiResult<Messages> callback) {
    const std::optional<TreePath> messages = MessagesOf(info);
    if (!messages) {
        CallIfGiven(callback, resultMessages);
        return;
    }
    ApiUtils::Log("GetMessagesStartAt - End message - {} - in trunk: {}", endMessageKey, trunk);
    // The count is what the query found, so a smaller page means that a message could not be read
    // or has gone. The callback then gets an empty list, without the earlier pages, and the last
    // key is untouched for another try.
    const auto addPage = [=, this](size_t count, const Children& page) {
        // A gap would never be filled, since the next fetch starts after the last message shown.
        if (page.size() != count) {
            ApiUtils::Log("ChatFacade: Get message from firebase failed");
            ApiUtils::Log("ChatFacade: can't get all messages");
            CallIfGiven(callback, Messages());
            return;
        }
        Messages result = Joined(resultMessages, MessagesIn(page, endMessageKey));
        // More than trunk means that further messages may follow. With 120 new ones and pages of
        // 50, the queries find 51, 51 and 21, and the result grows by 50, 50 and 20.
        if (std::ssize(page) > trunk) {
            GetMessagesStartAt(info, page.back().first, std::move(result), trunk, callback);
            return;
        }
        CallIfGiven(callback, result);
        ApiUtils::Log("ChatFacade: number of messages sent: {}", result.size());
        for (const FBMessage& message : result) {
            ApiUtils::Log("ChatFacade: message sent: {}", message.Message);
        }
    };
    const TreeQuery query{.path = *messages,
                          .startAt = TreeQuery::AtKey(endMessageKey),
                          .limitToFirst = WithBoundary(trunk)};
    Tree()->Query(query, [=](const auto& read) {
        // The pages gathered so far have no gap, so they can be given out even though the rest is
        // missing.
        if (!read.IsSuccess()) {
            CallIfGiven(callback, resultMessages);
            return;
        }
        ApiUtils::Log("GetMessagesStartAt: Found {} in trunk: {}", read.value.size(), trunk);
        ReadEach(*messages, read.value, std::bind_front(addPage, read.value.size()));
    });
}

void ChatFacade::SetLastMessageKey(std::string lastKey) {
    const std::scoped_lock held(_lock);
    // A key that comes too soon is dropped, not kept for later, and does not restart the wait.
    // After one taken at 0 s, those at 3 s and 5 s are dropped and one at 6 s is taken.
    if (Clock::Now().SecondsSince(_lastSetKey) > kSecondsBetweenKeys) {
        _lastMessageKey = std::move(lastKey);
        _lastSetKey = Clock::Now();
    }
}

void ChatFacade::RemoveChatMessages(const FBMessageGroupInfo& info) {
    const std::optional<TreePath> messages = MessagesOf(info);
    if (!messages) {
        return;
    }
    Tree()->Query({*messages}, [messages](const auto& read) {
        if (read.IsSuccess()) {
            ApiUtils::Log("Messages size: {}", read.value.size());
        }
        RealtimeDatabase::Changes removals;
        // The oldest come first, so of 1003 messages those at 0, 1 and 2 go. Subtracting from the
        // unsigned size instead would wrap when fewer than 1000 are stored.
        for (size_t i = 0; i + MAX_MESSAGES_TO_KEEP < read.value.size(); ++i) {
            ApiUtils::Log("remove key: {}", read.value[i].first);
            // Writing null deletes the node.
            removals.emplace_back(*messages / read.value[i].first, Json());
        }
        Tree()->Update(std::move(removals));
    });
}

void ChatFacade::UpdateMessageUserId(const FBMessageGroupInfo& info, std::string oldUserId,
                                     std::string newUserId) {
    const std::optional<TreePath> messages = MessagesOf(info);
    // An empty id would match every field that has none.
    if (!messages || oldUserId.empty()) {
        return;
    }
    const auto rewriteAll = [messages,
                             rewrite = IdRewrite{oldUserId, newUserId}](Children children) {
        RealtimeDatabase::Changes changes;
        for (auto& [key, message] : children) {
            if (message.IsObject()) {
                ApiUtils::Log("Update message key: {} from: {} to: {}", key, rewrite.from,
                              rewrite.to);
                rewrite.InMessage(message);
                // Each message goes back whole, changed or not. One that was gone when ReadEach
                // looked is not among the children, so it is not written again.
                changes.emplace_back(*messages / key, std::move(message));
            }
        }
        Tree()->Update(std::move(changes));
    };
    Tree()->Query({*messages}, [messages, rewriteAll](const auto& read) {
        if (!read.IsSuccess()) {
            ApiUtils::Log("UpdateMessageUserId - Failed to update message content");
            return;
        }
        ApiUtils::Log("UpdateMessageUserId: Start processing {} messages", read.value.size());
        ReadEach(*messages, read.value, rewriteAll);
    });
}

}  // namespace snug
