// The option tabs against the sandbox: the demo user signed in with its
// stock trading account logged in, a main controller that only serves the
// option contracts, the tab pages in a shown window over the overlay, a file
// picker that answers with a file the test made, and a browser that only
// records. Helpers click a table's links and a drop-down's pick list.
#pragma once

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include "pages/main/demo_login_rows.h"
#include "pages/main/main_logic.h"
#include "pages/splash/splash_state.h"
#include "pages/trade/option/option_common/option_filter_bar.h"
#include "pages/trade/option/option_common/option_table.h"
#include "platform/file_picker.h"
#include "platform/translations.h"
#include "platform/url_launcher.h"
#include "support/sandbox_api_fixture.h"
#include "utils/database/db_manager.h"
#include "utils/translation/messages.h"
#include "widgets/you_button_page.h"

namespace option_testing {

using sandbox_test::Json;

// The shell's controller without its start-up loads and subscriptions.
class QuietMainLogic : public MainLogic {
 public:
  using MainLogic::MainLogic;
  void onInit() override {}
  void onClose() override {}
};

// Answers every pick with `file` (nothing = the user cancelled) and counts
// the picks with their extensions.
class FakeFilePicker : public platform::FilePicker {
 public:
  std::optional<platform::PickedFile> file;
  QStringList asked;
  void pickOne(QObject*, const QStringList& extensions, Answer answer) override {
    asked << extensions;
    answer(file);
  }
};

class RecordingLauncher : public platform::UrlLauncher {
 public:
  QList<QUrl> opened;
  bool launch(const QUrl& url) override {
    opened << url;
    return true;
  }
};

class OptionListsTest : public api_testing::SignedInSandboxTest {
 protected:
  void SetUp() override {
    SignedInSandboxTest::SetUp();
    if (HasFatalFailure()) return;
    Messages::install();
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    DBManager::reopenForTests();
    ASSERT_NO_FATAL_FAILURE(main_testing::storeDemoLoginRows(token_.toStdString(), true));
    platform::Get::put<MainLogic>(std::make_unique<QuietMainLogic>(splash_));
    picker_ = &static_cast<FakeFilePicker&>(
        platform::Get::put<platform::FilePicker>(std::unique_ptr<platform::FilePicker>(new FakeFilePicker)));
    launcher_ = &static_cast<RecordingLauncher&>(
        platform::Get::put<platform::UrlLauncher>(std::unique_ptr<platform::UrlLauncher>(new RecordingLauncher)));
    window_.resize(1400, 800);
    window_.show();
  }

  void TearDown() override {
    delete page_;
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    platform::Get::reset();
    roots_.install();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DBManager::reopenForTests();
    SignedInSandboxTest::TearDown();
  }

  // Shows `page` filling the window under the overlay.
  template <class Page>
  Page* show(Page* page) {
    page_ = page;
    page->setParent(&window_);
    page->setGeometry(window_.rect());
    page->show();
    overlay_->raise();
    return page;
  }

  // Switches the language and lets every view retranslate.
  static void switchLanguage(const char* locale) {
    platform::Translations::instance().setLocale(QString::fromLatin1(locale));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  }

