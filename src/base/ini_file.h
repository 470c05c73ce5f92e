#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnek {

// An INI-style settings file held in memory line by line.
//
// Sections ("[Name]") and keys ("Key=Value") are matched without regard to case; values are kept
// as text with the blanks around them removed. Lines starting with ";" or "#" are comments.
// Writing changes only the line of the key concerned: comments, blank lines, unknown keys, their
// order and every line break stay exactly as they were, so a file the user edited by hand keeps
// its shape. A key that occurs twice is read from its first occurrence, and that is the one
// written. Lines before the first section header belong to a section with an empty name.
class IniFile {
public:
  IniFile() = default;

  // Reads a file with any line break (CR LF, LF, CR). A missing or unreadable file leaves the
  // contents empty and returns false.
  bool Load(const std::string& path);
  // Replaces the contents with `text`.
  void Parse(std::string_view text);
  // The whole file as it would be saved.
  std::string Text() const;
  // Writes the file: first to a temporary file beside `path`, then renamed over it, so the target
  // is never left half written. False when the target is read-only or cannot be written.
  bool Save(const std::string& path) const;

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
  // Decimal integer (also "$1F" or "0x1F"); `fallback` when missing or not a number.
  int ReadInteger(std::string_view section, std::string_view key, int fallback) const;
  // "0" is false, any other integer true; `fallback` when missing or not a number.
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;
  // A real number in plain or exponent form ("0.0001", "1E-4"); `fallback` when missing or bad.
  double ReadFloat(std::string_view section, std::string_view key, double fallback) const;
  // Key names of a section, in file order, each once.
  std::vector<std::string> ReadSection(std::string_view section) const;
  // Section names in file order (the unnamed leading part is not listed).
  std::vector<std::string> ReadSections() const;

  // Sets a value: replaced in place when the key exists, otherwise added after the last line of
  // its section, or in a new section at the end of the file. Line breaks inside `value` become
  // blanks, since they would split the line.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  void WriteBool(std::string_view section, std::string_view key, bool value);
  // Written in the general floating form ("0.0001", "1E-5").
  void WriteFloat(std::string_view section, std::string_view key, double value);
  // Removes every occurrence of the key in the section.
  void DeleteKey(std::string_view section, std::string_view key);
  // Removes the section header and all its lines.
  void EraseSection(std::string_view section);

private:
  enum class LineKind : std::uint8_t { Other, Section, Key };
  enum class Eol : std::uint8_t { None, Lf, Cr, CrLf };

  struct Line {
    std::string text;  // without its line break
    Eol eol = Eol::None;
    LineKind kind = LineKind::Other;
    // Key lines: the key name and the value (blanks around both excluded).
    // Section lines: the name between the brackets in nameBegin..nameEnd.
    std::size_t nameBegin = 0, nameEnd = 0, valueBegin = 0, valueEnd = 0;
    std::string_view name() const { return std::string_view(text).substr(nameBegin, nameEnd - nameBegin); }
    std::string_view value() const { return std::string_view(text).substr(valueBegin, valueEnd - valueBegin); }
  };

  struct Section {
    Line header;             // kind Other for the unnamed leading part
    std::vector<Line> body;  // every line after the header up to the next header
    std::string_view name() const {
      return header.kind == LineKind::Section ? header.name() : std::string_view();
    }
  };

  static void classify(Line& line, bool firstLine);
  const Line* findKey(std::string_view section, std::string_view key) const;
  Line* findKey(std::string_view section, std::string_view key);
  Section* findSection(std::string_view section);
  const Section* findSection(std::string_view section) const;
  Line makeLine(std::string text) const;
  void ensureLastLineEnds();

  std::vector<Section> m_sections;
  Eol m_eol = Eol::Lf;  // line break used for new lines: the first one found in the file
};

}  // namespace varnek
