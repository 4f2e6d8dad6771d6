// Colours outside the keyed palette, each spelled once and named for what it
// does. Views take them from here (or a palette key from TdColorConfig) and
// never write a colour value of their own.
//
// Header only, with constants a view can use in a constant expression; of()
// turns one into a QColor.
#pragma once

#include <QColor>
#include <QString>

struct TdFixedColors {
  static QColor of(QRgb argb) { return QColor::fromRgba(argb); }
  // The colour as a style sheet writes it: "#rrggbb" when opaque, else
  // "rgba(r, g, b, a)".
  static QString css(const QColor& c) {
    if (c.alpha() == 255) return c.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
  }
  static QString css(QRgb argb) { return css(of(argb)); }

  // ---- Colours that carry a meaning of their own -------------------------
  // Prices above the previous close are red, below (or unchanged) green; the
  // accent is the house's gold.
  static constexpr QRgb kRise = 0xFFFB5B51;
  static constexpr QRgb kFall = 0xFF27BB81;
  static constexpr QRgb kAccent = 0xFFF4B019;
  // The gold of light surfaces (the sign-in panel, the splash bar): the light
  // half of "#COLOR_F4B019_F2BE49".
  static constexpr QRgb kLightAccent = 0xFFF2BE49;

  // ---- Texts and buttons on the dark panels -------------------------------
  static constexpr QRgb kTextOnDark = 0xFFFFFFFF;
  // The dark text that sits on the accent.
  static constexpr QRgb kTextOnAccent = 0xFF222222;
  // The deeper gold of the flat buttons and their borders, and its text.
  static constexpr QRgb kButtonGold = 0xFFE9AA1E;
  static constexpr QRgb kTextOnButtonGold = 0xFF000000;
  // The accent button while it takes no presses.
  static constexpr QRgb kAccentInert = 0xFF7D6837;
  // Unselected check boxes and radio buttons.
  static constexpr QRgb kUncheckedControl = 0xFF7F8D9B;
  // The border of a switch strip's items, unless its owner gives another.
  static constexpr QRgb kSwitchBorder = 0xFF111111;
  // The unread mark on the title bar's message button.
  static constexpr QRgb kUnreadDot = 0xFFF44336;

  // ---- Window buttons (main title bar and sign-in strip) ------------------
  static constexpr QRgb kWindowIcon = 0xFF9E9E9E;
  static constexpr QRgb kWindowIconHover = 0xFFFFFFFF;
  static constexpr QRgb kWindowIconPressed = 0xFFF0F0F0;
  static constexpr QRgb kWindowButtonHover = 0xFF424242;
  static constexpr QRgb kCloseButtonHover = 0xFFB71C1C;
  static constexpr QRgb kNone = 0x00000000;

  // ---- The stock suggestion popup -----------------------------------------
  static constexpr QRgb kPopupShadow = 0x66000000;
  static constexpr QRgb kPopupRowHighlight = 0x14FFFFFF;
  static constexpr QRgb kPopupScrollHandle = 0x3CFFFFFF;

  // ---- The splash screen's progress bar -----------------------------------
  static constexpr QRgb kSplashTrack = 0xFFFFFFFF;
  static constexpr QRgb kSplashBar = kLightAccent;

  // ---- Algorithmic orders -------------------------------------------------
  // The side of a sell order; a buy takes kRise.
  static constexpr QRgb kSellSide = 0xFF00BD9A;
  // The price of the confirmation and the warning's button, and its text.
  static constexpr QRgb kPriceGold = 0xFFFCBD31;
  static constexpr QRgb kTextOnPriceGold = 0xFF1E1F22;
  // The list's actions "详情" and "终止" ("委托" takes kPriceGold, "终止并撤单"
  // kRise).
  static constexpr QRgb kAlgoDetails = 0xFF2992E4;
  static constexpr QRgb kAlgoStop = 0xFFF77D3E;

