// notes-conn-bench --port P --token T [--entry PATH] [--idle N] [--drip N] [--rounds N]
//                  [--concurrent N] [--seconds S]
//   Against a running notes-server on loopback:
//   1. holds N idle keep-alive connections (each served once) and N clients
//      dripping one header byte at a time, and meanwhile measures a fresh
//      client's /health and listing latency (p50/p95/p99, a new connection
//      per request);
//   2. runs N concurrent keep-alive connections on the listing for S seconds
//      and counts the answers of every connection (a starved one shows as 0)
//      and the timeouts;
//   3. measures the time to the first byte of the entry chunk (PATH, as a
//      browser asks for it: brotli or gzip accepted).
//   The held connections come from other loopback addresses (127.0.x.y), so
//   the per-address connection cap is not what is measured. Every loop is
//   bounded and stops by itself.
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/raw_socket.h"

namespace {

using notes::test::RawSocket;
using notes::test::statusOf;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double msSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

struct Percentiles {
  double p50 = -1, p95 = -1, p99 = -1;
  int failed = 0;
};

Percentiles percentiles(std::vector<double> ms, int failed) {
  Percentiles p;
  p.failed = failed;
  if (ms.empty()) return p;
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) {
    return ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))];
  };
  p.p50 = at(0.50);
  p.p95 = at(0.95);
  p.p99 = at(0.99);
  return p;
}

// 127.0.a.b for the i-th held connection, 250 per address.
std::string sourceFor(int i) {
  int n = 2 + i / 250;
  return "127.0." + std::to_string(n / 250) + "." + std::to_string(n % 250 + 1);
}

std::string get(const std::string& path, const std::string& token, const std::string& extra = "") {
  std::string r = "GET " + path + " HTTP/1.1\r\nHost: bench\r\n";
  if (!token.empty()) r += "Authorization: Bearer " + token + "\r\n";
  return r + extra + "\r\n";
}

Percentiles freshClient(int port, const std::string& request, int rounds) {
  std::vector<double> ms;
  int failed = 0;
  for (int i = 0; i < rounds; ++i) {
    auto t0 = Clock::now();
    RawSocket s(port);
    if (!s.send(request) || statusOf(s.readAnswer(5s)) != 200) {
      ++failed;
      continue;
    }
    ms.push_back(msSince(t0));
  }
  return percentiles(std::move(ms), failed);
}

void print(const char* label, const Percentiles& p) {
  std::printf("%-52s p50 %7.2f  p95 %7.2f  p99 %7.2f ms  failed %d\n", label, p.p50, p.p95, p.p99,
              p.failed);
}

