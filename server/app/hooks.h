#pragma once
// Extension points for features that live in their own folders (attachments,
// files, link enrichment): they register functions here from their
// registerXRoutes() and the core calls them at the right moments.

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/result.h"

namespace notes {

class Db;
class RequestContext;
enum class Access;
// Resolves the caller and checks a route's access rule (installed by `auth`).
using Authorizer = std::function<Status(RequestContext&, Access)>;

// One note being written as JSON. `full` is true for the note record
// (`attachments` present) and false for a summary in a page (`images`,
// `image_count`). Decorators see every note of a page at once so they can
// load what they need in one query.
struct NoteJsonSlot {
  int64_t seq;  // internal row number of the note
  const std::string* userId;
  nlohmann::json* json;
  bool full;
};
using NoteDecorator = std::function<void(Db&, std::vector<NoteJsonSlot>&)>;

struct NoteEvent {
  enum class Kind { Created, Changed, SourceChanged, Trashed };
  Kind kind;
  std::string userId;
  std::string noteId;
};
// Called after the change is committed and before the answer is built, on
// the request's connection: a listener may update the note (e.g. set
// `enrich_status` to "pending") and the answer shows it.
using NoteListener = std::function<void(Db&, const NoteEvent&)>;

struct StorageTotals {
  int64_t usedBytes = 0;
  int64_t count = 0;
};
using StorageCounter = std::function<StorageTotals(Db&, const std::string& userId)>;

struct Hooks {
  Authorizer authorize;
  std::vector<NoteDecorator> noteDecorators;
  std::vector<NoteListener> noteListeners;
  // Image space (`me/storage`, `storage`) and file space (`files_storage`).
  StorageCounter imageStorage;
  StorageCounter fileStorage;
  // Run when the server stops, before the database closes (stop workers here).
  std::vector<std::function<void()>> onStop;
  // Run once the server is listening (start workers here).
  std::vector<std::function<void()>> onStart;
};

}  // namespace notes
