// The new-version prompt: its two forms, the updater it starts (a real
// program: a fake updater script that notes each start in a marker file) and
// the end of the application two seconds later; an updater that cannot be
// started; and the two screens that offer it (the login screen against the
// sandbox, the settings' version tab).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "dialog/update/update_front/update_front_page.h"
#include "pages/login/login_test_support.h"
#include "pages/setting/setting_version/version_info/version_info_view.h"
#include "platform/get.h"
#include "platform/overlay.h"
#include "platform/process_launcher.h"
#include "platform/translations.h"
#include "support/test_helpers.h"
#include "widgets/td_dialog_layer.h"

namespace {

using sandbox_test::Json;
using testing_support::waitUntil;

// The system's launcher with the program folder of the test and the end of
// the application recorded instead of done.
class TestLauncher : public platform::ProcessLauncher {
 public:
  explicit TestLauncher(QString folder) : folder_(std::move(folder)) {}
  QString programFolder() const override { return folder_; }
  // Leaves the test process alive and notes the exit code together with the milliseconds since the
  // first press, or -1 when no press has started the clock.
  void exitProcess(int code) override {
    exits.append(code);
    exitAfterMs.append(sincePress.isValid() ? sincePress.elapsed() : -1);
  }

  QList<int> exits;
  QList<qint64> exitAfterMs;
  QElapsedTimer sincePress;

 private:
  QString folder_;
};

// Writes an executable script at `path` that appends its argument count to
// `marker` each time it runs.
bool writeFakeUpdater(const QString& path, const QString& marker) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write("#!/bin/sh\necho \"$#\" >> '" + marker.toUtf8() + "'\n");
  // Closing flushes the script; Linux also refuses to execute a file that is still open for
  // writing.
  file.close();
  return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A marker that does not exist reads as an empty list, the same as no start at all. The empty
// piece after the last newline is skipped, so one start gives one entry.
QStringList markerLines(const QString& marker) {
  QFile file(marker);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Shows prompts on an overlay in a real window, with a temporary folder as the program folder, so
// each test decides what lies at the updater's path.
class UpdateFrontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program_.isValid());
    // The registry takes ownership; launcher_ only borrows the object and must not be used once
    // another launcher is put in its place or the registry is reset.
    launcher_ = &static_cast<TestLauncher&>(
        platform::Get::put<platform::ProcessLauncher>(std::make_unique<TestLauncher>(program_.path())));
    window_.resize(620, 421);
    // Parented to the window but deleted first in TearDown(), which also takes it off the window's
    // list of children, so it is not deleted twice.
    overlay_ = new platform::Overlay(&window_);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }
  void TearDown() override {
    delete overlay_;
    // No event loop runs at this point, so pending deleteLater() calls are carried out by hand,
    // before the registry is emptied.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::Get::reset();
  }

  UpdateFrontPage* open(bool force, const QString& name = QStringLiteral("2.0.0")) {
    auto* page = new UpdateFrontPage(force, name, QStringLiteral("https://downloads.example.test/x"));
    TdDialogLayer::open(page, /*barrierDismissible=*/false);
    return page;
  }
  QString updater() const { return program_.filePath(QStringLiteral("update/hcwt_update")); }
  QString marker() const { return program_.filePath(QStringLiteral("started.txt")); }
  void press(QAbstractButton* button) {
    // Started before the click and by the first press only, so later presses cannot make the
    // measured delay to the exit look shorter.
    if (!launcher_->sincePress.isValid()) launcher_->sincePress.start();
    QTest::mouseClick(button, Qt::LeftButton);
  }

  QTemporaryDir program_;
  TestLauncher* launcher_ = nullptr;
  QWidget window_;
  platform::Overlay* overlay_ = nullptr;
};

