/*
 * Opens the realtime database when the first store that wants it is made, and gives the stores
 * shared help with waiting for continuations, turning records into JSON and queueing callbacks.
 */
#include "social/cloud/cloud_facade.h"

#include "backend/adaptors/firebase_adaptor.h"
#include "backend/api/api_utils.h"
#include "backend/tarn_engine.h"
#include "platform/services/outside_services.h"

namespace snug {

CloudFacade::CloudFacade(Opening opening)
    : _firestore(*OutsideServices::Get().documentStore), _app(*OutsideServices::Get().cloudApp) {
    if (Tree() || opening == Opening::Never) {
        return;
    }
    // The setting goes in before the database is opened. A store made later returns above, so the
    // first one to open it decides.
    if (opening == Opening::WithoutPersistence) {
        OutsideServices::Get().realtimeDatabase->SetPersistenceEnabled(false);
    }
    FirebaseAdaptor::InitializeDatabase();
}

RealtimeDatabase* CloudFacade::Tree() {
    return FirebaseAdaptor::database();
}

void CloudFacade::AwaitContinuations() {
    _app.Dispose();
}

FirebaseFacade& FirebaseFacade::GetInstance() {
    return Runtime::Service<FirebaseFacade>();
}

void FirebaseFacade::LogIfFailed(const ChildEvent& event) {
    if (!event.IsSuccess()) {
        ApiUtils::LogError("{}", event.error);
    }
}

Json StoredForm(const BaseModel& record) {
    return FieldToJson(FieldValue::Of(record));
}

// Text comes out without quotes, so "12" and the number 12 both give 12.
std::string StoredText(const Json& value) {
    return value.IsString() ? value.AsString() : value.Dump();
}

void Enqueue(ApiAction action) {
    if (action) {
        TarnEngine::EnqueueCallbackTask(std::move(action));
    }
}

}  // namespace snug
