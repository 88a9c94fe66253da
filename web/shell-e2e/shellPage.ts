// A WebDriver session on the shell's one window, with the part of Playwright's
// Page and Locator API the flows use, so a flow reads as in web/e2e. Locators
// are resolved in the page (inPage.ts) each time they are used; actions wait
// for exactly one visible match, then act through WebDriver's real input.
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { error, Key, WebElement, type WebDriver } from 'selenium-webdriver';
import { findInPage, type FindResult, type LocatorStep, type TextMatch } from './inPage';

export type Lang = 'zh' | 'en';

export interface PageInfo {
  lang: Lang;
  artefacts: string;
  /** The stand-in system browser's record. */
  openedFile: string;
}

const TIMEOUT = 15_000;
const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

/** Runs an action again when the element it found was replaced meanwhile (React re-render). */
async function retryStale<T>(action: () => Promise<T>): Promise<T> {
  for (let attempt = 1; ; attempt++) {
    try {
      return await action();
    } catch (e) {
      if (!(e instanceof error.StaleElementReferenceError) || attempt >= 5) throw e;
    }
  }
}

type Text = string | RegExp;
interface TextOptions {
  exact?: boolean;
}
interface RoleOptions {
  name?: Text;
  exact?: boolean;
  level?: number;
  includeHidden?: boolean;
}

function textMatch(text: Text, exact = false): TextMatch {
  return typeof text === 'string' ? { text, exact } : { source: text.source, flags: text.flags };
}

function describeText(text: Text, options: TextOptions = {}) {
  const shown = typeof text === 'string' ? `'${text}'` : String(text);
  return options.exact ? `${shown}, { exact: true }` : shown;
}

const KEYS: Record<string, string> = {
  Tab: Key.TAB,
  Enter: Key.ENTER,
  Escape: Key.ESCAPE,
  Backspace: Key.BACK_SPACE,
  Delete: Key.DELETE,
  Space: Key.SPACE,
  ArrowUp: Key.ARROW_UP,
  ArrowDown: Key.ARROW_DOWN,
  ArrowLeft: Key.ARROW_LEFT,
  ArrowRight: Key.ARROW_RIGHT,
  Home: Key.HOME,
  End: Key.END,
  Control: Key.CONTROL,
  Shift: Key.SHIFT,
  Alt: Key.ALT,
  Meta: Key.META,
};

export class Locator {
  constructor(
    private readonly page: ShellPage,
    private readonly steps: LocatorStep[],
    readonly description: string,
  ) {}

  private then(step: LocatorStep, text: string): Locator {
    return new Locator(this.page, [...this.steps, step], `${this.description}.${text}`);
  }

  locator(selector: string): Locator {
    return this.then({ kind: 'css', selector }, `locator('${selector}')`);
  }
  getByRole(role: string, options: RoleOptions = {}): Locator {
    const { name, exact, level, includeHidden } = options;
    const shown = name ? `, { name: ${describeText(name, { exact })} }` : '';
    return this.then(
      { kind: 'role', role, level, includeHidden, name: name ? textMatch(name, exact) : undefined },
      `getByRole('${role}'${shown})`,
    );
  }
  getByText(text: Text, options: TextOptions = {}): Locator {
    return this.then(
      { kind: 'text', match: textMatch(text, options.exact) },
      `getByText(${describeText(text, options)})`,
    );
  }
  getByLabel(text: Text, options: TextOptions = {}): Locator {
    return this.then(
      { kind: 'label', match: textMatch(text, options.exact) },
      `getByLabel(${describeText(text, options)})`,
    );
  }
  first(): Locator {
    return this.nth(0);
  }
  last(): Locator {
    return this.nth(-1);
  }
  nth(index: number): Locator {
    return this.then({ kind: 'nth', index }, `nth(${index})`);
  }

  /** Every current match (no waiting). */
  async all(): Promise<WebElement[]> {
    return (await this.page.find(this.steps)) as WebElement[];
  }
  async count(): Promise<number> {
    return (await this.all()).length;
  }

  /** Waits for exactly one match, visible unless `visible` is false. */
  async one(action: string, visible = true, timeout = TIMEOUT): Promise<WebElement> {
    this.page.step = `${action} ${this.description}`;
    let found = 0;
    const deadline = Date.now() + timeout;
    for (;;) {
      // A re-render between finding and checking leaves a stale element: look again.
      const elements = await this.all();
      found = elements.length;
      const shown = found === 1 && (!visible || (await this.page.isShown(elements[0]!)));
      if (shown) return elements[0]!;
      if (found > 1) {
        throw new Error(`${this.description} matches ${found} elements (use first() or nth())`);
      }
      if (Date.now() > deadline) {
        throw new Error(`${action}: timed out waiting for ${this.description} (found ${found})`);
      }
      await sleep(100);
    }
  }

