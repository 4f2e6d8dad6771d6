/*
 * Shows a clickable banner above an area that holds either a hint or the table of deposit notices.
 * The constructor builds the widgets without texts, watches the controller's list and calls
 * retranslate, which fills in the captions and ends in redrawList. Later loads reach redrawList
 * through the controller's update. For each notice redrawList stores the state text and the raw
 * status in the third cell, and StateDelegate paints the cell from these two.
 */
#include "dialog/trade/trade_golden/td_trade_golden_page.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "common/image/td_theme_image.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/dialog_parts.h"
#include "widgets/divider_line.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/td_fonts.h"
#include "widgets/td_pixmaps.h"

namespace {

constexpr int kMargin = 20;
constexpr int kBannerHeight = 40;
constexpr QSize kStateCell(50, 24);
// In column order; the entries match the three header labels and the table's three columns.
constexpr const char* kHeaders[] = {"币种", "金额", "操作"};
// The item role holding the notice's state.
constexpr int kStatusRole = Qt::UserRole + 1;

QString tr8(const char* key) { return translate(QString::fromUtf8(key)); }

// The banner: its background picture with the icon and the title centred on
// it; a click anywhere on it opens the notice.
class GoldenBanner : public QAbstractButton {
 public:
  explicit GoldenBanner(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("tradeGoldenBanner"));
    setFixedHeight(kBannerHeight);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFont(TdFonts::font(14, QFont::ExtraBold));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const TdThemeImage& images = TdThemeImage::instance();
    painter.drawPixmap(rect(), TdPixmaps::load(images.configImage(QStringLiteral("trade_golden_bg")), devicePixelRatioF()));
    const QPixmap icon = TdPixmaps::load(images.configImage(QStringLiteral("trade_golden_icon")), devicePixelRatioF());
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const int gap = 6;
    // Centres icon, gap and text as one group: with a banner 320 wide and a text of 58, the group
    // is 16 + 6 + 58 = 80 and starts at 120.
    const int left = (width() - (16 + gap + textWidth)) / 2;
    painter.drawPixmap(QRect(left, (height() - 16) / 2, 16, 16), icon);
    painter.setFont(font());
    painter.setPen(TdColorConfig().COLOR_EEEEEE_222222);
    painter.drawText(QRect(left + 16 + gap, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
  }
};

// The state cell: for a credited notice (1) an outlined blue tag "入金", for
// any other state the gold text "入账中"; both 50 x 24 (wider for a longer
// translation), centred in the cell.
class StateDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Pen, brush, font and render hints change below; without save and restore they would carry
    // over into the cells painted next.
    painter->save();
    // The row's line, as the other cells draw it.
    painter->setPen(TdColorConfig().COLOR_292D32_EEF1F3);
    // Drawn before antialiasing is switched on, so the line keeps hard edges. This delegate does
    // not call the base painting, so the style sheet's bottom border would not appear here by
    // itself.
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->setRenderHint(QPainter::Antialiasing);
    // 50 wide, or as wide as a longer translation needs, so none is cut.
    const QString shown = index.data(Qt::DisplayRole).toString();
    // A text of 28 px needs 38 and keeps the 50 px cell, one of 60 px gets 70; the column's width
    // is the upper limit.
    const int width = qMin(option.rect.width(),
                           qMax(kStateCell.width(), QFontMetrics(option.font).horizontalAdvance(shown) + 10));
    const QRect cell(option.rect.x() + (option.rect.width() - width) / 2,
                     option.rect.y() + (option.rect.height() - kStateCell.height()) / 2, width, kStateCell.height());
    // Decided by the stored status, not by the text, which changes with the language.
    const bool deposited = index.data(kStatusRole).toLongLong() == CurrencyMoneyInfo::kDeposited;
    const QColor colour = TdFixedColors::of(deposited ? TdFixedColors::kStatusBlue : TdFixedColors::kStatusAmber);
    if (deposited) {
      painter->setPen(QPen(colour, 1));
      painter->setBrush(Qt::NoBrush);
      // The half pixel inset centres the 1 px pen on whole pixels, so the outline stays sharp and
      // inside the cell.
      painter->drawRoundedRect(QRectF(cell).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
    // Needed for both states: without the tag the pen still has the colour of the row's line.
    painter->setPen(colour);
    painter->setFont(option.font);
    painter->drawText(cell, Qt::AlignCenter, shown);
    painter->restore();
  }
};

}  // namespace

// Writes the fewest digits that read back as the same double, without exponent or group
// separators, and adds ".0" to a whole number: 100 gives "100.0", 1234.50 gives "1234.5".
QString TdTradeGoldenPage::priceText(double price) {
  QString shown = QString::number(price, 'f', QLocale::FloatingPointShortest);
  if (!shown.contains(QLatin1Char('.'))) shown += QStringLiteral(".0");
  return shown;
}

TdTradeGoldenPage::TdTradeGoldenPage(QWidget* parent)
    : DialogFrame(QStringLiteral("tradeGoldenDialog"), parent),
      logic_(&platform::Get::putIfAbsent<TdTradeGoldenLogic>()) {
  const TdColorConfig colors;
  setFixedSize(kWidth, kHeight);

  // This handler and the banner's both check logic_, so a click with no controller left does
  // nothing.
  DialogParts::logoHead(column(), QStringLiteral("tradeGoldenHead"), tr8("入金"), [this] {
    if (logic_) logic_->getGoldenCancel(this);
  }, this);
  column()->addSpacing(16);

  banner_ = new GoldenBanner(this);
  connect(banner_, &QAbstractButton::clicked, this, [this] {
    if (logic_) logic_->showStartGolden(this);
  });
  auto* bannerRow = new QHBoxLayout;
  bannerRow->setContentsMargins(kMargin, 0, kMargin, 0);
  bannerRow->addWidget(banner_);
  column()->addLayout(bannerRow);
  column()->addSpacing(16);

  area_ = new QStackedWidget(this);
  hint_ = DialogParts::label(
      QString(), 12, colors.COLOR_8D9CAC_666666, area_,
      {.alignment = Qt::AlignHCenter | Qt::AlignTop, .objectName = "tradeGoldenHint", .wordWrap = true});
  hint_->setContentsMargins(kMargin, 12, kMargin, 0);
  area_->addWidget(hint_);

  table_ = new QWidget(area_);
  table_->setObjectName(QStringLiteral("tradeGoldenTable"));
  auto* tableColumn = new QVBoxLayout(table_);
  tableColumn->setContentsMargins(kMargin, 0, kMargin, 0);
  tableColumn->setSpacing(0);
  const QColor line = colors.COLOR_292D32_EEF1F3;
  tableColumn->addWidget(DividerLine::horizontal(table_, line));
  auto* header = new QHBoxLayout;
  header->setContentsMargins(0, 0, 0, 0);
  header->setSpacing(0);
  // These labels stand in for the table's own header, which is hidden. Equal stretch gives each a
  // third of the width, in line with the columns below.
  for (int i = 0; i < 3; ++i) {
    QLabel* label = DialogParts::label(QString(), 14, colors.HASH_COLOR_C5CDD8_555555, table_,
                                       {.alignment = Qt::AlignCenter});
    label->setObjectName(QStringLiteral("tradeGoldenHeader%1").arg(i));
    label->setFixedHeight(kRowHeight);
    header->addWidget(label, 1);
    headers_.append(label);
  }
  tableColumn->addLayout(header);
  tableColumn->addWidget(DividerLine::horizontal(table_, line));

  rows_ = new QTableWidget(0, 3, table_);
  rows_->setObjectName(QStringLiteral("tradeGoldenRows"));
  // With a fixed height a longer list scrolls inside the table, while the header labels above stay
  // in view.
  rows_->setFixedHeight(kListHeight);
  rows_->horizontalHeader()->hide();
  rows_->verticalHeader()->hide();
  // The hidden header views still govern the layout: stretched sections share the width equally,
  // and fixed ones hold each row at kRowHeight.
  rows_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  rows_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  rows_->verticalHeader()->setDefaultSectionSize(kRowHeight);
  rows_->setShowGrid(false);
  rows_->setFrameShape(QFrame::NoFrame);
  rows_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  rows_->setSelectionMode(QAbstractItemView::NoSelection);
  rows_->setFocusPolicy(Qt::NoFocus);
  rows_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rows_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  rows_->setFont(TdFonts::font(14));
  // The view does not take ownership of a column delegate, so the table is made its parent to have
  // it deleted along.
  rows_->setItemDelegateForColumn(2, new StateDelegate(rows_));
  // The border draws the row line for the first two columns; the state column draws its own in the
  // same colour.
  rows_->setStyleSheet(QStringLiteral("QTableWidget { background: transparent; color: %1; }"
                                      "QTableWidget::item { border-bottom: 1px solid %2; }")
                           .arg(colors.COLOR_EEEEEE_222222.name(), line.name()));
  tableColumn->addWidget(rows_);
  tableColumn->addStretch(1);
  area_->addWidget(table_);
  column()->addWidget(area_, 1);

  // Set up before the first redraw so that no reply is missed: one already stored is drawn by
  // retranslate below, a later one through this watch.
  if (logic_) logic_->watch(this, {TdTradeGoldenLogic::kList}, [this] { redrawList(); });
  retranslate();
}

// Covers a dialog destroyed without getGoldenCancel. The controller goes with the page even if it
// was registered before the page was built.
TdTradeGoldenPage::~TdTradeGoldenPage() {
  if (logic_) platform::Get::removeIfSame(logic_.data());
}

// Rebuilds the whole list from the state. An empty list, whether still loading, refused or without
// notices, shows the hint instead of the table.
void TdTradeGoldenPage::redrawList() {
  const QList<CurrencyMoneyInfo> list = logic_ ? logic_->state().goldenList : QList<CurrencyMoneyInfo>();
  area_->setCurrentWidget(list.isEmpty() ? static_cast<QWidget*>(hint_) : table_);
  // Drops surplus rows when the list has become shorter; the rows that stay get new items below,
  // and setItem deletes the ones they replace.
  rows_->setRowCount(int(list.size()));
  for (int row = 0; row < list.size(); ++row) {
    const CurrencyMoneyInfo& entry = list[row];
    auto* currency = new QTableWidgetItem(entry.currency + QStringLiteral("   "));
    auto* price = new QTableWidgetItem(priceText(entry.price));
    const bool deposited = entry.status == CurrencyMoneyInfo::kDeposited;
    auto* state = new QTableWidgetItem(tr8(deposited ? "入金" : "入账中"));
    // StateDelegate reads this role to choose between tag and plain text; a cell without it would
    // count as not credited.
    state->setData(kStatusRole, entry.status);
    for (QTableWidgetItem* item : {currency, price, state}) item->setTextAlignment(Qt::AlignCenter);
    rows_->setItem(row, 0, currency);
    rows_->setItem(row, 1, price);
    rows_->setItem(row, 2, state);
  }
}

// Ends with a redraw because the state texts are translated when the items are made, so the
// existing items would keep the old language.
void TdTradeGoldenPage::retranslate() {
  if (auto* head = findChild<MyAlertHeadPage*>(QStringLiteral("tradeGoldenHead"))) head->setTitle(tr8("入金"));
  banner_->setText(tr8("发起入金"));
  hint_->setText(tr8("入金记录请至[我的资金流水]中查看"));
  for (int i = 0; i < headers_.size(); ++i) headers_[i]->setText(tr8(kHeaders[i]));
  redrawList();
}
