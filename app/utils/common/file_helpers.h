// The start-up log: a plain UTF-8 text file in the documents folder, one
// event per line, deleted at every start so it always describes the latest
// run.
//
// The file work is a few bytes, so it is done on the event loop before the
// call returns: once writeFile() has returned, the line is in the file, and a
// caller that goes on to its own callbacks keeps the line before whatever
// those cause. Each append opens, writes and closes the file, so every line
// lands whole.
#pragma once

#include <QString>

class FileHelpers {
 public:
  // The log file: the documents folder + "/harbor_crest_log.txt".
  static QString logFilePath();

  // Appends `line` and "\n" (UTF-8), creating the file, and the documents
  // folder, when missing. Answers whether the line was written; a failure is
  // also reported on the console.
  static bool writeFile(const QString& line);

  // Deletes the log when it exists; does nothing otherwise.
  static void deleteFile();
};
