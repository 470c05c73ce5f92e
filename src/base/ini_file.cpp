/*
 * Holds an INI file as a list of sections, each a header line plus body lines. Every line keeps
 * its own text, its own line break and the offsets of its name and value, so Text reproduces
 * parsed input byte for byte. Section 0 has no header line and stands for the empty name; lookups
 * walk the sections in order and compare names without regard to case. Writes either edit one
 * line's text and offsets in place or insert a line built by makeLine, which uses the file's first
 * line break.
 */
#include "base/ini_file.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "base/text.h"

namespace varnek {

namespace fs = std::filesystem;

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// The int is the Eol value: 1 Lf, 2 Cr, 3 CrLf, anything else none. This must match the enum's
// order.
std::string_view eolText(int eol) {
  switch (eol) {
    case 1: return "\n";
    case 2: return "\r";
    case 3: return "\r\n";
    default: return "";
  }
}

std::string withoutLineBreaks(std::string_view value) {
  std::string out(value);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

}  // namespace

// Decides what one line is. The first line of a file may begin with a UTF-8 byte order mark,
// which is kept in the text but not taken as part of a section name or key.
void IniFile::classify(Line& line, bool firstLine) {
  std::string_view t = line.text;
  size_t i = 0;
  // The mark is skipped only for classifying; the offsets still count its three bytes, so name()
  // excludes it.
  if (firstLine && t.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
  while (i < t.size() && isBlank(t[i])) ++i;
  line.kind = LineKind::Other;
  line.nameBegin = line.nameEnd = line.valueBegin = line.valueEnd = 0;
  // Blank lines and comment lines stay Other with zero offsets.
  if (i >= t.size() || t[i] == ';' || t[i] == '#') return;
  if (t[i] == '[') {
    size_t close = t.find(']', i + 1);
    // A "[" without "]" is an Other line; anything after the "]" is ignored.
    if (close == std::string_view::npos) return;
    size_t b = i + 1, e = close;
    while (b < e && isBlank(t[b])) ++b;
    while (e > b && isBlank(t[e - 1])) --e;
    line.kind = LineKind::Section;
    line.nameBegin = b;
    line.nameEnd = e;
    return;
  }
  // The first "=" splits the line, so "a = b=c" has the name "a" and the value "b=c".
  size_t eq = t.find('=', i);
  if (eq == std::string_view::npos) return;
  size_t ke = eq;
  while (ke > i && isBlank(t[ke - 1])) --ke;
  if (ke == i) return;  // "=value" has no key
  size_t vb = eq + 1, ve = t.size();
  while (vb < ve && isBlank(t[vb])) ++vb;
  while (ve > vb && isBlank(t[ve - 1])) --ve;
  line.kind = LineKind::Key;
  line.nameBegin = i;
  line.nameEnd = ke;
  line.valueBegin = vb;
  line.valueEnd = ve;
}

void IniFile::Parse(std::string_view text) {
  m_sections.clear();
  m_sections.emplace_back();  // the unnamed part before the first header
  // Text with no line break at all makes new lines use LF.
  m_eol = Eol::Lf;
  bool eolSeen = false;
  size_t pos = 0;
  bool first = true;
  while (pos < text.size()) {
    size_t end = pos;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    Line line;
    line.text.assign(text.substr(pos, end - pos));
    // The last line, when it has no break, keeps Eol::None so Text adds none. A final break does
    // not create an empty extra line, because the loop ends at the text's end.
    if (end < text.size()) {
      if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') {
        line.eol = Eol::CrLf;
        pos = end + 2;
      } else {
        line.eol = text[end] == '\r' ? Eol::Cr : Eol::Lf;
        pos = end + 1;
      }
      if (!eolSeen) {
        m_eol = line.eol;
        eolSeen = true;
      }
    } else {
      pos = end;
    }
    classify(line, first);
    first = false;
    if (line.kind == LineKind::Section) {
      Section s;
      s.header = std::move(line);
      m_sections.push_back(std::move(s));
    } else {
      m_sections.back().body.push_back(std::move(line));
    }
  }
}

bool IniFile::Load(const std::string& path) {
  // Clearing first means a failed load leaves just the empty unnamed section.
  Parse({});
  std::error_code ec;
  if (path.empty() || !fs::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Reading to the end sets eof and fail, which is normal; only bad means a read error.
  if (in.bad()) return false;
  Parse(data);
  return true;
}

std::string IniFile::Text() const {
  std::string out;
  size_t total = 0;
  for (const Section& s : m_sections) {
    // The size reserved counts two bytes per line, the longest break.
    total += s.header.text.size() + 2;
    for (const Line& l : s.body) total += l.text.size() + 2;
  }
  out.reserve(total);
  for (size_t i = 0; i < m_sections.size(); ++i) {
    const Section& s = m_sections[i];
    // Section 0's header is not a line of the file and is never written.
    if (i > 0) {
      out += s.header.text;
      out += eolText(static_cast<int>(s.header.eol));
    }
    for (const Line& l : s.body) {
      out += l.text;
      out += eolText(static_cast<int>(l.eol));
    }
  }
  return out;
}

bool IniFile::Save(const std::string& path) const {
  if (path.empty()) return false;
  std::error_code ec;
  fs::path target(path);
  // Replace the file a link points to, not the link.
  if (fs::is_symlink(target, ec)) {
    fs::path resolved = fs::weakly_canonical(target, ec);
    if (ec) return false;
    target = resolved;
  }
  // The old permissions are kept so the replacement file gets the same mode.
  bool exists = fs::exists(target, ec);
  fs::perms perms = fs::perms::unknown;
  if (exists) {
    fs::file_status st = fs::status(target, ec);
    if (ec || !fs::is_regular_file(st)) return false;
    perms = st.permissions();
    // A target without the owner's write bit is refused and left untouched.
    if ((perms & fs::perms::owner_write) == fs::perms::none) return false;
  }
  fs::path tmp = target;
  // The temporary file sits in the target's own directory, so the rename stays within one file
  // system.
  tmp.replace_filename("." + target.filename().string() + ".~tmp");
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    std::string text = Text();
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    // When writing fails, the temporary file is removed and the target keeps its old contents.
    if (!out) {
      out.close();
      fs::remove(tmp, ec);
      return false;
    }
    out.close();
    // Closing can fail as it flushes the last data, so the result is checked again.
    if (out.fail()) {
      fs::remove(tmp, ec);
      return false;
    }
  }
  if (exists && perms != fs::perms::unknown) fs::permissions(tmp, perms, ec);
  // When the rename fails, the temporary file is removed and false is returned.
  fs::rename(tmp, target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(tmp, ignored);
    return false;
  }
  return true;
}

const IniFile::Section* IniFile::findSection(std::string_view section) const {
  for (size_t i = 0; i < m_sections.size(); ++i) {
    // Index 0 is the unnamed part and matches only the empty name.
    if (i == 0 && !section.empty()) continue;
    if (EqualsNoCase(m_sections[i].name(), section)) return &m_sections[i];
  }
  return nullptr;
}

IniFile::Section* IniFile::findSection(std::string_view section) {
  // Both overloads share the const search; the cast is sound because this object is not const.
  return const_cast<Section*>(static_cast<const IniFile*>(this)->findSection(section));
}

const IniFile::Line* IniFile::findKey(std::string_view section, std::string_view key) const {
  // Keys are trimmed the way classify trims names, so " Key " finds "Key".
  key = trimBlanks(key);
  // A section may be written twice; its keys are looked up in every copy, the first copy first.
  for (size_t i = 0; i < m_sections.size(); ++i) {
    if (i == 0 && !section.empty()) continue;
    const Section& s = m_sections[i];
    if (!EqualsNoCase(s.name(), section)) continue;
    for (const Line& l : s.body)
      if (l.kind == LineKind::Key && EqualsNoCase(l.name(), key)) return &l;
  }
  return nullptr;
}

IniFile::Line* IniFile::findKey(std::string_view section, std::string_view key) {
  return const_cast<Line*>(static_cast<const IniFile*>(this)->findKey(section, key));
}

bool IniFile::SectionExists(std::string_view section) const { return findSection(section) != nullptr; }

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
  return findKey(section, key) != nullptr;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
  const Line* l = findKey(section, key);
  return std::string(l ? l->value() : fallback);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
  const Line* l = findKey(section, key);
  if (!l) return fallback;
  std::string_view v = l->value();
  bool neg = false;
  std::string_view digits = v;
  // The sign is taken off before the hex prefix, so "-$10" gives -16.
  if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
    neg = digits[0] == '-';
    digits.remove_prefix(1);
  }
  int base = 0;
  if (!digits.empty() && digits[0] == '$') {
    base = 16;
    digits.remove_prefix(1);
  } else if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    base = 16;
    digits.remove_prefix(2);
  }
  // Decimal values go to ParseInt whole, sign included.
  if (base == 0) return ParseInt(v, fallback);
  if (digits.empty()) return fallback;
  unsigned int u = 0;
  auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), u, 16);
  // The whole rest must be hex digits; trailing text, a second sign or more than 32 bits give
  // `fallback`.
  if (ec != std::errc() || p != digits.data() + digits.size()) return fallback;
  int value = static_cast<int>(u);  // "$FFFFFFFF" is -1, as a 32-bit colour value would be
  return neg ? -value : value;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  // The fallback is passed as 1 or 0, so a missing or bad value gives `fallback` back.
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

