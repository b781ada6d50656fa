#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/json.h"
#include "platform/services/service_result.h"

namespace snug {

// Each name must be one path segment, or the operation fails.
struct DocumentPath {
    std::string collection;
    std::string id;
};

struct Document {
    bool Exists() const { return fields.IsObject(); }

    std::string id;
    Json fields;
};

// A document that lacks a field named here is left out. Ties are ordered by id.
struct DocumentQuery {
    enum class Test { Equal, NotEqual };
    enum class Direction { Ascending, Descending };
    struct Filter {
        std::string field;
        Test test;
        Json value;
    };
    struct Ordering {
        std::string field;
        Direction direction;
    };

    std::string collection;
    std::vector<Filter> filters;
    std::vector<Ordering> orderings;
    // The result begins at this document's place in the order, be it in the result or not.
    std::optional<Document> startAt;
    std::optional<int> limit;
};

// Collections of documents in the cloud. Operations may be called from any thread, take effect in
// the order called, and may be left without a continuation.
class DocumentStore {
public:
    virtual ~DocumentStore() = default;

    virtual void Get(DocumentPath path, Continuation<Document> done) = 0;
    virtual void Query(DocumentQuery query, Continuation<std::vector<Document>> done) = 0;
    // Replaces the whole document.
    virtual void Set(DocumentPath path, Json fields, Continuation<> done = {}) = 0;
    // Replaces those fields only. Fails when there is no such document.
    virtual void Update(DocumentPath path, Json fields, Continuation<> done = {}) = 0;
};

}  // namespace snug
