// A still picture of the application behind the sign-in form; decoration only.
import { translate } from '../i18n/core';
import type { CatalogueKey } from '../i18n/catalogue';
import '../i18n/catalogue/later/auth-signin';

const ROWS: CatalogueKey[] = [
  'auth.backdrop.row1',
  'auth.backdrop.row2',
  'auth.backdrop.row3',
  'auth.backdrop.row4',
  'auth.backdrop.row5',
];

export function Backdrop() {
  return (
    <div className="backdrop" aria-hidden="true" inert>
      <div className="backdrop-window">
        <div className="backdrop-side">
          {[70, 55, 62, 48].map((w) => (
            <div key={w} className="backdrop-side-row">
              <span className="backdrop-dot" />
              <span className="backdrop-bar" style={{ width: `${w}%` }} />
            </div>
          ))}
        </div>
        <div className="backdrop-list">
          {ROWS.map((key, i) => (
            <div key={key} className={i === 1 ? 'backdrop-row backdrop-row-on' : 'backdrop-row'}>
              {translate(key)}
            </div>
          ))}
        </div>
        <div className="backdrop-doc">
          <div className="backdrop-doc-title">{translate('auth.backdrop.doc')}</div>
          {[92, 84, 88, 60, 90, 76].map((w, i) => (
            <span key={i} className="backdrop-line" style={{ width: `${w}%` }} />
          ))}
        </div>
      </div>
    </div>
  );
}
