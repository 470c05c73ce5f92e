#pragma once

#include <array>

namespace varnek {

inline constexpr int kDrawingViews = 90;

// A view's 3x3 matrix m0..m8, row by row.
using ViewMatrix = std::array<double, 9>;

// What a view matrix shows: the top view (identity), the front or side view, the mirror view
// (X and Z turned over) or anything else.
enum class ViewKind { Top, Front, Side, Mirror, Other, Cleared };

// Sorts a matrix like a VIEW record of a drawing file: m0 = m4 = m8 = 1 is the top view;
// m0 = 1, m7 = -1, m5 = 1 the front view; m6 = m1 = m5 = 1 the side view (unless m0 = -1,
// m7 = 1, m5 = 1); nine zeros clear the view; m0 = -1, m4 = 1, m8 = -1 is the mirror view.
// Nine zeros and the mirror view are recognised first; a matrix that is none of these is Other.
ViewKind ClassifyViewMatrix(const ViewMatrix& m);
// True when the matrix is the mirror view (X and Z negated).
bool IsMirrorMatrix(const ViewMatrix& m);
bool IsZeroMatrix(const ViewMatrix& m);

// The drawing's view table: views 1 to 90, each a matrix with a defined flag. Every drawing read
// starts from the reset table: view 1 the top view, 2 the front view, 5 the side view.
class ViewTable {
public:
  ViewTable() { Reset(); }

  void Reset();
  static bool ValidNumber(int n) { return n >= 1 && n <= kDrawingViews; }
  bool defined(int n) const { return ValidNumber(n) && m_defined[n]; }
  const ViewMatrix& matrix(int n) const { return m_matrix[ValidNumber(n) ? n : 0]; }
  void Define(int n, const ViewMatrix& m);
  void Undefine(int n);
  // The first view without a matrix; 0 when all 90 are defined.
  int FirstUndefined() const;

private:
  std::array<ViewMatrix, kDrawingViews + 1> m_matrix{};  // index 0 unused
  std::array<bool, kDrawingViews + 1> m_defined{};
};

inline constexpr ViewMatrix kTopMatrix = {1, 0, 0, 0, 1, 0, 0, 0, 1};
inline constexpr ViewMatrix kFrontMatrix = {1, 0, 0, 0, 0, 1, 0, -1, 0};
inline constexpr ViewMatrix kSideMatrix = {0, 1, 0, 0, 0, 1, 1, 0, 0};

}  // namespace varnek
