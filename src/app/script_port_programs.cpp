// Script commands that reach other programs and devices: EXECUTE starts a program with an
// argument list (never through a shell), VBSCRIPT hands text to the external script host, DPRNT
// writes a line to a serial port.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QStandardPaths>
#include <QStringList>
#include <cstdlib>

#include "app/main_window.h"
#include "app/script_port_handlers.h"
#include "app/script_window.h"
#include "base/text.h"
#include "script/script_port.h"

namespace varnek {

namespace {

QString fromBytes(const std::string& s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

std::string argOf(const ScriptCall& call, size_t k) {
  return k < call.args.size() ? call.args[k] : std::string();
}

// The parameters of EXECUTE as an argument list: split at blanks, double quotes keep blanks.
QStringList splitParameters(const std::string& text) {
  QStringList args;
  QString current;
  bool quoted = false, any = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (c == ' ' && !quoted) {
      if (any) args << current;
      current.clear();
      any = false;
    } else {
      current += QLatin1Char(c);
      any = true;
    }
  }
  if (any) args << current;
  return args;
}

void execute(TVnForm1& window, const ScriptCall& call) {
  const std::string program = argOf(call, 0);
  const QString folder = fromBytes(argOf(call, 2));
  QString path = fromBytes(program);
  if (!QFileInfo(path).isAbsolute() && !folder.isEmpty()) {
    const QString inFolder = folder + QLatin1Char('/') + path;
    if (QFileInfo::exists(inFolder)) path = inFolder;
  }
  if (!QFileInfo(path).isFile()) path = QStandardPaths::findExecutable(fromBytes(program));
  if (path.isEmpty()) {
    window.ui().Inform("File not found: " + program);
    return;
  }
  if (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
    window.ui().Inform("Path not found: " + argOf(call, 2));
    return;
  }
  QProcess::startDetached(path, splitParameters(argOf(call, 1)), folder);
}

// A device path as it is on the disk: a statement without a blank reaches the command
// upper-cased, so each part of the path that does not exist as written is looked for in its
// folder ignoring case.
QString onDisk(const QString& path) {
  QString done;
  for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    QString next = done + QLatin1Char('/') + part;
    if (!QFileInfo::exists(next)) {
      const QStringList names =
          QDir(done.isEmpty() ? QStringLiteral("/") : done).entryList(QDir::AllEntries | QDir::System);
      for (const QString& name : names)
        if (name.compare(part, Qt::CaseInsensitive) == 0) {
          next = done + QLatin1Char('/') + name;
          break;
        }
    }
    done = next;
  }
  return done;
}

// DPRNT,port,text: the text and CR LF; the port is opened for this line only, at 9600 baud,
// 8 data bits, no parity, one stop bit.
void dprnt(TVnForm1& window, const ScriptCall& call) {
  const std::string given = SerialPortName(argOf(call, 0));
  if (given.empty()) {
    window.ui().Inform("No Serial Port " + argOf(call, 0));
    return;
  }
  const QString path = onDisk(fromBytes(given));
  const std::string name = path.toStdString();
  QSerialPort port(path);
  port.setBaudRate(QSerialPort::Baud9600);
  port.setDataBits(QSerialPort::Data8);
  port.setParity(QSerialPort::NoParity);
  port.setStopBits(QSerialPort::OneStop);
  if (!port.open(QIODevice::WriteOnly)) {
    window.ui().Inform("Can't Open Serial Port " + name + ": " + port.errorString().toStdString());
    return;
  }
  const QByteArray bytes = QByteArray::fromStdString(argOf(call, 1) + "\r\n");
  if (port.write(bytes) != bytes.size() || !port.waitForBytesWritten(2000))
    window.ui().Inform("Can't Write Serial Port " + name + ": " + port.errorString().toStdString());
  port.close();
}

}  // namespace

std::string SerialPortName(const std::string& port) {
  if (port.size() > 5 && EqualsNoCase(std::string_view(port).substr(0, 5), "/dev/") &&
      port.find("/..") == std::string::npos)
    return port;
  if (port.empty() || port.size() > 3) return {};
  for (char c : port)
    if (c < '0' || c > '9') return {};
  const int n = std::atoi(port.c_str());
  return n >= 1 ? "/dev/ttyS" + std::to_string(n - 1) : std::string();
}

bool CallProgramCommand(TVnForm1& window, ScriptCall& call) {
  const std::string& k = call.keyword;
  if (k == "EXECUTE") {
    execute(window, call);
  } else if (k == "VBSCRIPT") {
    if (auto* scripts = window.findChild<ScriptCommands*>(QStringLiteral("scriptCommands")))
      scripts->host().Send(argOf(call, 0));
  } else if (k == "DPRNT") {
    dprnt(window, call);
  } else {
    return false;
  }
  return true;
}

}  // namespace varnek
