/*
 * Builds the dialog from a copy of the contract: a head, a scrolling column of text lines and, for
 * one status, the upload controls. The lines are fixed by contract_, status_ and form_ and are
 * rebuilt as a whole when the language changes. The upload controls follow the controller instead:
 * a click goes to logic_, its state changes, and the watch set in the constructor brings
 * refreshUpload() back to redraw the picture and caption. The destructor unregisters the
 * controller, so the upload state ends with the dialog.
 */
#include "pages/trade/option/option_pop_detail/option_pop_detail_page.h"

#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/image/td_theme_image.h"
#include "pages/trade/option/option_common/option_detail_lines.h"
#include "pages/trade/trade_new/manager/color_tool.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/dialog_parts.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/td_fonts.h"
#include "widgets/td_pixmaps.h"

namespace {

constexpr int kWidth = 360;
constexpr int kLineHeight = 25;
constexpr int kFontSize = 13;
constexpr int kBlockGap = 20;
constexpr int kPicture = 50;
constexpr int kButtonWidth = 80;
constexpr int kButtonGap = 16;

}  // namespace

OptionPopDetailPage::OptionPopDetailPage(const TradeOptionModel& contract, int status, OptionTexts::DetailForm form,
                                         QWidget* parent)
    : DialogFrame(QStringLiteral("optionPopDetail"), parent),
      logic_(platform::Get::putIfAbsent<OptionPopDetailLogic>()),
      contract_(contract),
      status_(status),
      form_(form) {
  // The controller comes from the registry and does not know its dialog, so it is told here,
  // before a button that calls closeDialog() can be clicked.
  logic_.setDialog(this);
  setFixedSize(kWidth, OptionTexts::contractDetailHeight(contract_, status_));
  auto* head = new MyAlertHeadPage(translate(QStringLiteral("合约详情")), [this] { logic_.closeDialog(); }, this);
  head->setObjectName(QStringLiteral("optionPopDetailHead"));
  column()->addWidget(head);

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  scroll->viewport()->setAutoFillBackground(false);
  setLines(scroll);
  // The stretch of 1 gives the lines the height that the head and the upload controls leave over;
  // longer content scrolls.
  column()->addWidget(scroll, 1);

  // For other statuses the constructor ends here and upload_, uploadText_, cancel_ and confirm_
  // stay null. Code that touches them later has to test for that, as retranslate() does.
  if (status_ != OptionTexts::kAwaitingUpload) return;
  upload_ = new QToolButton(this);
  upload_->setObjectName(QStringLiteral("optionPdfUpload"));
  upload_->setFixedSize(kPicture, kPicture);
  upload_->setIconSize(QSize(kPicture, kPicture));
  upload_->setAutoRaise(true);
  upload_->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
  upload_->setCursor(Qt::PointingHandCursor);
  connect(upload_, &QToolButton::clicked, this, [this] { logic_.choosePdf(); });
  uploadText_ = new QLabel(this);
  uploadText_->setFont(TdFonts::font(kFontSize));
  uploadText_->setAlignment(Qt::AlignCenter);
  QPalette palette = uploadText_->palette();
  palette.setColor(QPalette::WindowText, TradeColorTool().leftTextColor());
  uploadText_->setPalette(palette);
  cancel_ = button("optionDetailCancel", "取消",
                   DialogParts::quietButton({.width = kButtonWidth}, [this] { logic_.closeDialog(); }));
  confirm_ = button("optionDetailConfirm", "确定",
                    DialogParts::goldButton({.width = kButtonWidth}, [this] { logic_.uploadOption(contract_.id); }));
  column()->addWidget(upload_, 0, Qt::AlignHCenter);
  column()->addWidget(uploadText_);
  column()->addSpacing(10);
  column()->addLayout(DialogParts::centredRow(cancel_, confirm_, kButtonGap));
  column()->addSpacing(15);
  // The watch covers later changes; the direct call after it sets the first picture and caption,
  // before an upload has happened.
  logic_.watch(this, {}, [this] { refreshUpload(); });
  refreshUpload();
}

// logic_ is a plain reference, so nothing in the dialog may use it once this has run.
OptionPopDetailPage::~OptionPopDetailPage() { platform::Get::removeIfSame(&logic_); }

// Serves both the first build and a language change. QScrollArea::setWidget() deletes the widget
// it held before, so lines_ is pointed at the new one and no pointer to an old line may be kept.
// The same call switches the widget's background filling on, which is why it is switched off
// afterwards and not in buildLines().
void OptionPopDetailPage::setLines(QScrollArea* scroll) {
  lines_ = buildLines();
  scroll->setWidget(lines_);
  // The area would paint the lines on the window colour; they stand on the
  // dialog's own.
  lines_->setAutoFillBackground(false);
}

// Returns a widget without a parent; setLines() hands it to the scroll area, which then owns it.
// The order is contract terms, pending exercise, exercise records, and shownLines() reports what
// was built here.
QWidget* OptionPopDetailPage::buildLines() {
  auto* lines = new QWidget;
  lines->setObjectName(QStringLiteral("optionDetailLines"));
  auto* column = new QVBoxLayout(lines);
  column->setContentsMargins(0, 5, 0, 5);
  column->setSpacing(0);
  for (const OptionTexts::Line& line : OptionTexts::contractLines(contract_, status_, form_))
    OptionDetailLines::add(column, line, kWidth, kLineHeight, kFontSize, lines);
  // The gap follows each exercise, so with three records the blocks stand 20 apart and another 20
  // closes the list.
  const auto block = [&](const OptionExerciseDetail& exercise) {
    for (const OptionTexts::Line& line : OptionTexts::exerciseLines(exercise))
      OptionDetailLines::add(column, line, kWidth, kLineHeight, kFontSize, lines);
    column->addSpacing(kBlockGap);
  };
  if (OptionTexts::hasPendingExercise(contract_)) {
    OptionDetailLines::addSection(column, QStringLiteral("行权审核"), kLineHeight, kFontSize, lines);
    block(contract_.checkOptionexerciseList);
  }
  // Independent of the pending exercise above: a contract can show both sections, one of them or
  // neither, and a title never stands over an empty list.
  if (!contract_.optionexerciseList.isEmpty()) {
    OptionDetailLines::addSection(column, QStringLiteral("行权记录"), kLineHeight, kFontSize, lines);
    for (const OptionExerciseDetail& exercise : contract_.optionexerciseList) block(exercise);
  }
  // Takes up spare height when the lines are shorter than the area, so they stay together at the
  // top.
  column->addStretch(1);
  return lines;
}

QList<OptionTexts::Line> OptionPopDetailPage::shownLines() const { return OptionDetailLines::shown(lines_); }

// Needs upload_ and uploadText_, so it may run only for a contract awaiting its upload. Whether a
// file is present decides both the picture and the caption: without one they invite an upload,
// with one they offer to replace it.
void OptionPopDetailPage::refreshUpload() {
  const bool uploaded = logic_.state().uploadedFile.has_value();
  const QString image = TdThemeImage::instance().configImage(uploaded ? QStringLiteral("pdf_show")
                                                                      : QStringLiteral("pdf_upload"));
  upload_->setIcon(QIcon(TdPixmaps::load(image, devicePixelRatioF())));
  uploadText_->setText(translate(uploaded ? QStringLiteral("点击更换") : QStringLiteral("pdf协议")));
}

void OptionPopDetailPage::retranslate() {
  findChild<MyAlertHeadPage*>()->setTitle(translate(QStringLiteral("合约详情")));
  setLines(findChild<QScrollArea*>());
  if (upload_) refreshUpload();
}
