#pragma once

#include <QObject>

namespace varnek {

class AutomationShell;
class Varnekx;

// Puts the automation object on the session bus for the program's lifetime: the object at
// /Varnekx and the service name org.varnek.Varnek, which only one running program owns. A
// program that finds the name taken (or no session bus) runs on without the object. Nothing is
// offered outside the session bus.
class AutomationServer : public QObject {
  Q_OBJECT

public:
  AutomationServer(AutomationShell& shell, QObject* parent = nullptr);
  ~AutomationServer() override;
  // Registers the object and asks for the name; true when this program owns it.
  bool Start();
  bool owner() const { return m_owner; }
  Varnekx& object() { return *m_object; }

private:
  Varnekx* m_object;
  bool m_registered = false;
  bool m_owner = false;
};

}  // namespace varnek
