#pragma once
// The state of each feature for one server run (a worker, a runtime with its
// key and limits), owned by the App and found by type. A feature creates its
// state while its routes register, before any request runs, so lookups need
// no lock.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace notes {

class Features {
 public:
  Features() = default;
  Features(const Features&) = delete;
  Features& operator=(const Features&) = delete;
  // The last created goes first: a worker stops before the runtime it uses.
  ~Features() {
    while (!items_.empty()) items_.pop_back();
  }

  // Creates the feature's state; a second one of the same type is a
  // programming error.
  template <class T, class... Args>
  T& emplace(Args&&... args) {
    if (find<T>()) fail("a feature's state was created twice");
    auto item = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *item;
    items_.emplace_back(std::type_index(typeid(T)), std::move(item));
    return ref;
  }

  template <class T>
  T* find() const {
    for (const auto& [type, item] : items_)
      if (type == std::type_index(typeid(T))) return static_cast<T*>(item.get());
    return nullptr;
  }

  // The state of a feature that must have been set up before (its routes
  // register after the feature they need).
  template <class T>
  T& get() const {
    T* found = find<T>();
    if (!found) fail("a feature's state was used before it was created");
    return *found;
  }

 private:
  [[noreturn]] static void fail(const char* what) {
    std::fprintf(stderr, "notes-server: %s\n", what);
    std::abort();
  }

  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> items_;
};

}  // namespace notes
