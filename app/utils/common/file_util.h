// The stock-list cache: one UTF-8 file "cache" in the application-support
// folder holding the last stock-list reply, read once per start so the stock
// caches fill before the server answers.
//
// writeToFile and getResultFromCache find the file through the locator, so
// they run on the UI thread; writeCache and readCache take the path and may
// run on any thread (the stock list's worker reads and writes large lists).
#pragma once

#include <QByteArray>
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

  // writeToFile of UTF-8 bytes to the cache file at `path`.
  static bool writeCache(const QString& path, const QByteArray& utf8);
  // The bytes of the cache file at `path`; nothing when it is missing or
  // unreadable. Their UTF-8 is not checked here: the JSON reader checks it.
  static std::optional<QByteArray> readCache(const QString& path);
};
