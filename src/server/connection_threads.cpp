/*
 * Runs queued connections on a set of threads that grows on demand, and joins them at the end.
 * enqueue and Serve share the queue, the idle count and the ending flag under _mutex.
 * HangUpAccepted finds the process's sockets through /proc, so it needs Linux.
 */
#include "server/connection_threads.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <filesystem>

#include "model/util/text.h"

namespace snug {

void ConnectionThreads::enqueue(std::function<void()> connection) {
    {
        const std::scoped_lock held(_mutex);
        _waiting.push_back(std::move(connection));
        // Compared with the queue and not with zero, as a woken thread counts as idle until it
        // runs: with one idle and two waiting, 1 < 2 starts another.
        if (_idle < _waiting.size() && _threads.size() < _most) {
            _threads.emplace_back([this] { Serve(); });
        }
    }
    _signal.notify_one();
}

void ConnectionThreads::shutdown() {
    {
        const std::scoped_lock held(_mutex);
        _isEnding = true;
    }
    _signal.notify_all();
    // The flag is set before this, so a thread whose connection is hung up can end once the queue
    // is empty. The joins hold no lock, since Serve needs it to finish.
    _hangUp();
    for (std::thread& thread : _threads) {
        thread.join();
    }
}

void ConnectionThreads::Serve() {
    std::unique_lock held(_mutex);
    while (true) {
        ++_idle;
        _signal.wait(held, [&] { return !_waiting.empty() || _isEnding; });
        --_idle;
        if (_waiting.empty()) {
            return;
        }
        const std::function<void()> connection = std::move(_waiting.front());
        _waiting.pop_front();
        held.unlock();
        connection();
        held.lock();
    }
}

void HangUpAccepted(int port) {
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", failed)) {
        const int descriptor = ParseInt(entry.path().filename().string()).value_or(-1);
        int isListening = 0;
        socklen_t size = sizeof isListening;
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        // A descriptor that is no socket, or -1 for an unreadable name, fails the first call. The
        // listening socket is left alone.
        if (getsockopt(descriptor, SOL_SOCKET, SO_ACCEPTCONN, &isListening, &size) != 0 ||
            isListening ||
            getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length)) {
            continue;
        }
        const auto* ip4 = reinterpret_cast<const sockaddr_in*>(&address);
        const auto* ip6 = reinterpret_cast<const sockaddr_in6*>(&address);
        const bool isOnPort = (address.ss_family == AF_INET && ntohs(ip4->sin_port) == port) ||
                              (address.ss_family == AF_INET6 && ntohs(ip6->sin6_port) == port);
        if (isOnPort) {
            ::shutdown(descriptor, SHUT_RD);
        }
    }
}

}  // namespace snug
