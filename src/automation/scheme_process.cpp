/*
 * Runs the Scheme interpreter as a child process and exchanges one line per command with it. Send
 * starts the process on first use, writes the command and waits for one answer line; a failed
 * start, an ended process or a missed deadline calls lose, which stops the process and reports
 * once. stop closes standard input, waits, and kills a process that is still running.
 */
#include "automation/scheme_process.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QStringList>

namespace varnek {

SchemeProcess::SchemeProcess(std::string program, std::vector<std::string> arguments, int timeoutMs)
    : m_program(std::move(program)), m_arguments(std::move(arguments)), m_timeoutMs(timeoutMs) {
  m_process.setProcessChannelMode(QProcess::SeparateChannels);
  // Standard error is discarded, so only standard output lines are read as answers.
  m_process.setStandardErrorFile(QProcess::nullDevice());
}

SchemeProcess::~SchemeProcess() {
  stop();
}

void SchemeProcess::stop() {
  if (m_process.state() == QProcess::NotRunning) return;
  // End of input ends a well-behaved interpreter; one that keeps running is ended.
  m_process.closeWriteChannel();
  // Closing and killing can each wait one timeout, so stopping can take up to twice the timeout.
  if (!m_process.waitForFinished(m_timeoutMs)) {
    m_process.kill();
    m_process.waitForFinished(m_timeoutMs);
  }
}

void SchemeProcess::lose(const std::string& why) {
  if (m_lost) return;
  m_lost = true;
  stop();
  if (m_onLost) m_onLost(why);
}

bool SchemeProcess::start() {
  if (m_process.state() == QProcess::Running) return true;
  if (m_program.empty()) {
    lose("no program is set");
    return false;
  }
  QStringList arguments;
  for (const std::string& a : m_arguments) arguments << QString::fromStdString(a);
  m_process.start(QString::fromStdString(m_program), arguments, QIODevice::ReadWrite);
  if (!m_process.waitForStarted(m_timeoutMs)) {
    lose("cannot start " + m_program);
    return false;
  }
  return true;
}

std::string SchemeProcess::Send(std::string_view command) {
  if (m_lost || !start()) return {};
  QByteArray line(command.data(), static_cast<qsizetype>(command.size()));
  line += '\n';
  m_process.write(line);
  // The answer of this text: one line, waited for no longer than the timeout in all.
  const QDeadlineTimer deadline(m_timeoutMs);
  while (!m_process.canReadLine()) {
    if (m_process.state() != QProcess::Running) {
      lose("ended");
      return {};
    }
    // The deadline spans every wait: with a 2000 ms timeout and a partial line arriving after 1500
    // ms, the next wait gets only the remaining 500 ms.
    if (deadline.hasExpired() || !m_process.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
      lose(m_process.state() == QProcess::Running ? "no answer" : "ended");
      return {};
    }
  }
  QByteArray answer = m_process.readLine();
  while (answer.endsWith('\n') || answer.endsWith('\r')) answer.chop(1);
  return answer.toStdString();
}

}  // namespace varnek
