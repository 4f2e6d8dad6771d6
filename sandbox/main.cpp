// hcwt_sandbox --deployment <deployment.ini> [--seed N] [--instruments N]
//
// Serves the services configuration, the business API and the market-data
// API on loopback, then prints one line "HCWT_SANDBOX_READY {json}" naming
// its ports. Codes it "mails" are printed as "HCWT_SANDBOX_MAIL <email> <code>".
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "market.h"
#include "sandbox_app.h"

namespace {

// Flushes after each line, because stdout is buffered when it goes to a pipe and a process waiting
// for the line would not see it. The text ends at its first zero byte.
void printLine(const QByteArray& line) {
  std::fputs(line.constData(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace

// Exit code 2 covers both unusable arguments and a failed start; otherwise the event loop's result
// is returned.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("hcwt_sandbox"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Local stand-in for the securities house's servers (loopback only)."));
  parser.addHelpOption();
  const QCommandLineOption deployment(QStringLiteral("deployment"), QStringLiteral("Deployment settings file (INI)."),
                                      QStringLiteral("file"));
  const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed of the synthetic market (default 1)."),
                                QStringLiteral("N"), QStringLiteral("1"));
  const QCommandLineOption instruments(
      QStringLiteral("instruments"),
      QStringLiteral("Number of stocks (default %1), besides the indexes and sectors.").arg(sandbox::Market::kDefaultStocks),
      QStringLiteral("N"), QString::number(sandbox::Market::kDefaultStocks));
  parser.addOptions({deployment, seed, instruments});
  // Ends the process itself for --help and for unknown options.
  parser.process(app);

  bool seedOk = false;
  bool countOk = false;
  sandbox::StartOptions options;
  options.deploymentPath = parser.value(deployment);
  // Text that is not a number, or a negative seed, clears the flag. The stock count is checked
  // only for being an integer; the Market constructor clamps its count to 6 to 60000.
  options.seed = parser.value(seed).toULongLong(&seedOk);
  options.stocks = parser.value(instruments).toInt(&countOk);
  if (options.deploymentPath.isEmpty() || !seedOk || !countOk) {
    std::fprintf(stderr, "hcwt_sandbox: %s\n", qPrintable(parser.helpText()));
    return 2;
  }

  // Declared after app, so it is destroyed while the application object still exists.
  sandbox::SandboxApp sandboxApp;
  QString error;
  if (!sandboxApp.start(options, &error)) {
    std::fprintf(stderr, "hcwt_sandbox: %s\n", qPrintable(error));
    return 2;
  }
  // Printed only after a successful start, when the ports are known. Errors go to stderr and leave
  // stdout to the lines that other programs read.
  printLine("HCWT_SANDBOX_READY " + sandbox::serialize(sandboxApp.ready()));
  return app.exec();
}
