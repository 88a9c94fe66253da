// A list the size of an inbox page, so both programs lay out some real DOM.
const root = document.getElementById('root');
const fragment = document.createDocumentFragment();
for (let i = 0; i < 50; i += 1) {
  const row = document.createElement('div');
  row.className = 'row';
  row.textContent = `速记 ${i + 1} — note ${i + 1}`;
  fragment.append(row);
}
root.append(fragment);
