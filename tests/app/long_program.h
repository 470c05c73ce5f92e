#pragma once

#include <QByteArray>

namespace varnek::testing_gui {

// A long, deterministic inch mill program for the plot speed tests and measurements: a facing
// pattern of rows along X in steps of .01, each row joined to the next by a half circle (G2 or G3
// with I and J, so the arc is exact). Every body line is one move.
struct LongProgram {
  QByteArray text;
  int lines = 0;        // lines of the program
  int moves = 0;        // moves the program makes (segments of the kept path)
  double lastX = 0.0;   // where the last move ends
  double lastY = 0.0;
};

inline LongProgram MakeLongProgram(int bodyLines, int movesPerRow = 1000) {
  LongProgram p;
  p.text.reserve(static_cast<qsizetype>(bodyLines) * 12 + 256);
  auto add = [&p](const QByteArray& line) {
    p.text += line;
    p.text += '\n';
    ++p.lines;
  };
  auto number = [](double v) { return QByteArray::number(v, 'f', 4); };
  add("%");
  add("O1000 (LONG FACING)");
  add("G90 G17 G20 G40 G80");
  add("T1 M06");
  add("G0 X0. Y0. Z.1 S3000 M03");  // from the home position down to the part
  add("G1 Z-.01 F50.");
  p.moves = 2;
  int step = 0;    // position along the row, in .01
  int row = 0;     // rows are .02 apart
  int inRow = 0;   // moves made in the current row
  for (int i = 0; i < bodyLines; ++i) {
    if (inRow == movesPerRow) {
      // Half circle up to the next row, turning back.
      const bool right = row % 2 == 0;
      const double y = row * .02;
      add((right ? "G3 X" : "G2 X") + number(step * .01) + " Y" + number(y + .02) + " I0. J.01");
      ++row;
      inRow = 0;
    } else {
      step += row % 2 == 0 ? 1 : -1;
      add("G1 X" + number(step * .01) + (inRow == 0 ? " Y" + number(row * .02) : QByteArray()));
      ++inRow;
    }
    ++p.moves;
  }
  p.lastX = step * .01;
  p.lastY = row * .02;
  return p;
}

}  // namespace varnek::testing_gui
