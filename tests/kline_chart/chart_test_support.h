// What the chart tests share: bars and points built by hand, a picture to
// paint into, and a paint device that records the texts painted on it with
// their places and colours.
#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QString>
#include <QTextItem>
#include <cmath>
#include <memory>

#include "kline_chart/k_line_info.h"
#include "kline_chart/minute_info.h"
#include "platform/translations.h"
#include "utils/translation/messages.h"

namespace chart_test {

// A colour the charts never paint with, so any change shows.
inline constexpr QRgb kBackground = 0xFF000000;

// A local time of 2026-12-14 at h:m.
inline qint64 at(int h, int m, int dayOffset = 0) {
  return QDateTime(QDate(2026, 12, 14).addDays(dayOffset), QTime(h, m)).toMSecsSinceEpoch();
}

inline KLineInfo bar(double open, double high, double low, double close, qint64 volume = 1000, qint64 time = 0) {
  KLineInfo b;
  b.open = open;
  b.high = high;
  b.low = low;
  b.close = close;
  b.volume = volume;
  b.time = time;
  return b;
}

inline MinuteInfo point(qint64 time, double price, double avgPrice, qint64 volume = 100) {
  MinuteInfo p;
  p.time = time;
  p.price = price;
  p.avgPrice = avgPrice;
  p.volume = volume;
  return p;
}

inline QImage canvas(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(kBackground);
  return image;
}

// One text painted: its baseline start in device coordinates, its colour
// and width.
struct PaintedText {
  QString text;
  QPointF baseline;
  QRgb color;
  double width = 0;
};

// The texts painted, in painting order.
struct PaintedTexts {
  QList<PaintedText> texts;

  // The first text painted with `text` in it; an empty record when none is.
  PaintedText find(const QString& text) const {
    for (const PaintedText& t : texts)
      if (t.text.contains(text)) return t;
    return {};
  }
  bool has(const QString& text) const { return !find(text).text.isEmpty(); }
};

// A paint device of a given size that paints nothing but records the texts,
// and counts the images drawn.
class TextRecorder : public QPaintDevice, public PaintedTexts {
 public:
  TextRecorder(int width, int height) : width_(width), height_(height), engine_(this) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  int images = 0;

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth: return width_;
      case PdmHeight: return height_;
      case PdmWidthMM: return width_ * 254 / 960;
      case PdmHeightMM: return height_ * 254 / 960;
      case PdmNumColors: return INT_MAX;
      case PdmDepth: return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 96;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    }
    return 0;
  }

 private:
  class Engine : public QPaintEngine {
   public:
    explicit Engine(TextRecorder* device) : QPaintEngine(AllFeatures), device_(device) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
      if (state.state() & DirtyPen) pen_ = state.pen();
      if (state.state() & DirtyTransform) transform_ = state.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
      ++device_->images;
    }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    // A text of Latin and Chinese letters comes in one item per font; the
    // items of one text, which follow each other on one baseline, are
    // joined again.
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
      const PaintedText text{item.text(), transform_.map(p), pen_.color().rgba(), item.width()};
      QList<PaintedText>& texts = device_->texts;
      if (!texts.isEmpty()) {
        PaintedText& last = texts.last();
        if (last.baseline.y() == text.baseline.y() && last.color == text.color &&
            std::abs(last.baseline.x() + last.width - text.baseline.x()) < 0.5) {
          last.text += text.text;
          last.width += text.width;
          return;
        }
      }
      texts.append(text);
    }
    Type type() const override { return User; }

   private:
    TextRecorder* device_;
    QPen pen_;
    QTransform transform_;
  };

  int width_;
  int height_;
  mutable Engine engine_;
};

// A test of translated texts: the application's maps, in Chinese; the
// locale is put back afterwards.
class TranslatedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& tr = platform::Translations::instance();
    savedLocale_ = tr.localeName();
    tr.setMaps(Messages::keys());
    tr.setLocale(QStringLiteral("zh_CN"));
  }
  void TearDown() override { platform::Translations::instance().setLocale(savedLocale_); }

 private:
  QString savedLocale_;
};

}  // namespace chart_test