  static QDate today() { return QDate::currentDate(); }
  static std::string day(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")).toStdString(); }

  QString toast() const { return overlay_->currentToast(); }
  bool toastSays(const QString& text) {
    return testing_support::waitUntil([&] { return toast() == text; }, 10000);
  }

  // The JSON body of the last request on `path` (null when none came).
  Json sent(const QString& path) { return lastRequest(path)["json"]; }

  // The page's buttons in the order they stand, and a click on one.
  static QList<YouButtonPage*> buttons(QWidget* page) { return page->findChildren<YouButtonPage*>(); }
  static void tap(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

  // Clicks link `link` of a table cell (for a sub row, its cell `column`).
  static void clickLink(OptionTableView* table, int row, int column, int link = 0) {
    const QRect rect = table->linkRect(row, column, link);
    ASSERT_FALSE(rect.isEmpty()) << "no link " << link << " at " << row << "," << column;
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
  }
  static QStringList linksOf(OptionTableView* table, int row, int column) {
    QStringList shown;
    for (int link = 0; !table->linkRect(row, column, link).isEmpty(); ++link)
      shown << table->optionModel().cell(row, column).linkKeys.value(link);
    return shown;
  }

  // Opens the drop-down's pick list and answers its rows as shown.
  static QListView* openPickList(OptionDropBox* box) {
    QTest::mouseClick(box, Qt::LeftButton);
    QListView* list = nullptr;
    testing_support::waitUntil([&] {
      for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("optionPickList") && top->isVisible())
          list = top->findChild<QListView*>();
      return list != nullptr;
    });
    return list;
  }
  static QStringList pickRows(QListView* list) {
    QStringList rows;
    for (int i = 0; i < list->model()->rowCount(); ++i)
      rows << translate(list->model()->index(i, 0).data().toString());
    return rows;
  }
  static void pick(OptionDropBox* box, int row) {
    QListView* list = openPickList(box);
    ASSERT_NE(list, nullptr);
    list->scrollTo(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
  }

  // Whether `text` in `font`, wrapped at word boundaries when `wraps`,
  // stays within `box`: a word wider than the box sticks out of it.
  static bool fitsIn(const QFont& font, const QString& text, QSize box, bool wraps = true) {
    const QRect needed =
        QFontMetrics(font).boundingRect(QRect(QPoint(0, 0), box), wraps ? int(Qt::TextWordWrap) : 0, text);
    return needed.width() <= box.width() && needed.height() <= box.height();
  }
  // Every title of `table` and every label of `view` that has a width of its
  // own shows whole, in the current language.
  static void expectNothingCut(QWidget* view, OptionTableView* table = nullptr) {
    for (int column = 0; table && column < table->model()->columnCount(); ++column) {
      const QString title = table->model()->headerData(column, Qt::Horizontal).toString();
      EXPECT_TRUE(fitsIn(table->titleFont(column), title, table->titleRect(column).size())) << title.toStdString();
    }
    for (QLabel* label : view->findChildren<QLabel*>()) {
      const bool ownWidth = label->minimumWidth() == label->maximumWidth() && label->maximumWidth() > 0;
      if (label->text().isEmpty() || !ownWidth) continue;
      EXPECT_TRUE(fitsIn(label->font(), label->text(), label->contentsRect().size(), label->wordWrap()))
          << label->text().toStdString() << " in " << label->width() << "x" << label->height();
    }
  }

  // A file of `bytes` named `name` in the test's folder, picked next.
  void willPick(const QString& name, const QByteArray& bytes) {
    const QString path = QDir(roots_.root()).filePath(name);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    picker_->file = platform::PickedFile{path, name};
  }

  // The signed-in user's account frozen (state 2) or not.
  static void freeze(bool frozen) {
    DBUser user = *DBManager::getInstance().getUser();
    user.state = frozen ? 2 : 1;
    ASSERT_TRUE(DBManager::getInstance().saveUserByDBUser(user).has_value());
  }

  // Test controls of the sandbox.
  Json control(const char* name, const Json& body = Json::object()) {
    return http_.postRaw(base(), QStringLiteral("__sandbox/") + QString::fromLatin1(name), body).json;
  }
  Json owned() { return control("options/owned", Json{{"userId", testing_support::kDemoUserId}}); }
  // A business call of the demo user beside the application's.
  Json call(const QString& path, Json fields) {
    sandbox_test::Envelope envelope;
    envelope.token = token_;
    envelope.uid = testing_support::kDemoUserId;
    return http_.post(base(), path, std::move(fields), envelope).json;
  }

  SplashState splash_;
  FakeFilePicker* picker_ = nullptr;
  RecordingLauncher* launcher_ = nullptr;
  QWidget* page_ = nullptr;
};

}  // namespace option_testing
