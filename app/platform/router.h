// Named routes inside the one root window. Each entry of a route builds a
// fresh page; the controllers that page registers with Get belong to the
// route and are removed when the route is removed. The first route pushed
// stays at the bottom for the life of the process.
#pragma once

#include <QList>
#include <QPointer>
#include <QStackedLayout>
#include <QString>
#include <QWidget>
#include <functional>

#include "platform/get.h"

namespace platform {

struct RouteDefinition {
  QString name;
  std::function<QWidget*()> build;
};

class Router : public QWidget {
  Q_OBJECT
 public:
  explicit Router(QList<RouteDefinition> routes, QWidget* parent = nullptr);
  ~Router() override;

  // The router of the root application (the last one constructed).
  static Router* instance();

  // Pushes a new page of the named route on top.
  void toNamed(const QString& name);
  // Replaces the current route by the named one (the bottom route stays and
  // the new one is pushed above it).
  void offNamed(const QString& name);
  // Pops the current route; the bottom route is never popped.
  void back();

  QString currentRoute() const;
  QStringList routeStack() const;
  QWidget* currentPage() const;
  bool hasRoute(const QString& name) const;

 signals:
  void routeChanged(const QString& current);

 private:
  struct Entry {
    QString name;
    QPointer<QWidget> page;
    Get::Scope scope;
  };
  void push(const QString& name);
  void popTop();

  QList<RouteDefinition> routes_;
  QList<Entry> stack_;
  QStackedLayout* layout_;
};

}  // namespace platform
