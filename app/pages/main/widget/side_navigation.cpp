/*
 * Builds the rail as one column: a top gap, the items' own layout, a stretch and the settings
 * button. rebuild() is the way in for new content, for the constructor as well as for the host; it
 * matches the number of item widgets to the descriptors, hands the widgets their descriptors and
 * then refits the width. Clicks go out through the two callbacks, and the highlight moves when the
 * host calls rebuild() again.
 */
#include "pages/main/widget/side_navigation.h"

#include <QAbstractButton>
#include <QPainter>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "pages/main/widget/side_navigation_item.h"
#include "platform/translations.h"
#include "widgets/td_pixmaps.h"

namespace {

constexpr int kTopPadding = 20;
constexpr int kItemSpacing = 24;
constexpr int kSidePadding = 8;
const QString kSettingsImage = QStringLiteral("assets/images/nav_icon_setup.png");

// The settings image, drawn 36 px wide, centred.
class SettingsButton : public QAbstractButton {
 public:
  explicit SettingsButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(imageSize());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPixmap pixmap = TdPixmaps::load(kSettingsImage, devicePixelRatioF());
    if (!pixmap.isNull()) painter.drawPixmap(rect(), pixmap);
  }

 private:
  // The height keeps the artwork's proportions: 72 by 60 gives 36 by 30. An image without a size
  // gives a 36 px square, which also avoids dividing by zero.
  static QSize imageSize() {
    const QSize natural = TdPixmaps::logicalSize(TdPixmaps::load(kSettingsImage));
    const int w = SideNavigation::kSettingsImageWidth;
    if (natural.isEmpty()) return {w, w};
    return {w, qRound(double(w) * natural.height() / natural.width())};
  }
};

}  // namespace

SideNavigation::SideNavigation(QList<BtnInfo> items, int selectedIndex, SelectCallback onSelect,
                               SettingsCallback onSettings, QWidget* parent)
    : QWidget(parent),
      onSelect_(std::move(onSelect)),
      onSettings_(std::move(onSettings)),
      itemColumn_(new QVBoxLayout),
      settings_(new SettingsButton(this)) {
  setObjectName(QStringLiteral("sideNavigation"));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, TdColorConfig().COLOR_1E1F22_F7F9FB);
  setPalette(palette);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

  itemColumn_->setContentsMargins(0, 0, 0, 0);
  itemColumn_->setSpacing(0);
  settings_->setObjectName(QStringLiteral("sideNavSettings"));
  connect(settings_, &QAbstractButton::clicked, this, [this] {
    // Calling an empty std::function would throw, so an unset callback is skipped.
    if (onSettings_) onSettings_();
  });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, kBottomGap);
  column->setSpacing(0);
  column->addSpacerItem(new QSpacerItem(0, kTopPadding, QSizePolicy::Minimum, QSizePolicy::Preferred));
  column->addLayout(itemColumn_);
  column->addStretch(1);
  column->addWidget(settings_, 0, Qt::AlignHCenter);

  rebuild(items, selectedIndex);
}

void SideNavigation::rebuild(const QList<BtnInfo>& items, int selectedIndex) {
  selectedIndex_ = selectedIndex;
  // The item widgets stay and take the new descriptors: a rebuild runs while
  // the clicked item is still delivering its click.
  if (itemWidgets_.size() != items.size()) {
    while (QLayoutItem* entry = itemColumn_->takeAt(0)) delete entry;
    // Deleting the layout entries above leaves the item widgets alive, so they can be laid out
    // again below. Surplus widgets go from the end: from five to three, items 4 and 3 go and 0 to
    // 2 keep their index.
    while (itemWidgets_.size() > items.size()) {
      SideNavigationItem* gone = itemWidgets_.takeLast();
      gone->hide();
      // This may be the item whose click is being delivered, so it must outlive the call.
      gone->deleteLater();
    }
    while (itemWidgets_.size() < items.size()) {
      // The click handler keeps this index for the widget's life; it stays right because widgets
      // are added and removed at the end.
      const int index = int(itemWidgets_.size());
      auto* item = new SideNavigationItem(this);
      item->setObjectName(QStringLiteral("sideNavItem%1").arg(index));
      connect(item, &QAbstractButton::clicked, this, [this, index] {
        if (onSelect_) onSelect_(index);
      });
      itemWidgets_.append(item);
    }
    for (int i = 0; i < itemWidgets_.size(); ++i) {
      // The gaps give way first when the window is too low for the rail.
      if (i > 0) {
        itemColumn_->addSpacerItem(new QSpacerItem(0, kItemSpacing, QSizePolicy::Minimum, QSizePolicy::Preferred));
      }
      itemColumn_->addWidget(itemWidgets_[i]);
    }
  }
  for (int i = 0; i < items.size(); ++i) itemWidgets_[i]->setItem(items[i], i == selectedIndex);
  settings_->setToolTip(translate(QStringLiteral("设置")));
  fitWidth();
}

void SideNavigation::fitWidth() {
  int widest = kSettingsImageWidth;
  for (const SideNavigationItem* item : itemWidgets_) widest = qMax(widest, item->titleWidth());
  // A widest title of 60 gives 76; if no title is wider than the settings image, 36 + 16 gives 52.
  setFixedWidth(qMax(kMinWidth, widest + 2 * kSidePadding));
}
