#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/app.h"
#include "fetch/address_policy.h"

namespace notes::enrich {

// Fetches the pages of clips in the background and stores their details (title, description,
// cover image, site, author) in the note's source. Each finished job changes the note, so it
// raises the note's version.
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

  App& app_;
  fetch::AddressRule rule_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

}  // namespace notes::enrich
