// The shell's own update end to end: a signed release published at the
// download location, found and parked by the shell's updater, offered by the
// UI's banner as a restart, and started with --passive when the user takes it.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, expect, it } from 'vitest';
import { startHarness, type Harness } from './harness';

let h: Harness;
const root = mkdtempSync(join(tmpdir(), 'pennory-release-'));
const releases = join(root, 'releases');
const marker = join(root, 'installed.txt');
let publicKey = '';

function minisign(args: string[]) {
  const result = spawnSync('minisign', args, { encoding: 'utf8' });
  if (result.status !== 0) throw new Error(`minisign ${args.join(' ')}: ${result.stderr}`);
}

// A throw-away key, and a "package" that records how it was started.
function publishRelease(origin: string) {
  mkdirSync(join(releases, 'desktop'), { recursive: true });
  minisign(['-G', '-W', '-p', join(root, 'key.pub'), '-s', join(root, 'key.sec')]);
  publicKey = readFileSync(join(root, 'key.pub')).toString('base64');
  const pkg = join(releases, 'desktop', 'pennory-9.0.0.run');
  writeFileSync(
    pkg,
    `#!/bin/sh\nprintf '%s\\n' "$*" > '${marker}.tmp'\nmv '${marker}.tmp' '${marker}'\n`,
  );
  minisign(['-S', '-s', join(root, 'key.sec'), '-m', pkg, '-x', `${pkg}.minisig`, '-t', 'test']);
  const signature = readFileSync(`${pkg}.minisig`).toString('base64');
  writeFileSync(
    join(releases, 'desktop', 'latest.json'),
    JSON.stringify({
      version: '9.0.0',
      pub_date: '2026-12-01T08:00:00Z',
      platforms: {
        'linux-x86_64': { url: `${origin}/note/download/desktop/pennory-9.0.0.run`, signature },
      },
    }),
  );
}

beforeAll(async () => {
  h = await startHarness({ serveArgs: ['--downloads', releases] });
  publishRelease(h.origin);
});
afterAll(async () => {
  await h?.stop();
  rmSync(root, { recursive: true, force: true });
});

it('offers the parked update as a restart, and the restart starts the package', async () => {
  const page = await h.newPage({ lang: 'en', env: [`PENNORY_E2E_UPDATE_PUBKEY=${publicKey}`] });
  // The updater's first check is 10 s after start; the banner asks the shell 15 s after it shows.
  const restart = page.getByRole('button', { name: 'Restart to update' });
  await restart.waitFor({ timeout: 60_000 });
  await page.getByText('Pennory 9.0.0 is ready to install').waitFor();
  await page.screenshot('update-restart-banner');
  expect(existsSync(marker)).toBe(false);
  // The shell ends while it answers the click, so the driver may only see its
  // session go away.
  await restart.click().catch(() => {});
  await expect.poll(() => existsSync(marker), { timeout: 30_000 }).toBe(true);
  expect(readFileSync(marker, 'utf8')).toBe('--passive\n');
  // The shell has ended to let the installer replace it.
  await expect.poll(() => h.shellsRunning(), { timeout: 30_000 }).toBe(0);
}, 120_000);
