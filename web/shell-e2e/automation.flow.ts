// The shell takes a WebDriver session only in automation mode, which only the
// driver's own --automation argument turns on.
import { afterAll, beforeAll, expect, it } from 'vitest';
import { startHarness, type Harness } from './harness';

let h: Harness;
beforeAll(async () => {
  h = await startHarness();
});
afterAll(() => h?.stop());

async function requestSession(automation: boolean, waitMs: number) {
  const response = await fetch(`${h.driverUrl}/session`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({
      capabilities: { alwaysMatch: h.sessionRequest({ lang: 'en', automation }) },
    }),
    signal: AbortSignal.timeout(waitMs),
  }).catch((e: Error) => e);
  if (response instanceof Error) return { refused: response.name };
  const { value } = (await response.json()) as {
    value: { sessionId?: string; capabilities?: { browserName?: string } };
  };
  return { sessionId: value.sessionId, browser: value.capabilities?.browserName };
}

it('names itself to the driver and ends with the session', async () => {
  const session = await requestSession(true, 30_000);
  expect(session).toMatchObject({ browser: 'Pennory' });
  expect(h.shellsRunning()).toBe(1);
  await fetch(`${h.driverUrl}/session/${session.sessionId}`, { method: 'DELETE' });
  await expect.poll(() => h.shellsRunning(), { timeout: 10_000 }).toBe(0);
});

it('refuses the driver without the automation argument', async () => {
  // WebKit leaves a refused request unanswered: give it the time a session
  // with the argument takes many times over.
  expect(await requestSession(false, 5_000)).toEqual({ refused: 'TimeoutError' });
  expect(h.shellsRunning()).toBe(1); // it runs, just not for the driver
});
