-- The file store: folders and files per user. A file's bytes live on disk under media/files/
-- with the file's id as their name; names given by clients are only ever stored here.

CREATE TABLE files (
  seq INTEGER PRIMARY KEY,
  id TEXT NOT NULL UNIQUE,              -- 20 ASCII letters and digits
  user_id TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  parent_id TEXT REFERENCES files (id) ON DELETE CASCADE,
  kind TEXT NOT NULL CHECK (kind IN ('file', 'folder')),
  name TEXT NOT NULL,
  mime TEXT NOT NULL DEFAULT '',
  size INTEGER NOT NULL DEFAULT 0,
  status TEXT NOT NULL DEFAULT 'ready' CHECK (status IN ('ready', 'importing', 'failed')),
  error_code TEXT NOT NULL DEFAULT '',  -- why an import failed; shown in the reader's language
  source_url TEXT NOT NULL DEFAULT '',
  created_at INTEGER NOT NULL,
  updated_at INTEGER NOT NULL
);
-- Names are unique within a folder; the top level is the folder ''.
CREATE UNIQUE INDEX files_name_in_folder ON files (user_id, ifnull(parent_id, ''), name);
CREATE INDEX files_by_parent ON files (user_id, parent_id);
