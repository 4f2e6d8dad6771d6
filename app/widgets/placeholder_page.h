// A page that only shows its title: stands in for a screen until that screen
// is built, so every route and page slot already exists.
#pragma once

#include <QWidget>

class QLabel;

class PlaceholderPage : public QWidget {
  Q_OBJECT
 public:
  explicit PlaceholderPage(const QString& titleKey, QWidget* parent = nullptr);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();
  QString titleKey_;
  QLabel* title_;
};
