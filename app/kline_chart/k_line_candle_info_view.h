// The floating summary of the bar under the K-line's cross-hair. It is a
// separate widget so that a pointer move updates a few labels instead of
// repainting the chart; values are coloured against the previous close.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>

#include "kline_chart/k_line_info.h"
#include "kline_chart/kx_chart_config.h"

class CandleInfoView : public QWidget {
 public:
  static constexpr int kWidth = 112;
  static constexpr int kHeight = 134;

  struct Row {
    QString label;  // translated, with its "："
    QString value;
    QColor valueColor;
  };

  explicit CandleInfoView(const KxPaneColors& colors, QWidget* parent = nullptr);

  // The bar shown (none: an empty box), its price decimals and the close
  // before it (0 when there is none).
  void setInfo(const std::optional<KLineInfo>& bar, int decimal, double preClose);

  // The six rows of a bar. Prices are neutral while there is no previous
  // close, else rise, text or fall colour as they stand against it; the
  // change and its percent follow the sign of the change.
  static std::array<Row, 6> rows(const KLineInfo& bar, int decimal, double preClose, const QColor& textColor);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  const KxPaneColors& colors_;
  std::optional<KLineInfo> bar_;
  int decimal_ = 2;
  double preClose_ = 0;
};
