/*
 * Runs tables of sample texts and addresses through findLink and sourceAppForUrl, with two direct
 * checks of isSourceApp. Each row pairs an input with the expected result. EXPECT does not stop
 * the test, so the remaining rows still run after a failure, and the input is printed to show
 * which row it was.
 */
#include "notes/source_apps.h"

#include <gtest/gtest.h>

namespace notes {
namespace {

TEST(FindLink, StopsWhereTheSharedTextsPunctuationBegins) {
  struct Case {
    const char* text;
    const char* link;  // empty: none
  } cases[] = {
      {"看这个 https://a.com/x，很好", "https://a.com/x"},
      {"https://a.com/x。下一句", "https://a.com/x"},
      {"（https://a.com/x）", "https://a.com/x"},
      {"<https://a.com/x>", "https://a.com/x"},
      {"\"http://a.com/q?x=1&y=2\" quoted", "http://a.com/q?x=1&y=2"},
      {"first http://one.io then https://two.io", "http://one.io"},
      {"ftp://a.com/file", ""},
      {"https:// nothing", ""},
      {"no link at all", ""},
  };
  for (const Case& c : cases) {
    auto link = findLink(c.text);
    // findLink returns a link only when it has a host, so an empty string here can only mean that
    // none was found.
    EXPECT_EQ(link.value_or(""), c.link) << c.text;
  }
}

TEST(SourceAppForUrl, RecognisesHostsAndTheirSubdomainsOnly) {
  struct Case {
    const char* url;
    const char* app;
  } cases[] = {
      {"https://mp.weixin.qq.com/s/1", "wechat"},
      {"https://www.xiaohongshu.com/a", "xhs"},
      {"http://xhslink.com/a", "xhs"},
      {"https://b23.tv/x", "bilibili"},
      {"https://m.bilibili.com/video/1", "bilibili"},
      {"https://zhuanlan.zhihu.com/p/1", "zhihu"},
      {"https://v.douyin.com/x", "douyin"},
      {"https://weibo.com/1", "weibo"},
      {"https://m.weibo.cn/1", "weibo"},
      {"https://youtu.be/x", "youtube"},
      {"https://www.youtube.com/watch?v=1", "youtube"},
      {"https://github.com/a/b", "github"},
      {"https://juejin.cn/post/1", "juejin"},
      {"https://blog.csdn.net/x", "csdn"},
      {"https://sspai.com/post/1", "sspai"},
      {"https://GITHUB.com/a", "github"},
      {"https://user@github.com:443/a", "github"},
      {"https://notgithub.com/a", "web"},
      {"https://github.com.evil.io/a", "web"},
      {"https://example.com/?u=github.com", "web"},
  };
  // The last rows are near misses that must stay "web": a longer name ending in the same letters,
  // a known domain followed by another one, and a known domain in the query.
  for (const Case& c : cases) EXPECT_EQ(sourceAppForUrl(c.url), c.app) << c.url;
  EXPECT_TRUE(isSourceApp("import"));
  EXPECT_FALSE(isSourceApp("myspace"));
}

}  // namespace
}  // namespace notes
