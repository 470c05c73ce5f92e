#pragma once

// Telling a companion plug-in about CAM picks. A plug-in that drives the pick commands through
// the automation interface sets the notify id; when a contour is finished, its end element chosen
// or an arc picked, the id decides which companion object is created and told "notify". An
// object that cannot be created is simply not told.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "base/automation_client.h"

namespace varnek {

struct CadElement;
enum class CamPickEvent;

// The notify ids that tell a companion: roughing and rotate mode.
inline constexpr int kNotifyRoughing = 3;
inline constexpr int kNotifyRotate = 4;
// The program ids of the two companions and the member they are told.
inline constexpr std::string_view kRoughingObject = "vnrough.vnroughx";
inline constexpr std::string_view kRotateObject = "vnrotate.vnrotatex";
inline constexpr std::string_view kNotifyMember = "notify";
// The rotate companion's array has the elements 0 to 6.
inline constexpr int kRotateArraySize = 7;

// The arguments the rotate companion is told: the event number and the array 0..6, which for an
// arc holds its centre X, Y, Z and radius in 0 to 3 and its start and end angle in 5 and 6. An
// empty element is sent as 0 (the bus array holds numbers only).
std::vector<AutomationArg> RotateNotifyArgs(int event, const CadElement* arc);

class PluginNotifier {
public:
  // Creates the outside object of a program id; null when it cannot be created.
  using ObjectFactory = std::function<std::unique_ptr<AutomationClient>(std::string_view progId)>;

  PluginNotifier() = default;
  explicit PluginNotifier(ObjectFactory create) : m_create(std::move(create)) {}

  void SetFactory(ObjectFactory create) { m_create = std::move(create); }
  // What rotate mode does before it tells its companion: the interactive command is ended.
  void SetEndCommand(std::function<void()> end) { m_endCommand = std::move(end); }

  int notifyId() const { return m_notifyId; }
  void SetNotifyId(int id) { m_notifyId = id; }

  // A CAM pick event (`arc`: the picked arc of ArcPicked, else null). True when a companion was
  // told.
  bool Notify(CamPickEvent event, const CadElement* arc = nullptr);

private:
  bool tell(std::string_view progId, const std::vector<AutomationArg>& args);

  int m_notifyId = 0;
  ObjectFactory m_create;
  std::function<void()> m_endCommand;
};

}  // namespace varnek
