#include "platform/translations.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace platform {

Translations& Translations::instance() {
  static auto* self = new Translations;
  return *self;
}

void Translations::setMaps(QHash<QString, Map> maps) { maps_ = std::move(maps); }

void Translations::setLocale(const QString& name) {
  if (name == locale_) return;
  locale_ = name;
  // Every widget retranslates in changeEvent(LanguageChange); posting keeps
  // the switch itself cheap and lets the redraw happen in one later turn.
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
    for (QWidget* w : QApplication::allWidgets()) QCoreApplication::postEvent(w, new QEvent(QEvent::LanguageChange));
  }
  emit localeChanged(locale_);
}

const QString* Translations::lookIn(const QString& tag, const QString& key) const {
  auto map = maps_.constFind(tag);
  if (map == maps_.constEnd()) return nullptr;
  auto value = map->constFind(key);
  return value == map->constEnd() ? nullptr : &*value;
}

QString Translations::translate(const QString& key) const {
  if (locale_.isEmpty()) return key;
  if (const QString* v = lookIn(locale_, key)) return *v;
  // A map whose tag has the same language ("en_GB" finds "en_US").
  const QString language = locale_.section(QLatin1Char('_'), 0, 0);
  for (auto it = maps_.constBegin(); it != maps_.constEnd(); ++it) {
    if (it.key() == locale_ || it.key().section(QLatin1Char('_'), 0, 0) != language) continue;
    auto value = it->constFind(key);
    if (value != it->constEnd()) return *value;
  }
  if (const QString* v = lookIn(fallbackLocale(), key)) return *v;
  if (const QString* v = lookIn(QStringLiteral("zh"), key)) return *v;
  return key;
}

QString Translations::translate(const QString& key, const QStringList& args) const {
  return fillPlaceholders(translate(key), args);
}

QString fillPlaceholders(QString text, const QStringList& args) {
  qsizetype from = 0;
  for (const QString& arg : args) {
    const qsizetype at = text.indexOf(QLatin1String("%s"), from);
    if (at < 0) break;
    text.replace(at, 2, arg);
    from = at + arg.size();  // an argument's own "%s" is never filled
  }
  return text;
}

}  // namespace platform
