#pragma once

#include <string>
#include <vector>

#include "backend/api/api_callbacks.h"
#include "model/records/tarn_event_type.h"
#include "platform/core/routine.h"
#include "social/cloud/cloud_forwarders.h"

namespace snug {

class Picture;
class RealtimeDatabase;
struct ApplicationData;
struct CloudUser;
struct UserData;

// The backend client's one door to the cloud services. Their continuations run on a worker thread,
// touch only atomics and locked stores, and reach the game through the callback queue.
class FirebaseAdaptor : public CloudForwarders {
public:
    // --- Start-up and end

    // Once the cloud is ready: subscribes to push messages, signs in anonymously, and queues the
    // fetch of the server's application data.
    static void InitializeFirebaseStacks();
    // Starts that anew when it is neither done nor under way.
    static bool IsStackInitialized();
    // Only a success calls back: at once for a user of an earlier run, else on a worker thread.
    static void LoginAnonymous(ApiResult<CloudUser> onCompleteCallback);
    static void IntializeFireabseAnalytics();
    static void InitializeStorage();
    static void InitializeDatabase();
    // Null until then.
    static RealtimeDatabase* database();
    // The continuation for a cloud task whose outcome nobody needs.
    static void CleanTask(const auto& /*finishedTask*/) {}
    // Returns once no continuation is under way. Nothing starts after it.
    static void Dispose();

    // --- Remote configuration

    // The result is always queued. A failed fetch gives the values in hand, and then the error.
    static void GetApplicationDataFromServer(
        ApiResult<std::vector<ApplicationData>> onCompleteCallback, bool isQueueTask,
        ApiAction onErrorCallback);
    static std::vector<ApplicationData> GetApplicationDataToList();

    // --- Analytics. An event has one parameter, which its detail names.

    static void UpdateUserProperty(const UserData& row);
    static void OnEvent(TarnEventType type, const std::string& detail, const std::string& value);
    static void OnEvent(const std::string& name, const std::string& detail,
                        const std::string& value);
    static void OnEvent(TarnEventType type, const std::string& detail, int value);

    // --- Storage. The callbacks get the stored object's address, or "" on a failure.

    // A file of the data folder, named with its leading separator.
    static Routine UploadFile(std::string file, ApiResult<std::string> onComplete);
    // The picture becomes the user's avatar.
    static Routine UploadImage(Picture image, std::string file, ApiResult<std::string> onComplete);
};

}  // namespace snug
