/*
 * Serves the document operations from a local SQLite file. The public methods queue work through
 * `LocalDatabase::Run`, and the private ones carry it out on the worker, throwing to make the
 * operation fail.
 */
#pragma once

#include "platform/services/document_store.h"
#include "platform/services/local_database.h"

namespace snug {

// The stand-in for the document store: one SQLite row for each document.
class LocalDocumentStore final : public DocumentStore, public LocalDatabase {
public:
    LocalDocumentStore(ServiceWorker& worker, std::filesystem::path file);

    void Get(DocumentPath path, Continuation<Document> done) override;
    void Query(DocumentQuery query, Continuation<std::vector<Document>> done) override;
    void Set(DocumentPath path, Json fields, Continuation<> done = {}) override;
    void Update(DocumentPath path, Json fields, Continuation<> done = {}) override;

private:
    // On the worker.
    Document Read(const DocumentPath& path, Access purpose);
    // Returns an empty value because `Run` stores whatever the work returns.
    std::monostate Write(const DocumentPath& path, const Json& fields);
    std::vector<Document> Select(const DocumentQuery& query);
    // False for a document against itself, as sorting requires.
    static bool Precedes(const DocumentQuery& query, const Document& a, const Document& b);
};

}  // namespace snug
