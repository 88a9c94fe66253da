import { translate } from '../../i18n/core';
import { CopyButton } from '../pieces/CopyButton';
import '../../i18n/catalogue/later/settings-clients';

export function Sha256Block({ value }: { value: unknown }) {
  if (typeof value !== 'string' || value.trim() === '') return null;
  return (
    <div className="clients-sha">
      <div className="clients-sha__head">
        <span>SHA-256</span>
        <CopyButton
          text={value}
          ariaLabel={translate('settings.clients.copySha')}
          className="button-small"
        />
      </div>
      <code className="clients-sha__value">{value}</code>
    </div>
  );
}
