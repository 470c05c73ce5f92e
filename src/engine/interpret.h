#pragma once

#include <string_view>

#include "nc/block.h"

namespace varnek {

class Context;

// One block after its words were read into the machine state.
struct BlockReading {
  Block words;  // the block without its comment, its letters and the values read
  std::string_view text() const { return words.text(); }
  bool HasLetter(char c) const { return words.Has(c); }
  // The axis words as read (lathe X halved, mirrors applied), before G91, G28 or polar rules.
  double wordX = 0.0, wordY = 0.0, wordZ = 0.0;
  bool cycleStarted = false;  // a canned drilling cycle code was in the block
  bool started = false;       // the block's start was announced
  bool ended = false;         // and its end

  // Ready for the next block (the record's storage is kept).
  void Reset() {
    words.Scan({});
    wordX = wordY = wordZ = 0.0;
    cycleStarted = started = ended = false;
  }
};

// Reads one block into the channel's machine state (comment removed, one-shot codes cleared,
// M and G codes applied, every address word stored). False when the block ends there: an empty
// block, an abort raised by an M code, a macro call, or a Fanuc G68 block.
bool ReadBlock(Context& ctx, int channel, std::string_view block, BlockReading& reading);

// Makes the moves of a block that ReadBlock read: dwell, G92 shift, canned cycles, lathe cycles,
// calls, and the block's one move through the motion routine.
void MakeBlockMoves(Context& ctx, int channel, BlockReading& reading);
// The end of a block: the program flow makes a pending call, the block end is announced, then
// the body of a modal macro call runs.
void EndBlock(Context& ctx, int channel, BlockReading& reading);

// The block interpreter: ReadBlock, then MakeBlockMoves. A block that ends early (a dwell, a
// coordinate shift, a lathe cycle, an M99, a macro call, an abort) is announced as ended too.
// Errors are warnings and may set the abort flag. Also stores the position for the variables 5001 to 5003.
void InterpretBlock(Context& ctx, int channel, std::string_view block);

// "Go Home For New Tool": a tool drawing was loaded for the channel; with the option on, the
// next move starts at the reference position.
void GoHomeForNewTool(Context& ctx, int channel);

}  // namespace varnek
