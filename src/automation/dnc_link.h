#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "automation/dbus_automation_client.h"

namespace varnek {

class Ui;

// The DNC server, a separate program that sends NC programs to the machines: the object "/" of the
// session-bus service named in "varnek.ini" (section "DNC", key "Object"), interface
// org.varnek.Dnc. One program is handed over with these calls, in this order:
//   SetProgram(s text)      the program text (NC editor 1)
//   SetFileName(s name)     its file name
//   TakeProgram(s machine)  take the program for the machine of that name
//   ShowWindow()            bring the server's window to the front, restored when minimised
inline constexpr const char* kDncInterface = "org.varnek.Dnc";
inline constexpr std::string_view kDncUnableToLink = "Unable to Link to DNC Server";

struct DncProgram {
  std::string text;
  std::string fileName;
  std::string machine;
};

// Hands a program to the server; false as soon as one call is not answered.
bool SendProgramToDnc(AutomationClient& server, const DncProgram& program);

// The link to the DNC server: none until opened. Opening fails, with "Unable to Link to DNC
// Server", when the service is neither on the bus nor startable by it; a server that stops
// answering while a program is sent gives the same message and the link is dropped.
class DncLink {
public:
  DncLink(Ui& ui, std::string service, int timeoutMs = kOutsideCallTimeoutMs);
  ~DncLink();
  DncLink(const DncLink&) = delete;
  DncLink& operator=(const DncLink&) = delete;

  // Another service: an open link is dropped.
  void SetService(std::string service);
  const std::string& service() const { return m_service; }

  bool Open();
  bool linked() const { return m_server != nullptr; }
  // Opens the link first when there is none; false when the program did not reach the server.
  bool Send(const DncProgram& program);
  // Drops the link (the server itself goes on running).
  void Close();

private:
  Ui& m_ui;
  std::string m_service;
  int m_timeoutMs;
  std::unique_ptr<DBusAutomationClient> m_server;
};

}  // namespace varnek
