// What the bank-card dialogs share: their field colours, label widths by
// language, the amber "提交" button and the limits of their identifier and
// free-text fields.
#pragma once

#include <QColor>
#include <QString>
#include <functional>

#include "widgets/you_button_page.h"

class QLabel;

namespace CardFormParts {

// Card and account numbers are identifiers: every digit kept (leading zeros
// too), no decimal point; an institutional account number (IBAN-like) may
// hold letters.
inline constexpr int kCardNumberLength = 30;
inline const QString kCardNumberChars = QStringLiteral("[0-9]");
inline constexpr int kAccountNumberLength = 34;
inline const QString kAccountNumberChars = QStringLiteral("[0-9A-Za-z]");
// Names, branches and addresses of real banks run long.
inline constexpr int kNameLength = 120;
inline constexpr int kBranchLength = 100;
inline constexpr int kAddressLength = 200;

// The current language is Chinese (zh_CN).
bool chinese();
// A label column: `zh` wide in Chinese, `other` wide otherwise.
inline int byLanguage(int zh, int other) { return chinese() ? zh : other; }

QColor outline();     // "#COLOR_4F535A_B9B9B9"
QColor inputText();   // "COLOR_EEEEEE_222222"
QColor hint();        // "#COLOR_67737D_A5ADB5"
QColor label();       // "#COLOR_C5CDD8_555555"

// A row label of `height` whose translation is wider than its column wraps
// at words and steps its font down rather than being cut.
void fitLabel(QLabel* label, int height);

// "提交", 80 x 26, amber with dark text, corners of 3; the caller titles it.
YouButtonPage::Options submitButton(std::function<void()> onPressed);

}  // namespace CardFormParts
