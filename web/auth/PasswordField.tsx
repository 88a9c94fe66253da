import { useRef, useState } from 'react';
import { Eye, EyeOff } from 'lucide-react';
import { translate } from '../i18n/core';
import '../i18n/catalogue/later/auth-signin';

export interface PasswordFieldProps {
  id: string;
  value: string;
  onChange: (value: string) => void;
  autoComplete: 'current-password' | 'new-password';
  invalid?: boolean;
  describedBy?: string;
  readOnly?: boolean;
  autoFocus?: boolean;
  inputRef?: React.RefObject<HTMLInputElement | null>;
}

export function PasswordField(props: PasswordFieldProps) {
  const [shown, setShown] = useState(false);
  const own = useRef<HTMLInputElement>(null);
  const ref = props.inputRef ?? own;
  const label = shown ? translate('auth.pw.hide') : translate('auth.pw.show');
  return (
    <div className="password-field">
      <input
        ref={ref}
        id={props.id}
        className="text-field"
        type={shown ? 'text' : 'password'}
        value={props.value}
        autoComplete={props.autoComplete}
        spellCheck={false}
        autoCapitalize="off"
        aria-invalid={props.invalid ? true : undefined}
        aria-describedby={props.describedBy}
        readOnly={props.readOnly}
        autoFocus={props.autoFocus}
        onChange={(e) => props.onChange(e.target.value)}
      />
      <button
        type="button"
        className="icon-button password-toggle"
        aria-label={label}
        title={label}
        aria-pressed={shown}
        onClick={() => {
          setShown(!shown);
          ref.current?.focus();
        }}
      >
        {shown ? <EyeOff size={18} aria-hidden="true" /> : <Eye size={18} aria-hidden="true" />}
      </button>
    </div>
  );
}
