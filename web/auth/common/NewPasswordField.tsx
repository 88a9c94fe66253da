// A field for choosing a password: the masked input with its show toggle and
// the live list of password rules under it. Used by sign-up, the reset page
// and the settings' password dialog.
import type { ReactNode, RefObject } from 'react';
import { PasswordField } from '../PasswordField';
import { PasswordRules } from '../PasswordRules';
import { describedBy, FormField } from './FormField';

interface NewPasswordFieldProps {
  id: string;
  label: ReactNode;
  value: string;
  onChange: (value: string) => void;
  error: string | null | undefined;
  inputRef?: RefObject<HTMLInputElement | null>;
  readOnly?: boolean;
  autoFocus?: boolean;
}

export function NewPasswordField({ id, label, error, ...input }: NewPasswordFieldProps) {
  const rulesId = `${id}-rules`;
  return (
    <FormField
      id={id}
      label={label}
      error={error}
      after={<PasswordRules password={input.value} id={rulesId} />}
    >
      <PasswordField
        id={id}
        {...input}
        autoComplete="new-password"
        invalid={Boolean(error)}
        describedBy={describedBy(id, { error }, rulesId)}
      />
    </FormField>
  );
}
