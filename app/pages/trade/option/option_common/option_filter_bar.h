// The filter bar of the option lists, one row left to right: labelled text
// fields (free text, at most 20 characters), labelled drop-down boxes, a
// framed box that opens a picker (the date range), plain texts and outlined
// buttons. Labels, hints and button titles are translation keys and follow
// every language switch; the owner re-sets the boxes' texts on onRetranslate.
// Where the bar is short, the text fields and the gaps of its spacing give
// way before anything is pushed past its end.
//
// OptionPickList shows the small pick list of the drop-downs under a box.
#pragma once

#include <QAbstractButton>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class YouButtonPage;

namespace platform {
class TextController;
}

// A framed box showing a text, or its hint in the hint colour while the
// text is empty, with an open-list arrow when it is a drop-down; a click runs
// the owner's action.
class OptionDropBox : public QAbstractButton {
  Q_OBJECT
 public:
  OptionDropBox(QSize size, bool arrow, QWidget* parent = nullptr);

  void setHint(const QString& hint);
  QString hint() const { return hint_; }
  // The font the text (or the hint) is drawn in: the box's own, smaller
  // where the text would not fit.
  QFont shownFont() const;
  // Widens the box beyond its own width where the widest of `texts` (the
  // choices as shown now) would not fit it at 12 px; never narrower.
  void fitChoices(const QStringList& texts);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect textBox() const;

  int ownWidth_;

  QString hint_;
  bool arrow_;
};

class OptionFilterBar : public QWidget {
  Q_OBJECT
 public:
  OptionFilterBar(int height, QWidget* parent = nullptr);

  QLineEdit* addField(const QString& labelKey, int labelWidth, platform::TextController* text, const QString& hintKey,
                      QSize fieldSize);
  // `smallLabelAbroad` makes the label 13 px outside Chinese.
  OptionDropBox* addDropDown(const QString& labelKey, int labelWidth, int boxWidth, std::function<void()> onClick,
                             bool smallLabelAbroad = false);
  // A box that opens a picker; `hintKey` shows while its text is empty.
  OptionDropBox* addBox(QSize size, const QString& hintKey, std::function<void()> onClick);
  QLabel* addText(const QString& key, int width = 0);
  // An outlined gold button; `smallAbroad` makes its text 12 px outside
  // Chinese.
  YouButtonPage* addButton(const QString& titleKey, QSize size, std::function<void()> onPressed,
                           bool smallAbroad = false);
  void addSpacing(int width);
  // The space between the items that follow, which gives way (down to a
  // few pixels) where the bar is short.
  void setSpacing(int spacing);

  // Runs after the bar has retranslated its own texts.
  std::function<void()> onRetranslate;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();
  QLabel* label(const QString& key, int width);
  // Sets the label's font of `px`, smaller where its text would not fit.
  static void fit(QLabel* shown, int px);
  void fitButton(YouButtonPage* button);
  // Adds `item` at the right end, after the gap of the bar's spacing.
  void place(QWidget* item);

  QHBoxLayout* row_;
  int spacing_ = 0;
  QList<std::pair<QPointer<QLabel>, QString>> labels_;
  QList<std::pair<QPointer<QLineEdit>, QString>> hints_;
  QList<std::pair<QPointer<OptionDropBox>, QString>> boxHints_;
  QList<std::pair<QPointer<YouButtonPage>, QString>> buttons_;
  QList<QPointer<YouButtonPage>> smallButtons_;
  // The width each button was given, which a short title keeps.
  QHash<const YouButtonPage*, int> buttonWidths_;
  // Labels whose font is 13 px outside Chinese instead of 14.
  QList<QPointer<QLabel>> smallLabels_;
};

namespace OptionPickList {

// Shows the translated `keys` as a pick list of `size` whose top left is
// `offset` from the top left of `anchor`; a click on row i closes it and
// runs `onPick(i)`, a click beside it only closes it. Returns the list.
QWidget* open(QWidget* anchor, QPoint offset, QSize size, const QStringList& keys, std::function<void(int)> onPick);

}  // namespace OptionPickList
