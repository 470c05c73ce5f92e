#pragma once

#include <memory>
#include <string>

#include "script/pre_processor.h"

namespace varnek {

// The D-Bus side of the plot's pre-processor: an outside object named by "CustomScript" (type
// ActiveX) is the service of that name on the session bus. Its object "/" with interface
// "org.varnek.PreProcessor" answers `step` (one NC line in, the text to plot out) and is told
// `closedll` once when the program shuts down. A call gets no longer than the timeout; the plot
// never waits on a dead or silent object.
inline constexpr const char* kPreProcessorInterface = "org.varnek.PreProcessor";
inline constexpr const char* kPreProcessorPath = "/";

class DBusPreProcessorObjects : public PreProcessorObjects {
public:
  std::unique_ptr<PreProcessorObject> ConnectObject(const std::string& name, std::string& error) override;
};

}  // namespace varnek
