#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/automation_client.h"
#include "output/solid_cut.h"

namespace varnek {

// A number of a call as text: six significant digits, no trace of rounding noise, never "-0".
inline std::string CallNumber(double value) {
  value = std::round(value * 1e9) / 1e9 + 0.0;
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// The calls as text: member and its arguments, texts in quotes, arrays in brackets; numbers as
// `number` writes them (by default as the Scheme texts do, to four decimals).
inline std::vector<std::string> CallTexts(const RecordingAutomationClient& client,
                                          std::string (*number)(double) = SchemeNumber) {
  std::vector<std::string> out;
  for (const auto& call : client.calls()) {
    std::string text = call.member;
    for (const AutomationArg& a : call.args) {
      if (a.kind == AutomationArg::Kind::Numbers) {
        text += " [";
        for (double v : a.numbers) text += " " + number(v);
        text += " ]";
      } else if (a.kind == AutomationArg::Kind::Text) {
        text += " \"" + a.text + "\"";
      } else {
        text += " " + number(a.number);
      }
    }
    out.push_back(text);
  }
  return out;
}

}  // namespace varnek
