/*
 * Builds the bus client for a companion program id, or gives null when its service is neither
 * running nor startable.
 */
#include "automation/companion_objects.h"

#include <string>

namespace varnek {

std::unique_ptr<AutomationClient> CreateCompanionObject(std::string_view progId, int timeoutMs) {
  auto object = std::make_unique<DBusAutomationClient>(std::string(progId), kCompanionInterface, timeoutMs);
  if (!object->Present()) return nullptr;
  return object;
}

}  // namespace varnek
