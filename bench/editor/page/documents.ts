// Two 1 MB notes, the same on every run: prose, and a mixed note with about
// 4,000 code blocks beside tables and lists.
const TARGET = 1024 * 1024;

function rng(seed: number) {
  let s = seed;
  return () => {
    s = (s * 1103515245 + 12345) & 0x7fffffff;
    return s / 0x7fffffff;
  };
}

const WORDS =
  "note editor markdown quick brown fox jumps over lazy dog space folder tag inbox clip link source image table list code block text paragraph heading".split(
    " ",
  );

function sentence(r: () => number, n: number): string {
  const words = Array.from(
    { length: n },
    () => WORDS[Math.floor(r() * WORDS.length)],
  );
  return words.join(" ");
}

export function proseNote(): string {
  const r = rng(1);
  const parts: string[] = [];
  let size = 0;
  let i = 0;
  while (size < TARGET) {
    const block =
      i % 12 === 0
        ? `## Section ${i / 12} ${sentence(r, 3)}`
        : `${sentence(r, 30)} **${sentence(r, 2)}** and *${sentence(r, 2)}* with [a link](https://example.com/${i}) and \`code\`. ${sentence(r, 25)}.`;
    parts.push(block);
    size += block.length + 2;
    i++;
  }
  return parts.join("\n\n");
}

export function mixedNote(): string {
  const r = rng(2);
  const langs = ["js", "python", "ts", "bash", "json", "go", "rust", "sql", ""];
  const parts: string[] = [];
  let size = 0;
  let i = 0;
  while (size < TARGET) {
    let block: string;
    switch (i % 4) {
      case 0:
      case 1:
        block = `\`\`\`${langs[i % langs.length]}\nfunction f${i}(a, b) {\n  return a + b * ${i}; // ${sentence(r, 4)}\n}\n\`\`\``;
        break;
      case 2:
        block =
          i % 8 === 2
            ? `| a | b | c |\n| --- | :-: | --: |\n| ${sentence(r, 2)} | ${i} | x |\n| y | ${sentence(r, 1)} | z |`
            : `- ${sentence(r, 5)}\n- [ ] ${sentence(r, 4)}\n  - nested ${i}\n1. one\n2. two`;
        break;
      default:
        block = `${sentence(r, 20)}.`;
    }
    parts.push(block);
    size += block.length + 2;
    i++;
  }
  return parts.join("\n\n");
}
