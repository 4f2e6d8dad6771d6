// One secret (the session token) kept by the system's secret service.
//
// The secret service answers asynchronously, so the store keeps the value in
// memory: a value set is readable at once, and is written to the service in
// the background, writes in the order they were set. The stored value is read
// once, by load(); until that read has finished, value() answers only what
// was set during this run.
//
// Where no secret service answers (no session bus, no keyring, access
// refused), the value lives in memory for this run only and is written
// nowhere; one warning says so. The value itself never reaches a log, and
// there is no fallback to a plain file.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace QKeychain {
class Job;
}

class SecretStore : public QObject {
  Q_OBJECT

 public:
  // `service` and `key` name the entry in the secret service.
  SecretStore(const QString& service, const QString& key, QObject* parent = nullptr);
  ~SecretStore() override;

  const QString& service() const { return service_; }
  const QString& key() const { return key_; }

  // Starts reading the stored value; later calls do nothing.
  void load();
  // The read started by load() has finished (successfully or not).
  bool isLoaded() const { return state_ == State::Loaded; }
  // Runs `done` once the read has finished, on the event loop, unless
  // `context` has been destroyed by then. When already loaded, `done` runs in
  // a later turn of the loop. Does not start the read by itself.
  void whenLoaded(QObject* context, std::function<void()> done);

  // The value as this run knows it: the one set last, else the one loaded,
  // else nothing.
  std::optional<QString> value() const { return value_; }
  // Keeps `value` in memory at once and writes it to the secret service
  // without waiting (after the load, when one is under way).
  void setValue(const QString& value);

  // No secret service answered: nothing set in this run outlives it.
  bool isMemoryOnly() const { return memoryOnly_; }
  // A write to the secret service is under way or waiting its turn.
  bool isWriting() const { return writing_ || pendingWrite_.has_value(); }

 private:
  enum class State { Idle, Loading, Loaded };

  void onReadFinished(QKeychain::Job* job);
  void onWriteFinished(QKeychain::Job* job);
  void startNextWrite();
  void fallBackToMemory(const QString& reason);
  void runLoadedCallbacks();

  QString service_;
  QString key_;
  State state_ = State::Idle;
  std::optional<QString> value_;
  bool setDuringLoad_ = false;
  bool memoryOnly_ = false;
  bool writing_ = false;
  std::optional<QString> pendingWrite_;
  std::vector<std::pair<QPointer<QObject>, std::function<void()>>> loadedCallbacks_;
};