TEST_F(UpdateFrontTest, OptionalPromptOffersBothButtonsAndTheCloseIcon) {
  UpdateFrontPage* page = open(false, QStringLiteral("2.1.0"));
  EXPECT_EQ(page->size(), QSize(334, 323));
  EXPECT_EQ(page->message()->text(), QStringLiteral("发现版本可更新，推荐下载最新版本2.1.0使用"));
  ASSERT_NE(page->laterButton(), nullptr);
  EXPECT_EQ(page->laterButton()->text(), QStringLiteral("不再提醒"));
  EXPECT_EQ(page->updateButton()->text(), QStringLiteral("立即更新"));
  EXPECT_EQ(page->laterButton()->size(), QSize(80, 30));
  EXPECT_EQ(page->updateButton()->size(), QSize(80, 30));
  // QRect::right() is x + width - 1, hence the extra 1: with the left button at x 70 and 80 wide,
  // right() is 149, and a right button at 166 gives 166 - 149 - 1 = 16.
  EXPECT_EQ(page->updateButton()->x() - page->laterButton()->geometry().right() - 1, 16);
  ASSERT_NE(page->closeButton(), nullptr);
  EXPECT_TRUE(page->closeButton()->isVisible());
  EXPECT_FALSE(page->failure()->isVisible());
  EXPECT_TRUE(platform::Get::isRegistered<UpdateFrontLogic>());
}

TEST_F(UpdateFrontTest, ForcedPromptOffersNoWayAround) {
  UpdateFrontPage* page = open(true);
  EXPECT_EQ(page->laterButton(), nullptr);
  ASSERT_NE(page->closeButton(), nullptr);
  EXPECT_FALSE(page->closeButton()->isVisible());
  // The one button, centred, 80 wide.
  const QRect button = page->updateButton()->geometry();
  EXPECT_EQ(button.width(), 80);
  // Centres are whole pixels: in a page 334 wide, an 80 wide button at x 127 is exactly centred,
  // yet its centre comes out as 166 and half the page width as 167.
  EXPECT_LE(std::abs(button.center().x() - page->width() / 2), 1);
  // A tap beside it does not close it; an English terminal shows it as
  // written.
  QTest::mouseClick(overlay_, Qt::LeftButton, {}, QPoint(3, 3));
  QCoreApplication::processEvents();
  EXPECT_EQ(overlay_->dialogCount(), 1);
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  EXPECT_EQ(page->updateButton()->text(), QStringLiteral("立即更新"));
  // The locale belongs to the whole process and would carry over into later tests.
  platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
}

TEST_F(UpdateFrontTest, LaterAndTheCloseIconCloseThePromptAndItsController) {
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way == 0 ? "不再提醒" : "close icon");
    UpdateFrontPage* page = open(false);
    // The dialog leaves the overlay and its controller the registry within the click, but the page
    // itself may be destroyed later. The QPointer turns null at that moment, while the plain
    // pointer would dangle.
    QPointer<UpdateFrontPage> shown = page;
    QTest::mouseClick(way == 0 ? page->laterButton() : page->closeButton(), Qt::LeftButton);
    EXPECT_EQ(overlay_->dialogCount(), 0);
    EXPECT_FALSE(platform::Get::isRegistered<UpdateFrontLogic>());
    ASSERT_TRUE(waitUntil([&] { return shown.isNull(); }));
  }
  EXPECT_TRUE(launcher_->exits.isEmpty());
  EXPECT_TRUE(markerLines(marker()).isEmpty());
}

TEST_F(UpdateFrontTest, AcceptingStartsTheUpdaterOnceWithoutArgumentsAndEndsTwoSecondsLater) {
  ASSERT_TRUE(writeFakeUpdater(updater(), marker()));
  UpdateFrontPage* page = open(false);
  press(page->updateButton());
  press(page->updateButton());
  // A disabled button swallows a click, so this direct call checks that the logic itself ignores a
  // repeated request.
  page->logic()->goToUpdate();  // however it is asked again
  // The updater runs as a process of its own, once, with no arguments.
  ASSERT_TRUE(waitUntil([&] { return !markerLines(marker()).isEmpty(); }, 10000));
  EXPECT_TRUE(launcher_->exits.isEmpty());
  EXPECT_FALSE(page->updateButton()->isEnabled());
  EXPECT_FALSE(page->laterButton()->isEnabled());
  EXPECT_FALSE(page->closeButton()->isEnabled());
  EXPECT_FALSE(page->failure()->isVisible());
  ASSERT_TRUE(waitUntil([&] { return !launcher_->exits.isEmpty(); }, 10000));
  EXPECT_EQ(launcher_->exits, QList<int>{0});
  // Qt's coarse timers may fire up to 5 per cent early, which is 100 ms out of 2000, so 1900 still
  // counts as two seconds.
  EXPECT_GE(launcher_->exitAfterMs.first(), 1900);
  // The dialog stays on screen during the two seconds.
  EXPECT_EQ(overlay_->dialogCount(), 1);
  // Read after the two seconds, so a delayed second start would show as a second line.
  EXPECT_EQ(markerLines(marker()), QStringList{QStringLiteral("0")});
}

