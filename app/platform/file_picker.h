// Lets the user pick one file of the given extensions. A service found through
// the locator: tests put a picker of their own (Get::put<FilePicker>) that
// answers with a file they made, so no dialog waits for a person.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace platform {

struct PickedFile {
  QString path;
  // The name without its folder, as uploads send it.
  QString fileName;
};

class FilePicker {
 public:
  using Answer = std::function<void(const std::optional<PickedFile>& file)>;

  virtual ~FilePicker() = default;

  // Asks for one existing file ending in "." + one of `extensions`
  // letter case); `answer` gets it, or nothing when the user cancels. The
  // answer comes later, from the event loop, and is dropped once `context`
  // is gone. The system's file dialog by default.
  virtual void pickOne(QObject* context, const QStringList& extensions, Answer answer);

  // The registered picker (the system's when none is).
  static FilePicker& instance();
  static void pick(QObject* context, const QStringList& extensions, Answer answer) {
    instance().pickOne(context, extensions, std::move(answer));
  }
  static void pick(QObject* context, const QString& extension, Answer answer) {
    pick(context, QStringList{extension}, std::move(answer));
  }
};

}  // namespace platform
