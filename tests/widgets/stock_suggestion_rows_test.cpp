// The rows of the stock search's card, drawn from the delegate's text cache,
// keep the pixels of rows whose texts are measured, cut and shaped afresh.
#include <gtest/gtest.h>

#include <QImage>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <memory>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "platform/translations.h"
#include "services/bean/stock_info.h"
#include "utils/translation/messages.h"
#include "widgets/stock_suggestion_delegate.h"
#include "widgets/stock_suggestion_model.h"
#include "widgets/stock_suggestion_popup.h"
#include "widgets/td_fonts.h"
#include "widgets/widget_test_support.h"

namespace {

using D = StockSuggestionDelegate;

// A row painted with every text measured and cut by the font's metrics and
// drawn in its box by QPainter::drawText, nothing kept between paints.
class FreshRows : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // Must give the same row height as the delegate under test, or the two pictures would differ by
  // the rows' positions alone.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return QSize(option.rect.width(), D::kRowHeight);
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    painter->save();
    const QRect row = option.rect;
    // Hovered and selected rows share one highlight; other rows leave the background as it is.
    if (option.state & (QStyle::State_MouseOver | QStyle::State_Selected))
      painter->fillRect(row, TdFixedColors::of(TdFixedColors::kPopupRowHighlight));
    const QFont font = TdFonts::font(14);
    const QFontMetrics metrics(font);
    painter->setFont(font);
    painter->setPen(TdColorConfig().COLOR_FFFFFF_2222222);
    const QString label = index.data(StockSuggestionModel::MarketLabelRole).toString();
    const int labelWidth = label.isEmpty() ? 0 : metrics.horizontalAdvance(label);
    const int codeLeft = row.left() + D::kLeadingGap;
    const int nameLeft = codeLeft + D::kCodeWidth;
    // The row is laid out from both ends: code and name from the left, the label back from the
    // right. QRect::right() is one less than the outer edge, so a row from 0 of width 330 has
    // right() 329, and the label ends at 330 less the trailing gap.
    const int labelRight = row.right() + 1 - D::kTrailingGap;
    // The name gets what is left between the code column and the label. Without a label its width
    // counts as 0 but the gap is still taken off, so the name ends a gap before the label's edge.
    const int nameRight = labelRight - labelWidth - D::kLabelGap;
    const QString code = metrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, D::kCodeWidth);
    // In a narrow row the label can start left of the name, which would make the width negative;
    // it is held at 0 here and in the box below.
    const QString name = metrics.elidedText(index.data(StockSuggestionModel::NameRole).toString(), Qt::ElideRight,
                                            qMax(0, nameRight - nameLeft));
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    painter->drawText(QRect(codeLeft, row.top(), D::kCodeWidth, row.height()), flags, code);
    painter->drawText(QRect(nameLeft, row.top(), qMax(0, nameRight - nameLeft), row.height()), flags, name);
    if (labelWidth > 0)
      painter->drawText(QRect(labelRight - labelWidth, row.top(), labelWidth, row.height()), flags, label);
    painter->restore();
  }
};

// One stock to show, as UTF-8 text; marketNo decides the label, and 100 has none.
struct Row {
  const char* code;
  const char* name;
  const char* marketNo;
};

// Codes of figures and of letters, names that fit and names and codes cut
// with an ellipsis, each market's label and none.
const Row kRows[] = {
    {"600000", "浦发银行", "101"},
    {"000001", "平安银行", "102"},
    {"00700", "腾讯控股", "103"},
    {"AAPL", "Apple Inc.", "105"},
    {"BRK.B.WIDE.CODE", "Berkshire Hathaway Inc. Class B Common Stock", "104"},
    {"601857", "中国石油天然气股份有限公司中国石油天然气股份有限公司", "101"},
    {"8888", "无市场的股票", "100"},
    {"1", "W", "106"},
    {"300750", "宁德时代新能源科技股份有限公司 ABC", "102"},
};

// Paints the list's viewport into an image, without the frame around it, through whichever
// delegate the list has at that moment.
QImage shownRows(QListView* list) {
  QWidget* rows = list->viewport();
  QImage image(rows->size(), QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it is filled first. The test builds its blank picture
  // from the same colour.
  image.fill(TdColorConfig().COLOR_2A2E34_F7F9FB);
  rows->render(&image);
  return image;
}

// Paints the same list in turn with the popup's own delegate and with FreshRows and compares whole
// images, so a text shifted or cut differently by one pixel fails.
TEST(StockSuggestionRows, DrawnFromTheCacheKeepThePixelsOfAFreshDraw) {
  Messages::install();
  platform::Translations& translations = platform::Translations::instance();
  widget_test::ThemedWindow window;
  auto* popup = new StockSuggestionPopup(&window);
  popup->setGeometry(0, 0, 330, StockSuggestionPopup::kHeight);
  QList<std::shared_ptr<StockInfo>> stocks;
  for (const Row& row : kRows) {
    auto stock = std::make_shared<StockInfo>();
    stock->code = QString::fromUtf8(row.code);
    stock->name = QString::fromUtf8(row.name);
    stock->marketNo = QString::fromUtf8(row.marketNo);
    stocks.append(stock);
  }
  popup->setStocks(stocks);
  popup->close();
  popup->show();
  window.showSized(QSize(400, 320));
  QListView* list = popup->listView();
  // All nine rows must be in view: a row below the viewport would not be painted, and a difference
  // in it would go unnoticed.
  ASSERT_GE(list->viewport()->height(), int(std::size(kRows)) * D::kRowHeight);

  for (const char* locale : {"zh_CN", "en_US"}) {
    SCOPED_TRACE(locale);
    // The locale changes the labels, with them their widths and so where the names are cut. On the
    // second pass the delegate still has its texts from the first and must not show them in place
    // of the new ones.
    translations.setLocale(QString::fromLatin1(locale));
    QAbstractItemDelegate* cached = list->itemDelegate();
    auto* fresh = new FreshRows(list);
    list->setItemDelegate(fresh);
    const QImage expected = shownRows(list);
    // The view does not own its delegate, so the popup's survives the swap with its cache. It is
    // put back before the fresh one is deleted, so the list is not left with a deleted delegate.
    list->setItemDelegate(cached);
    delete fresh;
    // The first paint lays the texts out; the second draws what it kept.
    const QImage first = shownRows(list);
    const QImage second = shownRows(list);
    QImage blank = expected;
    blank.fill(TdColorConfig().COLOR_2A2E34_F7F9FB);
    // Guards against two equally empty pictures passing as equal.
    ASSERT_NE(expected, blank) << "no row drawn";
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, expected);
    // The current row is lit, and the others are not.
    list->setCurrentIndex(popup->model()->index(3));
    // The popup's delegate is in place again, so this picture comes from texts already kept, now
    // over the highlight of row 3.
    const QImage lit = shownRows(list);
    list->setItemDelegate(fresh = new FreshRows(list));
    EXPECT_EQ(lit, shownRows(list));
    list->setItemDelegate(cached);
    delete fresh;
    // Moves the highlight off row 3, so that the next locale lights it anew after its plain
    // comparisons.
    list->setCurrentIndex(popup->model()->index(0));
  }
  translations.setLocale(QStringLiteral("zh_CN"));
}

}  // namespace
