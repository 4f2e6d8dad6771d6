// Made-up instrument names and tickers, built from syllable and word tables
// with the market's seeded generator. No table holds a real company's name.
#pragma once

#include <QSet>
#include <QString>

#include "rng.h"

namespace sandbox {

class NameGenerator {
 public:
  explicit NameGenerator(Rng& rng) : rng_(rng) {}

  // A Chinese company name such as "澜汀科技"; unique within this generator.
  QString chineseName();
  // A Latin company name such as "Velarmora Systems"; unique within this generator.
  QString latinName();
  // A ticker of 2 to 4 capital letters drawn from the name; unique within this generator.
  QString ticker(const QString& latinName);

 private:
  Rng& rng_;
  QSet<QString> names_;
  QSet<QString> tickers_;
};

// Sector names (hot plates and plates) of the given table position.
QString sectorName(int index);
int sectorCount();

}  // namespace sandbox
