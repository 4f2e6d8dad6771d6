// A toaster that records every text asked for into a list of the test's
// instead of showing it.
#pragma once

#include <QStringList>

#include "platform/toaster.h"

namespace testing_support {

class RecordingToaster : public platform::Toaster {
 public:
  explicit RecordingToaster(QStringList* shown) : shown_(shown) {}
  void show(const QString& text, const QString&) override { shown_->append(text); }

 private:
  QStringList* shown_;
};

}  // namespace testing_support
