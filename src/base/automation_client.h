#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnek {

// One argument of a late-bound call: a number, a text or an array of numbers.
struct AutomationArg {
  enum class Kind { Number, Text, Numbers };
  Kind kind = Kind::Number;
  double number = 0.0;
  std::string text;
  std::vector<double> numbers;

  static AutomationArg Of(double value) {
    AutomationArg a;
    a.number = value;
    return a;
  }
  static AutomationArg Of(std::string_view value) {
    AutomationArg a;
    a.kind = Kind::Text;
    a.text = value;
    return a;
  }
  static AutomationArg Of(std::vector<double> values) {
    AutomationArg a;
    a.kind = Kind::Numbers;
    a.numbers = std::move(values);
    return a;
  }
};

// The answer of a call: "not available" unless an object answered.
struct AutomationResult {
  bool available = false;
  double number = 0.0;
  std::string text;
};

// An outside object called by member name (CAD link, solid modeller, script host, servers).
// The desktop program implements it over D-Bus; this base answers every call "not available".
class AutomationClient {
public:
  virtual ~AutomationClient() = default;
  virtual AutomationResult Call(std::string_view member, const std::vector<AutomationArg>& args) {
    (void)member;
    (void)args;
    return {};
  }
};

// Keeps every call it gets, for tests and headless runs; answers with a fixed number.
class RecordingAutomationClient : public AutomationClient {
public:
  struct Record {
    std::string member;
    std::vector<AutomationArg> args;
  };

  explicit RecordingAutomationClient(double answer = 0.0) : m_answer(answer) {}

  AutomationResult Call(std::string_view member, const std::vector<AutomationArg>& args) override {
    m_calls.push_back({std::string(member), args});
    AutomationResult r;
    r.available = true;
    r.number = m_answer;
    return r;
  }
  const std::vector<Record>& calls() const { return m_calls; }
  void Clear() { m_calls.clear(); }

private:
  double m_answer;
  std::vector<Record> m_calls;
};

}  // namespace varnek
