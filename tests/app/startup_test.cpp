// SPDX-License-Identifier: MIT
// The program's two edges: a normal end after the window closes, and a fatal error.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/start_program.h"
#include "app/startup/fatal_error.h"
#include "app/window/main_window.h"
#include "imaging/size_limits.h"
#include "runtime/files/write_file_atomically.h"
#include "tests/support/row_name.h"

namespace plakora {
namespace {

TEST(ReportFatalError, EndsWithMinusOneAndSaysWhy) {
  EXPECT_EXIT(ReportFatalError(QStringLiteral("磁盘着火")), ::testing::ExitedWithCode(255),
              "磁盘着火");
}

[[noreturn]] void StartWithoutArguments(const WindowFactory& makeWindow) {
  char name[] = "plakora";
  char* argv[] = {name, nullptr};
  StartProgram(1, argv, makeWindow);
}

// Closes the window as a user would, once the program's loop runs with the window shown.
void CloseWindowSoon() {
  QTimer::singleShot(0, [] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->isVisible()) widget->close();
    }
  });
}

TEST(StartProgram, ClosingTheWindowEndsWithZero) {
  EXPECT_EXIT(
      {
        qAddPreRoutine(CloseWindowSoon);
        StartWithoutArguments({});
      },
      ::testing::ExitedWithCode(0), "");
}

QString seenPath;

// Writes down what the running program shows, seen from inside its event loop, one item a
// line, then closes its window as a user would.
void RecordAndCloseWindowSoon() {
  QTimer::singleShot(0, [] {
    QStringList seen;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (!widget->isVisible()) continue;
      const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
      const QPoint centred((screen.width() - 390) / 2, (screen.height() - 670) / 2);
      seen << widget->windowHandle()->title()
           << (QGuiApplication::layoutDirection() == Qt::LeftToRight ? "left to right"
                                                                     : "right to left")
           << (widget->windowHandle()->framePosition() == centred ? "centred" : "moved")
           << QCoreApplication::arguments().join(' ')
           << QCoreApplication::translate("QFileDialog", "&Open")
           << QCoreApplication::translate("QPlatformTheme", "Cancel")
           << QString::number(QImageReader::allocationLimit());
      widget->close();
    }
    QFile file(seenPath);
    if (file.open(QIODevice::WriteOnly)) file.write(seen.join('\n').toUtf8());
  });
}

// What the program showed when started with `arguments`, after its name.
QStringList SeenWhenStartedWith(const std::vector<std::string>& arguments) {
  QTemporaryDir dir;
  seenPath = dir.filePath("seen");
  EXPECT_EXIT(
      {
        std::vector<std::string> strings = {"plakora"};
        strings.insert(strings.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& string : strings) argv.push_back(string.data());
        argv.push_back(nullptr);
        qAddPreRoutine(RecordAndCloseWindowSoon);
        StartProgram(static_cast<int>(strings.size()), argv.data());
      },
      ::testing::ExitedWithCode(0), "");
  QFile file(seenPath);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).split('\n');
}

// Writes down the screen's scale and available area and where the window is, then closes it.
void RecordPlaceAndCloseWindowSoon() {
  QTimer::singleShot(0, [] {
    QStringList seen;
    const QScreen* screen = QGuiApplication::primaryScreen();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (!widget->isVisible()) continue;
      const QRect frame = widget->frameGeometry();
      const QRect available = screen->availableGeometry();
      seen << QString::number(screen->devicePixelRatio())
           << (available.contains(frame) ? "inside" : "outside")
           << QString("%1,%2 %3x%4 in %5x%6")
                  .arg(frame.x())
                  .arg(frame.y())
                  .arg(frame.width())
                  .arg(frame.height())
                  .arg(available.width())
                  .arg(available.height());
      widget->close();
    }
    QFile file(seenPath);
    if (file.open(QIODevice::WriteOnly)) file.write(seen.join('\n').toUtf8());
  });
}

struct ScreenCase {
  const char* name;
  int width, height;
  double scale;       // the display's, as the system sets it
  bool shrunk;        // the window comes at a smaller scale than the display's
  const char* place;  // of the window's frame, against the screen's available area
};

// A laptop at 125 %, a full-HD screen at 175 %, an old office screen at 200 %, and screens on
// which the window fits as it is.
const ScreenCase kScreens[] = {
    {"Laptop125", 1366, 768, 1.25, true, "inside"},
    {"FullHd175", 1920, 1080, 1.75, true, "inside"},
    {"Office200", 1280, 1024, 2.0, true, "inside"},
    {"FullHd100", 1920, 1080, 1.0, false, "inside"},
    {"FullHd150", 1920, 1080, 1.5, false, "inside"},
    // Too small even at 100 %: the title bar stays at the top, within reach.
    {"Small100", 800, 600, 1.0, false, "outside"},
};

class WindowOnScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(WindowOnScreen, FitsAtTheLargestScaleThatFits) {
  const ScreenCase& screen = GetParam();
  QTemporaryDir dir;
  // The offscreen platform takes the screen's size in pixels of the display's scale.
  const QString config = dir.filePath("screen.json");
  {
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QString(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": %1, "height": %2,)"
                       R"( "dpr": %3}]})")
                   .arg(qRound(screen.width / screen.scale))
                   .arg(qRound(screen.height / screen.scale))
                   .arg(screen.scale)
                   .toUtf8());
  }
  seenPath = dir.filePath("seen");
  EXPECT_EXIT(
      {
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
        qAddPreRoutine(RecordPlaceAndCloseWindowSoon);
        StartWithoutArguments({});
      },
      ::testing::ExitedWithCode(0), "");
  QFile file(seenPath);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QStringList seen = QString::fromUtf8(file.readAll()).split('\n');
  ASSERT_EQ(seen.size(), 3);
  const double scale = seen[0].toDouble();
  EXPECT_EQ(seen[1], screen.place) << seen.join(" | ").toStdString();
  if (screen.shrunk) {
    // Shrunk no more than it must be: its frame still takes most of the screen's height
    // (at 100 % on the laptop it would take less than 85 %).
    EXPECT_GE(scale, 1.0) << seen.join(" | ").toStdString();
    EXPECT_LT(scale, screen.scale) << seen.join(" | ").toStdString();
    const QStringList sizes =
        seen[2].section(' ', 1).split(QRegularExpression("[x ]|in"), Qt::SkipEmptyParts);
    ASSERT_EQ(sizes.size(), 4) << seen.join(" | ").toStdString();
    EXPECT_GT(sizes[1].toDouble() / sizes[3].toDouble(), 0.88) << seen.join(" | ").toStdString();
  } else {
    EXPECT_EQ(scale, screen.scale) << seen.join(" | ").toStdString();
  }
  if (QString(screen.place) == "outside") {
    EXPECT_EQ(seen[2].section(' ', 0, 0).section(',', 1), "0") << seen.join(" | ").toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowOnScreen, ::testing::ValuesIn(kScreens),
                         test::RowName<ScreenCase>);

// The program reads no command line, Qt's own options included.
TEST(StartProgram, QtsCommandLineOptionsLeaveTheWindowAsItIs) {
  const QStringList seen =
      SeenWhenStartedWith({"-reverse", "-qwindowtitle", "Foo", "-qwindowgeometry", "+10+20",
                           "-geometry", "+10+20", "-style", "Windows"});
  ASSERT_EQ(seen.size(), 7) << seen.join(" | ").toStdString();
  EXPECT_EQ(seen.mid(0, 4),
            QStringList({"Plakora_v21.0723a", "left to right", "centred", "plakora"}))
      << seen.join(" | ").toStdString();
}

// Qt's own dialogs and menus speak the window's language.
TEST(StartProgram, QtTextsAreChinese) {
  const QStringList seen = SeenWhenStartedWith({});
  ASSERT_EQ(seen.size(), 7) << seen.join(" | ").toStdString();
  EXPECT_TRUE(seen[4].contains(QString("打开"))) << seen[4].toStdString();
  EXPECT_EQ(seen[5], QString("取消"));
}

// Qt's picture readers may take what the program's own decoders take, from the start.
TEST(StartProgram, QtReadersMayAllocateThePictureBudget) {
  const QStringList seen = SeenWhenStartedWith({});
  ASSERT_EQ(seen.size(), 7) << seen.join(" | ").toStdString();
  EXPECT_EQ(seen[6], QString::number(kMaxDecodedPixelBytes >> 20));
}

[[noreturn]] void StartWith(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  StartProgram(static_cast<int>(arguments.size()), argv.data());
}

// Once the picture the program was started with is in, writes down the status line, whether
// the poster shows it (blue) and whether the program moved to its own folder; then closes.
void RecordLoadAndCloseWindow() {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, poll, [poll] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* window = qobject_cast<MainWindow*>(widget);
      if (window == nullptr || !window->isVisible() || !window->readyForPoster()) continue;
      poll->stop();
      const QRgb below = window->grab().toImage().pixel(200, 500);
      const QStringList seen = {
          window->statusEdit()->text(),
          qBlue(below) > 240 && qRed(below) < 15 ? "blue" : "not blue",
          QDir::currentPath() == QCoreApplication::applicationDirPath() ? "moved" : "stayed"};
      QFile file(seenPath);
      if (file.open(QIODevice::WriteOnly)) file.write(seen.join('\n').toUtf8());
      window->close();
    }
  });
  poll->start(10);
}

// "Open with" and `plakora 收款码.png`: the first argument that names a file loads, a relative
// path taken from the folder the program was started in; the others are ignored, and said so.
TEST(StartProgram, LoadsThePictureItIsStartedWith) {
  QTemporaryDir dir;
  seenPath = dir.filePath("seen");
  QImage blue(120, 90, QImage::Format_RGB32);
  blue.fill(Qt::blue);
  ASSERT_TRUE(blue.save(dir.filePath("收款码.png"), "PNG"));
  EXPECT_EXIT(
      {
        QDir::setCurrent(dir.path());
        qAddPreRoutine(RecordLoadAndCloseWindow);
        StartWith({"plakora", "收款码.png", "-style"});
      },
      ::testing::ExitedWithCode(0), "");
  QFile file(seenPath);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(file.readAll()),
            QString("已载入 收款码.png，其余 1 个参数已忽略，图片中未识别到二维码\nblue\nmoved"));
}

