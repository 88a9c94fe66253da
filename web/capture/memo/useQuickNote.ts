// The composer's state and its three ways of saving: the text path (with the
// outbox for a note the server cannot take now), the image path (create, then
// upload one image after another, with the retry of failed uploads) and the
// save as clip. One save runs at a time.
import { useCallback, useEffect, useRef, useState } from 'react';
import { createNote, errorMessage, NetworkError, upload, type Note } from '../../core/api';
import { deviceName } from '../../core/platform';
import { detectLink } from '../../editor/source/detectLink';
import { ClipSaveFailure, saveLinkAsClip } from '../../editor/source/saveLinkAsClip';
import { translate } from '../../i18n/core';
import { refreshWorkspace } from '../../notes/workspace';
import { newClientId } from '../outbox/clientId';
import { addToOutbox, currentAccount } from '../outbox/outbox';
import { outboxRecord } from '../outbox/outboxRecord';
import { attemptContent, attemptKeeper } from './attemptId';
import { keepMemoDraft } from './memoDraft';
import { addImages, uploadName } from './memoImages';
import { goesToOutbox, isSignedOutError, quickNoteBody, withClientId } from './quickNoteBody';

export interface MemoImage {
  key: string;
  file: File;
  preview: string;
}

export interface MemoResult {
  tone: 'ok' | 'queued' | 'error';
  text: string;
  note?: Note;
}

interface PendingRetry {
  note: Note;
  images: MemoImage[];
}

interface LinkAttempt {
  text: string;
  clientId: string;
  note: Note | null;
}

/** Who a draft kept after an ended session belongs to. */
export function draftOwner(): string | null {
  const account = currentAccount();
  return account ? `${account.base_url} ${account.user_id}` : null;
}

function makeImage(file: File): MemoImage {
  let preview = '';
  try {
    preview = URL.createObjectURL(file);
  } catch {
    /* no preview: the thumbnail shows the name alone */
  }
  return { key: newClientId(), file, preview };
}

function release(images: readonly MemoImage[]): void {
  for (const image of images) if (image.preview) URL.revokeObjectURL(image.preview);
}

