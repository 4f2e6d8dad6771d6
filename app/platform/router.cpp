/*
 * Keeps a stack of pages and shows the last one in a stacked layout. The public navigation calls
 * change the stack through push() and popTop(), then announce the current route. Each entry holds
 * the Get scope its page was built in, released only after the page is gone.
 */
#include "platform/router.h"

namespace platform {
namespace {
// The QPointer turns null when the router is deleted, so instance() never returns a dangling
// pointer.
QPointer<Router>& current() {
  static QPointer<Router> router;
  return router;
}
}  // namespace

Router::Router(QList<RouteDefinition> routes, QWidget* parent)
    : QWidget(parent), routes_(std::move(routes)), layout_(new QStackedLayout(this)) {
  layout_->setContentsMargins(0, 0, 0, 0);
  current() = this;
}

Router::~Router() {
  while (!stack_.isEmpty()) {
    Entry entry = stack_.takeLast();
    // The page goes before its scope, so its destructor can still use its controllers.
    delete entry.page.data();
    Get::releaseScope(entry.scope);
  }
}

Router* Router::instance() { return current().data(); }

bool Router::hasRoute(const QString& name) const {
  return std::any_of(routes_.begin(), routes_.end(), [&](const RouteDefinition& r) { return r.name == name; });
}

void Router::push(const QString& name) {
  auto route = std::find_if(routes_.begin(), routes_.end(), [&](const RouteDefinition& r) { return r.name == name; });
  if (route == routes_.end()) {
    qWarning("Router: no route named %s", qPrintable(name));
    return;
  }
  // The scope is open only around build(), which ties what the page registers there to this entry.
  Get::beginScope();
  QWidget* page = route->build();
  Entry entry{name, page, Get::endScope()};
  layout_->addWidget(page);
  layout_->setCurrentWidget(page);
  stack_.append(std::move(entry));
}

void Router::popTop() {
  Entry entry = stack_.takeLast();
  if (entry.page) {
    layout_->removeWidget(entry.page);
    entry.page->hide();
    // The page may be the sender of the call that led here: delete it later,
    // and drop its controllers only once it is gone.
    connect(entry.page, &QObject::destroyed, [scope = entry.scope] { Get::releaseScope(scope); });
    entry.page->deleteLater();
  } else {
    Get::releaseScope(entry.scope);
  }
  if (!stack_.isEmpty() && stack_.last().page) layout_->setCurrentWidget(stack_.last().page);
}

void Router::toNamed(const QString& name) {
  push(name);
  emit routeChanged(currentRoute());
}

// From home, a this leads to home, b; from home alone it also leads to home, b, since the bottom
// entry is kept.
void Router::offNamed(const QString& name) {
  if (stack_.size() > 1) popTop();
  push(name);
  emit routeChanged(currentRoute());
}

void Router::back() {
  if (stack_.size() <= 1) return;
  popTop();
  emit routeChanged(currentRoute());
}

QString Router::currentRoute() const { return stack_.isEmpty() ? QString() : stack_.last().name; }

QStringList Router::routeStack() const {
  QStringList names;
  for (const auto& entry : stack_) names << entry.name;
  return names;
}

QWidget* Router::currentPage() const { return stack_.isEmpty() ? nullptr : stack_.last().page.data(); }

}  // namespace platform
