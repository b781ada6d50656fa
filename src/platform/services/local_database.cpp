/*
 * Holds what the local databases share: a file opened on first use, a gate for paths and an order
 * over JSON values of mixed kinds. `Admit` refuses by throwing, which `Run` turns into the
 * operation's fault. The rule has its own lock, since it is set on one thread and asked on
 * another.
 */
#include "platform/services/local_database.h"

namespace snug {
namespace {

int RankOfKind(const Json& value) {
    if (value.IsNull()) {
        return 0;
    }
    if (value.IsBool()) {
        return value.AsBool() ? 2 : 1;
    }
    if (value.IsNumber()) {
        return 3;
    }
    return value.IsString() ? 4 : 5;
}

}  // namespace

LocalDatabase::LocalDatabase(ServiceWorker& worker, std::filesystem::path file, const char* schema)
    : _worker(worker), _path(std::move(file)), _schema(schema) {}

void LocalDatabase::FailWhen(FailureRule rule) {
    const std::scoped_lock held(_ruleLock);
    _rule = std::move(rule);
}

void LocalDatabase::Admit(Access access, const std::string& path, bool isValid) {
    if (!isValid) {
        throw std::invalid_argument("Not a valid path: " + path);
    }
    const std::scoped_lock held(_ruleLock);
    if (_rule && _rule(access, path)) {
        throw std::runtime_error("Not available: " + path);
    }
}

Database& LocalDatabase::File() {
    // If opening throws, `_file` stays empty and the next operation tries again.
    return _file ? *_file : _file.emplace(_path, _schema);
}

std::weak_ordering LocalDatabase::Compare(const Json& a, const Json& b) {
    // Tick counts are too long for a double.
    if (a.IsInt() && b.IsInt()) {
        return a.AsInt64() <=> b.AsInt64();
    }
    if (a.IsNumber() && b.IsNumber()) {
        return std::weak_order(a.AsDouble(), b.AsDouble());
    }
    if (a.IsString() && b.IsString()) {
        return a.AsString() <=> b.AsString();
    }
    // Two values with parts rank equal, so callers need a further criterion to order them.
    return RankOfKind(a) <=> RankOfKind(b);
}

}  // namespace snug