// Set by the work below once it is stuck.
std::atomic<bool> workStuck = false;

// Picture work that never ends: a decoder stuck in a damaged file, or a QR search that does
// not come back. Neither may keep a closed window's process alive.
class NeverEndingWork : public PictureLoadSteps {
 public:
  explicit NeverEndingWork(bool inDecode) : inDecode_(inDecode) {}
  PreparedPicture prepareForBox(const ByteBuffer& bytes, QSize boxSize, const QColor& background,
                                const std::atomic<bool>&) override {
    if (inDecode_) WaitForever();
    return PreparePicture(bytes, PictureMode::Stretched, boxSize, background);
  }
  PictureQrCodes readQrCodes(const ByteBuffer&, QSize) override {
    WaitForever();
    return {};
  }

 private:
  [[noreturn]] static void WaitForever() {
    workStuck = true;
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
  }
  bool inDecode_;
};

class AnswersOnce : public FileChooser {
 public:
  explicit AnswersOnce(QString path) : path_(std::move(path)) {}
  QString chooseFileToOpen(QWidget*, const QString&) override { return std::exchange(path_, {}); }

 private:
  QString path_;
};

// Loads a picture and closes the window once the work is stuck: no poster is owed, so nothing
// waits for the work.
void LoadAndCloseSoon() {
  QTimer::singleShot(0, [] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* window = qobject_cast<MainWindow*>(widget);
      if (window == nullptr || !window->isVisible()) continue;
      window->loadPictureButton()->click();
      auto* stuck = new QTimer(window);
      QObject::connect(stuck, &QTimer::timeout, window, [window] {
        if (workStuck) window->close();
      });
      stuck->start(10);
    }
  });
}

WindowFactory WindowWithWork(const QString& picture, bool inDecode) {
  return [picture, inDecode] {
    return std::make_unique<MainWindow>(std::make_unique<AnswersOnce>(picture),
                                        std::make_shared<NeverEndingWork>(inDecode));
  };
}

class ClosingDuringWork : public ::testing::TestWithParam<bool> {};

TEST_P(ClosingDuringWork, EndsWithZeroAtOnce) {
  const bool inDecode = GetParam();
  QTemporaryDir dir;
  const QString picture = dir.filePath("picture.png");
  QImage image(64, 64, QImage::Format_RGB32);
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(picture, "PNG"));
  EXPECT_EXIT(
      {
        qAddPreRoutine(LoadAndCloseSoon);
        StartWithoutArguments(WindowWithWork(picture, inDecode));
      },
      ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Work, ClosingDuringWork, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& test) {
                           return test.param ? "DecodeNeverEnds" : "QrSearchNeverEnds";
                         });

// Closes the window once the poster's write has begun, and only then lets the write go on.
class WriteDuringClose {
 public:
  FileWriteResult write(const QString& path, ByteView bytes) {
    QMetaObject::invokeMethod(
        qApp, [this] { CloseAndLetGo(this); }, Qt::QueuedConnection);
    {
      std::unique_lock lock(mutex_);
      closed_.wait(lock, [this] { return windowClosed_; });
    }
    return WriteFileAtomically(path, bytes);
  }

 private:
  static void CloseAndLetGo(WriteDuringClose* write) {
    for (QWidget* widget : QApplication::topLevelWidgets()) widget->close();
    std::lock_guard lock(write->mutex_);
    write->windowClosed_ = true;
    write->closed_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable closed_;
  bool windowClosed_ = false;
};

void GenerateSoon() {
  QTimer::singleShot(0, [] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* window = qobject_cast<MainWindow*>(widget)) window->generateButton()->click();
    }
  });
}

// Closing the window while a poster is written lets that write finish: the poster is there,
// no temporary file stays, and the program ends with 0.
TEST(StartProgram, ClosingDuringAPosterWriteFinishesIt) {
  QTemporaryDir home;
  const QByteArray oldHome = qgetenv("HOME");
  const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", home.filePath(".config").toUtf8());
  EXPECT_EXIT(
      {
        qAddPreRoutine(GenerateSoon);
        StartWithoutArguments([] {
          auto write = std::make_shared<WriteDuringClose>();
          return std::make_unique<MainWindow>(
              std::make_unique<AnswersOnce>(QString()), std::make_shared<DecodingLoadSteps>(),
              std::make_unique<DesktopShell>(),
              [write](const QString& path, ByteView bytes) { return write->write(path, bytes); });
        });
      },
      ::testing::ExitedWithCode(0), "");
  qputenv("HOME", oldHome);
  qputenv("XDG_CONFIG_HOME", oldConfig);
  const QDir folder(home.filePath("Desktop/微信收款码海报文件夹"));
  EXPECT_EQ(folder.entryList(QDir::Files), QStringList{"1号设备10元.jpg"});
}

}  // namespace
}  // namespace plakora
