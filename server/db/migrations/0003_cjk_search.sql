-- Character index for Chinese (and other CJK) text: one token per character,
-- so searches of one or two characters can use an index. Document-level
-- detail is enough: adjacency is checked on the few candidate rows.
CREATE VIRTUAL TABLE notes_cjk USING fts5 (
  title, body_md, content = 'notes', content_rowid = 'seq', tokenize = 'cjk_chars', detail = none
);
INSERT INTO notes_cjk (notes_cjk) VALUES ('rebuild');
CREATE TRIGGER notes_cjk_insert AFTER INSERT ON notes BEGIN
  INSERT INTO notes_cjk (rowid, title, body_md) VALUES (new.seq, new.title, new.body_md);
END;
CREATE TRIGGER notes_cjk_delete AFTER DELETE ON notes BEGIN
  INSERT INTO notes_cjk (notes_cjk, rowid, title, body_md) VALUES ('delete', old.seq, old.title, old.body_md);
END;
CREATE TRIGGER notes_cjk_update AFTER UPDATE OF title, body_md ON notes BEGIN
  INSERT INTO notes_cjk (notes_cjk, rowid, title, body_md) VALUES ('delete', old.seq, old.title, old.body_md);
  INSERT INTO notes_cjk (rowid, title, body_md) VALUES (new.seq, new.title, new.body_md);
END;
