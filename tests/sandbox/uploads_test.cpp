// Uploads over HTTP as multipart forms: only JPEG, PNG and PDF bytes are
// kept, under a name the sandbox makes, within each user's bounds; the
// enquiry import takes only workbooks.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QHttpMultiPart>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>

#include "support/sandbox_http.h"
#include "support/sandbox_process.h"
#include "support/test_helpers.h"

namespace {

using sandbox_test::Envelope;
using sandbox_test::Json;
using testing_support::SandboxProcess;

const QString kUpload = QStringLiteral("FinanceAppAPI/upload/uploadFile");
const QString kImport = QStringLiteral("FinanceAppAPI/option/queryPiceImport");

// A small picture in the format, as a scan would be saved.
QByteArray picture(const char* format) {
  QImage image(24, 16, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return buffer.data();
}

const QByteArray kJpeg = picture("JPEG");
const QByteArray kPng = picture("PNG");
const QByteArray kPdf = QByteArray("%PDF-1.4\n") + QByteArray(64, 'x') + "\n%%EOF\n";

class SandboxUploads : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sandbox_.start({.instruments = 600})) << sandbox_.error().toStdString();
    session_ = sandbox_test::signInDemo(http_, sandbox_);
    ASSERT_FALSE(session_.token.isEmpty());
  }

  // Sends `data` as the form's "file" under `fileName`, beside uid and token,
  // as the terminal does; the reply's JSON and its raw text.
  std::pair<Json, QByteArray> send(const QString& path, const QString& fileName, const QByteArray& data) {
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    const auto add = [form](const QByteArray& disposition, const QByteArray& body) {
      QHttpPart part;
      part.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
      part.setBody(body);
      form->append(part);
    };
    add("form-data; name=\"file\"; filename=\"" + fileName.toUtf8() + "\"", data);
    add("form-data; name=\"uid\"", QByteArray::number(session_.uid));
    add("form-data; name=\"token\"", session_.token.toUtf8());
    QNetworkReply* reply = manager_.post(QNetworkRequest(sandbox_.businessUrl().resolved(QUrl(path))), form);
    form->setParent(reply);
    EXPECT_TRUE(testing_support::waitUntil([&] { return reply->isFinished(); }, 60000));
    const QByteArray raw = reply->readAll();
    reply->deleteLater();
    const Json body = Json::parse(raw.toStdString(), nullptr, false);
    return {body.is_object() ? body : Json::object(), raw};
  }
  Json upload(const QString& fileName, const QByteArray& data) { return send(kUpload, fileName, data).first; }

  Json stored(const std::string& objectId) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("objectId"), QString::fromStdString(objectId));
    return http_.get(sandbox_.businessUrl(), QStringLiteral("__sandbox/uploads"), query).json;
  }

  SandboxProcess sandbox_{HCWT_SANDBOX_EXE};
  sandbox_test::SandboxHttp http_;
  QNetworkAccessManager manager_;
  Envelope session_;
};

// Judged by the bytes, never by the name; kept under a made name that the
// reply gives back in place of the client's.
TEST_F(SandboxUploads, OnlyPicturesAndPdfFilesAreKeptUnderAMadeName) {
  struct Case {
    const char* what;
    QString fileName;
    QByteArray data;
    const char* kind;  // the made name's ending; nullptr when refused
  };
  const Case cases[] = {
      {"a JPEG", QStringLiteral("1700000000000.jpg"), kJpeg, "jpg"},
      {"a PNG under a path", QStringLiteral("../../../../etc/cron.d/proof.png"), kPng, "png"},
      {"a PDF named as a picture", QStringLiteral("contract.jpg"), kPdf, "pdf"},
      {"a shell script named as a picture", QStringLiteral("proof.jpg"), QByteArray("#!/bin/sh\nrm -rf ~\n"), nullptr},
      // A picture's first bytes prove nothing: what follows must decode.
      {"a shell script behind JPEG magic bytes", QStringLiteral("voucher.jpg"),
       QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11) + "\n#!/bin/sh\nrm -rf ~\n", nullptr},
      {"a JPEG head and end around filler", QStringLiteral("voucher.jpg"),
       QByteArray("\xFF\xD8\xFF\xE0") + QByteArray(2040, '\x20') + "\xFF\xD9", nullptr},
      {"a PNG signature and header only", QStringLiteral("voucher.png"),
       QByteArray("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR", 16) + QByteArray(64, '\x02'), nullptr},
      {"bytes of 0xff", QStringLiteral("voucher.jpg"), QByteArray(4096, '\xff'), nullptr},
      {"a JPEG's first two bytes only", QStringLiteral("cut.jpg"), QByteArray("\xFF\xD8"), nullptr},
      {"a PNG signature cut short", QStringLiteral("cut.png"), QByteArray("\x89PNG\r\n"), nullptr},
      {"text that mentions PDF", QStringLiteral("a.pdf"), QByteArray(" %PDF-1.4"), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto [reply, raw] = send(kUpload, c.fileName, c.data);
    if (!c.kind) {
      EXPECT_EQ(reply.value("code", ""), "1") << raw.toStdString();
      EXPECT_EQ(reply.value("msg", ""), "仅支持上传JPG、PNG图片或PDF文件");
      continue;
    }
    ASSERT_EQ(reply.value("code", ""), "0") << raw.toStdString();
    const std::string objectId = reply["data"]["object_id"];
    const QString name = QString::fromStdString(reply["data"]["fileName"].get<std::string>());
    EXPECT_EQ(name, QString::fromStdString(objectId) + QLatin1Char('.') + QLatin1String(c.kind));
    EXPECT_FALSE(raw.contains("cron") || raw.contains("..") || raw.contains(c.fileName.toUtf8())) << raw.toStdString();
    const Json kept = stored(objectId);
    EXPECT_EQ(QString::fromStdString(kept.value("fileName", "")), name) << "the client's name is not kept";
    EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(kept.value("base64", ""))), c.data);
  }
}

