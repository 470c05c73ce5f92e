#pragma once

#include <string>
#include <vector>

namespace varnek {

// The formula pages of the calculator as data: each page's fields and the buttons that compute
// one field from others. The window builds its pages from this table and only reads and writes
// field texts; the triangle and running-total pages have their own types (triangle.h,
// calc_tape.h).
struct CalcField {
  std::string caption;
  std::string initial;
};

struct CalcFind {
  std::string caption;
  int target = 0;           // the field the button writes
  std::vector<int> inputs;  // the fields it reads
  // Computes the target's text from the input fields' texts, in the order of `inputs`.
  std::string (*compute)(const std::vector<std::string>& inputs) = nullptr;
};

struct CalcPage {
  std::string title;
  std::vector<CalcField> fields;
  std::vector<CalcFind> finds;
};

// "RPM-SFM", "Tap", "Drill Point", "Convt", "Ipm-Ipr-Fpt".
const std::vector<CalcPage>& FormulaPages();
const CalcPage* FormulaPage(const std::string& title);

// Presses a Find button: reads its inputs from `fields` (one text per field of the page) and writes
// the result into its target field.
void PressFind(const CalcFind& find, std::vector<std::string>& fields);

}  // namespace varnek
