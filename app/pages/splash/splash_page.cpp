#include "pages/splash/splash_page.h"

#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

#include "common/config/app_theme.h"
#include "platform/get.h"

SplashPage::SplashPage() : logic_(platform::Get::put<SplashLogic>()), progress_(new QProgressBar(this)) {
  setObjectName(QStringLiteral("splashPage"));
  auto* title = new QLabel(QStringLiteral("HCWT"), this);
  title->setObjectName(QStringLiteral("splashTitle"));
  title->setAlignment(Qt::AlignCenter);
  QFont titleFont = title->font();
  titleFont.setPixelSize(40);
  titleFont.setBold(true);
  title->setFont(titleFont);
  title->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::accent().name()));

  auto* subtitle = new QLabel(QStringLiteral("Harbor Crest"), this);
  subtitle->setAlignment(Qt::AlignCenter);
  subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::secondaryText().name()));

  progress_->setObjectName(QStringLiteral("splashProgress"));
  progress_->setRange(0, 100);
  progress_->setTextVisible(false);
  progress_->setFixedHeight(4);
  progress_->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 2px; }"
                                          "QProgressBar::chunk { background: %2; border-radius: 2px; }")
                               .arg(AppTheme::panel().name(), AppTheme::accent().name()));
  progress_->setValue(logic_.state().progress());
  logic_.state().progress.listen(this, [this] { progress_->setValue(logic_.state().progress()); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(120, 0, 120, 0);
  layout->addStretch(3);
  layout->addWidget(title);
  layout->addWidget(subtitle);
  layout->addSpacing(32);
  layout->addWidget(progress_);
  layout->addStretch(4);
}

void SplashPage::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), AppTheme::background()); }
