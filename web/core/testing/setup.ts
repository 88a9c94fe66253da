// Loaded before every unit test file. A loaded machine (a CI runner with many
// test files at once, or two cores) runs a first render, a lazy chunk or an
// editor start several times slower than a quiet one, so the waits here are
// generous: a condition that holds ends a wait at once, and only a real fault
// runs into these limits.
import { configure } from '@testing-library/dom';

// findBy… and waitFor: 1 s by default.
configure({ asyncUtilTimeout: 10_000 });
