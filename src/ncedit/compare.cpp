// Compare Files: line hashes and the difference of two programs.
#include "ncedit/compare.h"

#include <array>
#include <dtl/dtl.hpp>

#include "engine/context.h"

namespace varnek {

namespace {

constexpr std::array<uint32_t, 256> makeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = makeCrcTable();

bool blankLine(std::string_view line) {
  return line.empty() || line == " ";
}

void count(CompareResult& result, CompareKind kind) {
  if (kind == CompareKind::Added) ++result.added;
  if (kind == CompareKind::Deleted) ++result.deleted;
  if (kind == CompareKind::Modified) ++result.modified;
}

// Pairs the deleted lines of a change with the added lines that follow them.
void flushChange(std::vector<CompareRecord>& deleted, std::vector<CompareRecord>& added,
                 CompareResult& result) {
  const size_t pairs = std::min(deleted.size(), added.size());
  for (size_t i = 0; i < pairs; ++i) {
    CompareRecord r{CompareKind::Modified, deleted[i].line1, added[i].line2, deleted[i].hash1,
                    added[i].hash2};
    result.records.push_back(r);
  }
  for (size_t i = pairs; i < deleted.size(); ++i) result.records.push_back(deleted[i]);
  for (size_t i = pairs; i < added.size(); ++i) result.records.push_back(added[i]);
  deleted.clear();
  added.clear();
}

// The element comparison of the difference, which also asks whether to stop, every
// kCompareCheckEvery pairs that differ (each path step of the search ends at such a pair, so this
// counts the work without slowing the equal runs). Once stopped it calls every pair equal: each
// path of the search then runs straight to the end of the sequences, so the search ends within
// one more round, and its result is thrown away.
struct CancellableCompare : dtl::Compare<uint32_t> {
  const CompareCancel* cancel = nullptr;
  bool* stoppedOut = nullptr;
  mutable long left = kCompareCheckEvery;
  mutable bool stopped = false;

  bool impl(const uint32_t& e1, const uint32_t& e2) const override {
    if (e1 == e2 || stopped) return true;
    if (--left > 0) return false;
    left = kCompareCheckEvery;
    stopped = (*cancel)();
    *stoppedOut = stopped;
    return stopped;
  }
};

// Deletes the blank lines of the slot.
void deleteBlankLines(Context& ctx, int slot) {
  for (int n = 1; n <= ctx.editors.LineCount(slot);) {
    if (blankLine(ctx.editors.GetLine(slot, n)))
      ctx.editors.DeleteLine(slot, n);
    else
      ++n;
  }
}

}  // namespace

uint32_t LineHash(std::string_view line) {
  uint32_t crc = 0xFFFFFFFFu;
  for (char ch : line) {
    if (ch == ' ' || ch == '\t') continue;
    unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
    crc = kCrcTable[(crc ^ c) & 0xFFu] ^ (crc >> 8);
  }
  return crc ^ 0xFFFFFFFFu;
}

CompareResult CompareHashes(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b,
                            const CompareCancel& cancel) {
  CompareResult result;
  const CompareCancel never = [] { return false; };
  bool stopped = false;
  CancellableCompare compare;
  compare.cancel = cancel ? &cancel : &never;
  compare.stoppedOut = &stopped;
  // Deletions before additions.
  dtl::Diff<uint32_t, std::vector<uint32_t>, CancellableCompare> diff(a, b, true, compare);
  if (a.size() + b.size() > 100000) diff.onHuge();
  diff.compose();
  if (stopped) {
    result.cancelled = true;
    return result;
  }
  std::vector<CompareRecord> deleted;
  std::vector<CompareRecord> added;
  for (const auto& [hash, info] : diff.getSes().getSequence()) {
    const int i1 = static_cast<int>(info.beforeIdx);
    const int i2 = static_cast<int>(info.afterIdx);
    if (info.type == dtl::SES_DELETE) {
      if (!added.empty()) flushChange(deleted, added, result);
      deleted.push_back({CompareKind::Deleted, i1, 0, hash, 0});
    } else if (info.type == dtl::SES_ADD) {
      added.push_back({CompareKind::Added, 0, i2, 0, hash});
    } else {
      flushChange(deleted, added, result);
      result.records.push_back({CompareKind::Same, i1, i2, hash, hash});
    }
  }
  flushChange(deleted, added, result);
  for (const CompareRecord& r : result.records) count(result, r.kind);
  return result;
}

CompareResult CompareLines(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b) {
  std::vector<uint32_t> ha, hb;
  std::vector<int> na, nb;
  auto hashAll = [](const std::vector<std::string_view>& lines, std::vector<uint32_t>& hashes,
                    std::vector<int>& numbers) {
    hashes.reserve(lines.size());
    numbers.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      if (blankLine(lines[i])) continue;
      hashes.push_back(LineHash(lines[i]));
      numbers.push_back(static_cast<int>(i) + 1);
    }
  };
  hashAll(a, ha, na);
  hashAll(b, hb, nb);
  CompareResult result = CompareHashes(ha, hb);
  for (CompareRecord& r : result.records) {
    if (r.line1 > 0) r.line1 = na[static_cast<size_t>(r.line1 - 1)];
    if (r.line2 > 0) r.line2 = nb[static_cast<size_t>(r.line2 - 1)];
  }
  return result;
}

