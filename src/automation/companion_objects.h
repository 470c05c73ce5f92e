#pragma once

#include <memory>
#include <string_view>

#include "automation/dbus_automation_client.h"

namespace varnek {

// The companion plug-ins told about CAM picks: each is the service named by its program id
// ("vnrough.vnroughx", "vnrotate.vnrotatex"), object "/", this interface.
inline constexpr const char* kCompanionInterface = "org.varnek.Companion";

// The companion object of a program id on the session bus; null when it is neither on the bus
// nor startable by D-Bus (the object cannot be created).
std::unique_ptr<AutomationClient> CreateCompanionObject(std::string_view progId,
                                                        int timeoutMs = kOutsideCallTimeoutMs);

}  // namespace varnek
