// notes-bench seed --data DIR --notes N --email E --password P
//   Creates the account and N generated notes (mixed Chinese and English)
//   straight in the database, through the server's own migrations.
// notes-bench measure --port P --email E --password P [--rounds N]
//   Signs in and prints p50/p95 of a listing page and of searches (Chinese and short Latin
//   terms, rare and common); prints
//   "token=… note=…" for the wrk run of run.sh.
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "auth/accounts.h"
#include "cli/data_dir.h"
#include "core/crypto.h"
#include "core/text.h"
#include "notes/excerpt.h"

namespace {

using notes::Db;

// measure() searches for 的, 缓存, 注意力, 召回率 and 排查, all drawn from this list. Dropping one of them
// would turn its probe into a search for nothing.
const std::vector<std::string> kZhWords = {
    "学习", "笔记",   "模型",   "推理", "优化", "分页",   "注意力", "缓存", "检索",  "增强",
    "生成", "召回率", "排查",   "清单", "论文", "阅读",   "实现",   "从零", "技巧",  "数据",
    "训练", "部署",   "服务器", "性能", "延迟", "吞吐",   "内存",   "显存", "调度",  "并发",
    "线程", "锁",     "队列",   "索引", "查询", "数据库", "事务",   "日志", "监控",  "告警",
    "前端", "后端",   "接口",   "设计", "架构", "测试",   "发布",   "版本", "文档",  "周报",
    "会议", "记录",   "想法",   "灵感", "读书", "电影",   "旅行",   "美食", "咖啡",  "跑步",
    "健身", "早餐",   "今天",   "明天", "计划", "总结",   "问题",   "方案", "对比",  "评估",
    "指标", "实验",   "结果",   "结论", "参考", "链接",   "收藏",   "的",   "了",    "和",
    "是",   "在",     "我们",   "一个", "这个", "可以",   "需要",   "如何", "为什么"};
// These words decide which Latin probes hit: "at" sits inside attention and latency, "e" in many
// entries, while no entry contains "qz", "zx" or a 7. Adding a word with one of those would change
// what the rare and no-hit probes measure.
const std::vector<std::string> kEnWords = {
    "cache",   "attention", "paged",   "inference", "latency", "throughput", "memory",
    "kernel",  "vLLM",      "CUDA",    "batch",     "token",   "prompt",     "model",
    "server",  "client",    "request", "index",     "query",   "search",     "trigram",
    "sqlite",  "notes",     "reading", "paper",     "review",  "design",     "draft",
    "meeting", "weekly",    "summary", "idea",      "plan",    "travel",     "coffee",
    "the",     "and",       "of",      "to",        "with",    "for",        "on"};
// Characters that appear only now and then, for the rare single-character search, and short
// Latin/digit words as rare, for the short Latin search.
const std::vector<std::string> kRareChars = {"鲸", "麒", "麟",  "翡", "翠",
                                             "琥", "珀", " Q7", " zx"};

// Builds a text of the given number of words, about two thirds Chinese. Chinese words run on
// without a space and English ones are set off: 缓存, cache, 模型 becomes "缓存 cache 模型". The final
// trim drops the space that an English last word leaves behind.
std::string sentence(std::mt19937& rng, int words) {
  std::string out;
  for (int i = 0; i < words; ++i) {
    bool zh = rng() % 3 != 0;
    const auto& list = zh ? kZhWords : kEnWords;
    const std::string& w = list[rng() % list.size()];
    if (!out.empty() && !zh) out += ' ';
    out += w;
    if (!zh) out += ' ';
  }
  // One sentence in 200 gets a rare entry. With nine entries, each ends up in about one sentence
  // of 1800, so searches for it have few hits.
  if (rng() % 200 == 0) out += kRareChars[rng() % kRareChars.size()];
  return notes::trim(out);
}

// Creates the account first, because each note row carries its id. A failure later returns 1 but
// keeps the account and the batches already committed.
int seed(const std::string& dir, int count, const std::string& email, const std::string& password) {
  auto db = notes::openDataDir(dir);
  if (!db) {
    std::cerr << db.error().message << "\n";
    return 1;
  }
  // The first star unwraps the result, the second the pointer it holds. db must outlive d, which
  // is only a reference.
  Db& d = **db;
  auto id = notes::createUser(
      d, notes::NewUser{email, "Bench", notes::hashPassword(password), "admin", true});
  if (!id) {
    std::cerr << id.error().message << "\n";
    return 1;
  }
  (void)d.exec("PRAGMA synchronous=OFF");
  // The fixed seed makes mt19937 yield the same sequence on every run, so timings from separate
  // runs are taken over comparable texts. An extra rng() call anywhere below shifts all texts
  // after it.
  std::mt19937 rng(20261218);
  const std::vector<std::string> tags = {"work", "reading", "ideas", "ml", "生活", "技术"};
  // memo is listed twice so that half of the notes get that kind.
  const std::vector<std::string> kinds = {"memo", "memo", "doc", "clip"};
  const int64_t now = 1797600000000;  // late 2026
  for (int i = 0; i < count;) {
    // One transaction per 5000 notes avoids a commit for each row. Only the inner loop advances i:
    // 12000 notes make batches of 5000, 5000 and 2000.
    if (!d.exec("BEGIN")) return 1;
    for (int k = 0; k < 5000 && i < count; ++k, ++i) {
      std::string title = sentence(rng, 2 + rng() % 5);
      std::string body = "## " + sentence(rng, 3) + "\n\n";
      const int paragraphs = 1 + rng() % 4;
      for (int p = 0; p < paragraphs; ++p) body += sentence(rng, 15 + rng() % 60) + "\n\n";
      std::string t1 = tags[rng() % tags.size()];
      nlohmann::json noteTags = {t1};
      // Notes lie one minute apart, oldest first, and the last is one minute before now. The cast
      // comes before the multiplication because 100000 * 60000 is 6,000,000,000, too large for a
      // 32-bit int.
      const int64_t updated = now - static_cast<int64_t>(count - i) * 60'000;
      auto rc = d.run(
          "INSERT INTO notes (id, user_id, kind, title, body_md, excerpt, tags, status, version, "
          "created_at, updated_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, 1, ?9, ?9)",
          notes::newId(), *id, kinds[rng() % kinds.size()], title, body, notes::deriveExcerpt(body),
          noteTags.dump(), rng() % 5 == 0 ? "inbox" : "filed", updated);
      // On failure the current batch stays uncommitted. On success the tag insert below takes the
      // note's key from lastInsertRowid(), so no other insert may come between the two.
      if (!rc) {
        std::cerr << rc.error().message << "\n";
        return 1;
      }
      (void)d.run("INSERT INTO note_tags (note_seq, user_id, name) VALUES (?1, ?2, ?3)",
                  d.lastInsertRowid(), *id, t1);
    }
    if (!d.exec("COMMIT")) return 1;
  }
  (void)d.exec("PRAGMA optimize");
  std::cout << "seeded " << count << " notes\n";
  return 0;
}

// Both values are milliseconds, or both -1 when a request of the probe failed.
struct Stats {
  double p50, p95;
};

// Sends the same request one after another and times each from call to complete answer. A single
// failure gives up the whole probe, since percentiles over the remaining answers would hide it.
Stats measureOne(httplib::Client& cli, const httplib::Headers& h, const std::string& path,
                 int rounds) {
  std::vector<double> ms;
  for (int i = 0; i < rounds + 5; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    auto r = cli.Get(path.c_str(), h);
    auto t1 = std::chrono::steady_clock::now();
    if (!r || r->status != 200) {
      std::cerr << "request failed: " << path << "\n";
      return {-1, -1};
    }
    // The first five answers only warm up the connection and caches. They are requested on top of
    // rounds, so 200 rounds send 205 requests and keep 200 timings.
    if (i >= 5) ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  // Picks the value at index q * size of the sorted timings: with 200 of them, p50 is index 100
  // and p95 index 190. The min keeps the index within the array for a q close to 1.
  auto at = [&](double q) {
    return ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))];
  };
  return {at(0.50), at(0.95)};
}

