-- Start-up looks for link details still to fetch; without an index that reads
-- every note.
CREATE INDEX notes_enrich_pending ON notes (enrich_status) WHERE enrich_status = 'pending';
