#pragma once

#include <functional>
#include <string_view>

namespace varnek {

class Context;

// Result of checking one line.
enum SyntaxResult : int {
  kSyntaxOk = 0,       // no problem
  kSyntaxWarned = 1,   // a warning was shown and answered OK (or not asked)
  kSyntaxCancel = 2,   // a warning was answered Cancel
};

// Checks one NC line with the syntax warnings that are switched on (all need "Check Syntax").
// `lineNumber` is 0 while plotting; the subprogram check then does not run. The warnings do not
// set the abort flag: the caller decides what Cancel means.
int CheckLine(Context& ctx, int slot, int lineNumber, std::string_view text);

// Installs the check that the block classifier runs for every plotted line: a warned line is run
// as a normal block, and Cancel stops the plot.
void InstallSyntaxCheck(Context& ctx);

// Told the number of each line before it is checked (the command-line check prints it).
using SyntaxLineObserver = std::function<void(int line)>;

// "Check Synta&x": checks every line of the work range of `slot`; true when any line warned.
bool CheckSyntaxCommand(Context& ctx, int slot, const SyntaxLineObserver& observer = {});

// Twin turrets with the Okuma format: for each line of slot 1 (in `first`..`last`) that has a P
// outside its comment, the line of slot 2 at `pairLine` with the same P must have the same M.
// True when a warning was given.
bool CheckTurretPairing(Context& ctx, int first, int last, int pairLine, const SyntaxLineObserver& observer = {});

}  // namespace varnek
