g01x1.y2.

  M30
