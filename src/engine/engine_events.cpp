/*
 * Registration side of the listener list. Handles move and unregister; a removal during a dispatch
 * blanks its slot so Send's index walk stays valid, and compact closes the gaps afterwards.
 */
#include "engine/engine_events.h"

#include <algorithm>

namespace varnek {

ListenerHandle& ListenerHandle::operator=(ListenerHandle&& other) noexcept {
  if (this != &other) {
    Reset();
    // The handle's own registration is dropped first; emptying `other` keeps its destructor from
    // unregistering the listener now held here.
    m_events = other.m_events;
    m_listener = other.m_listener;
    other.m_events = nullptr;
    other.m_listener = nullptr;
  }
  return *this;
}

void ListenerHandle::Reset() {
  if (m_events != nullptr && m_listener != nullptr) m_events->remove(m_listener);
  m_events = nullptr;
  m_listener = nullptr;
}

ListenerHandle EngineEvents::Listen(EngineListener& listener) {
  m_listeners.push_back(&listener);
  return ListenerHandle(this, &listener);
}

size_t EngineEvents::size() const {
  return static_cast<size_t>(std::count_if(m_listeners.begin(), m_listeners.end(),
                                           [](const EngineListener* l) { return l != nullptr; }));
}

void EngineEvents::remove(EngineListener* listener) {
  const auto at = std::find(m_listeners.begin(), m_listeners.end(), listener);
  if (at == m_listeners.end()) return;
  if (m_depth > 0) {
    // A dispatch is walking the list: empty the slot and close the gap when it is over.
    *at = nullptr;
    m_removed = true;
  } else {
    m_listeners.erase(at);
  }
}

void EngineEvents::compact() {
  std::erase(m_listeners, nullptr);
  m_removed = false;
}

}  // namespace varnek
