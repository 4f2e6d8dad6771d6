// The standard folders of a benchmark: a temporary directory in place of
// the user's documents and application data, for as long as it lives.
#pragma once

#include <QTemporaryDir>
#include <memory>

#include "platform/get.h"
#include "platform/standard_paths.h"

namespace bench_data {

struct TempFolders {
  QTemporaryDir dir;
  TempFolders() {
    platform::Get::put<platform::StandardPaths>(std::unique_ptr<platform::StandardPaths>(
        new platform::FixedStandardPaths(dir.filePath("Documents"), dir.filePath("AppSupport"))));
  }
  ~TempFolders() { platform::Get::remove<platform::StandardPaths>(); }
};

}  // namespace bench_data