double IniFile::ReadFloat(std::string_view section, std::string_view key, double fallback) const {
  const Line* l = findKey(section, key);
  if (!l) return fallback;
  std::string_view v = l->value();
  // from_chars accepts no leading "+", so one is taken off; "++1" still fails.
  if (!v.empty() && v[0] == '+') v.remove_prefix(1);
  if (v.empty()) return fallback;
  double d = 0;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
  // Trailing text such as "1.5x" gives `fallback`.
  if (ec != std::errc() || p != v.data() + v.size()) return fallback;
  return d;
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  for (size_t i = 0; i < m_sections.size(); ++i) {
    if (i == 0 && !section.empty()) continue;
    const Section& s = m_sections[i];
    if (!EqualsNoCase(s.name(), section)) continue;
    for (const Line& l : s.body) {
      if (l.kind != LineKind::Key) continue;
      // Names are made unique across repeated copies of the section, without regard to case; the
      // first spelling is kept.
      bool seen = false;
      for (const std::string& k : keys)
        if (EqualsNoCase(k, l.name())) seen = true;
      if (!seen) keys.emplace_back(l.name());
    }
  }
  return keys;
}

std::vector<std::string> IniFile::ReadSections() const {
  std::vector<std::string> names;
  // Starts at 1 because the unnamed part is not listed.
  for (size_t i = 1; i < m_sections.size(); ++i) {
    bool seen = false;
    for (const std::string& n : names)
      if (EqualsNoCase(n, m_sections[i].name())) seen = true;
    if (!seen) names.emplace_back(m_sections[i].name());
  }
  return names;
}

