// SPDX-License-Identifier: MIT
#include "start_program.h"

#include <QApplication>
#include <QDir>
#include <cfenv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "app/startup/application_look.h"
#include "app/startup/out_of_memory_report.h"
#include "app/startup/qt_translations.h"
#include "app/startup/window_fitting_scale.h"
#include "app/window/argument_picture.h"
#include "app/window/main_window.h"
#include "poster/layout/control_description.h"
#include "runtime/picture/decode_picture.h"
#include "runtime/platform/command_line_arguments.h"
#include "runtime/platform/fresh_glyphs.h"
#include "runtime/platform/program_version.h"

namespace plakora {

void StartProgram(int argc, char** argv, const WindowFactory& makeWindow) {
  std::fesetround(FE_TONEAREST);
  std::feclearexcept(FE_ALL_EXCEPT);
  LoadGlyphsAfresh();
  InstallOutOfMemoryHandlers();
  SetQtReaderAllocationLimit();

  // The arguments name a picture to load; Qt's own options (-reverse, -qwindowtitle,
  // -qwindowgeometry, -style, ...) must not change the window: Qt sees the name alone.
  // Relative paths are the user's, from the folder the program was started in.
  const QStringList picturePaths =
      ArgumentPaths(CommandLineArguments(argc, argv), QDir::currentPath());
  int qtArgc = argc > 0 ? 1 : 0;
  char* qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
  std::optional<QApplication> app(std::in_place, qtArgc, qtArgv);
  // On a screen too small for the window at the display's scale, the window comes at the
  // largest scale at which it fits; Qt takes a scale only as the application starts.
  if (const auto factor = WindowFittingScaleFactor(MainWindowDescription().clientSize)) {
    app.reset();
    ApplyScaleFactor(*factor);
    app.emplace(qtArgc, qtArgv);
  }
  PrepareOutOfMemoryReport();
  QApplication::setApplicationName(QStringLiteral("Plakora"));
  QApplication::setApplicationVersion(QString::fromLatin1(kProgramVersion));
  // Lets the desktop find the installed menu entry, and so the icon, for the window.
  QGuiApplication::setDesktopFileName(QStringLiteral(PLAKORA_APP_ID));
  ApplyApplicationLook();
  InstallQtTranslations();
  QDir::setCurrent(QCoreApplication::applicationDirPath());

  const std::unique_ptr<MainWindow> window =
      makeWindow ? makeWindow() : std::make_unique<MainWindow>();
  window->show();
  OpenArgumentPicture(*window, picturePaths);
  const int exitCode = QApplication::exec();
  // A poster being written is finished, so that no temporary file stays behind.
  window->finishPosterWrite();
  // A picture may still be loading or searched for codes on another thread; neither may hold
  // up the end, so the process ends here rather than by unwinding.
  std::fflush(nullptr);
  std::_Exit(exitCode);
}

}  // namespace plakora
