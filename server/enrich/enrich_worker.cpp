/*
 * Fetches the pages behind clips on background threads and stores what they say about themselves.
 * enqueue files a note id under its user and wakes a thread; loop has takeNext choose a job under
 * the mutex, then runs process without it, so slow fetches block neither enqueue nor the other
 * threads. The job carries only ids: process reads the link from the note, and checks link and
 * status again in the transaction that writes the result. The mutex guards the queues, the turns,
 * the running counts and the stop flag.
 */
#include "enrich/enrich_worker.h"

#include "core/clock.h"
#include "core/text.h"
#include "enrich/html_meta.h"
#include "fetch/safe_fetcher.h"
#include "notes/note_record.h"

namespace notes::enrich {
namespace {

// Metadata sits in the head of a page; the rest is not needed.
constexpr std::uint64_t kPageBytes = 768 * 1024;
constexpr auto kPageTimeout = std::chrono::seconds(15);

// A missing content type counts as HTML. "Text/HTML; charset=gbk" is cut at the semicolon and
// lowered to "text/html".
bool isHtml(const std::string& content_type) {
  std::string type = asciiLower(trim(content_type.substr(0, content_type.find(';'))));
  return type.empty() || type == "text/html" || type == "application/xhtml+xml";
}

nlohmann::json metaJson(const PageMeta& meta) {
  nlohmann::json j = nlohmann::json::object();
  auto put = [&](const char* key, const std::string& value) {
    if (!value.empty()) j[key] = value;
  };
  put("title", meta.title);
  put("description", meta.description);
  put("image", meta.image);
  put("site", meta.site);
  put("author", meta.author);
  return j;
}

}  // namespace

void EnrichWorker::start(int threads) {
  std::lock_guard lock(mutex_);
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { loop(); });
}

void EnrichWorker::enqueue(const std::string& user_id, const std::string& note_id) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    auto& notes = queued_[user_id];
    // A user stands in turns_ once, and only while their queue holds jobs; takeNext relies on this
    // when it reads the front of the queue.
    if (notes.empty()) turns_.push_back(user_id);
    notes.push_back(note_id);
  }
  wake_.notify_one();
}

EnrichWorker::Job EnrichWorker::takeNext() {
  auto pick = turns_.begin();
  // Looks for the first user in turn without a running job. With turns A, B and a job of A
  // running, B is picked; when all are busy, the front user goes.
  for (auto it = turns_.begin(); it != turns_.end(); ++it) {
    if (running_.find(*it) == running_.end()) {
      pick = it;
      break;
    }
  }
  Job job{*pick, {}};
  turns_.erase(pick);
  auto& notes = queued_[job.userId];
  job.noteId = std::move(notes.front());
  notes.pop_front();
  if (notes.empty()) {
    queued_.erase(job.userId);
  } else {
    turns_.push_back(job.userId);  // the rest of this user's jobs wait for the others' turn
  }
  ++running_[job.userId];
  return job;
}

void EnrichWorker::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // Joined without the lock, since the threads need it to see stopping_ and leave. A second call,
  // such as the destructor's after an explicit stop, finds no threads to join.
  for (auto& t : threads_)
    if (t.joinable()) t.join();
  threads_.clear();
}

void EnrichWorker::loop() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !turns_.empty(); });
      // Jobs still queued are dropped here. Their notes stay pending in the database, and the
      // start hook queues those again.
      if (stopping_) return;
      job = takeNext();
    }
    process(job);
    std::lock_guard lock(mutex_);
    if (--running_[job.userId] <= 0) running_.erase(job.userId);
  }
}

void EnrichWorker::process(const Job& job) {
  std::string url;
  {
    auto db = app_.db.acquire();
    if (!db) {
      app_.log.failure("link details of note " + job.noteId, db.error().message);
      return;
    }
    auto note = loadNote(**db, job.userId, job.noteId);
    // When a link was queued twice, the second job finds the status already settled by the first
    // and ends here.
    if (!note || note->enrichStatus != "pending") return;
    url = note->sourceUrl.empty() ? note->sourceOriginalUrl : note->sourceUrl;
  }

  std::string page;
  fetch::FetchRequest request;
  request.url = url;
  request.rule = rule_;
  request.timeout = kPageTimeout;
  request.stop_after_bytes = kPageBytes;
  request.decode_content = true;
  request.accept = "text/html,application/xhtml+xml;q=0.9,*/*;q=0.5";
  request.on_data = [&](std::string_view chunk) {
    page.append(chunk);
    return true;
  };
  fetch::FetchResult result = fetch::fetchUrl(request);

  // Success depends on the fetch alone: a link to an image ends as done, with empty details.
  bool done = result.ok();
  PageMeta meta;
  if (done && isHtml(result.content_type)) {
    std::string charset = findCharset(result.content_type, page);
    meta = readPageMeta(decodeToUtf8(page, charset), result.final_url);
  }

  auto db = app_.db.acquire();
  if (!db) {
    app_.log.failure("link details of note " + job.noteId, db.error().message);
    return;
  }
  Db& conn = **db;
  auto tx = Transaction::begin(conn);
  if (!tx) return;
  auto note = loadNote(conn, job.userId, job.noteId);
  // The link changed while the page was fetched: the job for the new link decides.
  if (!note || note->enrichStatus != "pending" ||
      (note->sourceUrl.empty() ? note->sourceOriginalUrl : note->sourceUrl) != url)
    return;
  std::string title = note->title;
  // A title the note already has is kept. In the same way, a failed fetch writes back the earlier
  // source_meta instead of clearing it.
  if (title.empty() && !meta.title.empty()) title = meta.title;
  auto updated = conn.run(
      "UPDATE notes SET enrich_status = ?, source_meta = ?, title = ?, version = version + 1,"
      " updated_at = ? WHERE seq = ?",
      done ? "done" : "failed",
      done ? std::optional<std::string>(metaJson(meta).dump()) : note->sourceMeta, title, nowMs(),
      note->seq);
  if (!updated || !tx->commit()) app_.log.line("could not store the details of note " + job.noteId);
}

}  // namespace notes::enrich
