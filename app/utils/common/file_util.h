// The stock-list cache: one UTF-8 file "cache" in the application-support
// folder holding the last stock-list reply, read once per start so the stock
// caches fill before the server answers.
//
// The file is small and the work is done on the event loop before the call
// returns.
#pragma once

#include <QString>
#include <optional>

class FileUtil {
 public:
  // The cache file: the application-support folder + "/cache".
  static QString cacheFilePath();

  // Replaces the whole cache with `text` (UTF-8), creating the folder and the
  // file when missing. The replacement is atomic: a reader, or a write that
  // fails half-way, never leaves a mix of old and new text; on failure the
  // old content stays. Answers whether the new text is in place.
  static bool writeToFile(const QString& text);

  // The whole cache as text; nothing when the file is missing, unreadable or
  // not valid UTF-8 (for example cut short in a multi-byte character).
  static std::optional<QString> getResultFromCache();
};
