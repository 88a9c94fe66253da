import { translate, type CatalogueKey } from '../../i18n/core';

export interface LoadMoreButtonProps {
  /** The box around the button, placed by the list's own styles. */
  className: string;
  loading: boolean;
  onMore: () => void;
  label?: CatalogueKey;
}

/** The button under a paged list that fetches the next page. */
export function LoadMoreButton({
  className,
  loading,
  onMore,
  label = 'list.loadMore',
}: LoadMoreButtonProps) {
  return (
    <div className={className}>
      <button type="button" className="button" disabled={loading} onClick={onMore}>
        {translate(loading ? 'common.loading' : label)}
      </button>
    </div>
  );
}
