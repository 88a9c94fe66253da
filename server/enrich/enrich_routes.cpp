// Link details of clips: the background worker, the hook that starts it when a clip is created
// or its link changes, and POST /notes/{id}/enrich to fetch them again.
#include <memory>

#include "core/clock.h"
#include "enrich/enrich_worker.h"
#include "http/router.h"
#include "media/media_runtime.h"
#include "notes/note_record.h"
#include "notes/source_apps.h"
#include "routes.h"

namespace notes {
namespace {

enrich::EnrichWorker& worker(App& app) { return app.features.get<enrich::EnrichWorker>(); }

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
  worker(ctx.app).enqueue(ctx.userId(), note.id);
  TRY_ASSIGN(NoteRow fresh, loadNote(ctx.db, ctx.userId(), note.id));
  return ok(changedNoteJson(ctx.app, ctx.db, fresh, ctx.user().hasScope("read")));
}

}  // namespace

static void registerEnrichRoutes(Router& router) {
  App& app = router.app();
  auto& jobs =
      app.features.emplace<enrich::EnrichWorker>(app, media::MediaRuntime::of(app).fetchRule);

  router.post("/notes/:id/enrich", Access::Write, enrichAgain);

  app.hooks.noteListeners.push_back([&jobs](Db& db, const NoteEvent& event) {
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
    if (markPending(db, *note)) jobs.enqueue(event.userId, event.noteId);
  });
  app.hooks.onStart.push_back([&app, &jobs] {
    jobs.start(2);
    // Jobs that were waiting when the server last stopped.
    auto db = app.db.acquire();
    if (!db) return;
    auto st = (*db)->query("SELECT user_id, id FROM notes WHERE enrich_status = 'pending'");
    while (st.next()) jobs.enqueue(st.text(0), st.text(1));
  });
  app.hooks.onStop.push_back([&jobs] { jobs.stop(); });
}

const RouteRegistrar kRoutes{{"enrich", registerEnrichRoutes}};

}  // namespace notes
