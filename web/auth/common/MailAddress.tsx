/** An e-mail address inside a sentence: bold and fixed-width, so typos stand out. */
export function MailAddress({ email }: { email: string }) {
  return <strong className="mail-address">{email}</strong>;
}
