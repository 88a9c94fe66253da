import { describe, expect, it } from 'vitest';
import { fileKind, sourceHost } from './fileKind';

describe('fileKind', () => {
  it.each([
    ['folder wins over mime', 'folder', 'image/png', 'a.png', 'folder'],
    ['image', 'file', 'IMAGE/PNG', 'a.bin', 'image'],
    ['pdf', 'file', 'application/pdf', 'r', 'pdf'],
    ['audio', 'file', 'audio/mpeg', 'a.mp3', 'audio'],
    ['video', 'file', 'video/mp4', 'a.mp4', 'video'],
    ['zip archive', 'file', 'application/zip', 'a.zip', 'archive'],
    ['tar archive', 'file', 'application/x-tar', 'a.tar', 'archive'],
    [
      'word by mime',
      'file',
      'application/vnd.openxmlformats-officedocument.wordprocessingml.document',
      'a',
      'doc',
    ],
    ['word by extension only', 'file', 'application/octet-stream', 'Report.DOCX', 'doc'],
    ['zip mime before docx extension', 'file', 'application/zip', 'a.docx', 'archive'],
    ['csv is a sheet, not text', 'file', 'text/csv', 'a.csv', 'sheet'],
    ['excel', 'file', 'application/vnd.ms-excel', 'a.xls', 'sheet'],
    ['slides', 'file', 'application/vnd.ms-powerpoint', 'a.ppt', 'slide'],
    ['plain text', 'file', 'text/plain', 'a.txt', 'text'],
    ['json', 'file', 'application/json', 'a.json', 'text'],
    ['xml', 'file', 'application/xml', 'a', 'text'],
    ['unknown', 'file', 'application/octet-stream', 'a.bin', 'other'],
    ['no mime, no dot', 'file', '', 'README', 'other'],
  ] as const)('%s', (_, kind, mime, name, expected) => {
    expect(fileKind({ kind, mime, name })).toBe(expected);
  });
});

describe('sourceHost', () => {
  it.each([
    ['https://www.example.com/a.pdf', 'example.com'],
    ['https://files.example.org:8443/x', 'files.example.org'],
    ['', null],
    ['not a link', null],
    [null, null],
  ])('%s → %s', (url, host) => {
    expect(sourceHost(url)).toBe(host);
  });
});