  async waitFor({
    state = 'visible',
    timeout = TIMEOUT,
  }: { state?: 'visible' | 'hidden' | 'attached'; timeout?: number } = {}) {
    if (state !== 'hidden') {
      await this.one('waitFor', state === 'visible', timeout);
      return;
    }
    this.page.step = `waitFor hidden ${this.description}`;
    const deadline = Date.now() + timeout;
    for (;;) {
      const elements = await this.all();
      let shown = false;
      for (const e of elements) shown ||= await this.page.isShown(e);
      if (!shown) return;
      if (Date.now() > deadline) throw new Error(`${this.description} stays visible`);
      await sleep(100);
    }
  }

  async click(): Promise<void> {
    await retryStale(async () => {
      const element = await this.one('click');
      await this.page.waitUntil(() => element.isEnabled(), `${this.description} to be enabled`);
      await element.click();
    });
  }

  /** Replaces the field's text by typing, as a user would (select all, type). */
  async fill(text: string): Promise<void> {
    await retryStale(async () => {
      const element = await this.one('fill');
      await this.page.evaluateOn(element, (el) => (el as HTMLElement).focus());
      await element.sendKeys(Key.chord(Key.CONTROL, 'a'), Key.BACK_SPACE);
      if (text) await element.sendKeys(text);
    });
  }

  async focus(): Promise<void> {
    const element = await this.one('focus');
    await this.page.evaluateOn(element, (el) => (el as HTMLElement).focus());
  }

  async press(key: string): Promise<void> {
    await this.focus();
    await this.page.keyboard.press(key);
  }

  /** Runs `fn` in the page on the one match (found again if it was replaced). */
  private read<T>(action: string, fn: (el: Element, arg?: unknown) => T, arg?: unknown) {
    return retryStale(async () => this.page.evaluateOn(await this.one(action, false), fn, arg));
  }

  textContent(): Promise<string | null> {
    return this.read('textContent', (el) => el.textContent);
  }
  inputValue(): Promise<string> {
    return this.read('inputValue', (el) => (el as HTMLInputElement).value);
  }
  getAttribute(name: string): Promise<string | null> {
    return this.read('getAttribute', (el, n) => el.getAttribute(n as string), name);
  }
  isDisabled(): Promise<boolean> {
    return this.read(
      'isDisabled',
      (el) =>
        (el as HTMLButtonElement).disabled === true || el.getAttribute('aria-disabled') === 'true',
    );
  }
  async isVisible(): Promise<boolean> {
    const elements = await this.all();
    return elements.length === 1 && this.page.isShown(elements[0]!);
  }
  async allTextContents(): Promise<string[]> {
    this.page.step = `allTextContents ${this.description}`;
    return retryStale(async () => {
      const elements = await this.all();
      return Promise.all(
        elements.map((e) => this.page.evaluateOn(e, (el) => el.textContent ?? '')),
      );
    });
  }
  /** Runs `fn` in the page with the element. */
  evaluate<T>(fn: (el: Element, arg?: unknown) => T, arg?: unknown): Promise<T> {
    return this.read('evaluate', fn, arg);
  }
}

export class ShellPage {
  /** The last action a flow asked for: printed when the test fails. */
  step = 'start';
  private readonly consoleLines: string[] = [];
  private closed = false;
  readonly keyboard = {
    press: async (combo: string) => {
      this.step = `keyboard.press('${combo}')`;
      const keys = combo.split('+').map((k) => KEYS[k] ?? (k.length === 1 ? k : ''));
      if (keys.some((k) => !k)) throw new Error(`unknown key in ${combo}`);
      const actions = this.driver.actions({ async: true });
      for (const k of keys) actions.keyDown(k);
      for (const k of [...keys].reverse()) actions.keyUp(k);
      await actions.perform();
    },
  };

  constructor(
    readonly driver: WebDriver,
    readonly info: PageInfo,
  ) {}

  get isClosed(): boolean {
    return this.closed;
  }

  get lang(): Lang {
    return this.info.lang;
  }

  async find(steps: LocatorStep[]): Promise<unknown[]> {
    // The driver turns the returned elements into handles after the script
    // has run; one that a re-render removed in between fails the whole call,
    // so look again.
    const result = (await retryStale(() =>
      this.driver.executeScript(`return (${findInPage.toString()})(arguments[0]);`, steps),
    )) as FindResult;
    this.consoleLines.push(...result.console);
    return result.elements;
  }

  /** The page's console lines seen so far (also across reloads). */
  async console(): Promise<string[]> {
    if (!this.closed) await this.listen();
    return [...this.consoleLines];
  }

