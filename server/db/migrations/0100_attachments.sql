-- Images attached to notes. The bytes live on disk under media/attachments/<id>/ (the original,
-- a display-sized preview, a thumbnail and, for formats browsers cannot show, a JPEG copy).

CREATE TABLE attachments (
  seq INTEGER PRIMARY KEY,
  id TEXT NOT NULL UNIQUE,              -- 20 ASCII letters and digits; also the folder name
  user_id TEXT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  note_seq INTEGER REFERENCES notes (seq) ON DELETE SET NULL,
  name TEXT NOT NULL,
  original_mime TEXT NOT NULL,          -- as sniffed from the uploaded bytes
  display_mime TEXT NOT NULL,           -- what `url` serves (differs for HEIC)
  size INTEGER NOT NULL,                -- bytes of the original
  stored_bytes INTEGER NOT NULL,        -- everything on disk, counted against the quota
  width INTEGER,
  height INTEGER,
  state TEXT NOT NULL DEFAULT 'ready' CHECK (state IN ('ready', 'pending', 'failed')),
  created_at INTEGER NOT NULL
);
CREATE INDEX attachments_by_note ON attachments (note_seq, seq);
CREATE INDEX attachments_by_user ON attachments (user_id, seq);
