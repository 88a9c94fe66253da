// The preview beside the form: the working theme on the sample note, in the
// chosen scheme (or the page's own when none is chosen).
import { translate } from '../../i18n/core';
import { SegmentedControl } from '../../settings/pieces/SegmentedControl';
import type { Scheme } from '../document';
import type { ResolvedTheme } from '../resolve';
import { SampleNote } from './SampleNote';
import { ThemeScope } from './ThemeScope';
import '../../i18n/catalogue/later/settings-appearance';

interface PreviewProps {
  theme: ResolvedTheme;
  scheme: Scheme;
  onScheme: (scheme: Scheme) => void;
}

export function Preview({ theme, scheme, onScheme }: PreviewProps) {
  return (
    <aside className="appearance-preview" aria-label={translate('settings.preview.label')}>
      <div className="appearance-preview__head">
        <h3 className="appearance-preview__title">{translate('settings.preview.title')}</h3>
        <SegmentedControl<Scheme>
          label={translate('settings.preview.mode')}
          value={scheme}
          onChange={onScheme}
          options={[
            { value: 'light', label: translate('settings.mode.light') },
            { value: 'dark', label: translate('settings.mode.dark') },
          ]}
        />
      </div>
      <ThemeScope theme={theme} scheme={scheme} className="appearance-preview__box">
        <SampleNote />
      </ThemeScope>
    </aside>
  );
}