TEST_F(UpdateFrontTest, AnUpdaterThatCannotStartIsReportedAndTheTerminalKeepsRunning) {
  struct Case {
    const char* name;
    std::function<void(const QString&)> prepare;
  };
  const Case cases[] = {
      {"missing", [](const QString&) {}},
      {"not executable",
       [](const QString& path) {
         QDir().mkpath(QFileInfo(path).absolutePath());
         QFile file(path);
         // A failed assertion in here leaves the lambda only; the test itself goes on.
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write("#!/bin/sh\n");
         file.close();
         file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
       }},
      {"a folder", [](const QString& path) { QDir().mkpath(path); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Leftovers would spoil the next case: the plain file of the second one would keep mkpath()
    // from making a folder of the same name.
    QDir(program_.filePath(QStringLiteral("update"))).removeRecursively();
    c.prepare(updater());
    UpdateFrontPage* page = open(true);
    press(page->updateButton());
    EXPECT_TRUE(page->failure()->isVisible());
    EXPECT_EQ(page->failure()->text(), QStringLiteral("更新程序无法启动，请稍后重试"));
    EXPECT_TRUE(page->updateButton()->isEnabled());
    // Waits 600 ms beyond the usual two seconds, so an exit scheduled in spite of the failure
    // would be caught. The wait has to run out, so each case takes its full length.
    EXPECT_FALSE(waitUntil([&] { return !launcher_->exits.isEmpty(); }, 2600));
    EXPECT_EQ(overlay_->dialogCount(), 1);
    // A forced prompt offers no button for leaving it, so the test closes it and has the page
    // deleted before the next case opens its own.
    overlay_->closeTop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(UpdateFrontTest, AFailedStartCanBeRetriedOnceTheUpdaterIsThere) {
  UpdateFrontPage* page = open(true);
  press(page->updateButton());
  ASSERT_TRUE(page->failure()->isVisible());
  ASSERT_TRUE(writeFakeUpdater(updater(), marker()));
  press(page->updateButton());
  EXPECT_FALSE(page->failure()->isVisible());
  ASSERT_TRUE(waitUntil([&] { return !launcher_->exits.isEmpty(); }, 10000));
  EXPECT_EQ(markerLines(marker()).size(), 1);
}

TEST_F(UpdateFrontTest, TheUpdaterIsLookedForBesideTheProgramNeverInTheWorkingFolder) {
  // The system's own launcher: the program folder is the test program's.
  platform::Get::put<platform::ProcessLauncher>();
  EXPECT_EQ(platform::ProcessLauncher::instance().programFolder(), QCoreApplication::applicationDirPath());
  EXPECT_EQ(UpdateFrontLogic::updaterPath(),
            QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("update/hcwt_update")));
  // Were an updater installed there, the click below would really run it.
  ASSERT_FALSE(QFileInfo::exists(UpdateFrontLogic::updaterPath()));

  // An updater in the working folder is not run.
  QTemporaryDir work;
  const QString planted = QDir(work.path()).filePath(QStringLiteral("update/hcwt_update"));
  const QString plantedMarker = QDir(work.path()).filePath(QStringLiteral("ran.txt"));
  // The planted script is complete and executable, so only the way the path is looked up keeps it
  // from running.
  ASSERT_TRUE(writeFakeUpdater(planted, plantedMarker));
  // The working folder belongs to the whole process, so it is put back below, before the temporary
  // folder is removed.
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(work.path()));
  // A relative name is refused outright, whatever the working folder holds.
  EXPECT_FALSE(platform::ProcessLauncher::instance().startDetached(QStringLiteral("update/hcwt_update"), {}));
  // Ending the loop is substituted: only the start is the system's here.
  struct NoExit : platform::ProcessLauncher {
    void exitProcess(int) override { ++exits; }
    int exits = 0;
  };
  auto& launcher = static_cast<NoExit&>(platform::Get::put<platform::ProcessLauncher>(std::make_unique<NoExit>()));
  UpdateFrontPage* page = open(true);
  // Clicked directly because press() uses launcher_, which is no longer the registered launcher in
  // this test.
  QTest::mouseClick(page->updateButton(), Qt::LeftButton);
  EXPECT_TRUE(page->failure()->isVisible());
  QDir::setCurrent(previous);
  EXPECT_FALSE(waitUntil([&] { return QFileInfo::exists(plantedMarker) || launcher.exits > 0; }, 2600));
}

// The screens that offer the prompt, against the sandbox.
class UpdateOfferTest : public login_testing::LoginScreenTest {
 protected:
  Json control(const char* name, const Json& body) {
    return http_.postRaw(sandbox_.businessUrl(), QStringLiteral("__sandbox/") + QString::fromLatin1(name), body).json;
  }
  // Null both when no dialog is open and when the top one is of another kind, so tests can poll it
  // until the prompt appears.
  UpdateFrontPage* prompt() { return qobject_cast<UpdateFrontPage*>(overlay_->topDialog()); }
};

TEST_F(UpdateOfferTest, TheLoginScreenShowsTheServersOfferWhenItOpens) {
  // No newer build: no prompt.
  openLogin();
  // Without this wait the missing prompt would prove nothing, since the screen might not have
  // asked the server yet.
  ASSERT_TRUE(waitUntil([&] { return lastRequest(login_testing::kVersion).has_value(); }, 20000));
  settle();
  EXPECT_EQ(prompt(), nullptr);

  ASSERT_TRUE(control("version/offer", Json{{"versionNo", 99999}, {"versionName", "3.0.1"}, {"forceUpdate", "1"},
                                            {"url", "https://downloads.example.test/3.0.1"}})["ok"]
                  .get<bool>());
  openLogin();
  ASSERT_TRUE(waitUntil([&] { return prompt() != nullptr; }, 20000));
  EXPECT_TRUE(prompt()->force());
  EXPECT_EQ(prompt()->laterButton(), nullptr);
  EXPECT_TRUE(prompt()->message()->text().contains(QStringLiteral("3.0.1")));
  EXPECT_EQ(prompt()->url(), QStringLiteral("https://downloads.example.test/3.0.1"));
  // Forced: a tap beside it leaves it.
  QTest::mouseClick(overlay_, Qt::LeftButton, {}, QPoint(3, 3));
  settle();
  EXPECT_NE(prompt(), nullptr);
}

TEST_F(UpdateOfferTest, TheVersionTabOffersAnOptionalUpdateThatComesBackAtTheNextCheck) {
  ASSERT_TRUE(control("version/offer", Json{{"versionNo", 99999}, {"versionName", "3.0.2"}, {"forceUpdate", "0"}})["ok"]
                  .get<bool>());
  auto* tab = new VersionInfoPage(&window_);
  tab->show();
  for (int check = 0; check < 2; ++check) {
    SCOPED_TRACE(check);
    click(tab->checkButton());
    ASSERT_TRUE(waitUntil([&] { return prompt() != nullptr; }, 20000));
    EXPECT_FALSE(prompt()->force());
    ASSERT_NE(prompt()->laterButton(), nullptr);
    // "不再提醒" remembers nothing.
    click(prompt()->laterButton());
    settle();
    EXPECT_EQ(overlay_->dialogCount(), 0);
  }
  delete tab;
}

}  // namespace
