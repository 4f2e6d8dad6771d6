// Translation runtime: the current locale, the maps per language tag, the
// lookup with its fallback and "%s" filling, and the redraw of every open view
// after a switch. The maps themselves are data (see utils/translation).
#pragma once

#include <QHash>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

namespace platform {

class Translations : public QObject {
  Q_OBJECT
 public:
  using Map = QHash<QString, QString>;

  static Translations& instance();

  // Registers the maps by language tag ("zh_CN", "en_US").
  void setMaps(QHash<QString, Map> maps);
  const QHash<QString, Map>& maps() const { return maps_; }

  // The current locale; an empty name means none is set (lookups give the key).
  QString localeName() const { return locale_; }
  // Sets the locale and, when it changed, asks every open view to redraw:
  // widgets receive QEvent::LanguageChange and localeChanged() is emitted.
  void setLocale(const QString& name);

  QString fallbackLocale() const { return QStringLiteral("zh_CN"); }

  QString translate(const QString& key) const;
  QString translate(const QString& key, const QStringList& args) const;

 signals:
  void localeChanged(const QString& name);

 private:
  Translations() = default;
  const QString* lookIn(const QString& tag, const QString& key) const;

  QHash<QString, Map> maps_;
  QString locale_;
};

// Fills the first "%s" still in `text` with each argument in turn, literally.
QString fillPlaceholders(QString text, const QStringList& args);

}  // namespace platform

// The application's lookup, as every screen writes it.
inline QString translate(const QString& key) { return platform::Translations::instance().translate(key); }
inline QString translate(const QString& key, const QStringList& args) {
  return platform::Translations::instance().translate(key, args);
}
