#pragma once

namespace snug {

// Who this device and this application are to the backend.
class ApiHandler {
public:
    // Puts that into the runtime parameters, where each request finds it, and forgets the session.
    static void Initialize();
};

}  // namespace snug
