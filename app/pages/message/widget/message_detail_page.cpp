/*
 * Builds the detail dialog from top to bottom in the frame's column and gives the notice's content
 * the height that is left. The title is broken into lines once, in the constructor, because it
 * comes from the notice and not from the translations. The head bar and the time line hold
 * translated words, so retranslate() sets them, both at the end of construction and later.
 */
#include "pages/message/widget/message_detail_page.h"

#include <QLabel>
#include <QTextLayout>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "pages/message/widget/message_html.h"
#include "platform/house_text.h"
#include "platform/plain_text.h"
#include "platform/translations.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/dialog_parts.h"
#include "widgets/divider_line.h"

namespace {

constexpr int kTitleInset = 60;
constexpr int kContentInset = 30;

// The title on at most two lines, broken between words (inside a word only
// when the word alone is wider than a line), the second cut with an
// ellipsis.
QString twoLines(const QString& text, const QFont& font, int width) {
  const QFontMetrics metrics(font);
  if (metrics.horizontalAdvance(text) <= width) return text;
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  // Only the first line is laid out: its length tells where the text breaks, and the remainder is
  // cut by its measured width.
  layout.beginLayout();
  QTextLine first = layout.createLine();
  if (first.isValid()) first.setLineWidth(width);
  layout.endLayout();
  // Without a usable break, either because no line came about or because the line took the whole
  // text, the title becomes one line with an ellipsis.
  if (!first.isValid() || first.textLength() <= 0 || first.textLength() >= text.size())
    return metrics.elidedText(text, Qt::ElideRight, width);
  // The break's own space ends neither line.
  const QString head = text.left(first.textLength()).trimmed();
  // If "Alpha Beta Gamma" breaks after "Alpha ", the result is "Alpha", a line break and "Beta
  // Gamma", the latter shortened only if it is wider than `width`.
  const QString rest = text.mid(first.textLength()).trimmed();
  return head + QLatin1Char('\n') + metrics.elidedText(rest, Qt::ElideRight, width);
}

}  // namespace

MessageDetailPage::MessageDetailPage(MessageInfo info, QWidget* parent)
    : DialogFrame(QStringLiteral("messageDetailDialog"), parent), info_(std::move(info)) {
  const TdColorConfig colors;
  setFixedSize(kWidth, kHeight);
  head_ = new BaseDialogTitleBar(translate(QStringLiteral("公告详情")), [this] { closeDialog(); }, this);
  head_->setObjectName(QStringLiteral("messageDetailHead"));
  column()->addWidget(head_);

  title_ = DialogParts::label(
      QString(), 18, colors.COLOR_EEEEEE_222222, this,
      {.weight = QFont::Bold, .alignment = Qt::AlignCenter, .objectName = "messageDetailTitle"});
  // Two lines show far less than HouseText::title() keeps; the tool tip
  // shows more of a cut title.
  title_->setText(twoLines(platform::HouseText::title(info_.noticeName), title_->font(), kWidth - 2 * kTitleInset));
  title_->setToolTip(platform::plainToolTip(info_.noticeName));
  // The same inset as in the width given to twoLines(), 732 - 2 * 60 = 612. Changing only one of
  // them would show the lines at a width they were not broken for.
  title_->setContentsMargins(kTitleInset, 0, kTitleInset, 0);
  column()->addSpacing(20);
  column()->addWidget(title_);

  time_ = DialogParts::label(QString(), 14, colors.COLOR_A0ABB5_7A8590, this,
                             {.alignment = Qt::AlignCenter, .objectName = "messageDetailTime"});
  column()->addSpacing(10);
  column()->addWidget(time_);
  column()->addSpacing(16);
  column()->addWidget(DividerLine::horizontal(this));

  content_ = new MessageHtmlBrowser(this);
  content_->setFrameShape(QFrame::NoFrame);
  content_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Starts from the browser's own palette so that only the ground and the default text colour
  // change.
  QPalette palette = content_->palette();
  palette.setColor(QPalette::Base, colors.COLOR_1E1F22_FFFFFF);
  palette.setColor(QPalette::Text, colors.COLOR_EEEEEE_222222);
  content_->setPalette(palette);
  // Goes through setNoticeHtml() and not setHtml(), as the former bounds the markup before it is
  // laid out.
  content_->setNoticeHtml(info_.noticeContent);
  auto* body = new QVBoxLayout;
  body->setContentsMargins(kContentInset, 16, kContentInset, 20);
  body->addWidget(content_);
  // The stretch of 1 hands the remaining height to the content, which scrolls inside it.
  column()->addLayout(body, 1);
  retranslate();
}

// The constructor calls this too, so head_ and time_ must exist by then. The time is appended just
// as the notice carries it.
void MessageDetailPage::retranslate() {
  head_->setTitle(translate(QStringLiteral("公告详情")));
  time_->setText(translate(QStringLiteral("发布时间")) + info_.createtime);
}
