// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

#include "app/handoff/preview_poster.h"
#include "file_chooser.h"
#include "poster/layout/control_description.h"
#include "poster/model/picture_load_steps.h"
#include "poster/model/poster_model.h"
#include "poster/output/generate_poster.h"
#include "poster/session/poster_session.h"
#include "runtime/platform/shell_open.h"
#include "status_line.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace plakora {

class BackgroundLabel;
class PictureBox;
class PosterDrag;
class PosterWriter;
class TransparentLabel;

// The one window: the poster (header strip, base picture, device digit, amount, caption) over
// the controls that edit, generate and preview it. Built from MainWindowDescription().
class MainWindow : public QWidget {
  Q_OBJECT
 public:
  explicit MainWindow(
      std::unique_ptr<FileChooser> fileChooser = std::make_unique<DialogFileChooser>(),
      std::shared_ptr<PictureLoadSteps> loadSteps = std::make_shared<DecodingLoadSteps>(),
      std::unique_ptr<Shell> shell = std::make_unique<DesktopShell>(),
      PosterFileWrite writePoster = WriteFileAtomically);
  ~MainWindow() override;

  // The control the description names, for tests and tools.
  QWidget* control(ControlName name) const { return controls_.value(name); }

  PictureBox* headerBox() const { return headerBox_; }
  PictureBox* baseBox() const { return baseBox_; }
  BackgroundLabel* deviceLabel() const { return deviceLabel_; }
  TransparentLabel* amountLabel() const { return amountLabel_; }
  TransparentLabel* captionLabel() const { return captionLabel_; }
  QComboBox* deviceCombo() const { return deviceCombo_; }
  QLineEdit* amountEdit() const { return amountEdit_; }
  QLineEdit* statusEdit() const { return statusEdit_; }
  QPushButton* generateButton() const { return generateButton_; }
  QPushButton* previewButton() const { return previewButton_; }
  QPushButton* loadPictureButton() const { return loadPictureButton_; }

  // The device the poster is named after: "1号设备" to "5号设备", as last picked.
  QString currentDeviceText() const { return session_->deviceText(); }

  // True while a picture loads, a poster waits for it or a poster is being written.
  bool busy() const;
  // True once nothing is under way: no load, no reading of the shown picture's codes, no
  // poster waiting or being written.
  bool isIdle() const;
  // True from a close asked for while posters were owed until they are all written: the window
  // stays, takes no new order, and ignores further closes.
  bool closing() const { return closing_; }

  // Lets the poster being written finish and drops those not begun, as the program ends: no
  // temporary file stays behind. A close waits until nothing is owed, so none is dropped then.
  void finishPosterWrite();

  // What the handlers do once the user has chosen, for the handlers and for tests.
  // Device 0 to 4, as picked in the list.
  void selectDevice(int index);
  // The edit box's text, cleaned for the poster as typing is.
  void setTypedAmount(const QString& text);
  // Has the poster written as 生成图片 does, then hands it on: Ctrl+C copies it, a drag of the
  // poster drags it out. Returns the order's number; 0 while the window closes.
  quint64 handOnPoster(PosterHandOff handOff);
  // Starts loading a picture file, as 载入图片 does once the file is chosen.
  void loadPicture(const QString& path);
  // A picture file handed over otherwise (dropped, pasted, named on the command line) loads as
  // one chosen in the dialog, which offers it next; `note` takes the status line once it shows.
  void openPictureFile(const QString& path, const QString& note = {});
  // Starts loading a picture file's content held in memory, called `name` in the status line.
  void loadPictureData(const QString& name, ByteBuffer bytes);
  // "载入失败 -> name，reason" in the status line, until a load or a poster says otherwise.
  void showLoadFailure(const QString& name, const QString& reason);
  // Why the latest load gave no picture; empty while it runs and once it gave one.
  const QString& loadFailure() const { return session_->loadFailure(); }
  // True when no load is under way and the shown picture's QR codes are read.
  bool readyForPoster() const { return session_->readyForPoster(); }
  // The codes every poster must keep; readyForPoster() first.
  const QStringList& pictureQrCodes() const { return session_->codes().expected; }
  // The poster the window shows, as data.
  PosterModel currentPoster() const { return session_->currentPoster(); }
  // Its device and amount alone, without laying the poster out.
  PosterOrder currentOrder() const { return session_->currentOrder(); }
  // What the status line says.
  const StatusValue& status() const;

 signals:
  // Raised whenever a load, a reading of codes or a write ends and isIdle() holds.
  void becameIdle();

 protected:
  // Closes at once when no poster is owed; otherwise once every poster ordered is written.
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls();
  void showBuiltinPictures();
  // The shown picture decides the caption's halo.
  void showCaptionHalo();
  void showAmount();
  void connectHandlers();
  void applyTabOrder();

  void onDeviceSelected();
  void onAmountChanged();
  void onLoadPictureClicked();
  void onPictureLoaded(const PictureLoadResult& result);
  void onPicturePlaced(const QrCodesResult& result);
  void onGenerateClicked();
  void onPreviewClicked();

  // Captures the poster as ordered, whatever the controls show since, and has it written.
  void makePoster(const PosterToMake& poster);
  void onPosterWritten(const PosterOutcome& outcome);
  void preview(const PreviewRequest& request);
  // A poster ordered and not yet written.
  bool postersUnderWay() const;
  // After a load or a write began or ended: the cursor says whether anything is under way; once
  // no poster is, a preview asked for meanwhile opens; becameIdle() once nothing is.
  void updateBusyCursorAndWaitingPreview();
  int postersOwed() const;
  // While closing: says how many posters are still owed, and closes once none is, unless one
  // failed: then the window stays and says why.
  void continueClosing();
  void showClosing(bool closing);

  std::unique_ptr<FileChooser> fileChooser_;
  std::unique_ptr<Shell> shell_;
  QString lastChosenFile_;
  QString loadNote_;  // for the status line once the latest load's picture shows, for "已载入"
  PosterSession* session_ = nullptr;
  std::unique_ptr<PosterWriter> writer_;
  std::optional<PreviewRequest> pendingPreview_;  // opened once the posters are written
  QList<PosterOrder> ordersWriting_;              // the posters given to writer_, in order
  bool closing_ = false;
  std::optional<StatusValue> closingFailure_;  // what went wrong while closing
  PosterDrag* posterDrag_ = nullptr;
  QHash<ControlName, QWidget*> controls_;
  StatusLine* statusLine_ = nullptr;

  PictureBox* headerBox_ = nullptr;
  PictureBox* baseBox_ = nullptr;
  BackgroundLabel* deviceLabel_ = nullptr;
  TransparentLabel* amountLabel_ = nullptr;
  TransparentLabel* captionLabel_ = nullptr;
  QComboBox* deviceCombo_ = nullptr;
  QLineEdit* amountEdit_ = nullptr;
  QLineEdit* statusEdit_ = nullptr;
  QPushButton* generateButton_ = nullptr;
  QPushButton* previewButton_ = nullptr;
  QPushButton* loadPictureButton_ = nullptr;
};

}  // namespace plakora
