import type { EnrichStatus } from '../../core/api';
import type { CatalogueKey } from '../../i18n/core';
import '../../i18n/catalogue/later/source';

export const ENRICH_LABELS: Readonly<Record<EnrichStatus, CatalogueKey>> = {
  none: 'source.enrich.none',
  pending: 'source.enrich.pending',
  done: 'source.enrich.done',
  failed: 'source.enrich.failedKept',
};

export function enrichLabel(status: string): CatalogueKey {
  return ENRICH_LABELS[status as EnrichStatus] ?? 'source.enrich.none';
}