IniFile::Line IniFile::makeLine(std::string text) const {
  Line l;
  l.text = std::move(text);
  l.eol = m_eol;
  // Classified as a non-first line, so no byte order mark is looked for, and its offsets are set
  // for later reads.
  classify(l, false);
  return l;
}

// The file's last line gets a line break before anything is added after it.
void IniFile::ensureLastLineEnds() {
  // Walks back from the end: the file's last line is the last body line of the last section that
  // has one, otherwise that section's header.
  for (size_t i = m_sections.size(); i-- > 0;) {
    Section& s = m_sections[i];
    if (!s.body.empty()) {
      if (s.body.back().eol == Eol::None) s.body.back().eol = m_eol;
      return;
    }
    if (i > 0) {
      if (s.header.eol == Eol::None) s.header.eol = m_eol;
      return;
    }
  }
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  // A default-constructed file has no sections, while Parse always leaves one; this creates the
  // unnamed part first.
  if (m_sections.empty()) m_sections.emplace_back();
  key = trimBlanks(key);
  std::string clean = withoutLineBreaks(trimBlanks(value));
  if (Line* l = findKey(section, key)) {
    // Keep everything up to where the old value began ("Key = " stays "Key = "); after an empty
    // value the new one goes straight after "=".
    size_t keep = l->valueEnd > l->valueBegin ? l->valueBegin : l->text.find('=', l->nameEnd) + 1;
    l->text.resize(keep);
    l->text += clean;
    // The offsets are updated so later reads see the new value without classifying the line again.
    l->valueBegin = keep;
    l->valueEnd = l->text.size();
    return;
  }
  std::string text;
  text.reserve(key.size() + clean.size() + 1);
  text.append(key).append("=").append(clean);
  if (Section* s = findSection(section)) {
    // After the last non-blank line of the section, so blank lines before the next header stay there.
    size_t at = s->body.size();
    while (at > 0 && trimBlanks(s->body[at - 1].text).empty()) --at;
    // The line before the insert point may be the file's last line with no break; it gets one so
    // the lines do not merge.
    if (at > 0 && s->body[at - 1].eol == Eol::None) s->body[at - 1].eol = m_eol;
    // A named section with no body whose header was the last line gets a break before its first
    // key.
    if (at == 0 && s != &m_sections.front() && s->header.eol == Eol::None) s->header.eol = m_eol;
    s->body.insert(s->body.begin() + static_cast<std::ptrdiff_t>(at), makeLine(std::move(text)));
    return;
  }
  // The file's current last line gets a break before the new header is appended after it.
  ensureLastLineEnds();
  Section s;
  // The new header is written with the trimmed section name, so later lookups find it.
  s.header = makeLine("[" + std::string(trimBlanks(section)) + "]");
  s.body.push_back(makeLine(std::move(text)));
  m_sections.push_back(std::move(s));
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void IniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
  WriteString(section, key, FormatGeneral(value));
}

void IniFile::DeleteKey(std::string_view section, std::string_view key) {
  key = trimBlanks(key);
  for (size_t i = 0; i < m_sections.size(); ++i) {
    if (i == 0 && !section.empty()) continue;
    Section& s = m_sections[i];
    if (!EqualsNoCase(s.name(), section)) continue;
    // Unlike reads, this removes the key from every copy of the section.
    std::erase_if(s.body, [&](const Line& l) { return l.kind == LineKind::Key && EqualsNoCase(l.name(), key); });
  }
}

void IniFile::EraseSection(std::string_view section) {
  // Walking backwards keeps indices not yet visited valid after an erase, and stops before section
  // 0.
  for (size_t i = m_sections.size(); i-- > 1;)
    if (EqualsNoCase(m_sections[i].name(), section)) m_sections.erase(m_sections.begin() + static_cast<std::ptrdiff_t>(i));
  // The unnamed part itself is never removed; for the empty name only its lines are dropped.
  if (section.empty() && !m_sections.empty()) m_sections[0].body.clear();
}

}  // namespace varnek
