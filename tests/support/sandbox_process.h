// Starts the built hcwt_sandbox as a child process on free ports, for tests.
//
//   testing_support::SandboxProcess sandbox(HCWT_SANDBOX_EXE);
//   ASSERT_TRUE(sandbox.start()) << sandbox.error();
//   QUrl business = sandbox.businessUrl();
//
// start() writes a deployment.ini with a fresh random AES key and IV and
// every port 0 into a temporary folder, starts the sandbox, waits for its
// "HCWT_SANDBOX_READY {json}" line and then writes the configuration URLs
// that the sandbox really serves back into the same file, so the application
// can be pointed at it. The child stops with this object (and with the test
// process, should that die first).
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

namespace testing_support {

struct SandboxOptions {
  quint64 seed = 1;
  int instruments = 0;  // number of stocks; 0 leaves the sandbox's default (21,000)
  // Configuration entries served; the others stay at port 0, i.e. unreachable.
  QStringList configHosts{QStringLiteral("production")};
  int timeoutMs = 60000;  // for the ready line
};

class SandboxProcess {
 public:
  explicit SandboxProcess(QString program);
  ~SandboxProcess();
  SandboxProcess(const SandboxProcess&) = delete;
  SandboxProcess& operator=(const SandboxProcess&) = delete;

  // True once the sandbox listens; false with error() set when it could not start.
  bool start(const SandboxOptions& options = {});
  void stop();
  bool isRunning() const;
  QString error() const { return error_; }
  // The child's process id, 0 when it is not running.
  qint64 processId() const { return process_.processId(); }

  // Where it listens (valid after a successful start()).
  quint16 businessPort() const;
  quint16 marketDataPort() const;
  quint16 tradeSocketPort() const;
  quint16 marketSocketPort() const;
  QUrl businessUrl() const;    // http://127.0.0.1:<port>/
  QUrl marketDataUrl() const;  // http://127.0.0.1:<port>/
  // The base URL of a served configuration entry ("production", ...); empty when not served.
  QUrl configUrl(const QString& name) const;
  QJsonObject readyInfo() const { return ready_; }

  // The deployment settings it was started with.
  QString folder() const { return dir_.path(); }
  QString deploymentFile() const;
  QByteArray aesKey() const { return key_; }  // 32 ASCII letters and digits
  QByteArray aesIv() const { return iv_; }    // 16 ASCII letters and digits

  // Everything the sandbox printed to stdout so far (ready and mail lines),
  // and its log of requests (stderr, kept in a file of the folder).
  QByteArray standardOutput() const { return output_; }
  QByteArray log() const;

 private:
  void writeDeployment(const QStringList& configHosts, const QJsonObject& served);

  QString program_;
  QTemporaryDir dir_;
  QProcess process_;
  QByteArray key_;
  QByteArray iv_;
  QByteArray output_;
  QJsonObject ready_;
  QString error_;
  bool started_ = false;  // since the last stop()
};

}  // namespace testing_support
