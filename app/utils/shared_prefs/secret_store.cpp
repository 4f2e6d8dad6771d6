#include "utils/shared_prefs/secret_store.h"

#include <QDebug>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {

// A read that finds no entry is an ordinary first run; every other failure
// means the secret service cannot keep the value for us.
bool isMissingEntry(QKeychain::Error error) { return error == QKeychain::EntryNotFound; }

}  // namespace

SecretStore::SecretStore(const QString& service, const QString& key, QObject* parent)
    : QObject(parent), service_(service), key_(key) {}

// Jobs under way are not children of the store: the secret service may still
// answer them after the store is gone, and they delete themselves then.
SecretStore::~SecretStore() = default;

void SecretStore::load() {
  if (state_ != State::Idle) return;
  state_ = State::Loading;
  auto* job = new QKeychain::ReadPasswordJob(service_);
  job->setAutoDelete(true);
  job->setInsecureFallback(false);
  job->setKey(key_);
  connect(job, &QKeychain::Job::finished, this, &SecretStore::onReadFinished);
  job->start();
}

void SecretStore::whenLoaded(QObject* context, std::function<void()> done) {
  if (!done) return;
  QObject* guard = context ? context : this;
  if (state_ == State::Loaded) {
    QTimer::singleShot(0, guard, std::move(done));
    return;
  }
  loadedCallbacks_.emplace_back(QPointer<QObject>(guard), std::move(done));
}

void SecretStore::setValue(const QString& value) {
  value_ = value;
  if (state_ == State::Loading) setDuringLoad_ = true;
  if (memoryOnly_) return;
  pendingWrite_ = value;
  // A write started now could land before the read and be overwritten in
  // memory by the older stored value; writes wait for the load instead.
  if (state_ != State::Loading) startNextWrite();
}

void SecretStore::onReadFinished(QKeychain::Job* job) {
  const auto error = job->error();
  if (error == QKeychain::NoError) {
    auto* read = static_cast<QKeychain::ReadPasswordJob*>(job);
    if (!setDuringLoad_) value_ = read->textData();
  } else if (!isMissingEntry(error)) {
    fallBackToMemory(job->errorString());
  }
  state_ = State::Loaded;
  startNextWrite();
  runLoadedCallbacks();
}

void SecretStore::startNextWrite() {
  if (writing_ || memoryOnly_ || !pendingWrite_) return;
  auto* job = new QKeychain::WritePasswordJob(service_);
  job->setAutoDelete(true);
  job->setInsecureFallback(false);
  job->setKey(key_);
  job->setTextData(*pendingWrite_);
  pendingWrite_.reset();
  writing_ = true;
  connect(job, &QKeychain::Job::finished, this, &SecretStore::onWriteFinished);
  job->start();
}

void SecretStore::onWriteFinished(QKeychain::Job* job) {
  writing_ = false;
  if (job->error() != QKeychain::NoError) {
    fallBackToMemory(job->errorString());
    return;
  }
  startNextWrite();
}

void SecretStore::fallBackToMemory(const QString& reason) {
  pendingWrite_.reset();
  if (memoryOnly_) return;
  memoryOnly_ = true;
  // The reason comes from the secret service and names the failure, never
  // the value.
  qWarning().noquote() << QStringLiteral(
                              "Secret service unavailable for \"%1\" (%2): the session token is kept in "
                              "memory only for this run and written nowhere.")
                              .arg(key_, reason);
}

void SecretStore::runLoadedCallbacks() {
  auto callbacks = std::move(loadedCallbacks_);
  loadedCallbacks_.clear();
  for (auto& [context, done] : callbacks) {
    if (context) done();
  }
}
