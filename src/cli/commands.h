#pragma once

#include <string>
#include <vector>

namespace varnek::cli {

// Each subcommand takes its own arguments and returns the exit status:
// 0 done, 1 input could not be read (or the value could not be computed), 2 wrong usage.
int RunCalc(const std::vector<std::string>& args);
// Plots a program through the engine; prints the segments or a summary line.
int RunPlot(const std::vector<std::string>& args);
// "Check Synta&x" over a whole program; 1 when any warning was given.
int RunCheck(const std::vector<std::string>& args);
// The Time command headless: the program with its time reports, to a file or standard output.
int RunTime(const std::vector<std::string>& args);
// Compare Files on two program files: the compare records and "Changes="; 1 when they differ,
// 2 when a file cannot be read or the usage is wrong.
int RunCompare(const std::vector<std::string>& args);

// Loads a drawing file (CDL, DXF or IGES) into the element store; prints, saves or draws it.
int RunDrawing(const std::vector<std::string>& args);
// Runs a script over a program (PROGRAM in NC editor 1); the program as the script left it goes
// to standard output or -o.
int RunScript(const std::vector<std::string>& args);

// Loads the two programs of a twin-turret lathe as the editors do (split, or one file per turret,
// then lined up) and prints them row by row; --join writes them back into one file.
int RunTurrets(const std::vector<std::string>& args);

// The APT Output command on a whole program: the cutter-location file to -o or standard output;
// 1 when the program, the machine or the output file cannot be read or written.
int RunApt(const std::vector<std::string>& args);
// The Macro Out command on a whole program: every plotted move as an NC block (absolute, or
// incremental with --incremental) to -o or standard output.
int RunMacroOutCommand(const std::vector<std::string>& args);

}  // namespace varnek::cli
