#include "common/config/app_theme.h"

#include <QFont>
#include <QPalette>
#include <QToolTip>
#include <QWidget>

#include "common/color/fixed_colors.h"
#include "common/color/td_theme_color.h"

namespace AppTheme {

QString fontFamily() { return QStringLiteral("Black"); }

namespace {
QColor paletteColor(const char* key) { return TdThemeColor::instance().configColor(QLatin1String(key)); }
}  // namespace

QColor background() { return paletteColor("COLOR_1E1F22_FFFFFF"); }
QColor panel() { return paletteColor("COLOR_2A2E34_F7F9FB"); }
QColor primaryText() { return paletteColor("COLOR_FFFFFF_2222222"); }
QColor secondaryText() { return paletteColor("COLOR_67737D_ADB5BE"); }
QColor accent() { return TdFixedColors::accent(); }
QColor uncheckedControl() { return TdFixedColors::of(TdFixedColors::kUncheckedControl); }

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
  palette.setColor(QPalette::Base, paletteColor("COLOR_111111_EAEEF0"));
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
  // Tooltips are windows of their own and take the application's tooltip
  // palette, not the root's: without this they show the system's light style.
  QToolTip::setPalette(palette);
}

}  // namespace AppTheme
