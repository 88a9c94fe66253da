/*
 * Collects the route groups handed in by registrars and gives them out in a fixed order, together
 * with their options. Registrars append to one shared list; the first call of routeGroups copies
 * and sorts it, and extraServeOptions builds on that result. Both results are made once, so a
 * group declared after the first call would not appear.
 */
#include "routes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace notes {
namespace {

// Filled while static objects are constructed, before main(); read only after.
std::vector<RouteGroup>& declared() {
  // Built on first use, because registrars in different source files are constructed in no fixed
  // order.
  static std::vector<RouteGroup> groups;
  return groups;
}

[[noreturn]] void duplicate(const char* what, const char* name) {
  std::fprintf(stderr, "notes-server: %s \"%s\" is declared twice\n", what, name);
  std::abort();
}

}  // namespace

RouteRegistrar::RouteRegistrar(RouteGroup group) { declared().push_back(std::move(group)); }

const std::vector<RouteGroup>& routeGroups() {
  static const std::vector<RouteGroup> sorted = [] {
    std::vector<RouteGroup> all = declared();
    std::sort(all.begin(), all.end(), [](const RouteGroup& a, const RouteGroup& b) {
      if (a.stage != b.stage) return a.stage < b.stage;
      return std::string_view(a.name) < std::string_view(b.name);
    });
    std::set<std::string_view> names;
    for (const RouteGroup& g : all)
      if (!names.insert(g.name).second) duplicate("the route group", g.name);
    return all;
  }();
  return sorted;
}

const std::vector<ExtraOption>& extraServeOptions() {
  static const std::vector<ExtraOption> options = [] {
    std::vector<ExtraOption> all;
    std::set<std::string_view> names;
    for (const RouteGroup& g : routeGroups()) {
      for (const ExtraOption& o : g.options) {
        // The set spans all groups, so two groups cannot declare the same option either.
        if (!names.insert(o.name).second) duplicate("the option", o.name);
        all.push_back(o);
      }
    }
    return all;
  }();
  return options;
}

}  // namespace notes
