import './form-banner.css';

/** A form's error that belongs to no single field; nothing when there is none. */
export function FormBanner({ message }: { message: string | null | undefined }) {
  if (!message) return null;
  return (
    <p className="form-banner" role="alert">
      {message}
    </p>
  );
}