// Each user keeps at most 50 files and 60 MiB; a reset empties the store.
TEST_F(SandboxUploads, EachUserKeepsABoundedNumberAndSizeOfFiles) {
  const QString full = QStringLiteral("上传文件已达上限");
  for (int i = 0; i < 50; ++i) ASSERT_EQ(upload(QStringLiteral("%1.jpg").arg(i), kJpeg).value("code", ""), "0") << i;
  const Json fiftyFirst = upload(QStringLiteral("50.jpg"), kJpeg);
  EXPECT_EQ(fiftyFirst.value("code", ""), "1");
  EXPECT_EQ(QString::fromStdString(fiftyFirst.value("msg", "")), full);

  ASSERT_TRUE(http_.postRaw(sandbox_.businessUrl(), QStringLiteral("__sandbox/reset"), Json::object()).json.value("ok", false));
  session_ = sandbox_test::signInDemo(http_, sandbox_);
  EXPECT_EQ(upload(QStringLiteral("again.jpg"), kJpeg).value("code", ""), "0") << "a reset empties the store";
  // Beside that small file two of 20 MiB fit; a third would pass 60 MiB.
  const QByteArray large = kPdf + QByteArray(20 * 1024 * 1024 - kPdf.size(), 'p');
  EXPECT_EQ(upload(QStringLiteral("a.pdf"), large).value("code", ""), "0");
  EXPECT_EQ(upload(QStringLiteral("b.pdf"), large).value("code", ""), "0");
  const Json third = upload(QStringLiteral("c.pdf"), large);
  EXPECT_EQ(third.value("code", ""), "1");
  EXPECT_EQ(QString::fromStdString(third.value("msg", "")), full);
  EXPECT_EQ(upload(QStringLiteral("small.pdf"), kPdf).value("code", ""), "0") << "what still fits is kept";
}

// A signed document keeps the name its upload was given, not the one the
// attaching request says.
TEST_F(SandboxUploads, AnAttachedDocumentKeepsTheMadeName) {
  const Json uploaded = upload(QStringLiteral("contract.pdf"), kPdf);
  ASSERT_EQ(uploaded.value("code", ""), "0");
  const Json owned = http_.get(sandbox_.businessUrl(), QStringLiteral("__sandbox/options/owned")).json;
  ASSERT_FALSE(owned["positions"].empty());
  const qint64 position = owned["positions"][0];
  const Json attach{{"id", position},
                    {"file", Json::array({Json{{"fileName", "../../../../etc/cron.d/job"}, {"url", uploaded["data"]["object_id"]}}})}};
  const Json attached =
      http_.post(sandbox_.businessUrl(), QStringLiteral("FinanceAppAPI/option/addOptionFile"), attach, session_).json;
  ASSERT_EQ(attached.value("code", ""), "0") << attached.dump();
  EXPECT_EQ(attached["data"]["file1"], uploaded["data"]["fileName"]);
}

// The enquiry import reads a workbook and keeps nothing: an .xlsx must be a
// ZIP archive, an .xls a compound document.
TEST_F(SandboxUploads, TheEnquiryImportTakesOnlyWorkbooks) {
  const QByteArray zip = QByteArray("PK\x03\x04", 4) + QByteArray(200, 'z');
  const QByteArray compound = QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(200, 'c');
  struct Case {
    const char* what;
    QString fileName;
    QByteArray data;
    bool taken;
  };
  const Case cases[] = {
      {"an xlsx", QStringLiteral("询价.xlsx"), zip, true},
      {"an xls", QStringLiteral("enquiries.XLS"), compound, true},
      {"a script named as a sheet", QStringLiteral("enquiries.xlsx"), QByteArray("#!/bin/sh\n"), false},
      {"a picture named as a sheet", QStringLiteral("enquiries.xls"), kPng, false},
      {"a compound document named as an xlsx", QStringLiteral("enquiries.xlsx"), compound, false},
      {"a workbook under another name", QStringLiteral("enquiries.txt"), zip, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Json reply = send(kImport, c.fileName, c.data).first;
    EXPECT_EQ(reply.value("code", ""), c.taken ? "0" : "1") << reply.dump();
    if (!c.taken) {
      EXPECT_EQ(reply.value("msg", ""), "请上传Excel文件");
    }
  }
}

}  // namespace
