// SPDX-License-Identifier: MIT
// A newer load stops the placement of the picture it replaces, so that the newer picture shows
// without waiting behind it; should the newer load fail, the picture still shown is placed
// again, and posters ordered on it are made on it.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "app/controls/picture_box.h"
#include "app/window/main_window.h"
#include "app_test_support.h"
#include "poster/output/poster_names.h"
#include "poster/session/poster_session.h"
#include "runtime/platform/desktop_folder.h"
#include "runtime/qr/find_qr_codes.h"
#include "tests/support/qr_pictures.h"

using namespace plakora;
using namespace plakora::test;

namespace {

QTemporaryDir* home = nullptr;

const QString kCode = QStringLiteral("wxp://f2f0replacedload");

// Picture work that holds the first placement decode until the test lets it go, and tells
// whether a newer load stopped that placement meanwhile.
class HeldPlacementWork : public DecodingLoadSteps {
 public:
  QImage decodeForPlacement(const ByteBuffer& bytes, QSize size,
                            const std::atomic<bool>& stopped) override {
    {
      std::unique_lock lock(mutex_);
      const bool first = placements_++ == 0;
      if (first) {
        held_ = &stopped;
        open_.wait(lock, [this] { return released_; });
        held_ = nullptr;
      }
    }
    return DecodingLoadSteps::decodeForPlacement(bytes, size, stopped);
  }
  void release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    open_.notify_all();
  }
  bool holding() const {
    std::lock_guard lock(mutex_);
    return held_ != nullptr;
  }
  bool heldPlacementStopped() const {
    std::lock_guard lock(mutex_);
    return held_ != nullptr && held_->load();
  }
  int placements() const {
    std::lock_guard lock(mutex_);
    return placements_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable open_;
  bool released_ = false;
  const std::atomic<bool>* held_ = nullptr;
  int placements_ = 0;
};

QString Poster(const QString& amount) {
  return PosterFolderPath(GetDesktopFolder()) + "/" + PosterFileName("1号设备", amount);
}

// A crop of the code alone: placed with its aspect kept, not stretched.
QString CodePicture(const QTemporaryDir& dir) {
  const QString path = dir.filePath("收款码.png");
  return SmallCrispCrop(kCode, 6).save(path, "PNG") ? path : QString();
}

QString RedPicture(const QTemporaryDir& dir) {
  QImage image(120, 90, QImage::Format_RGB32);
  image.fill(Qt::red);
  const QString path = dir.filePath("red.png");
  return image.save(path, "PNG") ? path : QString();
}

QString NotAPicture(const QTemporaryDir& dir) {
  QFile file(dir.filePath("notes.txt"));
  return file.open(QIODevice::WriteOnly) && file.write("no picture") > 0 ? file.fileName()
                                                                         : QString();
}

// What the session tells the window, in order: "loaded <name>" and "placed <load>".
struct SessionEvents {
  explicit SessionEvents(MainWindow& window) {
    auto* session = window.findChild<PosterSession*>();
    QObject::connect(session, &PosterSession::pictureLoaded, session,
                     [this](const PictureLoadResult& result) {
                       names.insert(result.load, result.fileName);
                       events.append("loaded " + result.fileName);
                     });
    QObject::connect(session, &PosterSession::picturePlaced, session,
                     [this](const QrCodesResult& result) {
                       events.append("placed " + names.value(result.load));
                     });
  }
  QHash<quint64, QString> names;
  QStringList events;
};

}  // namespace

class ReplacedLoadTest : public QObject {
  Q_OBJECT

