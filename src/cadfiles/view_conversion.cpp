/*
 * Rewrites arc and circle values drawn in a numbered view into the views the plot shows. It does
 * this by swapping and negating the centre coordinates and, for mirrored views, by reflecting the
 * start and end angles. Each function edits the six values in place.
 */
#include "cadfiles/view_conversion.h"

#include <utility>

#include "cad/geometry.h"

namespace varnek {

// Both old angles are read before either is written, because each new angle comes from the other
// one. For example, start 30 and end 90 give start 90 and end 150 before normalising.
void MirrorArcAngles(ArcValues& a) {
  const double start = a[4];
  const double end = a[5];
  a[4] = NormalizeAngle(180.0 - end);
  a[5] = NormalizeAngle(180.0 - start);
}

int ConvertCircleByView(int view, ArcValues& a) {
  double& x = a[0];
  double& y = a[1];
  double& z = a[2];
  switch (view) {
    case 1:
      return 1;
    case 2: {
      const double oldY = y;
      y = -z;
      z = oldY;
      return 2;
    }
    case 3:
      x = -x;
      std::swap(y, z);
      return 2;
    case 4:
      x = -x;
      z = -z;
      return 1;
    case 6: {
      const double oldX = x, oldY = y, oldZ = z;
      x = -oldZ;
      y = -oldX;
      z = oldY;
      return 3;
    }
    case 44:
      x = -x;
      return 1;
    default:
      return view;
  }
}

void ConvertMirrorArc(int mirrorView, ArcValues& a) {
  double& x = a[0];
  double& y = a[1];
  double& z = a[2];
  switch (mirrorView) {
    case 2: {
      const double oldY = y;
      y = -z;
      z = oldY;
      return;
    }
    case 3:
      return;
    case 4:
      x = -x;
      z = -z;
      MirrorArcAngles(a);
      return;
    case 6: {
      const double oldX = x, oldY = y, oldZ = z;
      x = -oldZ;
      y = -oldX;
      z = oldY;
      MirrorArcAngles(a);
      return;
    }
    case 44:
      x = -x;
      MirrorArcAngles(a);
      return;
    default:
      if (a[5] == 0) {
        a[5] = 360;
      } else if (a[5] < a[4]) {
        a[5] += 360;
      }
      return;
  }
}

}  // namespace varnek
