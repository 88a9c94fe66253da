// Saving a pending share as a note, in strict order: create (once), title
// and tags, move, images one by one, then the workspace refresh. A note once
// created stays with the review, so a later attempt only does what is left.
import { errorMessage, type Note } from '../../core/api';
import { formatDateTime, translate } from '../../i18n/core';
import type { PatchFields } from '../../notes/saving/patchWithConflictRetry';
import type { Location } from '../../notes/move/location';
import type { PendingShare, SharedFile } from '../pendingShares';
import '../../i18n/catalogue/later/capture-share';

export interface ShareDraft {
  title: string;
  content: string;
  tags: readonly string[];
  location: Location;
}

export interface SaveProgress {
  note: Note | null;
  /** Paths of images already uploaded to the note. */
  uploaded: ReadonlySet<string>;
}

export interface SaveDeps {
  share(input: {
    text?: string;
    subject?: string;
    device: string;
    client_id: string;
  }): Promise<Note>;
  patch(note: Note, build: (note: Note) => PatchFields): Promise<Note>;
  move(id: string, location: Location): Promise<Note>;
  uploadImage(image: SharedFile, index: number, noteId: string): Promise<void>;
  refresh(): Promise<void>;
  spaceName(spaceId: string): string | undefined;
  device(): string;
  now(): Date;
}

export type SaveOutcome =
  { kind: 'done'; note: Note; spaceName: string | null } | { kind: 'error'; message: string };

export const shareImages = (share: PendingShare) =>
  share.files.filter((f) => f.mime.toLowerCase().startsWith('image/'));

const missingTags = (note: Note, tags: readonly string[]) =>
  tags.filter((t) => !note.tags.includes(t));

export async function saveShare(
  share: PendingShare,
  draft: ShareDraft,
  progress: SaveProgress,
  deps: SaveDeps,
  report: (step: string, progress: SaveProgress) => void,
): Promise<SaveOutcome> {
  let note = progress.note;
  const uploaded = new Set(progress.uploaded);
  const title = draft.title.trim();
  const content = draft.content.trim();
  const space = draft.location.space_id;
  const images = shareImages(share);
  const snapshot = () => ({ note, uploaded: new Set(uploaded) });

  try {
    if (!note) {
      report(translate('common.saving'), snapshot());
      const subject =
        title ||
        (!content ? translate('share.imageSubject', { time: formatDateTime(deps.now()) }) : '');
      note = await deps.share({
        ...(content ? { text: content } : {}),
        ...(subject ? { subject } : {}),
        device: deps.device(),
        client_id: share.key,
      });
      report(translate('common.saving'), snapshot());
    }
    if ((title && title !== note.title) || missingTags(note, draft.tags).length > 0) {
      report(translate('share.step.meta'), snapshot());
      note = await deps.patch(note, (current) => ({
        ...(title && title !== current.title ? { title } : {}),
        tags: [...current.tags, ...missingTags(current, draft.tags)],
      }));
      report(translate('share.step.meta'), snapshot());
    }
    if (
      space &&
      (note.space_id !== space || (note.parent_id ?? null) !== (draft.location.parent_id ?? null))
    ) {
      report(translate('share.step.move'), snapshot());
      note = await deps.move(note.id, draft.location);
      report(translate('share.step.move'), snapshot());
    }
  } catch (failure) {
    return {
      kind: 'error',
      message: translate('share.saveFailed', { error: errorMessage(failure) }),
    };
  }

  const failures: string[] = [];
  for (const [i, image] of images.entries()) {
    if (uploaded.has(image.path)) continue;
    report(translate('share.step.image', { n: i + 1, total: images.length }), snapshot());
    try {
      await deps.uploadImage(image, i + 1, note.id);
      uploaded.add(image.path);
      report(translate('share.step.image', { n: i + 1, total: images.length }), snapshot());
    } catch (failure) {
      failures.push(
        translate('share.imageFailed', {
          name: image.name || `image-${i + 1}`,
          error: errorMessage(failure),
        }),
      );
    }
  }

  await deps.refresh().catch(() => {});
  const spaceName = space ? (deps.spaceName(space) ?? translate('share.spaceFallback')) : null;
  if (failures.length > 0) {
    const list = failures.join(translate('share.imageSep'));
    const count = failures.length;
    return {
      kind: 'error',
      message:
        spaceName === null
          ? translate('share.partialInbox', { count, list })
          : translate('share.partialSpace', { name: spaceName, count, list }),
    };
  }
  return { kind: 'done', note, spaceName };
}
