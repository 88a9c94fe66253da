// Sign-in and account recovery: all public, some to a server named by the caller.
import { sendPublic } from './client';
import type { User } from './me';

export type Registration = 'open' | 'invite' | 'closed';

export interface AuthConfig {
  registration: Registration;
  site_name: string;
  sso_url?: string;
  mail_enabled: boolean;
}

export interface SignInAnswer {
  token: string;
  scopes: string | string[];
  user: User;
}

export interface RegisterInput {
  email: string;
  password: string;
  invite_code?: string;
  display_name?: string;
}

export const authConfig = (base?: string) =>
  sendPublic<AuthConfig>('GET', '/auth/config', undefined, base);

export const login = (email: string, password: string, base?: string) =>
  sendPublic<SignInAnswer>('POST', '/auth/login', { email, password }, base);

/** Empty optional fields are left out of the body. */
export function register(input: RegisterInput): Promise<unknown> {
  const body: RegisterInput = { email: input.email, password: input.password };
  if (input.invite_code) body.invite_code = input.invite_code;
  if (input.display_name) body.display_name = input.display_name;
  return sendPublic('POST', '/auth/register', body);
}

export const verifyEmail = (token: string) =>
  sendPublic<unknown>('POST', '/auth/verify-email', { token });

export const resendVerification = (email: string, base?: string) =>
  sendPublic<unknown>('POST', '/auth/resend-verification', { email }, base);

export const forgotPassword = (email: string) =>
  sendPublic<unknown>('POST', '/auth/forgot-password', { email });

export const resetPassword = (token: string, password: string) =>
  sendPublic<unknown>('POST', '/auth/reset-password', { token, password });
