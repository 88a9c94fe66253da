// Spaces: the user's knowledge bases, each holding a tree of notes.
#include <functional>
#include <unordered_map>

#include "core/clock.h"
#include "core/crypto.h"
#include "core/json_util.h"
#include "core/text.h"
#include "http/router.h"
#include "routes.h"

namespace notes {

namespace {

constexpr size_t kMaxName = 60;

// A missing name is read as an empty one and refused. Length is checked after trimming, in code
// points.
Result<std::string> readName(const nlohmann::json& body) {
  TRY_ASSIGN(auto name, optionalString(body, "name"));
  std::string n = trim(name.value_or(""));
  if (n.empty() || codePointCount(n) > kMaxName) {
    return badRequest("invalid_request", "A space needs a name of 1 to 60 characters.");
  }
  return n;
}

// Another user's space gives the same 404 as one that doesn't exist. patchSpace and deleteSpace
// must call this first, since their later statements select by space id alone.
Status checkSpace(RequestContext& ctx, const std::string& spaceId) {
  auto st =
      ctx.db.query("SELECT 1 FROM spaces WHERE id = ?1 AND user_id = ?2", spaceId, ctx.userId());
  if (st.next()) return {};
  if (st.failed()) return st.error();
  return notFound("This space doesn't exist.");
}

// Notes counted for a space: everything filed there except folders and the trash.
constexpr const char* kSpaceSelect =
    "SELECT s.id, s.name, s.description, (SELECT count(*) FROM notes n WHERE n.space_id = s.id AND "
    "n.status <> 'trash' AND n.kind <> 'folder') FROM spaces s";

// Reads columns by position, so it has to change together with the column list of kSpaceSelect.
nlohmann::json spaceJson(const Statement& st) {
  return {{"id", st.text(0)},
          {"name", st.text(1)},
          {"description", st.text(2)},
          {"note_count", st.i64(3)}};
}

Result<Answer> listSpaces(RequestContext& ctx) {
  nlohmann::json out = nlohmann::json::array();
  // The rowid settles the order of spaces created in the same millisecond.
  auto st = ctx.db.query(
      std::string(kSpaceSelect) + " WHERE s.user_id = ?1 ORDER BY s.created_at, s.rowid",
      ctx.userId());
  while (st.next()) out.push_back(spaceJson(st));
  if (st.failed()) return st.error();
  return ok(out);
}

Result<nlohmann::json> oneSpace(RequestContext& ctx, const std::string& id) {
  auto st = ctx.db.query(std::string(kSpaceSelect) + " WHERE s.id = ?1 AND s.user_id = ?2", id,
                         ctx.userId());
  if (st.next()) return spaceJson(st);
  if (st.failed()) return st.error();
  return notFound("This space doesn't exist.");
}

Result<Answer> createSpace(RequestContext& ctx) {
  TRY_ASSIGN(auto body, ctx.jsonObject());
  TRY_ASSIGN(auto name, readName(body));
  TRY_ASSIGN(auto desc, optionalString(body, "description"));
  const std::string id = newId();
  const int64_t now = nowMs();
  // A long description is cut to 500 code points, whereas a long name is refused.
  TRY(ctx.db.run(
      "INSERT INTO spaces (id, user_id, name, description, created_at, updated_at) VALUES (?1, ?2, "
      "?3, ?4, ?5, ?5)",
      id, ctx.userId(), name, std::string(prefixCodePoints(trim(desc.value_or("")), 500)), now));
  // Read back through kSpaceSelect, so the answer has the same fields as an entry of the list,
  // note_count included.
  TRY_ASSIGN(auto j, oneSpace(ctx, id));
  return created(j);
}

Result<Answer> patchSpace(RequestContext& ctx) {
  TRY_ASSIGN(auto body, ctx.jsonObject());
  TRY(checkSpace(ctx, ctx.param("id")));
  // Only keys present in the body are changed: without `name` the old one stays, while a blank
  // `name` is refused by readName.
  if (body.contains("name")) {
    TRY_ASSIGN(auto name, readName(body));
    TRY(ctx.db.run("UPDATE spaces SET name = ?1, updated_at = ?2 WHERE id = ?3", name, nowMs(),
                   ctx.param("id")));
  }
  if (body.contains("description")) {
    TRY_ASSIGN(auto desc, optionalString(body, "description"));
    TRY(ctx.db.run("UPDATE spaces SET description = ?1, updated_at = ?2 WHERE id = ?3",
                   std::string(prefixCodePoints(trim(desc.value_or("")), 500)), nowMs(),
                   ctx.param("id")));
  }
  TRY_ASSIGN(auto j, oneSpace(ctx, ctx.param("id")));
  return ok(j);
}

Result<Answer> deleteSpace(RequestContext& ctx) {
  const std::string id = ctx.param("id");
  // Begun before the checks, so that no note can be filed here between the count and the delete.
  TRY_ASSIGN(auto tx, Transaction::begin(ctx.db));
  TRY(checkSpace(ctx, id));
  {
    // Folders count here, unlike in note_count: a space holding just an empty folder shows 0 notes
    // and still can't be deleted.
    auto st =
        ctx.db.query("SELECT count(*) FROM notes WHERE space_id = ?1 AND status <> 'trash'", id);
    if (!st.next()) return st.error();
    if (st.i64(0) > 0) {
      return conflict("space_not_empty",
                      "This space still holds notes. Move or delete them first.");
    }
  }
  // Notes of this space that wait in the trash lose their place, not themselves.
  TRY(ctx.db.run("UPDATE notes SET space_id = NULL, parent_id = NULL WHERE space_id = ?1", id));
  // No note points to the space any more: the count ruled out those in use, and the update above
  // detached those in the trash.
  TRY(ctx.db.run("DELETE FROM spaces WHERE id = ?1", id));
  TRY(tx.commit());
  return noContent();
}

// Loads the notes as a flat list, links each to its parent by position, then nests the JSON from
// the roots down.
Result<Answer> tree(RequestContext& ctx) {
  const std::string id = ctx.param("id");
  TRY(checkSpace(ctx, id));
  struct Node {
    std::string id, kind, title;
    std::optional<std::string> parent;
    // Positions in `nodes` rather than pointers, which would break when the vector grows.
    std::vector<size_t> children;
  };
  std::vector<Node> nodes;
  std::unordered_map<std::string, size_t> index;
  {
    // The row order is also the order of siblings in the answer, as roots and children are
    // appended in it.
    auto st = ctx.db.query(
        "SELECT id, kind, title, parent_id FROM notes WHERE space_id = ?1 AND user_id = ?2 AND "
        "status <> 'trash' ORDER BY sort_order, created_at, seq",
        id, ctx.userId());
    while (st.next()) {
      // Taken before the push, so the size is the position the new node is about to get.
      index[st.text(0)] = nodes.size();
      nodes.push_back(Node{st.text(0), st.text(1), st.text(2), st.optText(3), {}});
    }
    if (st.failed()) return st.error();
  }
  std::vector<size_t> roots;
  for (size_t i = 0; i < nodes.size(); ++i) {
    // Folders in the trash were not loaded, so their remaining notes find no parent here. With
    // rows A, B (in A) and C (in a trashed folder), the roots are 0 and 2, and A's children hold
    // 1. A note that names itself as parent becomes a root too.
    auto it = nodes[i].parent ? index.find(*nodes[i].parent) : index.end();
    // A note whose folder is gone or elsewhere shows at the top rather than vanish.
    if (it == index.end() || it->second == i) {
      roots.push_back(i);
    } else {
      nodes[it->second].children.push_back(i);
    }
  }
  // Iterative build; `done` guards against a malformed cycle in stored data.
  std::vector<bool> done(nodes.size(), false);
  // Held in a std::function because the lambda calls itself for each child; the depth of the calls
  // follows the depth of the folders.
  std::function<nlohmann::json(size_t)> build = [&](size_t i) {
    done[i] = true;
    nlohmann::json kids = nlohmann::json::array();
    for (size_t c : nodes[i].children) {
      if (!done[c]) kids.push_back(build(c));
    }
    return nlohmann::json{{"id", nodes[i].id},
                          {"kind", nodes[i].kind},
                          {"title", nodes[i].title},
                          {"children", std::move(kids)}};
  };
  nlohmann::json out = nlohmann::json::array();
  for (size_t r : roots) out.push_back(build(r));
  return ok(out);
}

}  // namespace

static void registerSpaceRoutes(Router& router) {
  router.get("/spaces", Access::Read, listSpaces);
  router.post("/spaces", Access::Write, createSpace);
  router.patch("/spaces/:id", Access::Write, patchSpace);
  router.del("/spaces/:id", Access::Write, deleteSpace);
  router.get("/spaces/:id/tree", Access::Read, tree);
  // GET /spaces/:id/images (the gallery) belongs to the attachments feature.
}

// A const at namespace scope is local to its source file, so other route files can use the name
// kRoutes as well.
const RouteRegistrar kRoutes{{"spaces", registerSpaceRoutes}};

}  // namespace notes
