// A token's scopes as chips; "write" always in the warning style.
import { translate } from '../../i18n/core';
import { scopeLabelKey } from './tokenScopes';

export function ScopeChips({ scopes }: { scopes: readonly string[] }) {
  return (
    <span className="token-scopes">
      {scopes.map((scope) => {
        const key = scopeLabelKey(scope);
        return (
          <span key={scope} className={scope === 'write' ? 'chip chip--warn' : 'chip'}>
            {key ? translate(key) : scope}
          </span>
        );
      })}
    </span>
  );
}
