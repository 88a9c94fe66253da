-- Spaces, notes (memos, clips, docs and folders), tags and full-text search.

CREATE TABLE spaces (
  id TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  description TEXT NOT NULL DEFAULT '',
  created_at INTEGER NOT NULL,
  updated_at INTEGER NOT NULL
);
CREATE INDEX spaces_by_user ON spaces (user_id, created_at);

-- `seq` is the internal row number (full-text index, paging tie-break);
-- `id` is the identifier shown to clients.
CREATE TABLE notes (
  seq INTEGER PRIMARY KEY,
  id TEXT NOT NULL UNIQUE,
  user_id TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  kind TEXT NOT NULL CHECK (kind IN ('memo', 'clip', 'doc', 'folder')),
  title TEXT NOT NULL DEFAULT '',
  body_md TEXT NOT NULL DEFAULT '',
  excerpt TEXT NOT NULL DEFAULT '',
  tags TEXT NOT NULL DEFAULT '[]',      -- JSON list of names, in order
  status TEXT NOT NULL CHECK (status IN ('inbox', 'filed', 'archived', 'trash')),
  space_id TEXT REFERENCES spaces (id),
  parent_id TEXT,
  sort_order INTEGER NOT NULL DEFAULT 0,
  version INTEGER NOT NULL DEFAULT 1,
  visibility TEXT NOT NULL DEFAULT 'private' CHECK (visibility IN ('private', 'blog-candidate')),
  source_app TEXT NOT NULL DEFAULT 'manual',
  source_url TEXT NOT NULL DEFAULT '',
  source_original_url TEXT NOT NULL DEFAULT '',
  source_raw TEXT NOT NULL DEFAULT '',
  source_device TEXT NOT NULL DEFAULT '',
  source_meta TEXT,                     -- JSON object, or NULL
  enrich_status TEXT NOT NULL DEFAULT 'none',
  client_id TEXT,
  trashed_at INTEGER,
  created_at INTEGER NOT NULL,
  updated_at INTEGER NOT NULL
);
CREATE UNIQUE INDEX notes_client_id ON notes (user_id, client_id) WHERE client_id IS NOT NULL;
CREATE INDEX notes_by_change ON notes (user_id, updated_at, seq);
CREATE INDEX notes_by_status ON notes (user_id, status, updated_at, seq);
CREATE INDEX notes_by_place ON notes (space_id, parent_id);

CREATE TABLE note_tags (
  note_seq INTEGER NOT NULL REFERENCES notes (seq) ON DELETE CASCADE,
  user_id TEXT NOT NULL,
  name TEXT NOT NULL,
  PRIMARY KEY (note_seq, name)
) WITHOUT ROWID;
CREATE INDEX note_tags_by_name ON note_tags (user_id, name, note_seq);

-- Trigram index over titles and bodies: substring search in any script for
-- terms of three or more characters (shorter terms are matched with instr).
CREATE VIRTUAL TABLE notes_fts USING fts5 (
  title, body_md, content = 'notes', content_rowid = 'seq', tokenize = 'trigram'
);
CREATE TRIGGER notes_fts_insert AFTER INSERT ON notes BEGIN
  INSERT INTO notes_fts (rowid, title, body_md) VALUES (new.seq, new.title, new.body_md);
END;
CREATE TRIGGER notes_fts_delete AFTER DELETE ON notes BEGIN
  INSERT INTO notes_fts (notes_fts, rowid, title, body_md) VALUES ('delete', old.seq, old.title, old.body_md);
END;
CREATE TRIGGER notes_fts_update AFTER UPDATE OF title, body_md ON notes BEGIN
  INSERT INTO notes_fts (notes_fts, rowid, title, body_md) VALUES ('delete', old.seq, old.title, old.body_md);
  INSERT INTO notes_fts (rowid, title, body_md) VALUES (new.seq, new.title, new.body_md);
END;
