// How a note body refers to its images: any run of text that ends in
// "attachments/" and the attachment id, with an optional query. The note page
// turns stored references into loadable addresses for the editor and back
// before saving; both directions must be exact inverses, or every open and
// save would change (or grow) the stored body.
import { resolveMediaUrl, type Attachment } from '../../core/api';

/** Group 1: prefix up to "attachments/"; group 2: the id; group 3: the query. */
export const ATTACHMENT_REF_SOURCE =
  '((?:https?:\\/\\/[^\\s)"\'<>]*?)?[^\\s()"\'<>]*?attachments\\/)([0-9A-Za-z]{10,40})(\\?[^\\s)"\'<>]*)?';

export function attachmentRefPattern(): RegExp {
  return new RegExp(ATTACHMENT_REF_SOURCE, 'g');
}

/** Attachment id → absolute display URL. */
export type DisplayUrlMap = ReadonlyMap<string, string>;

/** The display address of an attachment: its preview, else the full file. */
export function displayUrl(attachment: Pick<Attachment, 'preview_url' | 'url'>): string {
  return resolveMediaUrl(attachment.preview_url || attachment.url);
}

export function displayUrlMap(
  attachments: readonly Pick<Attachment, 'id' | 'preview_url' | 'url'>[],
): DisplayUrlMap {
  return new Map(attachments.map((a) => [a.id, displayUrl(a)]));
}

function escapeRegExp(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

/**
 * One pass over the text that sees a display address whole before the
 * reference pattern can take part of it: a display URL whose query holds a
 * character the pattern stops at would otherwise be resolved again on every
 * pass, growing each time.
 */
function replaceRefs(text: string, map: DisplayUrlMap, to: (id: string) => string): string {
  const byUrl = new Map<string, string>();
  for (const [id, url] of map) if (!byUrl.has(url)) byUrl.set(url, id);
  const urls = [...byUrl.keys()].sort((a, b) => b.length - a.length).map(escapeRegExp);
  const source = urls.length
    ? `(${urls.join('|')})|${ATTACHMENT_REF_SOURCE}`
    : `()${ATTACHMENT_REF_SOURCE}`;
  // A replacement function, never a replacement string: "$&" or "$1" inside
  // an address must be copied as they are.
  return text.replace(
    new RegExp(source, 'g'),
    (match, whole?: string, _p?: string, id?: string) => {
      const found = whole ? byUrl.get(whole) : id !== undefined && map.has(id) ? id : undefined;
      return found === undefined ? match : to(found);
    },
  );
}

/** Every reference to a known attachment becomes its absolute display URL. */
export function resolveAttachmentRefs(text: string, map: DisplayUrlMap): string {
  return replaceRefs(text, map, (id) => map.get(id) ?? '');
}

/**
 * The stored form of a reference: the display URL's path, without scheme,
 * host and query. A display URL whose path does not end in the reference
 * (a server that serves previews elsewhere) stores the API path instead, so
 * the next resolve still recognises it.
 */
export function storedRef(id: string, url: string): string {
  let path = '';
  try {
    path = new URL(url).pathname;
  } catch {
    /* not absolute: fall through */
  }
  if (path.endsWith(`attachments/${id}`)) return path;
  return new URL(resolveMediaUrl(`attachments/${id}`)).pathname;
}

/** Every reference to a known attachment goes back to the server-relative path. */
export function storeAttachmentRefs(text: string, map: DisplayUrlMap): string {
  return replaceRefs(text, map, (id) => storedRef(id, map.get(id) ?? ''));
}

/** The ids of all references in a text. */
export function referencedAttachmentIds(text: string): Set<string> {
  const ids = new Set<string>();
  for (const match of text.matchAll(attachmentRefPattern())) if (match[2]) ids.add(match[2]);
  return ids;
}
