/*
 * Maps variable numbers onto storage. Numbers 1 to kLocalCount read and write the locals of the
 * current macro level, and the common range uses its own array. Numbers 5001 to 5003 read a
 * position and cannot be written; any other number reads 0 and ignores writes. Locals are kept per
 * level: SetLevel picks which set the numbered access sees, while GetLocal and SetLocal reach any
 * level directly. The G10 offset entries are kept beside the variables and numbered from 1.
 */
#include "nc/variables.h"

#include <cstdio>
#include <cstring>

namespace varnek {

double VariableStore::GetVariable(int number) const {
  if (number >= 1 && number <= kLocalCount) return m_locals[m_level][number - 1];
  if (number >= kCommonFirst && number <= kCommonLast) return m_common[number - kCommonFirst];
  if (number >= 5001 && number <= 5003) return m_position[number - 5001];
  return 0.0;
}

void VariableStore::SetVariable(int number, double value) {
  if (number >= 1 && number <= kLocalCount)
    m_locals[m_level][number - 1] = value;
  else if (number >= kCommonFirst && number <= kCommonLast)
    m_common[number - kCommonFirst] = value;
  // 5001..5003 are read-only; other numbers do not exist.
}

size_t VariableStore::VariableTextTo(int number, char* buf, size_t size) const {
  if (size == 0) return 0;
  char tmp[400];
  // The value is written with five decimals, then trailing zeros are dropped when there is a
  // point: 2.5 gives "2.50000" and then "2.5", and 3 gives "3.".
  int len = std::snprintf(tmp, sizeof tmp, "%.5f", GetVariable(number));
  if (len < 0) len = 0;
  if (len >= static_cast<int>(sizeof tmp)) len = sizeof tmp - 1;
  if (std::memchr(tmp, '.', len))
    while (len > 0 && tmp[len - 1] == '0') --len;
  // Falls back to "0" if formatting gave nothing. The copy is cut to size - 1 characters, always
  // ends with a terminator, and the number of characters copied is returned.
  if (len == 0) tmp[len++] = '0';
  size_t n = static_cast<size_t>(len) < size ? static_cast<size_t>(len) : size - 1;
  std::memcpy(buf, tmp, n);
  buf[n] = '\0';
  return n;
}

std::string VariableStore::VariableText(int number) const {
  char buf[400];
  size_t n = VariableTextTo(number, buf, sizeof buf);
  return std::string(buf, n);
}

double VariableStore::GetLocal(int level, int number) const {
  if (level < 0 || level >= kLevels || number < 1 || number > kLocalCount) return 0.0;
  return m_locals[level][number - 1];
}

void VariableStore::SetLocal(int level, int number, double value) {
  if (level < 0 || level >= kLevels || number < 1 || number > kLocalCount) return;
  m_locals[level][number - 1] = value;
}

void VariableStore::SetLevel(int level) {
  // Levels out of range are clamped, not rejected.
  if (level < 0) level = 0;
  if (level >= kLevels) level = kLevels - 1;
  m_level = level;
}

void VariableStore::ResetLocals() {
  for (auto& set : m_locals) set.fill(0.0);
  m_level = 0;
}

void VariableStore::ResetAll() {
  ResetLocals();
  // The G10 offsets survive a full reset; only ClearOffsets empties them.
  m_common.fill(0.0);
}

AxisOffset VariableStore::G10Offset(int entry) const {
  if (entry < 1 || entry > kOffsetCount) return {};
  return m_g10Offsets[entry - 1];
}

void VariableStore::SetG10Offset(int entry, const AxisOffset& offset) {
  if (entry >= 1 && entry <= kOffsetCount) m_g10Offsets[entry - 1] = offset;
}

void VariableStore::ClearOffsets() {
  m_g10Offsets.fill({});
}

}  // namespace varnek