export function useQuickNote(afterSave: () => void) {
  const [text, setTextState] = useState('');
  const [tags, setTags] = useState<string[]>([]);
  const [images, setImages] = useState<MemoImage[]>([]);
  const [pending, setPending] = useState<PendingRetry | null>(null);
  const [result, setResult] = useState<MemoResult | null>(null);
  const [busy, setBusy] = useState(false);
  const busyRef = useRef(false);
  const keeper = useRef(attemptKeeper());
  const linkAttempt = useRef<LinkAttempt | null>(null);
  const shownImages = useRef(images);
  shownImages.current = images;

  // Leaving the screen releases every preview.
  useEffect(() => () => release(shownImages.current), []);

  const begin = (): boolean => {
    if (busyRef.current) return false;
    busyRef.current = true;
    setBusy(true);
    setResult(null);
    return true;
  };
  const end = () => {
    busyRef.current = false;
    setBusy(false);
    afterSave();
  };

  /** A send that met an ended session keeps text and tags for the next sign-in. */
  const keepForNextSignIn = (owner: string | null, sentText: string, sentTags: string[]) => {
    if (owner) keepMemoDraft({ owner, text: sentText, tags: sentTags });
  };

  const setText = useCallback((value: string) => {
    setTextState(value);
    setResult((current) => (current && current.tone !== 'error' ? null : current));
  }, []);

  const addFiles = useCallback(
    (files: readonly File[]) => {
      if (files.length === 0 || pending || busyRef.current) return;
      const { accepted, message } = addImages(shownImages.current.length, files);
      if (accepted.length) setImages((current) => [...current, ...accepted.map(makeImage)]);
      setResult(message ? { tone: 'error', text: message } : null);
    },
    [pending],
  );

  const removeImage = (key: string) => {
    setImages((current) => {
      const gone = current.filter((i) => i.key === key);
      release(gone);
      return current.filter((i) => i.key !== key);
    });
  };

  const skipUpload = () => {
    release(shownImages.current);
    setImages([]);
    setPending(null);
    setResult(null);
  };

  const saveText = async () => {
    const trimmed = text.trim();
    if (!trimmed || busyRef.current) return;
    const body = quickNoteBody({ text, tags, imageCount: 0, device: deviceName() });
    const clientId = keeper.current.idFor(attemptContent(text, tags, []));
    const owner = draftOwner();
    const account = currentAccount();
    if (!begin()) return;
    try {
      await createNote(withClientId(body, clientId));
      keeper.current.reset();
      setTextState('');
      setResult({ tone: 'ok', text: translate('memo.savedToInbox') });
      void refreshWorkspace();
    } catch (error) {
      if (isSignedOutError(error)) {
        keepForNextSignIn(owner, text, tags);
      } else if (goesToOutbox(error)) {
        try {
          // The outbox sends the note with the id this attempt carried.
          await addToOutbox(outboxRecord(body, clientId, new Date(), account));
          keeper.current.reset();
          setTextState('');
          setResult({ tone: 'queued', text: translate('memo.queued') });
        } catch {
          // Nothing was kept: the text stays, and so does the attempt's id,
          // in case the server did create the note.
          setResult({ tone: 'error', text: translate('memo.queueFailed') });
        }
      } else {
        keeper.current.reset();
        setResult({
          tone: 'error',
          text: translate('memo.saveFailed', { error: errorMessage(error) }),
        });
      }
    } finally {
      end();
    }
  };

  const saveImages = async () => {
    if (busyRef.current) return;
    const owner = draftOwner();
    let note: Note;
    let list: MemoImage[];
    if (pending) {
      if (!begin()) return;
      note = pending.note;
      list = pending.images;
    } else {
      list = shownImages.current;
      const body = quickNoteBody({
        text,
        tags,
        imageCount: list.length,
        device: deviceName(),
      });
      const clientId = keeper.current.idFor(
        attemptContent(
          text,
          tags,
          list.map((i) => i.key),
        ),
      );
      if (!begin()) return;
      try {
        note = await createNote(withClientId(body, clientId));
        keeper.current.reset();
        setTextState('');
      } catch (error) {
        if (isSignedOutError(error)) keepForNextSignIn(owner, text, tags);
        else if (!goesToOutbox(error)) keeper.current.reset();
        setResult({
          tone: 'error',
          text:
            error instanceof NetworkError
              ? translate('memo.offlineImages')
              : translate('memo.saveFailedImages', { error: errorMessage(error) }),
        });
        end();
        return;
      }
    }
    const failed: { image: MemoImage; error: unknown }[] = [];
    for (const image of list) {
      try {
        await upload(image.file, uploadName(image.file), note.id);
      } catch (error) {
        failed.push({ image, error });
      }
    }
    void refreshWorkspace();
    if (failed.length > 0) {
      const left = failed.map((f) => f.image);
      release(list.filter((i) => !left.includes(i)));
      setPending({ note, images: left });
      setImages(left);
      setResult({
        tone: 'error',
        text: translate('memo.partialUpload', {
          count: left.length,
          error: errorMessage(failed[0]?.error),
        }),
        note,
      });
    } else {
      release(list);
      setImages([]);
      setPending(null);
      setResult({ tone: 'ok', text: translate('memo.savedToInbox'), note });
    }
    end();
  };

  const restore = useCallback((draft: { text: string; tags: string[] }) => {
    setTextState(draft.text);
    setTags(draft.tags);
  }, []);

  const save = () => {
    if (images.length > 0 || pending) void saveImages();
    else void saveText();
  };

  const saveAsClip = async () => {
    const trimmed = text.trim();
    if (!trimmed || !detectLink(trimmed) || busyRef.current) return;
    const previous = linkAttempt.current;
    const attempt: LinkAttempt =
      previous && previous.text === trimmed
        ? previous
        : { text: trimmed, clientId: newClientId(), note: null };
    const owner = draftOwner();
    if (!begin()) return;
    try {
      const note = await saveLinkAsClip({
        text: trimmed,
        clientId: attempt.clientId,
        tags,
        place: null,
        created: attempt.note,
      });
      linkAttempt.current = null;
      setTextState('');
      setResult({ tone: 'ok', text: translate('memo.link.saved'), note });
      void refreshWorkspace();
    } catch (error) {
      const created = error instanceof ClipSaveFailure ? error.note : null;
      const cause = error instanceof ClipSaveFailure ? error.cause : error;
      if (isSignedOutError(cause)) keepForNextSignIn(owner, text, tags);
      linkAttempt.current = { ...attempt, note: created ?? attempt.note };
      let message: string;
      if (created) message = translate('memo.link.tagsFailed', { error: errorMessage(cause) });
      else if (cause instanceof NetworkError) message = translate('memo.link.offline');
      else message = translate('memo.link.failed', { error: errorMessage(cause) });
      setResult({ tone: 'error', text: message });
    } finally {
      end();
    }
  };

  return {
    text,
    setText,
    tags,
    setTags,
    images,
    pending: pending !== null,
    result,
    setResult,
    busy,
    hasLink: detectLink(text) !== null,
    addFiles,
    removeImage,
    skipUpload,
    save,
    saveAsClip: () => void saveAsClip(),
    restore,
  };
}
