// The listing of one folder or search: only the newest load's answer counts,
// and while an item is importing the listing reloads every two seconds.
import { useCallback, useEffect, useRef, useState } from 'react';
import { errorMessage, listFiles, type FileListing } from '../core/api';

export const IMPORT_POLL_MS = 2000;

export function useFileListing(folder: string | null, q: string) {
  const [listing, setListing] = useState<FileListing | null>(null);
  const [error, setError] = useState<string | null>(null);
  const sequence = useRef(0);

  const load = useCallback(async () => {
    const mine = ++sequence.current;
    setError(null);
    try {
      const answer = await listFiles(q ? { q } : { parent_id: folder });
      if (mine === sequence.current) setListing(answer);
    } catch (failure) {
      if (mine === sequence.current) setError(errorMessage(failure));
    }
  }, [folder, q]);

  useEffect(() => {
    setListing(null);
    void load();
  }, [load]);

  const importing = listing?.items.some((item) => item.status === 'importing') ?? false;
  useEffect(() => {
    if (!importing) return;
    const timer = setInterval(() => void load(), IMPORT_POLL_MS);
    return () => clearInterval(timer);
  }, [importing, load]);

  return { listing, error, reload: load };
}