int run(int port, const std::string& token, const std::string& entry, int idleCount, int dripCount,
        int rounds, int concurrent, int seconds) {
  const std::string listing = get("/api/v1/notes?limit=50", token);
  const std::string health = get("/api/v1/health", "");

  // 1. Held connections.
  std::vector<std::unique_ptr<RawSocket>> idle;
  int idleServed = 0;
  for (int i = 0; i < idleCount; ++i) {
    auto s = std::make_unique<RawSocket>(port, sourceFor(i));
    if (s->send(health) && statusOf(s->readAnswer(5s)) == 200) ++idleServed;
    idle.push_back(std::move(s));
  }
  const std::string dripHead = "GET /api/v1/health HTTP/1.1\r\nHost: bench\r\nX-Drip: ";
  struct Drip {
    std::unique_ptr<RawSocket> socket;
    size_t sent = 0;
  };
  std::vector<Drip> drips(dripCount);
  auto reopen = [&](int i) {
    drips[i].socket = std::make_unique<RawSocket>(port, sourceFor(idleCount + i));
    drips[i].sent = 0;
  };
  for (int i = 0; i < dripCount; ++i) reopen(i);
  std::atomic<bool> stop{false};
  std::atomic<int> reopened{0};
  std::thread dripper([&] {
    // One byte to every dripping client every 200 ms, for at most two minutes;
    // those the server cut off (head deadline) start over on a new connection.
    const auto until = Clock::now() + 120s;
    while (!stop && Clock::now() < until) {
      for (int i = 0; i < dripCount; ++i) {
        Drip& d = drips[i];
        char c = d.sent < dripHead.size() ? dripHead[d.sent] : 'x';
        if (!d.socket->send(std::string(1, c)) || d.socket->readable()) {
          reopen(i);
          ++reopened;
        } else {
          ++d.sent;
        }
      }
      std::this_thread::sleep_for(200ms);
    }
  });
  std::this_thread::sleep_for(500ms);
  std::printf("held: %d idle keep-alive connections (%d served once), %d dripping clients\n",
              idleCount, idleServed, dripCount);
  print("fresh client GET /health (new connection each)", freshClient(port, health, rounds));
  print("fresh client listing, 50 notes (new connection each)", freshClient(port, listing, rounds));
  int stillOpen = 0;
  for (auto& s : idle) stillOpen += !s->readable();
  std::printf(
      "idle connections still open afterwards: %d of %d; dripping clients cut off and "
      "reopened: %d\n",
      stillOpen, idleCount, reopened.load());
  stop = true;
  dripper.join();
  idle.clear();
  drips.clear();

  // 2. Concurrent keep-alive connections on the listing.
  std::vector<int> served(concurrent, 0), timeouts(concurrent, 0), errors(concurrent, 0);
  std::vector<std::thread> threads;
  const auto until = Clock::now() + std::chrono::seconds(seconds);
  for (int i = 0; i < concurrent; ++i) {
    threads.emplace_back([&, i] {
      auto s = std::make_unique<RawSocket>(port, sourceFor(i));
      while (Clock::now() < until) {
        if (!s->send(listing)) {
          ++errors[i];
          s = std::make_unique<RawSocket>(port, sourceFor(i));
          continue;
        }
        std::string answer = s->readAnswer(5s);
        int status = statusOf(answer);
        if (status == 200) {
          ++served[i];
        } else {
          ++(answer.empty() ? timeouts[i] : errors[i]);
          s = std::make_unique<RawSocket>(port, sourceFor(i));
        }
      }
    });
  }
  for (auto& t : threads) t.join();
  std::vector<int> sorted = served;
  std::sort(sorted.begin(), sorted.end());
  long total = 0;
  int starved = 0, allTimeouts = 0, allErrors = 0;
  for (int i = 0; i < concurrent; ++i) {
    total += served[i];
    starved += served[i] == 0;
    allTimeouts += timeouts[i];
    allErrors += errors[i];
  }
  std::printf(
      "%d concurrent connections, listing for %d s: %ld answers (%.0f/s), per connection "
      "min %d median %d max %d, connections never served %d, timeouts %d, errors %d\n",
      concurrent, seconds, total, static_cast<double>(total) / seconds, sorted.front(),
      sorted[sorted.size() / 2], sorted.back(), starved, allTimeouts, allErrors);

  // 3. Time to first byte of the entry chunk.
  if (!entry.empty()) {
    std::vector<double> first, whole;
    int failed = 0;
    size_t bytes = 0;
    for (int i = 0; i < rounds; ++i) {
      RawSocket s(port);
      auto t0 = Clock::now();
      s.send(get(entry, "", "Accept-Encoding: gzip, deflate, br\r\n"));
      if (!s.readable(5000ms)) {
        ++failed;
        continue;
      }
      first.push_back(msSince(t0));
      std::string answer = s.readAnswer(5s);
      if (statusOf(answer) != 200) ++failed;
      whole.push_back(msSince(t0));
      bytes = answer.size();
    }
    print("entry chunk, time to first byte (br/gzip accepted)", percentiles(first, failed));
    print("entry chunk, whole answer", percentiles(whole, failed));
    std::printf("entry chunk answer: %zu bytes on the wire (%s)\n", bytes, entry.c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 0, idle = 1000, drip = 200, rounds = 500, concurrent = 256, seconds = 5;
  std::string token, entry;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string k = argv[i], v = argv[i + 1];
    if (k == "--port") port = std::stoi(v);
    if (k == "--token") token = v;
    if (k == "--entry") entry = v;
    if (k == "--idle") idle = std::stoi(v);
    if (k == "--drip") drip = std::stoi(v);
    if (k == "--rounds") rounds = std::stoi(v);
    if (k == "--concurrent") concurrent = std::stoi(v);
    if (k == "--seconds") seconds = std::clamp(std::stoi(v), 1, 60);
  }
  if (port <= 0 || token.empty()) {
    std::cerr << "usage: notes-conn-bench --port P --token T [--entry PATH] [--idle N] "
                 "[--drip N] [--rounds N] [--concurrent N] [--seconds S]\n";
    return 2;
  }
  return run(port, token, entry, idle, drip, rounds, concurrent, seconds);
}
