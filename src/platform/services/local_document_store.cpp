/*
 * Keeps each document as a row of a SQLite table, found by collection and id, with its fields as
 * JSON text. The public operations copy their arguments into work for `Run`, so that the reading,
 * merging and writing happen on the worker. A query loads the whole collection, then filters,
 * sorts and cuts it in memory, as the table knows the fields only as text.
 */
#include "platform/services/local_document_store.h"

#include <algorithm>

namespace snug {
namespace {

constexpr const char* kSchema = R"(
    CREATE TABLE IF NOT EXISTS documents (
        collection TEXT NOT NULL, id TEXT NOT NULL, fields TEXT NOT NULL,
        PRIMARY KEY (collection, id)))";

// Without slashes in names, the joined "collection/id" that `Admit` gets can be split in only one
// way.
bool IsSegment(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == name.npos;
}

bool Takes(const DocumentQuery& query, const Json& fields) {
    const auto passes = [&](const DocumentQuery::Filter& filter) {
        const Json* value = fields.Find(filter.field);
        // A value of 3 against a filter of 5 compares as false, which passes `NotEqual` and fails
        // `Equal`. A missing field fails both.
        return value && (*value == filter.value) == (filter.test == DocumentQuery::Test::Equal);
    };
    const auto isPresent = [&](const auto& ordering) { return fields.Find(ordering.field); };
    return std::ranges::all_of(query.filters, passes) &&
           std::ranges::all_of(query.orderings, isPresent);
}

}  // namespace

LocalDocumentStore::LocalDocumentStore(ServiceWorker& worker, std::filesystem::path file)
    : LocalDatabase(worker, std::move(file), kSchema) {}

void LocalDocumentStore::Get(DocumentPath path, Continuation<Document> done) {
    Run(std::move(done), [this, path] { return Read(path, Access::Read); });
}

void LocalDocumentStore::Query(DocumentQuery query, Continuation<std::vector<Document>> done) {
    Run(std::move(done), [this, query] { return Select(query); });
}

void LocalDocumentStore::Set(DocumentPath path, Json fields, Continuation<> done) {
    Run(std::move(done), [this, path, fields] {
        // The document is not used. `Read` is called for its checks, which throw before anything
        // is replaced.
        Read(path, Access::Write);
        return Write(path, fields);
    });
}

void LocalDocumentStore::Update(DocumentPath path, Json fields, Continuation<> done) {
    Run(std::move(done), [this, path, fields] {
        Document document = Read(path, Access::Write);
        if (!document.Exists()) {
            throw std::runtime_error("No document to update: " + path.collection + "/" + path.id);
        }
        // Merges the top level only: {a: 1, b: 2} with {b: 3} gives {a: 1, b: 3}, while a nested
        // object is replaced whole.
        for (const auto& [name, value] : fields.AsObject()) {
            document.fields.Set(name, value);
        }
        return Write(path, document.fields);
    });
}

Document LocalDocumentStore::Read(const DocumentPath& path, Access purpose) {
    // The failure rule hears the purpose of the whole operation, so the read that precedes a write
    // is asked about as a write.
    Admit(purpose, path.collection + "/" + path.id,
          IsSegment(path.collection) && IsSegment(path.id));
    const auto found = File().Query("SELECT fields FROM documents WHERE collection = ? AND id = ?",
                                    {path.collection, path.id});
    // No row gives null fields, for which `Exists` is false; that is not a failure here.
    return {path.id, found.empty() ? Json() : Json::Parse(found[0].Text(0)).value()};
}

std::monostate LocalDocumentStore::Write(const DocumentPath& path, const Json& fields) {
    File().Execute("REPLACE INTO documents VALUES (?, ?, ?)",
                   {path.collection, path.id, fields.Dump()});
    return {};
}

bool LocalDocumentStore::Precedes(const DocumentQuery& query, const Document& a,
                                  const Document& b) {
    for (const auto& [field, direction] : query.orderings) {
        if (const auto order = Compare(a.fields[field], b.fields[field]); order != 0) {
            // With 5 against 3 the order is above 0, so 5 comes first when descending and 3 when
            // ascending.
            return (order < 0) == (direction == DocumentQuery::Direction::Ascending);
        }
    }
    // Ids differ within a collection, so no two documents tie. Ids ascend whatever the directions
    // above.
    return a.id < b.id;
}

std::vector<Document> LocalDocumentStore::Select(const DocumentQuery& query) {
    Admit(Access::Read, query.collection, IsSegment(query.collection));
    if (query.limit && *query.limit <= 0) {
        throw std::invalid_argument("A query's limit must be above 0");
    }
    std::vector<Document> documents;
    for (const SqlRow& row : File().Query("SELECT id, fields FROM documents WHERE collection = ?",
                                          {query.collection})) {
        Document document{row.Text(0), Json::Parse(row.Text(1)).value()};
        // The starting document does not precede itself, so it stays in if it passes the filters.
        if (Takes(query, document.fields) &&
            !(query.startAt && Precedes(query, document, *query.startAt))) {
            documents.push_back(std::move(document));
        }
    }
    std::ranges::sort(documents, [&](auto& a, auto& b) { return Precedes(query, a, b); });
    // Cut only after sorting, since the rows were asked for in no particular order.
    if (query.limit && std::ssize(documents) > *query.limit) {
        documents.resize(*query.limit);
    }
    return documents;
}

}  // namespace snug
