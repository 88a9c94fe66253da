// Which link an invite offers. The server knows its public address; the page
// may not: inside an app host the page origin is the local app, so a link
// built from it would be useless to the person invited. There only the code
// is offered when the server sent no link.
import { inviteUrl, type Invite } from '../../core/api';

export function inviteLink(
  invite: Pick<Invite, 'code' | 'invite_url'>,
  appHost: boolean,
  pageHref?: string,
): string | null {
  if (invite.invite_url) return invite.invite_url;
  if (appHost) return null;
  return inviteUrl(invite as Invite, pageHref);
}
