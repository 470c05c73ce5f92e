#pragma once

#include <QString>
#include <QVariant>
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

// True when a value that came over the bus is a number (any integer type or a double).
inline bool IsNumber(const QVariant& v) {
  switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
      return true;
    default:
      return false;
  }
}

}  // namespace varnek::automation
