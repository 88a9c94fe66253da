// Replaces the whole UI when drawing fails; the only way back is a reload.
import { Component, type ErrorInfo, type ReactNode } from 'react';
import { TriangleAlert } from 'lucide-react';
import { translate } from '../../i18n/core';

export function ErrorScreen() {
  return (
    <div className="error-screen" role="alert">
      <TriangleAlert size={40} aria-hidden="true" />
      <h1>{translate('shell.error.title')}</h1>
      <p>{translate('shell.error.desc')}</p>
      <button
        type="button"
        className="button button-primary"
        onClick={() => window.location.reload()}
      >
        {translate('shell.error.reload')}
      </button>
    </div>
  );
}

export class ErrorGuard extends Component<{ children: ReactNode }, { failed: boolean }> {
  state = { failed: false };

  static getDerivedStateFromError() {
    return { failed: true };
  }

  componentDidCatch(error: unknown, info: ErrorInfo) {
    console.error(error, info.componentStack);
  }

  render() {
    return this.state.failed ? <ErrorScreen /> : this.props.children;
  }
}
