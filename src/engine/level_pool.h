#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace varnek {

// Objects reused by nesting level. The engine's work nests (a block's moves may run the lines of
// a call, which run blocks of their own), so each level leases its own object; an object keeps
// its storage from one lease to the next, which keeps the hot path free of allocations once each
// level's object has grown. One pool per type and thread.
template <typename T>
class LevelLease {
public:
  LevelLease() {
    Pool& pool = thePool();
    if (pool.depth == pool.objects.size()) pool.objects.push_back(std::make_unique<T>());
    m_object = pool.objects[pool.depth++].get();
  }
  ~LevelLease() { --thePool().depth; }
  LevelLease(const LevelLease&) = delete;
  LevelLease& operator=(const LevelLease&) = delete;

  T& get() { return *m_object; }

private:
  struct Pool {
    std::vector<std::unique_ptr<T>> objects;
    std::size_t depth = 0;
  };
  static Pool& thePool() {
    thread_local Pool pool;
    return pool;
  }

  T* m_object;
};

}  // namespace varnek
