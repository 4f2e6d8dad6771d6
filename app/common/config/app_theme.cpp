#include "common/config/app_theme.h"

#include <QFont>
#include <QPalette>
#include <QWidget>

namespace AppTheme {

QString fontFamily() { return QStringLiteral("Black"); }

QColor background() { return QColor::fromRgba(0xFF1E1F22); }
QColor panel() { return QColor::fromRgba(0xFF2A2E34); }
QColor primaryText() { return QColor::fromRgba(0xFFFFFFFF); }
QColor secondaryText() { return QColor::fromRgba(0xFF67737D); }
QColor accent() { return QColor::fromRgba(0xFFF4B019); }
QColor uncheckedControl() { return QColor::fromRgba(0xFF7F8D9B); }

void apply(QWidget* root) {
  // "Black" is our own family name; it resolves to Noto Sans CJK, which
  // carries both the Chinese and the Latin texts.
  QFont::insertSubstitutions(fontFamily(), {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK"),
                                            QStringLiteral("Noto Sans")});
  QFont font(fontFamily());
  font.setPixelSize(14);
  root->setFont(font);

  QPalette palette;
  palette.setColor(QPalette::Window, background());
  palette.setColor(QPalette::WindowText, primaryText());
  palette.setColor(QPalette::Base, QColor::fromRgba(0xFF111111));
  palette.setColor(QPalette::AlternateBase, panel());
  palette.setColor(QPalette::Text, primaryText());
  palette.setColor(QPalette::Button, panel());
  palette.setColor(QPalette::ButtonText, primaryText());
  palette.setColor(QPalette::PlaceholderText, secondaryText());
  palette.setColor(QPalette::Highlight, accent());
  palette.setColor(QPalette::HighlightedText, background());
  palette.setColor(QPalette::ToolTipBase, panel());
  palette.setColor(QPalette::ToolTipText, primaryText());
  root->setAutoFillBackground(true);
  // Style sheets on the root would cut the palette's propagation to the
  // pages, so the unselected check-box colour travels in the palette too.
  palette.setColor(QPalette::Mid, uncheckedControl());
  root->setPalette(palette);
}

}  // namespace AppTheme
