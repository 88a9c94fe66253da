// The user record as the server sends it. A leaf: the session caches it
// without pulling in the API client.
export interface StorageUsage {
  used_bytes: number;
  quota_bytes: number;
  count: number;
  /** User list only: the quota was set for this user. */
  custom?: boolean;
  /** File listing only: the largest single file the server accepts. */
  max_file_bytes?: number;
}

export interface User {
  id: string;
  email: string;
  display_name: string;
  role: 'admin' | 'member' | string;
  created_at: string;
  status?: 'active' | 'disabled' | string;
  email_verified?: boolean;
  email_verified_at?: string | null;
  last_login_at?: string | null;
  storage?: StorageUsage;
  files_storage?: StorageUsage;
}
