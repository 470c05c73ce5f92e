#include "view/path_culling.h"

#include <algorithm>

namespace varnek {

bool BoxOffWindow(const Projector& p, const Point3& low, const Point3& high, double width, double height) {
  double left = 0.0, right = 0.0, top = 0.0, bottom = 0.0;
  for (int corner = 0; corner < 8; ++corner) {
    const Point3 c{(corner & 1) ? high.h : low.h, (corner & 2) ? high.v : low.v, (corner & 4) ? high.d : low.d};
    double x, y;
    p.Pixel(c, x, y);
    if (corner == 0) {
      left = right = x;
      top = bottom = y;
    } else {
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // Written so that a box that projects to no number at all (NaN) is never passed over.
  return right < -1.0 || bottom < -1.0 || left > width + 1.0 || top > height + 1.0;
}

}  // namespace varnek
