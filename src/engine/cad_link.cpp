/*
 * Mirrors the plot in an outside CAD program through an AutomationClient. StartCadLink must
 * succeed first: it stores the client's address and turns the link on. Each message helper then
 * goes through send, which does nothing unless the link is active and holds an object. StopCadLink
 * clears both fields, so later messages are dropped.
 */
#include "engine/cad_link.h"

#include <vector>

#include "base/automation_client.h"
#include "engine/context.h"

namespace varnek {

namespace {

void send(Context& ctx, std::string_view member, std::vector<AutomationArg> args) {
  // Any call's result is ignored, so a message that fails does not stop the plot.
  if (!ctx.engine.cadLink.Sending()) return;
  // Results are not looked at: the link object does what it does with each message.
  ctx.engine.cadLink.object->Call(member, args);
}

}  // namespace

double StartCadLink(Context& ctx, AutomationClient& object) {
  const AutomationResult r = object.Call("startacad", {});
  // When the object is unavailable, the link, the animation setting and the rotary values are left
  // untouched.
  if (!r.available) return -1.0;
  CadLink& link = ctx.engine.cadLink;
  // Only the address is kept; the caller's object must outlive the link until StopCadLink.
  link.object = &object;
  link.active = true;
  ctx.plot.animation = false;
  // Zeroing the rotary values of every channel makes later rotations start from zero.
  for (MachineState& m : ctx.engine.machines) {
    m.prevA = m.prevB = m.prevC = 0.0;
    m.shownA = m.shownB = m.shownC = 0.0;
  }
  return r.number;
}

void StopCadLink(Context& ctx) {
  ctx.engine.cadLink.active = false;
  ctx.engine.cadLink.object = nullptr;
}

void CadLinkMoveProbe(Context& ctx, double x, double y, double z) {
  send(ctx, "moveprobe", {AutomationArg::Of(x), AutomationArg::Of(y), AutomationArg::Of(z)});
}

void CadLinkMoveTool(Context& ctx, double x, double y, double z) {
  send(ctx, "movetool", {AutomationArg::Of(x), AutomationArg::Of(y), AutomationArg::Of(z)});
}

void CadLinkRotateAxis(Context& ctx, int axis, double change) {
  send(ctx, "rotateAxis", {AutomationArg::Of(static_cast<double>(axis)), AutomationArg::Of(change)});
}

void CadLinkSetColor(Context& ctx, PlotRgb colour) {
  // The colour is sent as a plain number.
  send(ctx, "setcolor", {AutomationArg::Of(static_cast<double>(colour))});
}

void CadLinkMakeToolMill(Context& ctx, double diameter, double height, double cornerRadius) {
  const Point3& p = ctx.engine.cadLink.toolPosition;
  // The stored tool position goes as one array of three values, followed by the tool's sizes.
  send(ctx, "maketoolmill",
       {AutomationArg::Of(std::vector<double>{p.h, p.v, p.d}), AutomationArg::Of(diameter), AutomationArg::Of(height),
        AutomationArg::Of(cornerRadius)});
}

}  // namespace varnek
