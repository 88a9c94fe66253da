// Link details of clips: the background worker, the hook that starts it when a clip is created
// or its link changes, and POST /notes/{id}/enrich to fetch them again.
#include <memory>

#include "core/clock.h"
#include "enrich/enrich_worker.h"
#include "http/router.h"
#include "media/media_runtime.h"
#include "notes/note_record.h"
#include "notes/source_apps.h"

namespace notes {
namespace {

enrich::EnrichWorker* gWorker = nullptr;

std::string linkOf(const NoteRow& note) {
  return note.sourceUrl.empty() ? note.sourceOriginalUrl : note.sourceUrl;
}

Status markPending(Db& db, const NoteRow& note) {
  TRY(
      db.run("UPDATE notes SET enrich_status = 'pending', version = version + 1, updated_at = ?"
             " WHERE seq = ?",
             nowMs(), note.seq));
  return {};
}

Result<Answer> enrichAgain(RequestContext& ctx) {
  TRY_ASSIGN(NoteRow note, loadNote(ctx.db, ctx.userId(), ctx.param("id")));
  if (linkOf(note).empty())
    return badRequest("no_source_url", "This note has no link whose details could be fetched.");
  TRY(markPending(ctx.db, note));
  gWorker->enqueue(ctx.userId(), note.id);
  TRY_ASSIGN(NoteRow fresh, loadNote(ctx.db, ctx.userId(), note.id));
  return ok(noteJson(ctx.app, ctx.db, fresh));
}

}  // namespace

void registerEnrichRoutes(Router& router) {
  App& app = router.app();
  media::MediaRuntime& rt = media::MediaRuntime::forApp(app);
  static enrich::EnrichWorker worker(app, rt.fetchRule);
  gWorker = &worker;

  router.post("/notes/:id/enrich", Access::Write, enrichAgain);

  app.hooks.noteListeners.push_back([](Db& db, const NoteEvent& event) {
    if (event.kind != NoteEvent::Kind::Created && event.kind != NoteEvent::Kind::SourceChanged)
      return;
    auto note = loadNote(db, event.userId, event.noteId);
    if (!note) return;
    if (event.kind == NoteEvent::Kind::Created) {
      if (note->kind != "clip") return;
      // A clip created with a source but no link of its own takes the first link of its body.
      if (linkOf(*note).empty()) {
        auto link = findLink(note->bodyMd);
        if (!link) return;
        std::string app = note->sourceApp == "manual" ? sourceAppForUrl(*link) : note->sourceApp;
        if (!db.run("UPDATE notes SET source_url = ?, source_original_url = ?, source_app = ?"
                    " WHERE seq = ?",
                    *link, *link, app, note->seq))
          return;
      }
    } else if (linkOf(*note).empty()) {
      return;
    }
    if (markPending(db, *note)) gWorker->enqueue(event.userId, event.noteId);
  });
  app.hooks.onStart.push_back([&app] {
    worker.start(2);
    // Jobs that were waiting when the server last stopped.
    auto db = app.db.acquire();
    if (!db) return;
    auto st = (*db)->query("SELECT user_id, id FROM notes WHERE enrich_status = 'pending'");
    while (st.next()) worker.enqueue(st.text(0), st.text(1));
  });
  app.hooks.onStop.push_back([] { worker.stop(); });
}

}  // namespace notes
