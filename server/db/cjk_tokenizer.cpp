#include "db/cjk_tokenizer.h"

#include <cstdint>

namespace notes {

namespace {

// Decodes one UTF-8 sequence at p (of n bytes left); 0 on malformed input.
int decode(const unsigned char* p, int n, uint32_t& cp) {
  if (p[0] < 0x80) {
    cp = p[0];
    return 1;
  }
  int len = (p[0] >> 5) == 0x6 ? 2 : (p[0] >> 4) == 0xE ? 3 : (p[0] >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || len > n) return 0;
  cp = p[0] & (0x7F >> len);
  for (int i = 1; i < len; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  return len;
}

bool isCjk(uint32_t cp) {
  return (cp >= 0x3040 && cp <= 0x30FF) ||  // kana
         (cp >= 0x3400 && cp <= 0x4DBF) ||  // Han extension A
         (cp >= 0x4E00 && cp <= 0x9FFF) ||  // Han
         (cp >= 0xAC00 && cp <= 0xD7AF) ||  // Hangul
         (cp >= 0xF900 && cp <= 0xFAFF) ||  // Han compatibility
         (cp >= 0x20000 && cp <= 0x3134F);  // Han extensions B–G
}

int xCreate(void*, const char**, int, Fts5Tokenizer** out) {
  static int instance;  // stateless: any non-null pointer will do
  *out = reinterpret_cast<Fts5Tokenizer*>(&instance);
  return SQLITE_OK;
}

void xDelete(Fts5Tokenizer*) {}

bool isLatinOrDigit(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

char lowerAscii(unsigned char c) {
  return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
}

int xTokenize(Fts5Tokenizer*, void* ctx, int flags, const char* text, int n,
              int (*token)(void*, int, const char*, int, int, int)) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  const bool query = (flags & FTS5_TOKENIZE_QUERY) != 0;
  int i = 0;
  while (i < n) {
    if (isLatinOrDigit(p[i])) {
      // A run of Latin letters and digits. A document gives every letter and every pair of
      // neighbours (lower-cased), so a term of one or two of them finds the notes that hold it
      // anywhere, as instr() would; a query term of one or two is looked up as one token.
      int end = i;
      while (end < n && isLatinOrDigit(p[end])) ++end;
      if (query) {
        if (end - i <= 2) {
          char t[2] = {lowerAscii(p[i]), end - i == 2 ? lowerAscii(p[i + 1]) : '\0'};
          int rc = token(ctx, 0, t, end - i, i, end);
          if (rc != SQLITE_OK) return rc;
        }
      } else {
        for (int k = i; k < end; ++k) {
          char t[2] = {lowerAscii(p[k]), k + 1 < end ? lowerAscii(p[k + 1]) : '\0'};
          int rc = token(ctx, 0, t, 1, k, k + 1);
          if (rc == SQLITE_OK && k + 1 < end) rc = token(ctx, 0, t, 2, k, k + 2);
          if (rc != SQLITE_OK) return rc;
        }
      }
      i = end;
      continue;
    }
    uint32_t cp = 0;
    int len = decode(p + i, n - i, cp);
    if (len == 0) {
      ++i;
      continue;
    }
    if (isCjk(cp)) {
      int rc = token(ctx, 0, text + i, len, i, i + len);
      if (rc != SQLITE_OK) return rc;
    }
    i += len;
  }
  return SQLITE_OK;
}

}  // namespace

bool registerCjkTokenizer(sqlite3* db) {
  fts5_api* api = nullptr;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &st, nullptr) != SQLITE_OK) return false;
  sqlite3_bind_pointer(st, 1, &api, "fts5_api_ptr", nullptr);
  sqlite3_step(st);
  sqlite3_finalize(st);
  if (!api) return false;
  fts5_tokenizer tok{xCreate, xDelete, xTokenize};
  return api->xCreateTokenizer(api, "cjk_chars", nullptr, &tok, nullptr) == SQLITE_OK;
}

}  // namespace notes
