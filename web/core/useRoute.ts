import { currentRoute, subscribeRoute, type Route } from './router';
import { useStore, type ReadableStore } from './store';

/** The router as a store: the route object changes only with the fragment. */
export const routeStore: ReadableStore<Route> = {
  subscribe: subscribeRoute,
  getSnapshot: currentRoute,
};

export function useRoute(): Route {
  return useStore(routeStore);
}
