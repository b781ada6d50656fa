#pragma once

#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace snug {

// The development backend's threads: one for each open connection, up to a limit, so that a
// connection kept alive between requests waits for its next one without holding up anyone else's.
// Threads are started as connections come and kept for the next ones. The HTTP server owns it,
// and calls it from its listening thread.
class ConnectionThreads : public httplib::TaskQueue {
public:
    // `hangUp` is called at the end, once no connection can come any more, to close the open
    // ones.
    ConnectionThreads(size_t most, std::function<void()> hangUp)
        : _most(most), _hangUp(std::move(hangUp)) {}

    void enqueue(std::function<void()> connection) override;
    // Serves what has come, and returns when all the threads have ended.
    void shutdown() override;

private:
    void Serve();

    const size_t _most;
    const std::function<void()> _hangUp;
    std::mutex _mutex;
    std::condition_variable _signal;
    std::list<std::function<void()>> _waiting;
    std::vector<std::thread> _threads;
    size_t _idle = 0;
    bool _isEnding = false;
};

// Ends the reading half of each connection that this process accepted on the port: a thread that
// waits for the connection's next request, or for the rest of a slow body, lets it go at once,
// while a reply that is being written still goes out.
void HangUpAccepted(int port);

}  // namespace snug
