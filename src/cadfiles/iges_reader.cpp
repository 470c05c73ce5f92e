/*
 * Turns IGES records into elements in one pass over the lines. Directory records (column 73 'D')
 * come in pairs: a pair of a taken type is kept under its sequence number, and a type 124 pair
 * reserves a matrix slot. Parameter records ('P') are gathered until a ';' ends the entry, then
 * split into numeric fields and matched to their directory entry through the pointer in columns 65
 * to 72. The lookup happens when the parameter entry completes, so a directory pair must come
 * before its parameter records. A matrix's parameters must likewise come before the arcs that use
 * it, or those arcs stay in view 1.
 */
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "cad/geometry.h"
#include "cadfiles/file_colours.h"
#include "cadfiles/file_numbers.h"
#include "cadfiles/iges_file.h"
#include "cadfiles/view_conversion.h"

namespace varnek {
namespace {

// Matrices past the first ten get no slot, and arcs that point at them get view 1.
constexpr int kMaxMatrices = 10;
// A parameter entry that never ends (no ";") is given up after this many characters.
constexpr size_t kLongestEntry = 1 << 16;

// Columns first..last (1-based) of a record; shorter records give what they have.
std::string_view columns(std::string_view record, size_t first, size_t last) {
  // A record too short to reach `first` gives an empty view; substr clamps the end, so a record
  // ending inside the range gives what it has.
  if (record.size() < first) return {};
  return record.substr(first - 1, last - first + 1);
}

int columnInteger(std::string_view record, size_t first, size_t last) {
  // Blank or non-numeric columns read as 0.
  return FileInteger(FileNumber(columns(record, first, last)));
}

// One directory entry of a kind the reader takes.
struct DirectoryEntry {
  int type = 0;
  int style = 1;
  int layer = 1;
  int matrix = 0;  // directory pointer of the arc's transformation matrix
  int colourNumber = 3;
};

// A transformation matrix: the view its arcs take, or the mirror view.
struct MatrixInfo {
  int sequence = 0;
  // Set once its parameter entry has been classified; until then matrixOf ignores the slot.
  bool read = false;
  ViewKind kind = ViewKind::Top;
  int view = 1;
};

class IgesReader {
public:
  explicit IgesReader(DrawingIo& io) : m_io(io) {}

  IgesReadInfo Read(LineSource& lines) {
    // The loop ends when stop() says so, when the store has run out of room, or when the lines run
    // out.
    ReadStop stop(m_io);
    std::string_view record;
    while (!stop() && !m_stopped && lines.Next(record)) {
      // A record containing 2HMM in any section marks the file as metric.
      if (record.find("2HMM") != std::string_view::npos) m_info.metric = true;
      if (record.size() < 73) continue;
      if (record[72] == 'D') directory(record);
      if (record[72] == 'P') parameter(record);
    }
    return m_info;
  }

private:
  static bool taken(int type) { return type == 100 || type == 110 || type == 116; }

  void directory(std::string_view record) {
    double seqValue = 0;
    const bool numbered = ParseFileNumber(columns(record, 74, 80), seqValue);
    // When the sequence number is missing or unreadable, the count of directory records seen so
    // far plus one is used.
    const int sequence = numbered ? FileInteger(seqValue) : m_directoryRecords + 1;
    ++m_directoryRecords;
    const int type = columnInteger(record, 1, 8);
    if (sequence % 2 == 1) {  // the first record of an entry
      m_pendingSequence = 0;
      if (type == 124 && static_cast<int>(m_matrices.size()) < kMaxMatrices) {
        m_matrices.push_back({sequence, false, ViewKind::Top, 1});
      }
      if (!taken(type)) return;
      DirectoryEntry e;
      e.type = type;
      e.style = columnInteger(record, 25, 32) == 2 ? 2 : 1;
      const int level = columnInteger(record, 33, 40);
      // Level 0 reads as layer 1, and any level outside 1 to 254 (such as 300 or -5) becomes 254.
      e.layer = level == 0 ? 1 : (level < 1 || level > 254 ? 254 : level);
      e.matrix = columnInteger(record, 49, 56);
      m_pending = e;
      m_pendingSequence = sequence;
      return;
    }
    // The second record must repeat the type; an entry whose records disagree is dropped.
    if (m_pendingSequence == 0 || sequence != m_pendingSequence + 1 || type != m_pending.type) return;
    m_pending.colourNumber = columnInteger(record, 17, 24);
    // Once kElementSlots entries are kept, further pairs are dropped and the overflow flag is set.
    if (m_entries.size() < static_cast<size_t>(kElementSlots)) {
      // emplace keeps the first entry for a sequence number and ignores any duplicate.
      m_entries.emplace(m_pendingSequence, m_pending);
    } else {
      m_overflow = true;
    }
    m_pendingSequence = 0;
  }

  void parameter(std::string_view record) {
    std::string_view data = columns(record, 1, 64);
    while (!data.empty() && data.back() == ' ') data.remove_suffix(1);
    // The directory pointer comes only from the first record of each entry.
    if (m_entry.empty()) m_entryDirectory = columnInteger(record, 65, 72);
    // An entry that would grow past kLongestEntry is thrown away along with what was gathered, and
    // the next record starts a new entry.
    if (m_entry.size() + data.size() > kLongestEntry) {
      m_entry.clear();
      return;
    }
    m_entry += data;
    if (m_entry.find(';') == std::string::npos) return;
    parameterEntry(m_entry);
    m_entry.clear();
  }