// Chinese terms must be percent-encoded as UTF-8 before they go into a URL: 的 becomes %E7%9A%84.
// The function belongs to httplib's internal detail namespace, so a library update may move or
// rename it.
std::string encode(const std::string& s) { return httplib::detail::encode_query_param(s); }

// Signs in once, then uses the same client and token for all requests. The cursor and the note id
// must be fetched before the probe table is built, because its paths contain them.
int measure(int port, const std::string& email, const std::string& password, int rounds) {
  httplib::Client cli("127.0.0.1", port);
  cli.set_keep_alive(true);
  // A generous limit, so that a slow search shows up as a large number and not as a failed
  // request.
  cli.set_read_timeout(60);
  auto login =
      cli.Post("/api/v1/auth/login",
               nlohmann::json{{"email", email}, {"password", password}}.dump(), "application/json");
  if (!login || login->status != 200) {
    std::cerr << "sign-in failed\n";
    return 1;
  }
  const std::string token = nlohmann::json::parse(login->body)["token"];
  httplib::Headers h{{"Authorization", "Bearer " + token}};
  // A cursor 20 pages deep, for a page that is not the first.
  std::string path = "/api/v1/notes?limit=50";
  std::string deep;
  // Each answer supplies the cursor for the next request. Twenty pages of 50 pass over 1000 notes,
  // so the account needs more than that for page 21 to have content.
  for (int i = 0; i < 20; ++i) {
    auto r = cli.Get((deep.empty() ? path : path + "&cursor=" + deep).c_str(), h);
    deep = nlohmann::json::parse(r->body).value("next_cursor", "");
  }
  auto first = cli.Get(path.c_str(), h);
  const std::string noteId = nlohmann::json::parse(first->body)["items"][0]["id"];

  struct Probe {
    const char* label;
    std::string path;
  } probes[] = {
      {"listing, first page (50)", path},
      {"listing, page 21 (cursor)", path + "&cursor=" + deep},
      {"listing, inbox filter", path + "&status=inbox"},
      {"search, 1 Chinese char, common (的)", path + "&q=" + encode("的")},
      {"search, 1 Chinese char, rare (鲸)", path + "&q=" + encode("鲸")},
      {"search, 2 Chinese chars (缓存)", path + "&q=" + encode("缓存")},
      {"search, 3 Chinese chars (注意力)", path + "&q=" + encode("注意力")},
      {"search, two 3-char terms (召回率 排查)", path + "&q=" + encode("召回率 排查")},
      {"search, 2 Latin letters, no hit (qz)", path + "&q=qz"},
      {"search, letter and digit, rare (q7)", path + "&q=q7"},
      {"search, 2 Latin letters, rare (ZX)", path + "&q=ZX"},
      {"search, 1 Latin letter, common (e)", path + "&q=e"},
      {"search, 2 Latin letters, common (at)", path + "&q=at"},
      {"search, 1 digit, rare (7)", path + "&q=7"},
      {"search, Latin pair and Chinese (db 缓存)", path + "&q=" + encode("db 缓存")},
      {"note read (GET /notes/{id})", "/api/v1/notes/" + noteId},
  };
  std::printf("%-44s %9s %9s\n", "request", "p50 ms", "p95 ms");
  // A failed probe prints -1 in both columns and the remaining probes still run. The exit code
  // stays 0 in that case.
  for (const Probe& p : probes) {
    Stats s = measureOne(cli, h, p.path, rounds);
    std::printf("%-44s %9.2f %9.2f\n", p.label, s.p50, s.p95);
  }
  std::printf("token=%s note=%s\n", token.c_str(), noteId.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (!notes::initCrypto()) return 1;
  std::string cmd = argc > 1 ? argv[1] : "";
  // seed and measure share these defaults, so measure can sign in to the seeded account without
  // --email or --password.
  std::string data, email = "bench@example.com", password = "bench-password";
  int count = 100000, port = 0, rounds = 200;
  // Options are read as name and value pairs after the command. An unknown name is skipped
  // together with its value, and a last name without a value is ignored.
  for (int i = 2; i + 1 < argc; i += 2) {
    std::string k = argv[i], v = argv[i + 1];
    if (k == "--data") data = v;
    if (k == "--notes") count = std::stoi(v);
    if (k == "--email") email = v;
    if (k == "--password") password = v;
    if (k == "--port") port = std::stoi(v);
    if (k == "--rounds") rounds = std::stoi(v);
  }
  if (cmd == "seed" && !data.empty()) return seed(data, count, email, password);
  if (cmd == "measure" && port > 0) return measure(port, email, password, rounds);
  std::cerr << "usage: notes-bench seed --data DIR [--notes N] | measure --port P\n";
  return 2;
}
