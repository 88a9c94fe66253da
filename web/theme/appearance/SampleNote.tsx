// The static note the preview shows: bar, title, meta line and note text with
// a highlight, code, a table, a quotation and a link.
import { ChevronRight, FolderInput } from 'lucide-react';
import { formatNumber, translate, translateRich } from '../../i18n/core';
import './sampleNote.css';
import '../../i18n/catalogue/later/settings-appearance';

export function SampleNote() {
  return (
    <div className="sample-note" aria-hidden="true">
      <div className="sample-note__bar">
        <span className="sample-note__crumb">
          {translate('settings.sample.folder')}
          <ChevronRight size={12} />
          {translate('settings.sample.title')}
        </span>
        <span className="sample-note__saved">{translate('common.saved')}</span>
        <span className="sample-note__move">
          <FolderInput size={13} />
          {translate('settings.sample.move')}
        </span>
      </div>
      <div className="sample-note__page">
        <div className="sample-note__title">{translate('settings.sample.title')}</div>
        <div className="sample-note__meta">
          <span>{translate('settings.sample.updated', { time: '14:32' })}</span>
          <span>{translate('settings.sample.words', { n: formatNumber(2316) })}</span>
          <span className="sample-note__tag">kv-cache</span>
          <span className="sample-note__tag">{translate('settings.sample.tag')}</span>
        </div>
        <div className="sample-note__text">
          <div className="sample-note__h2">{translate('settings.sample.h2')}</div>
          <p>
            {translateRich('settings.sample.p1', {
              mark: <mark key="mark">{translate('settings.sample.p1Mark')}</mark>,
            })}
          </p>
          <div className="sample-code">
            <div className="sample-code__head">
              <span>Python</span>
              <span>{translate('common.copy')}</span>
            </div>
            <pre>
              <span className="sample-code__kw">def</span> kv_bytes(layers, heads, dim):{'\n'}
              {'    '}
              <span className="sample-code__kw">return</span>{' '}
              <span className="sample-code__num">2</span> * layers * heads * dim *{' '}
              <span className="sample-code__num">2</span>{' '}
              <span className="sample-code__comment"># fp16</span>
            </pre>
          </div>
          <table>
            <thead>
              <tr>
                <th>{translate('settings.sample.model')}</th>
                <th>{translate('settings.sample.perToken')}</th>
              </tr>
            </thead>
            <tbody>
              <tr>
                <td>Llama-2-7B</td>
                <td>512 KB</td>
              </tr>
              <tr>
                <td>Llama-2-13B</td>
                <td>800 KB</td>
              </tr>
            </tbody>
          </table>
          <blockquote>{translate('settings.sample.quote')}</blockquote>
          <p>
            {translateRich('settings.sample.further', {
              link: <a key="link">{translate('settings.sample.furtherLink')}</a>,
            })}
          </p>
        </div>
      </div>
    </div>
  );
}
