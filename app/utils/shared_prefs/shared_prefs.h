// The application's preferences: small typed values that outlive a run.
//
// A value is a text, an integer or a boolean, and reads back with the type it
// was stored with (integers as int, or qlonglong when they do not fit an int).
// The store is opened on first use: an INI file "shared_prefs.ini" in the
// application-support folder, one section per type ([text], [integer],
// [boolean]), so the file stays readable and editable by hand. A value set is
// visible to every later get at once; the file is written in a later turn of
// the event loop, and a failed write goes unnoticed (the value stays visible
// for the run).
//
// The session token (PrefKeys::token) is a credential and never goes into the
// file: it is kept by the system's secret service (see SecretStore), or in
// memory only for the run where none answers. Its stored value becomes
// readable once the secret store has loaded (load(), whenLoaded()); before
// that, get() answers what was set during this run, else the default.
//
// Nothing here removes a preference.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "utils/shared_prefs/pref_keys.h"

class QObject;
class SecretStore;

class SharedPrefs {
 public:
  SharedPrefs() = delete;

  // The stored value as stored, or nothing when the key is absent.
  static std::optional<QVariant> get(const QString& key);
  // The stored value as stored, or `defaultValue` when the key is absent.
  static QVariant get(const QString& key, const QVariant& defaultValue);

  // Typed reads: the default when the key is absent or holds another type.
  static QString getString(const QString& key, const QString& defaultValue = QString());
  static qint64 getInt(const QString& key, qint64 defaultValue = 0);
  static bool getBool(const QString& key, bool defaultValue = false);

  // Stores a text (QString, or a C string), an integer or a boolean, tested in
  // that order. Any other value (a real number, a list, an invalid QVariant)
  // stores nothing and reports nothing. The token takes a text only.
  static void set(const QString& key, const QVariant& value);

  // Starts reading the session token from the secret service (opening the
  // store also starts it). `done` runs on the event loop once it is read,
  // unless `context` is gone by then.
  static void load();
  static void whenLoaded(QObject* context, std::function<void()> done);

  // Where the file lives for the current application-support folder.
  static QString filePath();

  // The secret store behind the token (open on first use).
  static SecretStore& secretStore();

  // Tests: writes out and closes the store, so the next use opens the file
  // under the then current application-support folder, and keeps the token
  // under `secretService` from then on ("hcwt" when empty).
  static void reopenForTests(const QString& secretService = QString());
};
