import { Check, X } from 'lucide-react';
import { translate } from '../i18n/core';
import { passwordRules } from './passwordRules';
import '../i18n/catalogue/later/auth-signin';

export function PasswordRules({ password, id }: { password: string; id?: string }) {
  const typed = password.length > 0;
  return (
    <ul id={id} className="password-rules" aria-live="polite">
      {passwordRules(password)
        .filter((rule) => rule.shown)
        .map((rule) => {
          const state = !typed ? '' : rule.met ? 'rule-ok' : 'rule-bad';
          return (
            <li key={rule.key} className={`password-rule ${state}`.trim()}>
              {typed &&
                (rule.met ? (
                  <Check size={14} aria-hidden="true" />
                ) : (
                  <X size={14} aria-hidden="true" />
                ))}
              <span>{translate(rule.key)}</span>
              {typed && (
                <span className="sr-only">
                  {translate(rule.met ? 'auth.pw.met' : 'auth.pw.unmet')}
                </span>
              )}
            </li>
          );
        })}
    </ul>
  );
}
