/*
 * Runs the sandbox program as a child process and learns from one line of its standard output
 * where it listens. start() writes the deployment file, launches the child and runs the event loop
 * until that line is complete, the child has ended or time is up. The line's JSON stays in ready_,
 * which the port and URL getters read. Standard output gathers in output_ through a signal, while
 * log() reads the child's error file afresh. stop() ends the child, then scans that log once per
 * start for sanitizer reports.
 */
#include "support/sandbox_process.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include "support/test_helpers.h"

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

namespace testing_support {

namespace {

const char kReadyPrefix[] = "HCWT_SANDBOX_READY ";

// Letters and digits need no quoting or escaping in the INI file that holds the key and the IV.
QByteArray randomAlnum(int length) {
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QByteArray text;
  // sizeof counts the terminating NUL, so one is taken off: bounded(62) yields 0 to 61, the
  // indexes of the characters.
  for (int i = 0; i < length; ++i) text += alphabet[QRandomGenerator::system()->bounded(int(sizeof(alphabet) - 1))];
  return text;
}

// The configuration entries of a deployment file, all on port 0 until served.
const QList<QPair<QString, QString>>& defaultHosts() {
  static const QList<QPair<QString, QString>> hosts{
      {QStringLiteral("production"), QStringLiteral("http://127.0.0.1:0/")},
      {QStringLiteral("fallback1"), QStringLiteral("http://127.0.0.1:0/")},
      {QStringLiteral("fallback2"), QStringLiteral("http://127.0.0.2:0/")},
      {QStringLiteral("qa"), QStringLiteral("http://127.0.0.1:0/")},
      {QStringLiteral("development"), QStringLiteral("https://127.0.0.1:0/")},
  };
  return hosts;
}

}  // namespace

SandboxProcess::SandboxProcess(QString program) : program_(std::move(program)) {
  QObject::connect(&process_, &QProcess::readyReadStandardOutput, &process_,
                   [this] { output_ += process_.readAllStandardOutput(); });
}

// Stopping here comes before the members go: output_ is declared after process_ and so is
// destroyed first, yet the connected lambda appends to it.
SandboxProcess::~SandboxProcess() { stop(); }

QString SandboxProcess::deploymentFile() const { return dir_.filePath(QStringLiteral("deployment.ini")); }

void SandboxProcess::writeDeployment(const QStringList& configHosts, const QJsonObject& served) {
  QByteArray text = "[configuration]\n";
  for (const auto& [name, url] : defaultHosts())
    text += name.toUtf8() + '=' + served.value(name).toString(url).toUtf8() + '\n';
  text += "[aes]\nkey=" + key_ + "\niv=" + iv_ + '\n';
  text += "[sandbox]\nbusiness_port=0\nmarket_data_port=0\ntrade_socket_port=0\nmarket_socket_port=0\n";
  text += "config_hosts=" + configHosts.join(QLatin1Char(',')).toUtf8() + '\n';
  QFile file(deploymentFile());
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(text);
}

bool SandboxProcess::start(const SandboxOptions& options) {
  // Ends an earlier child before anything is cleared, so that its log is scanned before the new
  // run truncates the file.
  stop();
  error_.clear();
  output_.clear();
  ready_ = {};
  if (!dir_.isValid()) {
    error_ = QStringLiteral("no temporary folder");
    return false;
  }
  key_ = randomAlnum(32);
  iv_ = randomAlnum(16);
  writeDeployment(options.configHosts, {});

  QStringList arguments{QStringLiteral("--deployment"), deploymentFile(), QStringLiteral("--seed"),
                        QString::number(options.seed)};
  if (options.instruments > 0) arguments << QStringLiteral("--instruments") << QString::number(options.instruments);
  process_.setProgram(program_);
  process_.setArguments(arguments);
  process_.setStandardErrorFile(dir_.filePath(QStringLiteral("sandbox.log")));
#ifdef Q_OS_LINUX
  // A test process that dies leaves no sandbox behind.
  process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
  process_.start();
  // Set before the outcome is known, so that a later stop() also looks at the log of a start that
  // failed.
  started_ = true;
  if (!process_.waitForStarted(10000)) {
    error_ = QStringLiteral("cannot start %1: %2").arg(program_, process_.errorString());
    return false;
  }

  // The whole line, once its line break has arrived.
  auto readyLine = [this]() -> QByteArray {
    // Output can arrive in pieces, so a prefix without its line break counts as nothing yet. With
    // the 19-character prefix at 0 and the break at 60, the result is mid(19, 41).
    const qsizetype at = output_.indexOf(kReadyPrefix);
    const qsizetype end = at < 0 ? -1 : output_.indexOf('\n', at);
    if (end < 0) return {};
    const qsizetype from = at + qsizetype(sizeof(kReadyPrefix) - 1);
    return output_.mid(from, end - from);
  };
  // The answer of the wait is not used: the line itself decides below, whether the wait ended by
  // success, exit or timeout.
  waitUntil([&] { return !readyLine().isEmpty() || process_.state() == QProcess::NotRunning; }, options.timeoutMs);
  const QByteArray line = readyLine();
  if (line.isEmpty()) {
    // The message is made before stop(), after which a timeout would look like a child that ended
    // by itself.
    error_ = process_.state() == QProcess::NotRunning
                 ? QStringLiteral("the sandbox ended (exit code %1): %2").arg(process_.exitCode()).arg(QString::fromUtf8(log()))
                 : QStringLiteral("no ready line within %1 ms").arg(options.timeoutMs);
    stop();
    return false;
  }
  ready_ = QJsonDocument::fromJson(line).object();
  writeDeployment(options.configHosts, ready_.value(QStringLiteral("config")).toObject());
  return true;
}

void SandboxProcess::stop() {
  if (process_.state() != QProcess::NotRunning) {
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }
  // In a sanitizer build the sandbox's reports land in its log, not in the
  // test's output; one there is a fault the test met, so it fails the test.
  if (!started_) return;
  // Cleared before the scan, so an explicit stop() followed by the destructor reports a fault
  // once. The scan follows the child's end because leak reports are written at exit.
  started_ = false;
  const QByteArray text = log();
  for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", ": runtime error: "}) {
    if (text.contains(mark)) {
      ADD_FAILURE() << "the sandbox reported a fault:\n" << text.toStdString();
      break;
    }
  }
}

bool SandboxProcess::isRunning() const { return process_.state() == QProcess::Running; }

// A missing key reads as port 0. stop() leaves ready_ alone, so the last run's ports remain until
// the next start().
quint16 SandboxProcess::businessPort() const { return quint16(ready_.value(QStringLiteral("business_port")).toInt()); }
quint16 SandboxProcess::marketDataPort() const {
  return quint16(ready_.value(QStringLiteral("market_data_port")).toInt());
}
quint16 SandboxProcess::tradeSocketPort() const {
  return quint16(ready_.value(QStringLiteral("trade_socket_port")).toInt());
}
quint16 SandboxProcess::marketSocketPort() const {
  return quint16(ready_.value(QStringLiteral("market_socket_port")).toInt());
}
QUrl SandboxProcess::businessUrl() const { return QUrl(ready_.value(QStringLiteral("business_url")).toString()); }
QUrl SandboxProcess::marketDataUrl() const { return QUrl(ready_.value(QStringLiteral("market_data_url")).toString()); }
QUrl SandboxProcess::configUrl(const QString& name) const {
  return QUrl(ready_.value(QStringLiteral("config")).toObject().value(name).toString());
}

QByteArray SandboxProcess::log() const {
  QFile file(dir_.filePath(QStringLiteral("sandbox.log")));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace testing_support
