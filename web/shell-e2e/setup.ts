// Loaded before every flow file: when a test fails, print for each open shell
// the step it was at, the page's console lines, the shell's own output and the
// path of a screenshot taken at that moment.
import { existsSync, readFileSync } from 'node:fs';
import { basename } from 'node:path';
import { beforeEach } from 'vitest';
import { livePages } from './harness';

const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

beforeEach((context) => {
  context.onTestFailed(async () => {
    const test = `${basename(context.task.file.name, '.flow.ts')}-${context.task.name}`
      .replace(/[^\p{L}\p{N}]+/gu, '-')
      .slice(0, 100);
    const report: string[] = [`Shell flow failed: ${context.task.name}`];
    for (const { pages, log } of livePages()) {
      for (const [i, page] of pages.entries()) {
        if (page.isClosed) continue;
        const step = page.step;
        const shot = await Promise.race([
          page
            .screenshot(`${test}-${i + 1}`, 'failures')
            .catch((e: Error) => `(none: ${e.message})`),
          sleep(25_000).then(() => '(none: the shell did not answer)'),
        ]);
        const lines = await Promise.race([page.console(), sleep(5_000).then(() => [])]);
        report.push(
          `shell ${i + 1} (${page.lang}), last step: ${step}`,
          `  screenshot: ${shot}`,
          `  console (${lines.length} lines):`,
          ...lines.slice(-40).map((l) => `    ${l}`),
        );
      }
      if (existsSync(log)) {
        const output = readFileSync(log, 'utf8').trim().split('\n').slice(-20);
        report.push('shell and driver output (last lines):', ...output.map((l) => `    ${l}`));
      }
    }
    console.error(report.join('\n'));
  });
});
