/*
 * Classifies 3x3 view matrices by testing a few of their entries, and keeps the drawing's table of
 * views 1 to 90. Reset clears every view, then defines views 1, 2 and 5. Define and Undefine
 * ignore any number outside 1 to 90.
 */
#include "cad/view_table.h"

namespace varnek {

bool IsMirrorMatrix(const ViewMatrix& m) {
  return m[0] == -1 && m[4] == 1 && m[8] == -1;
}

bool IsZeroMatrix(const ViewMatrix& m) {
  for (double v : m)
    if (v != 0) return false;
  return true;
}

ViewKind ClassifyViewMatrix(const ViewMatrix& m) {
  if (IsZeroMatrix(m)) return ViewKind::Cleared;
  if (IsMirrorMatrix(m)) return ViewKind::Mirror;
  if (m[0] == 1 && m[4] == 1 && m[8] == 1) return ViewKind::Top;
  if (m[0] == 1 && m[7] == -1 && m[5] == 1) return ViewKind::Front;
  // A turned-over front matrix also has m5 = 1, so it is excluded before the side test and ends as
  // Other.
  const bool turnedFront = m[0] == -1 && m[7] == 1 && m[5] == 1;
  if (!turnedFront && m[6] == 1 && m[1] == 1 && m[5] == 1) return ViewKind::Side;
  return ViewKind::Other;
}

void ViewTable::Reset() {
  m_matrix.fill(ViewMatrix{});
  m_defined.fill(false);
  Define(1, kTopMatrix);
  Define(2, kFrontMatrix);
  Define(5, kSideMatrix);
}

void ViewTable::Define(int n, const ViewMatrix& m) {
  if (!ValidNumber(n)) return;
  m_matrix[n] = m;
  m_defined[n] = true;
}

void ViewTable::Undefine(int n) {
  if (!ValidNumber(n)) return;
  m_matrix[n] = ViewMatrix{};
  m_defined[n] = false;
}

int ViewTable::FirstUndefined() const {
  for (int n = 1; n <= kDrawingViews; ++n)
    if (!m_defined[n]) return n;
  return 0;
}

}  // namespace varnek
