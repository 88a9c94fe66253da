#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/app.h"
#include "fetch/address_policy.h"

namespace notes::enrich {

// Fetches the pages of clips in the background and stores their details (title, description,
// cover image, site, author) in the note's source. Each finished job changes the note, so it
// raises the note's version. Each user has a queue of their own, served in turn, and a worker
// prefers a user none of the others is busy with: one user's many or slow links never hold up
// everyone else's.
class EnrichWorker {
 public:
  EnrichWorker(App& app, fetch::AddressRule rule) : app_(app), rule_(rule) {}
  ~EnrichWorker() { stop(); }

  void start(int threads);
  void enqueue(const std::string& user_id, const std::string& note_id);
  void stop();

 private:
  struct Job {
    std::string userId;
    std::string noteId;
  };
  void loop();
  void process(const Job& job);
  // The next job in turn; call with the lock held and some job queued.
  Job takeNext();

  App& app_;
  fetch::AddressRule rule_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::map<std::string, std::deque<std::string>> queued_;  // note ids by user
  std::deque<std::string> turns_;                          // users with queued jobs, in turn
  std::map<std::string, int> running_;                     // jobs being processed, by user
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

}  // namespace notes::enrich
