#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/automation_client.h"

namespace varnek {

// The interfaces of the outside objects of the plot: the external CAD link and the SolidWorks
// partner. Each is the object "/" of the service its setting names.
inline constexpr const char* kCadLinkInterface = "org.varnek.CadLink";
inline constexpr const char* kSolidWorksInterface = "org.varnek.SolidWorks";
inline constexpr const char* kOutsideObjectPath = "/";
// How long one call may wait for its answer.
inline constexpr int kOutsideCallTimeoutMs = 2000;

// An outside object on the session bus, called by member name. Numbers go as doubles, texts as
// strings, arrays of numbers as "ad"; the first value of the answer is the result (a number, a
// boolean as 1 or 0, or a text, whose number is what it reads as).
//
// A call gets no longer than the timeout. When the object is not on the bus, leaves it or does
// not answer in time, the client is "lost": every later call answers "not available" at once,
// so a silent or dead partner costs the plot one timeout, never one per move. The lost handler
// hears why, once. An error answer of a single call (an unknown member, a failed update) is
// only that call's failure.
class DBusAutomationClient : public AutomationClient {
public:
  using LostHandler = std::function<void(const std::string& why)>;

  DBusAutomationClient(std::string service, std::string interface, int timeoutMs = kOutsideCallTimeoutMs);

  AutomationResult Call(std::string_view member, const std::vector<AutomationArg>& args) override;

  // The service is on the bus now, or D-Bus can start it.
  bool Present() const;
  bool lost() const { return m_lost; }
  // Calls are made again (after the partner was started anew).
  void Rearm() { m_lost = false; }
  void SetLostHandler(LostHandler handler) { m_onLost = std::move(handler); }
  void SetTimeout(int timeoutMs) { m_timeoutMs = timeoutMs; }
  const std::string& service() const { return m_service; }

private:
  void lose(const std::string& why);

  std::string m_service;
  std::string m_interface;
  int m_timeoutMs;
  bool m_lost = false;
  LostHandler m_onLost;
};

}  // namespace varnek
