#pragma once

#include <string>

namespace varnek {

class Context;
struct MachineFormat;

// What Reformat needs of the destination machine.
struct ReformatTarget {
  int arcType = 1;
  bool xAxisDiameter = true;
  bool latheMinus = false;
  bool arcOutputR = false;  // the "Arc Output" choice 'R'
  // "Include Change R - IJK": when the destination's Arc Output choice differs from the current
  // machine's, arcs change between R and centre words.
  bool changeArcWords = false;
};

// Reads the destination machine file: its letter formats go into copy 2 of the address format
// table of `format`, the rest into `target`. False (copy 2 a copy of copy 1, target from the
// current format) when the file cannot be read.
bool LoadReformatTarget(const std::string& machineFile, MachineFormat& format, ReformatTarget& target);

// The message that ends a Reformat run at a line with a letter O that is not its first letter.
inline constexpr std::string_view kLetterONotAllowed = "Letter \"O\" Not Allowed";

// Converts the operation range of editor `slot` from the current machine's number formats and
// conventions to the destination's (copy 2 of the address format table): every word whose value
// is a plain number is read with the source format and written with the destination's, lathe X
// between diameter and radius, arc centres between incremental and absolute, and with
// `changeArcWords` arcs between R and centre words (R < 0 for arcs beyond 180 degrees; a full
// circle keeps its centre words). One undo step; Escape stops it. False when it stopped at a
// line with a misplaced letter O.
bool Reformat(Context& ctx, int slot, const ReformatTarget& target);

}  // namespace varnek
