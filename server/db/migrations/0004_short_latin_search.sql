-- The character index now also holds Latin letters and digits, alone and in
-- neighbouring pairs, so searches of one or two of them can use it.
INSERT INTO notes_cjk (notes_cjk) VALUES ('rebuild');
