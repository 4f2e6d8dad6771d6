// Where this installation finds its configuration hosts and the AES key and
// IV of the services configuration: the deployment's own file,
// <application folder>/data/deployment.ini, never the source.
//
//   [configuration]
//   production=http://host:32712/
//   fallback1=http://host:19313/
//   fallback2=http://10.0.0.2:19313/
//   qa=http://host:42713/
//   development=https://host:52714/
//   [aes]
//   key=<32 ASCII characters>
//   iv=<16 ASCII characters>
//   [web]
//   annual_review=https://host/path   (optional)
//   account_opening=https://host/path (optional)
//   [receiving_account]                (optional, each key on its own)
//   holder=Harbor Crest Wealth Trading Limited
//   account_no=...  swift_bic=...  bank_code=...  sol_id=...
//   bank_name=...   bank_address=...  currencies=HKD/USD/CNY
//
// The file is read once per process, on first use. A missing or invalid file
// gives no hosts and no key: the start-up then fails like an unreachable
// host, and one console line names the file and the reason (never the key or
// the IV). A host entry may be left out; that host is then unreachable.
//
// [web] annual_review is the house's annual-review page, opened in the
// system browser from the main window's review reminders. It is optional:
// left out (or not an http/https address) it is empty, and the reminders
// then open no page; it never makes the file invalid. [web] account_opening,
// the house's online account-opening page opened from the "me" page, follows
// the same rules.
//
// [receiving_account] is the house's bank account that clients remit their
// deposits to, shown by the deposit notice. Each key left out (or empty)
// keeps the default below, so a file without the section shows the house's
// usual account; a value is shown exactly as written (trimmed).
#pragma once

#include <QByteArray>
#include <QString>

struct DeploymentSettings {
  // Base URLs of the form scheme://host:port/; empty when not configured.
  QString production;
  QString fallback1;
  QString fallback2;
  QString qa;
  QString development;
  // The UTF-8 bytes of the 32-character key and the 16-character IV; empty
  // when not configured.
  QByteArray aesKey;
  QByteArray aesIv;
  // The annual-review web page; empty when not configured.
  QString annualReviewUrl;
  // The online account-opening web page; empty when not configured.
  QString accountOpeningUrl;

  // The house's receiving bank account of deposits.
  struct ReceivingAccount {
    QString holder = QStringLiteral("Harbor Crest Wealth Trading Limited");
    QString accountNo = QStringLiteral("801-276419-838");
    QString swiftBic = QStringLiteral("TDWCHKH0XXX");
    QString bankCode = QStringLiteral("990");
    QString solId = QStringLiteral("0417");
    QString bankName = QStringLiteral("Tidewater Commercial Bank (Hong Kong) Limited");
    QString bankAddress = QStringLiteral("18/F, Tidewater Tower, 88 Harbour View Road, Central, Hong Kong");
    QString currencies = QStringLiteral("HKD/USD/CNY");
  };
  ReceivingAccount receivingAccount;

  // The settings of this process, read from filePath() on first use.
  static const DeploymentSettings& current();
  // <application folder>/data/deployment.ini, unless tests point it elsewhere.
  static QString filePath();

  // Reads a settings file; on a missing or invalid file answers empty
  // settings and sets `error` to the reason.
  static DeploymentSettings load(const QString& path, QString* error);

  // Tests: read `path` (the default place when empty) at the next current().
  static void setFilePathForTests(const QString& path);
};
