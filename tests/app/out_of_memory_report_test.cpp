// SPDX-License-Identifier: MIT
// Memory running out: on any thread the process ends with -1, reported by the GUI thread.
#include "app/startup/out_of_memory_report.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <new>
#include <thread>

#include "app/window/main_window.h"
#include "app_test_support.h"

namespace plakora {
namespace {

#if defined(__SANITIZE_ADDRESS__)
#define PLAKORA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLAKORA_ASAN 1
#endif
#endif

char* volatile kept = nullptr;

// Fails an allocation on the calling thread.
void RunOutOfMemory() {
#ifdef PLAKORA_ASAN
  // ASan's operator new reports a failed allocation itself and never calls the new-handler:
  // call it as operator new would.
  std::get_new_handler()();
#else
  static volatile std::size_t more_than_any_machine_has = std::size_t{1} << 60;
  kept = new char[more_than_any_machine_has];
#endif
}

// Starts the GUI thread as the program does, runs `work` on it, then its event loop. Ends with
// 0 when nothing ends the process sooner.
[[noreturn]] void RunGuiThread(const std::function<void()>& work) {
  InstallOutOfMemoryHandlers();
  int argc = 1;
  char name[] = "plakora";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  PrepareOutOfMemoryReport();
  work();
  // Generous: only a loop that never notices gets here.
  QTimer::singleShot(20000, [] { std::_Exit(0); });
  QApplication::exec();
  std::_Exit(0);
}

class OutOfMemory : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(OutOfMemory, OnTheGuiThreadEndsWithMinusOne) {
  EXPECT_EXIT(RunGuiThread(RunOutOfMemory), ::testing::ExitedWithCode(255), "内存不足");
}

// The worker only raises the flag and goes on with std::bad_alloc; the report comes later,
// from the GUI thread's loop.
TEST_F(OutOfMemory, OnAWorkerThreadIsReportedByTheGuiThread) {
  EXPECT_EXIT(RunGuiThread([] {
                std::thread worker([] {
                  try {
                    RunOutOfMemory();
                  } catch (const std::bad_alloc&) {
                    std::fputs("the worker went on\n", stderr);
                  }
                });
                worker.join();
              }),
              ::testing::ExitedWithCode(255), "the worker went on.*内存不足");
}

// A thread that lets std::bad_alloc escape would end the process through std::terminate.
TEST_F(OutOfMemory, OnAWorkerThreadThatDoesNotCatchItIsReportedByTheGuiThread) {
  EXPECT_EXIT(RunGuiThread([] { std::thread(RunOutOfMemory).detach(); }),
              ::testing::ExitedWithCode(255), "内存不足");
}

// Decoding runs out of memory on the window's loading thread.
class HungryWork : public PictureLoadSteps {
 public:
  PreparedPicture prepareForBox(const ByteBuffer&, QSize, const QColor&,
                                const std::atomic<bool>&) override {
    RunOutOfMemory();
    return {};
  }
  PictureQrCodes readQrCodes(const ByteBuffer&, QSize) override { return {}; }
};

TEST_F(OutOfMemory, WhileTheWindowLoadsAPictureIsReportedByTheGuiThread) {
  QTemporaryDir dir;
  const QString picture = dir.filePath("picture.png");
  QImage image(64, 64, QImage::Format_RGB32);
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(picture, "PNG"));
  EXPECT_EXIT(RunGuiThread([&picture] {
                static QStringList answers = {picture};
                auto* window = new MainWindow(std::make_unique<test::ScriptedFileChooser>(&answers),
                                              std::make_shared<HungryWork>());
                window->show();
                QTimer::singleShot(0, window->loadPictureButton(), &QPushButton::click);
              }),
              ::testing::ExitedWithCode(255), "内存不足");
}

TEST_F(OutOfMemory, OnAWorkerThreadWakesAnIdleGuiThread) {
  EXPECT_EXIT(RunGuiThread([] {
                // The worker runs out once the loop has nothing left to do and goes to sleep.
                auto idle = std::make_shared<std::promise<void>>();
                QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance();
                QObject::connect(
                    loop, &QAbstractEventDispatcher::aboutToBlock, loop,
                    [idle] { idle->set_value(); }, Qt::SingleShotConnection);
                std::thread([asleep = idle->get_future()] {
                  asleep.wait();
                  try {
                    RunOutOfMemory();
                  } catch (const std::bad_alloc&) {
                  }
                }).detach();
              }),
              ::testing::ExitedWithCode(255), "内存不足");
}

}  // namespace
}  // namespace plakora
