// Every Server API operation and record, registered in one place. Screens
// import from here: `import { listNotes, type Note } from '../core/api'`.
export * from './client';
export * from './errors';
export * from './mediaUrl';
export * from './auth';
export * from './me';
export * from './admin';
export * from './notes';
export * from './spaces';
export * from './themes';
export * from './files';
export * from './attachments';
export * from './labels';