  // ---- Order forms --------------------------------------------------------
  // The border of a focused field.
  static constexpr QRgb kFocusedBorder = 0xFFC29B46;
  // The amber of notices: above the lists, in the exchange and the
  // withdrawal, and that of a stock traded through the QFII channel.
  static constexpr QRgb kNoticeAmber = 0xFFCD961B;
  static constexpr QRgb kQfiiText = kNoticeAmber;
  // The rule between the two times of an order window.
  static constexpr QRgb kWindowRule = 0xFF67737D;

  // ---- Statuses of the money records (flows, financing, deposits) ---------
  // Blue once done, amber while under way, orange while being stopped; a
  // failure takes kRise.
  static constexpr QRgb kStatusBlue = kAlgoDetails;
  static constexpr QRgb kStatusAmber = kPriceGold;
  static constexpr QRgb kStatusOrange = kAlgoStop;

  // ---- The watchlist panel's tags -----------------------------------------
  static constexpr QRgb kChinaTag = 0xFF4793ED;
  static constexpr QRgb kHongKongTag = 0xFFE34656;
  static constexpr QRgb kUsTag = 0xFF946CDE;
  static constexpr QRgb kPositionTag = 0xFFE3921B;

  // ---- The chart's own lines and marks ------------------------------------
  // Candles that neither rise nor fall; the RSI line.
  static constexpr QRgb kChartFlat = 0xFFD8DDE8;
  static constexpr QRgb kChartRsi = 0xFFFF798B;
  // The three lines of a pane (MA5, MA10, MA30 and the index lines).
  static constexpr QRgb kChartLine1 = 0xFF795548;
  static constexpr QRgb kChartLine2 = 0xFF2196F3;
  static constexpr QRgb kChartLine3 = 0xFF9C27B0;
  // The marks before the intraday legends' price, average, change and
  // change-percent items.
  static constexpr QRgb kChartPriceMark = 0xFFB6D1FF;
  static constexpr QRgb kChartAverageMark = 0xFFFFB535;
  static constexpr QRgb kChartChangeMark = 0xFFD257FF;
  static constexpr QRgb kChartChangePercentMark = 0xFFFF67B3;

  static QColor rise() { return of(kRise); }
  static QColor fall() { return of(kFall); }
  static QColor accent() { return of(kAccent); }
  static QColor textOnDark() { return of(kTextOnDark); }
  static QColor textOnAccent() { return of(kTextOnAccent); }
  static QColor buttonGold() { return of(kButtonGold); }
  static QColor textOnButtonGold() { return of(kTextOnButtonGold); }
};

// The sign-in screens sit on a white panel beside the dark picture, so they
// use fixed light-scheme colours rather than the dark palette.
struct TdLoginColors {
  static QColor of(QRgb argb) { return QColor::fromRgba(argb); }

  static constexpr QRgb kPanel = 0xFFFFFFFF;
  static constexpr QRgb kText = 0xFF222222;
  static constexpr QRgb kTitle = kText;
  static constexpr QRgb kHint = 0xFFBBBBBB;
  static constexpr QRgb kTip = 0xFF999999;
  // Field underline: resting, focused, in error; the icons at its end.
  static constexpr QRgb kUnderline = kHint;
  static constexpr QRgb kUnderlineFocused = TdFixedColors::kLightAccent;
  static constexpr QRgb kUnderlineError = 0xFFEB4B42;
  static constexpr QRgb kFieldIcon = kHint;
  // Login buttons of the three steps: face, hovered, disabled.
  static constexpr QRgb kButton = TdFixedColors::kLightAccent;
  static constexpr QRgb kButtonHover = 0xFFE8B135;
  static constexpr QRgb kButtonDisabled = 0xFFF8E4B9;
  // The mailed-code link, and the open-account button's label.
  static constexpr QRgb kLink = 0xFFEA941B;
  static constexpr QRgb kCodeButton = 0xFF2992E4;
  static constexpr QRgb kOutlineGrey = 0xFFC0C0C0;
  static constexpr QRgb kOutlineAccent = TdFixedColors::kLightAccent;
  // The image-code box and its characters.
  static constexpr QRgb kCaptchaBox = 0xFFEBDFCD;
  static constexpr QRgb kCaptchaText = 0xFF5B360A;
};
