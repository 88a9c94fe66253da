#pragma once
// Resolves the caller from the bearer token and checks a route's access rule.

#include "http/request_context.h"
#include "http/router.h"

namespace notes {

Status authorize(RequestContext& ctx, Access access);

}  // namespace notes