std::string CompareRecordText(const CompareRecord& r) {
  static constexpr std::array<const char*, 4> kNames{"same", "added", "deleted", "modified"};
  return std::string(kNames[static_cast<size_t>(r.kind)]) + " " + std::to_string(r.line1) + " " +
         std::to_string(r.line2);
}

bool CompareFiles(Context& ctx, CompareResult& result, std::vector<std::pair<int, LineMark>>& marks) {
  result = {};
  marks.clear();
  ctx.flags.abort = false;
  TextBuffer* one = ctx.editors.Slot(1);
  TextBuffer* two = ctx.editors.Slot(2);
  if (one == nullptr || two == nullptr || one->LineCount() < 2 || two->LineCount() < 2) return false;
  // The blank lines take no part; they are removed only once the comparison is done.
  auto hashes = [](const TextBuffer& buffer) {
    std::vector<uint32_t> h;
    h.reserve(static_cast<size_t>(buffer.LineCount()));
    for (int n = 1; n <= buffer.LineCount(); ++n) {
      const std::string_view line = buffer.GetLine(n);
      if (!blankLine(line)) h.push_back(LineHash(line));
    }
    return h;
  };
  result = CompareHashes(hashes(*one), hashes(*two), [&ctx] {
    if (ctx.ui.CheckEscape()) ctx.flags.abort = true;
    return ctx.flags.abort;
  });
  if (result.cancelled) return false;
  one->BeginUndoGroup();
  two->BeginUndoGroup();
  deleteBlankLines(ctx, 1);
  deleteBlankLines(ctx, 2);
  // Record k stands on line k of both editors: an empty line goes opposite each line that only
  // one program has. The lines already there are in record order, so only these are inserted.
  int k = 0;
  for (const CompareRecord& r : result.records) {
    ++k;
    switch (r.kind) {
      case CompareKind::Same:
        break;
      case CompareKind::Modified:
        marks.emplace_back(k, LineMark::Modified);
        break;
      case CompareKind::Added:
        one->InsertLine(k, "");
        marks.emplace_back(k, LineMark::Added);
        break;
      case CompareKind::Deleted:
        two->InsertLine(k, "");
        marks.emplace_back(k, LineMark::Deleted);
        break;
    }
  }
  two->EndUndoGroup();
  one->EndUndoGroup();
  ctx.editors.GoToLine(1, 1);
  ctx.editors.GoToLine(2, 1);
  ctx.ui.SetPrompt("Changes=" + std::to_string(result.Changes()));
  return true;
}

}  // namespace varnek
