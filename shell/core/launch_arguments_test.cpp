/*
 * Runs the parser over a table of argument lists and the flag value each must give.
 */
#include "core/launch_arguments.h"

#include <gtest/gtest.h>

#include <vector>

namespace pennory {
namespace {

TEST(LaunchArguments, OnlyTheExactAutomationArgumentEntersAutomation) {
  using Args = std::vector<std::string_view>;
  // The near misses (a value suffix, one dash, no dash, upper case) pin the comparison to the
  // exact spelling.
  const std::pair<Args, bool> cases[] = {
      {{}, false},
      {{"--automation"}, true},
      {{"--passive", "--automation"}, true},
      {{"--automation=1"}, false},
      {{"-automation"}, false},
      {{"automation"}, false},
      {{"--AUTOMATION"}, false},
  };
  for (const auto& [args, automation] : cases) {
    EXPECT_EQ(parse_launch_arguments(args).automation, automation)
        << (args.empty() ? "(none)" : args.back());
  }
}

}  // namespace
}  // namespace pennory
