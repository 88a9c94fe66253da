// Reads the shared build settings (../config/build.env). Values given in the
// environment (make passes command-line overrides that way) win over the file.
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

export type BuildSettings = Record<string, string>;

export function readBuildSettings(env: NodeJS.ProcessEnv = process.env): BuildSettings {
  const file = fileURLToPath(new URL('../config/build.env', import.meta.url));
  const settings: BuildSettings = {};
  for (const raw of readFileSync(file, 'utf8').split('\n')) {
    const line = raw.trim();
    if (!line || line.startsWith('#')) continue;
    const eq = line.indexOf('=');
    if (eq < 0) continue;
    const key = line.slice(0, eq).trim();
    settings[key] = env[key] ?? line.slice(eq + 1).trim();
  }
  return settings;
}
