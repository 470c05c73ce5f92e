#pragma once

// The NC words of tool-path moves: the position shown in the Command field, the linear and arc
// blocks, each address written in its letter's format. Positions are in the drawing frame (on a
// lathe X axial and Y radial); lathe X words are diameters unless the X axis is programmed as a
// radius, and negated with LatheMinus.

#include <string>

#include "cam/cam_geometry.h"

namespace varnek {

class Lexer;
struct MachineFormat;

// A position as the machine's X, Y and Z words mean it.
struct MachinePosition {
  double x = 0, y = 0, z = 0;
};

class CamWords {
public:
  CamWords(const Lexer& lexer, const MachineFormat& format) : m_lexer(lexer), m_format(format) {}

  bool lathe() const;
  MachinePosition Machine(const Point2& p) const;
  // "X" x "Y" y "Z" z (Mill, EDM) or "X" x "Z" z (Lathe), plain numbers.
  std::string Position(const Point2& p) const;
  // The letter and its formatted value: "X1.5".
  std::string Word(char letter, double value) const;
  // "X" "Y" words (Mill, EDM) or "X" "Z" words (Lathe) of the position.
  std::string Coordinates(const Point2& p) const;
  // A linear move: "G" fmt(G, 1) and the coordinates (Mill, EDM); the coordinates alone (Lathe).
  std::string Linear(const Point2& p) const;
  // A rapid: "G" fmt(G, 0) and the coordinates.
  std::string Rapid(const Point2& p) const;
  // The arc block from the move's start to its end with its centre or radius words.
  std::string Arc(const CamMove& m) const;
  // The centre shown after an arc block: " (I" i "J" j ")" (Lathe " (I" i "K" k ")").
  std::string ArcCentreNote(const CamMove& m) const;

private:
  // G number, centre words and radius form of the arc.
  struct ArcWords {
    int g = 3;
    double i = 0, second = 0;  // I and J (Lathe: I and K)
  };
  ArcWords arcWords(const CamMove& m) const;

  const Lexer& m_lexer;
  const MachineFormat& m_format;
};

}  // namespace varnek