  locator(selector: string): Locator {
    return new Locator(this, [{ kind: 'css', selector }], `locator('${selector}')`);
  }
  getByRole(role: string, options: RoleOptions = {}): Locator {
    return new Locator(this, [], 'page').getByRole(role, options);
  }
  getByText(text: Text, options: TextOptions = {}): Locator {
    return new Locator(this, [], 'page').getByText(text, options);
  }
  getByLabel(text: Text, options: TextOptions = {}): Locator {
    return new Locator(this, [], 'page').getByLabel(text, options);
  }

  /** Whether the element takes space and is not hidden; false once it left the page. */
  async isShown(element: WebElement): Promise<boolean> {
    return this.evaluateOn(element, (el) => {
      const rect = el.getBoundingClientRect();
      return rect.width > 0 && rect.height > 0 && getComputedStyle(el).visibility !== 'hidden';
    }).catch((e: Error) => {
      if (e instanceof error.StaleElementReferenceError) return false;
      throw e;
    });
  }

  /** Runs `fn` in the page; like Playwright, one serialisable argument. */
  async evaluate<T, A = undefined>(fn: (arg: A) => T | Promise<T>, arg?: A): Promise<T> {
    this.step = `evaluate ${fn.toString().slice(0, 80)}`;
    return (await this.driver.executeScript(`return (${fn.toString()})(arguments[0]);`, arg)) as T;
  }

  async evaluateOn<T>(
    element: WebElement,
    fn: (el: Element, arg?: unknown) => T,
    arg?: unknown,
  ): Promise<T> {
    return (await this.driver.executeScript(
      `return (${fn.toString()})(arguments[0], arguments[1]);`,
      element,
      arg,
    )) as T;
  }

  async waitUntil(condition: () => Promise<boolean>, what: string): Promise<void> {
    const deadline = Date.now() + TIMEOUT;
    while (!(await condition())) {
      if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
      await sleep(100);
    }
  }

  async waitForFunction<A = undefined>(fn: (arg: A) => unknown, arg?: A): Promise<void> {
    const step = `waitForFunction ${fn.toString().slice(0, 80)}`;
    await this.waitUntil(async () => {
      this.step = step;
      // A reload in between answers with an error; try again.
      return !!(await this.evaluate(fn, arg).catch(() => false));
    }, step);
  }

  /** Opens an address of the app, e.g. `${h.appUrl}#/register`. */
  async goto(url: string): Promise<void> {
    this.step = `goto ${url}`;
    await this.driver.get(url);
    await this.listen();
  }

  async reload(): Promise<void> {
    this.step = 'reload';
    await this.driver.navigate().refresh();
    await this.listen();
  }

  /** Starts recording the console of the page now shown (every locator use does too). */
  async listen(): Promise<void> {
    await this.find([]).catch(() => []);
  }

  async url(): Promise<string> {
    return this.driver.getCurrentUrl();
  }

  /** Resizes the window; the web view fills it, so this is the viewport. */
  async setViewportSize({ width, height }: { width: number; height: number }): Promise<void> {
    this.step = `setViewportSize ${width}x${height}`;
    await this.driver.manage().window().setRect({ width, height });
    await this.waitUntil(
      async () => (await this.evaluate(() => innerWidth).catch(() => 0)) === width,
      `the page to be ${width} px wide`,
    );
  }

  /**
   * Saves a PNG of the window as `<artefacts>/screens/<name>-<lang>.png` and
   * answers the path. WebKit takes it after the next painted frame, and an
   * idle page paints none: a short invisible animation keeps frames coming.
   */
  async screenshot(name: string, folder = 'screens'): Promise<string> {
    this.step = `screenshot ${name}`;
    const dir = join(this.info.artefacts, folder);
    mkdirSync(dir, { recursive: true });
    const file = join(dir, `${name}-${this.lang}.png`);
    await this.driver.executeScript(() => {
      const dot = document.createElement('div');
      dot.style.cssText =
        'position:fixed;left:0;top:0;width:1px;height:1px;opacity:0.01;pointer-events:none;z-index:2147483647';
      document.documentElement.append(dot);
      const started = performance.now();
      const tick = (now: number) => {
        dot.style.opacity = dot.style.opacity === '0.01' ? '0.02' : '0.01';
        if (now - started < 3000) requestAnimationFrame(tick);
        else dot.remove();
      };
      requestAnimationFrame(tick);
    });
    const png = await Promise.race([
      this.driver.takeScreenshot(),
      sleep(20_000).then(() => Promise.reject(new Error('the screenshot did not come'))),
    ]);
    writeFileSync(file, Buffer.from(png, 'base64'));
    return file;
  }

  /** Addresses the system browser was asked to open, in order. */
  openedUrls(): string[] {
    if (!existsSync(this.info.openedFile)) return [];
    return readFileSync(this.info.openedFile, 'utf8').split('\n').filter(Boolean);
  }

  /** Ends the session; the driver's window close ends the shell. */
  async close(): Promise<void> {
    if (this.closed) return;
    this.closed = true;
    await this.driver.quit().catch(() => {});
  }
}
