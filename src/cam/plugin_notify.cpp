/*
 * Turns CAM pick events into calls on a companion automation object, chosen by the current notify
 * id. Roughing sends only the event number. Rotate first clears the id and runs the end-command
 * callback, then sends the event and an arc array. The factory creates a fresh object for each
 * call.
 */
#include "cam/plugin_notify.h"

#include "cad/element.h"
#include "cam/cam_session.h"

namespace varnek {

std::vector<AutomationArg> RotateNotifyArgs(int event, const CadElement* arc) {
  std::vector<double> values(kRotateArraySize, 0.0);
  // Any element other than an arc or circle leaves the whole array at 0, and index 4 is never
  // filled.
  if (arc != nullptr && (arc->type == ElementType::Arc || arc->type == ElementType::Circle)) {
    values[0] = arc->p[0];
    values[1] = arc->p[1];
    values[2] = arc->p[2];
    values[3] = arc->p[3];
    // A circle has no angles: it runs the whole way round.
    values[5] = arc->type == ElementType::Arc ? arc->p[4] : 0.0;
    values[6] = arc->type == ElementType::Arc ? arc->p[5] : 360.0;
  }
  return {AutomationArg::Of(static_cast<double>(event)), AutomationArg::Of(std::move(values))};
}

bool PluginNotifier::tell(std::string_view progId, const std::vector<AutomationArg>& args) {
  if (!m_create) return false;
  std::unique_ptr<AutomationClient> object = m_create(progId);
  if (object == nullptr) return false;
  // The result of the call is not checked; true only means the object was created.
  object->Call(kNotifyMember, args);
  return true;
}

bool PluginNotifier::Notify(CamPickEvent event, const CadElement* arc) {
  const int number = static_cast<int>(event);
  switch (m_notifyId) {
    case kNotifyRoughing:
      return tell(kRoughingObject, {AutomationArg::Of(static_cast<double>(number))});
    case kNotifyRotate:
      // Clearing the id first means rotate mode tells its companion once per SetNotifyId.
      m_notifyId = 0;
      if (m_endCommand) m_endCommand();
      return tell(kRotateObject, RotateNotifyArgs(number, event == CamPickEvent::ArcPicked ? arc : nullptr));
    default:
      return false;
  }
}

}  // namespace varnek
