// varnek-cli compare: the Compare Files command on two program files. Prints one record per
// line pair and the "Changes=" line; the exit status tells a pipeline whether they differ.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "files/text_file.h"
#include "ncedit/compare.h"

namespace varnek::cli {

int RunCompare(const std::vector<std::string>& args) {
  if (args.size() != 2) {
    std::fputs("usage: varnek-cli compare A B\n", stderr);
    return 2;
  }
  std::vector<std::string> programs[2];
  for (size_t i = 0; i < 2; ++i) {
    std::string bytes, error;
    if (!ReadFileBytes(args[i], bytes, error)) {
      std::fprintf(stderr, "message: %s\n", FileErrorText(args[i], error).c_str());
      return 2;
    }
    programs[i] = SplitLines(bytes, false);
  }
  const std::vector<std::string_view> a(programs[0].begin(), programs[0].end());
  const std::vector<std::string_view> b(programs[1].begin(), programs[1].end());
  const CompareResult result = CompareLines(a, b);
  std::string out;
  for (const CompareRecord& r : result.records) {
    out += CompareRecordText(r);
    out.push_back('\n');
  }
  out += "Changes=" + std::to_string(result.Changes()) + "\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  return result.Changes() > 0 ? 1 : 0;
}

}  // namespace varnek::cli
