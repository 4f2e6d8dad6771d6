// Starts another program and ends this one: the two things the updater
// prompt does to the system. A service found through the locator, so a test
// can keep its own process alive (Get::put<ProcessLauncher> with a subclass
// that records the exit) or point the program folder at a folder of its own.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;

  // Starts `program` (an absolute path) with `arguments` as a process of its
  // own, neither through a shell nor waited for; it inherits the working
  // folder and the environment. Answers whether it started (false for a
  // missing file or one that cannot run).
  virtual bool startDetached(const QString& program, const QStringList& arguments);

  // Ends this process's event loop with `code`: the host program then returns
  // it as its exit code.
  virtual void exitProcess(int code);

  // The folder of the running program (the host hcwt_update), never the
  // working folder: what it ships beside itself is found from here.
  virtual QString programFolder() const;

  // The registered launcher (the system's when none is).
  static ProcessLauncher& instance();
};

}  // namespace platform