  void parameterEntry(std::string_view text) {
    const size_t semicolon = text.find(';');
    text = text.substr(0, semicolon);
    std::array<double, 14> f{};  // f[1] is the entity type
    size_t from = 0;
    // Commas split the text into f[1] to f[13]; f[0] stays 0, missing fields are 0, and fields
    // past the thirteenth are ignored. For example, "110,1,2,3,4,5,6;" gives f[1] = 110 and puts
    // the two points in f[2] to f[7].
    for (size_t n = 1; n < f.size(); ++n) {
      const size_t comma = text.find(',', from);
      f[n] = FileNumber(
          text.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
      if (comma == std::string_view::npos) break;
      from = comma + 1;
    }
    const int type = FileInteger(f[1]);
    if (type == 124) {
      matrix(f);
      return;
    }
    if (!taken(type)) return;
    const auto found = m_entries.find(m_entryDirectory);
    // An entry with no kept directory pair, or whose pair has another type, is skipped; such a
    // miss ends the read only after an overflow.
    if (found == m_entries.end() || found->second.type != type) {
      if (m_overflow) {
        m_io.store.Make(kElementSlots, NewElement{});  // no room: the store says so and stops the read
        m_stopped = true;
      }
      return;
    }
    element(found->second, f);
  }

  void matrix(const std::array<double, 14>& f) {
    for (size_t k = 0; k < m_matrices.size(); ++k) {
      MatrixInfo& info = m_matrices[k];
      if (info.sequence != m_entryDirectory) continue;
      // These are the nine rotation terms; the translation terms of the 124 layout, f[5], f[9] and
      // f[13], are left out.
      const ViewMatrix m = {f[2], f[3], f[4], f[6], f[7], f[8], f[10], f[11], f[12]};
      info.read = true;
      info.kind = ClassifyViewMatrix(m);
      switch (info.kind) {
        case ViewKind::Top:
          info.view = 1;
          break;
        case ViewKind::Front:
          info.view = 2;
          break;
        case ViewKind::Side:
          info.view = 5;
          break;
        default:
          // Other kinds get a view of their own numbered from 7 by slot, so at most views 7 to 16.
          info.view = 7 + static_cast<int>(k);
          break;
      }
      // Mirror and cleared matrices define no view, and their arcs go to view 1.
      if (info.kind == ViewKind::Mirror || info.kind == ViewKind::Cleared) {
        info.view = 1;
      } else {
        m_io.state.views.Define(info.view, m);
      }
      // Only the first slot with this sequence number is updated.
      return;
    }
  }

  const MatrixInfo* matrixOf(int sequence) const {
    for (const MatrixInfo& info : m_matrices)
      if (info.sequence == sequence && info.read) return &info;
    return nullptr;
  }

  void element(const DirectoryEntry& d, const std::array<double, 14>& f) {
    NewElement e;
    e.colour = IgesColour(d.colourNumber, m_io.background, m_io.store.currentColour());
    e.layer = d.layer;
    e.style = d.style;
    switch (d.type) {
      case 110:
        e.type = ElementType::Line;
        e.p = {f[2], f[3], f[4], f[5], f[6], f[7]};
        break;
      case 116:
        e.type = ElementType::Point;
        e.p = {f[2], f[3], f[4], 0, 0, 0};
        break;
      default: {
        // Type 100 fields: f[2] is the depth shared by all three points, followed by the x and y
        // of the centre, start and end.
        const Point2 centre{f[3], f[4], f[2]};
        const Point2 start{f[5], f[6], f[2]};
        const Point2 end{f[7], f[8], f[2]};
        e.type = ElementType::Arc;
        e.p = {centre.x,          centre.y, centre.z, Distance(centre, start), Angle(centre, start),
               Angle(centre, end)};
        // A zero, negative or NaN radius, which happens when the start lies on the centre, drops
        // the arc.
        if (!(e.p[3] > 0)) return;
        // An end angle of about 360, or equal start and end angles, makes a full circle from 0 to
        // 360.
        if (std::fabs(e.p[5] - 360.0) < 1e-4 || e.p[4] == e.p[5]) {
          e.p[4] = 0;
          e.p[5] = 360;
        }
        const MatrixInfo* m = matrixOf(d.matrix);
        if (m && m->kind == ViewKind::Mirror) {
          ConvertMirrorArc(44, e.p);
          e.p[2] = -e.p[2];
        }
        // With no matrix, or one whose parameters have not been read yet, the arc goes to view 1.
        e.view = m ? m->view : 1;
        break;
      }
    }
    m_io.store.Make(e);
  }

  DrawingIo& m_io;
  IgesReadInfo m_info;
  std::unordered_map<int, DirectoryEntry> m_entries;  // by directory sequence number
  std::vector<MatrixInfo> m_matrices;
  DirectoryEntry m_pending;
  int m_pendingSequence = 0;
  int m_directoryRecords = 0;
  bool m_overflow = false;
  bool m_stopped = false;
  std::string m_entry;  // the parameter entry being gathered over its records
  int m_entryDirectory = 0;
};

}  // namespace

IgesReadInfo ReadIges(DrawingIo& io, LineSource& lines, const DrawingReadOptions& options) {
  BeginDrawingRead(io, options);
  const IgesReadInfo info = IgesReader(io).Read(lines);
  EndDrawingRead(io, options);
  return info;
}

bool ReadIgesFile(DrawingIo& io, const std::string& path, const DrawingReadOptions& options) {
  std::FILE* file = OpenForReading(path);
  if (!file) {
    // When the file does not open, the read is never begun.
    io.ui.SetPrompt(std::string(kCannotOpenPrefix) + path);
    return false;
  }
  FileLineSource lines(file);
  ReadIges(io, lines, options);
  // The result is true once the file has opened, however much of it was read.
  return true;
}

}  // namespace varnek
