// Start of the UI: language (on import of i18n/core), title, the single
// sign-on hand-over, then the application inside the error guard.
// The base styles come first so that component styles can override them.
import './core/styles/tokens.css';
import './core/styles/base.css';
import './theme/noteText.css';
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { translate } from './i18n/core';
import { consumeHandoverCookie } from './core/handoverCookie';
import { initAppState } from './core/appState';
import { ErrorGuard } from './core/frame/ErrorScreen';
import { App } from './core/App';

document.title = translate('app.name');
consumeHandoverCookie();
initAppState();

const root = document.getElementById('root');
if (root) {
  createRoot(root).render(
    <StrictMode>
      <ErrorGuard>
        <App />
      </ErrorGuard>
    </StrictMode>,
  );
}
