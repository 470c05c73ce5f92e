#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace varnek::automation {

// Texts cross the bus as Unicode; the program's text is single-byte, so each byte maps to one
// Latin-1 character and back unchanged.
inline std::string ToCore(const QString& text) {
  return text.toLatin1().toStdString();
}
inline QString FromCore(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
// The address letter of a member that takes an address: its first character, in upper case;
// 0 when the text is empty.
inline char FirstLetter(const QString& address) {
  if (address.isEmpty()) return 0;
  const char c = address.at(0).toLatin1();
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace varnek::automation
