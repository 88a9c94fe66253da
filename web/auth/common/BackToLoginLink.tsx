import { routeHref } from '../../core/router';
import { translate, type CatalogueKey } from '../../i18n/core';
import '../../i18n/catalogue/later/auth-accounts';

interface BackToLoginLinkProps {
  primary?: boolean;
  label?: CatalogueKey;
}

/** The large button-styled way back to sign-in that most account states offer. */
export function BackToLoginLink({ primary, label = 'auth.backToLogin' }: BackToLoginLinkProps) {
  return (
    <a className={primary ? 'button button-primary' : 'button'} href={routeHref('/login')}>
      {translate(label)}
    </a>
  );
}