 private slots:
  // The newer picture is loaded and placed; the placement it replaced takes no step after the
  // one under way and is never delivered.
  void aReplacedPlacementDoesNotHoldUpTheNewerPicture() {
    QTemporaryDir dir;
    QStringList answers = {CodePicture(dir), RedPicture(dir)};
    auto work = std::make_shared<HeldPlacementWork>();
    const auto release = qScopeGuard([work] { work->release(); });
    MainWindow window(std::make_unique<ScriptedFileChooser>(&answers), work);
    QVERIFY(ShowAndWaitForExposure(window));
    SessionEvents seen(window);
    QTest::mouseClick(window.loadPictureButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(work->holding(), 60'000);
    QTest::mouseClick(window.loadPictureButton(), Qt::LeftButton);
    QVERIFY(work->heldPlacementStopped());
    work->release();
    QTRY_VERIFY_WITH_TIMEOUT(window.readyForPoster(), 60'000);
    QCOMPARE(seen.events, (QStringList{"loaded 收款码.png", "loaded red.png", "placed red.png"}));
    QCOMPARE(work->placements(), 1);
    QCOMPARE(window.statusEdit()->text(), QString("已载入 red.png，图片中未识别到二维码"));
  }

  // A newer load that fails leaves the picture shown, placed after all, and a poster ordered on
  // it afterwards keeps its code.
  void aFailedNewerLoadLeavesTheShownPicturePlaced() {
    QTemporaryDir dir;
    QStringList answers = {CodePicture(dir), NotAPicture(dir)};
    auto work = std::make_shared<HeldPlacementWork>();
    const auto release = qScopeGuard([work] { work->release(); });
    MainWindow window(std::make_unique<ScriptedFileChooser>(&answers), work);
    QVERIFY(ShowAndWaitForExposure(window));
    SessionEvents seen(window);
    QTest::mouseClick(window.loadPictureButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(work->holding(), 60'000);
    QTest::mouseClick(window.loadPictureButton(), Qt::LeftButton);
    QVERIFY(work->heldPlacementStopped());
    work->release();
    QTRY_VERIFY_WITH_TIMEOUT(window.readyForPoster(), 60'000);
    QCOMPARE(seen.events,
             (QStringList{"loaded 收款码.png", "loaded notes.txt", "placed 收款码.png"}));
    QCOMPARE(window.statusEdit()->text(), QString("载入失败 -> notes.txt，无法识别为图片"));
    QCOMPARE(window.pictureQrCodes(), QStringList{kCode});

    // Placed as a load of it alone places it.
    QStringList again = {CodePicture(dir)};
    MainWindow alone(std::make_unique<ScriptedFileChooser>(&again));
    QVERIFY(ShowAndWaitForExposure(alone));
    QVERIFY(ClickAndWait(alone, alone.loadPictureButton()));
    QTRY_VERIFY_WITH_TIMEOUT(alone.readyForPoster(), 60'000);
    QCOMPARE(window.baseBox()->shownPicture(), alone.baseBox()->shownPicture());

    QVERIFY(ClickAndWait(window, window.generateButton()));
    QCOMPARE(window.statusEdit()->text(), QString("生成完毕 -> 1号设备10元"));
    const QByteArray poster = [] {
      QFile file(Poster("10"));
      return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QCOMPARE(FindQrCodesInPicture(ByteBuffer(poster.begin(), poster.end())), QStringList{kCode});
    QFile::remove(Poster("10"));
  }

  // A poster ordered on the shown picture before the newer load began keeps that picture's
  // placement going, and is made on it, whether the newer load fails or not.
  void anOrderOnTheShownPictureKeepsItsPlacement() {
    QTemporaryDir dir;
    QStringList answers = {CodePicture(dir), RedPicture(dir)};
    auto work = std::make_shared<HeldPlacementWork>();
    const auto release = qScopeGuard([work] { work->release(); });
    MainWindow window(std::make_unique<ScriptedFileChooser>(&answers), work);
    QVERIFY(ShowAndWaitForExposure(window));
    SessionEvents seen(window);
    QTest::mouseClick(window.loadPictureButton(), Qt::LeftButton);
    // The order is made on the shown picture: its placement held, and the picture itself in
    // the window, whose signal may still be on its way when the placement is already held.
    QTRY_VERIFY_WITH_TIMEOUT(work->holding() && seen.events.contains("loaded 收款码.png"), 60'000);
    QTest::mouseClick(window.generateButton(), Qt::LeftButton);
    QTest::mouseClick(window.loadPictureButton(), Qt::LeftButton);
    QVERIFY(!work->heldPlacementStopped());
    work->release();
    QTRY_VERIFY_WITH_TIMEOUT(!window.busy() && window.readyForPoster(), 60'000);
    QCOMPARE(seen.events, (QStringList{"loaded 收款码.png", "placed 收款码.png", "loaded red.png",
                                       "placed red.png"}));
    const QByteArray poster = [] {
      QFile file(Poster("10"));
      return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QCOMPARE(FindQrCodesInPicture(ByteBuffer(poster.begin(), poster.end())), QStringList{kCode});
    QFile::remove(Poster("10"));
  }
};

int main(int argc, char** argv) {
  return test::ExecInTemporaryHome<ReplacedLoadTest>(argc, argv, home);
}

#include "replaced_load_test.moc"
