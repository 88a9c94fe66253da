#pragma once
// Cursor paging: `limit` and an opaque `cursor` in, `next_cursor` out. A
// cursor names the last item of the previous page by its sort keys.

#include <cstdint>
#include <optional>
#include <string>

#include "core/result.h"
#include "http/request_context.h"

namespace notes {

struct CursorKey {
  int64_t primary = 0;    // e.g. updated_at
  int64_t secondary = 0;  // tie-break, e.g. the row number
};

std::string encodeCursor(const CursorKey& key);
// 400 `invalid_cursor` for text that is not a cursor of ours.
Result<std::optional<CursorKey>> readCursor(const RequestContext& ctx);
// `limit` from the query: the default when absent, clamped to 1..max.
Result<int> readLimit(const RequestContext& ctx, int defaultLimit, int maxLimit);

}  // namespace notes
