// SPDX-License-Identifier: MIT
#include "main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/controls/background_label.h"
#include "app/controls/picture_box.h"
#include "app/controls/transparent_label.h"
#include "app/handoff/poster_copy.h"
#include "app/handoff/poster_drag.h"
#include "app/startup/fatal_error.h"
#include "app/window/widget_window_capture.h"
#include "control_factory.h"
#include "escape_closes_window.h"
#include "picture_drop_and_paste.h"
#include "poster/layout/font_table.h"
#include "poster/layout/poster_geometry.h"
#include "poster/layout/poster_layout.h"
#include "poster/output/generate_poster.h"
#include "poster/output/poster_names.h"
#include "poster/output/poster_writer.h"
#include "runtime/platform/desktop_folder.h"
#include "window_accessibility.h"

namespace plakora {
namespace {

// Left and top that centre the outer window on the primary screen's available area, the
// taskbar left out; a window larger than that area starts at its top-left corner, so that its
// title bar stays within reach.
QPoint CentredPosition(const QSize& outer) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  const QRect available = screen->availableGeometry();
  return {available.left() + std::max(0, (available.width() - outer.width()) / 2),
          available.top() + std::max(0, (available.height() - outer.height()) / 2)};
}

}  // namespace

MainWindow::MainWindow(std::unique_ptr<FileChooser> fileChooser,
                       std::shared_ptr<PictureLoadSteps> loadSteps, std::unique_ptr<Shell> shell,
                       PosterFileWrite writePoster)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      fileChooser_(std::move(fileChooser)),
      shell_(std::move(shell)),
      session_(new PosterSession(std::move(loadSteps), std::nullopt, this)),
      writer_(std::make_unique<PosterWriter>(std::move(writePoster))) {
  const WindowDescription& description = MainWindowDescription();
  setWindowTitle(QString::fromUtf8(description.caption));
  setWindowIcon(QIcon(QStringLiteral(":/window_icon.ico")));
  setFixedSize(description.clientSize);
  move(CentredPosition(description.outerSize()));
  setFont(MakeFont(FontName::DefaultGui));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ResolveColour(description.background));
  setPalette(palette);
  setAutoFillBackground(true);

  buildControls();
  showBuiltinPictures();
  connectHandlers();
  applyTabOrder();
  qApp->installEventFilter(new EscapeClosesWindow(this));
  new PictureDropAndPaste(this);
  // An edit box with the focus takes the keys for its own copy first.
  new QShortcut(QKeySequence::Copy, this, this, [this] { handOnPoster(PosterHandOff::Copy); });
  posterDrag_ = new PosterDrag(baseBox_, [this] { return handOnPoster(PosterHandOff::Drag); });
  posterDrag_->watch(headerBox_);
  NameControlsForScreenReaders(*this);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildControls() {
  const auto controls = MainWindowDescription().controls;
  // From the last row to the first: each new sibling lands on top, so the first row ends up
  // topmost, and every parent exists before its children.
  for (auto row = controls.rbegin(); row != controls.rend(); ++row) {
    QWidget* parent = row->parent == ControlName::MainWindow ? this : controls_.value(row->parent);
    if (QWidget* widget = CreateControl(*row, parent)) controls_.insert(row->control, widget);
  }
  for (QWidget* widget : std::as_const(controls_)) widget->setVisible(true);

  headerBox_ = qobject_cast<PictureBox*>(control(ControlName::HeaderBox));
  baseBox_ = qobject_cast<PictureBox*>(control(ControlName::BaseBox));
  deviceLabel_ = qobject_cast<BackgroundLabel*>(control(ControlName::DeviceLabel));
  amountLabel_ = qobject_cast<TransparentLabel*>(control(ControlName::AmountLabel));
  captionLabel_ = qobject_cast<TransparentLabel*>(control(ControlName::CaptionLabel));
  deviceCombo_ = qobject_cast<QComboBox*>(control(ControlName::DeviceCombo));
  amountEdit_ = qobject_cast<QLineEdit*>(control(ControlName::AmountEdit));
  statusEdit_ = qobject_cast<QLineEdit*>(control(ControlName::StatusEdit));
  generateButton_ = qobject_cast<QPushButton*>(control(ControlName::GenerateButton));
  previewButton_ = qobject_cast<QPushButton*>(control(ControlName::PreviewButton));
  loadPictureButton_ = qobject_cast<QPushButton*>(control(ControlName::LoadPictureButton));
  session_->setTypedAmount(amountEdit_->text());
  // A click on the poster takes the keys from the edit boxes, so that Ctrl+V then pastes a
  // picture; the boxes draw no sign of it.
  headerBox_->setFocusPolicy(Qt::ClickFocus);
  baseBox_->setFocusPolicy(Qt::ClickFocus);
}

void MainWindow::showBuiltinPictures() {
  const QString failure = session_->showBuiltinPictures();
  if (!failure.isEmpty()) ReportFatalError(failure);
  const PosterBackdrop& backdrop = session_->backdrop();
  headerBox_->showPicture(backdrop.header);
  deviceLabel_->setBackgroundPicture(backdrop.deviceTile);
  QFont digit = deviceLabel_->font();
  digit.setPixelSize(backdrop.deviceDigitPixelSize);
  deviceLabel_->setFont(digit);
  baseBox_->showPicture(backdrop.base);
  showCaptionHalo();
  showAmount();
}

void MainWindow::showCaptionHalo() { captionLabel_->setHalo(session_->backdrop().captionHalo); }

void MainWindow::showAmount() {
  const PosterModel poster = currentPoster();
  amountLabel_->setCaption(poster.amount);
  amountLabel_->setCaptionFont(AmountFont(poster, amountLabel_->font()));
  // Moving the transparent label repaints what it leaves, so no ink of a wider amount stays.
  amountLabel_->setGeometry(
      poster.amountRect.translated(-poster.backdrop->layout.header.geometry.topLeft()));
}

bool MainWindow::busy() const { return session_->pictureLoading() || postersUnderWay(); }

bool MainWindow::isIdle() const { return session_->readyForPoster() && !postersUnderWay(); }

bool MainWindow::postersUnderWay() const { return postersOwed() > 0; }

int MainWindow::postersOwed() const {
  return session_->postersPending() + (writer_ ? writer_->postersOutstanding() : 0);
}

const StatusValue& MainWindow::status() const { return statusLine_->value(); }

void MainWindow::connectHandlers() {
  // Raised once the list has taken the pick, as a posted event.
  connect(deviceCombo_, &QComboBox::activated, this, &MainWindow::onDeviceSelected,
          Qt::QueuedConnection);
  connect(amountEdit_, &QLineEdit::textChanged, this, &MainWindow::onAmountChanged);
  connect(loadPictureButton_, &QPushButton::clicked, this, &MainWindow::onLoadPictureClicked);
  connect(session_, &PosterSession::pictureLoaded, this, &MainWindow::onPictureLoaded);
  connect(session_, &PosterSession::picturePlaced, this, &MainWindow::onPicturePlaced);
  connect(session_, &PosterSession::posterReady, this, &MainWindow::makePoster);
  connect(writer_.get(), &PosterWriter::posterWritten, this, &MainWindow::onPosterWritten);
  connect(generateButton_, &QPushButton::clicked, this, &MainWindow::onGenerateClicked);
  connect(previewButton_, &QPushButton::clicked, this, &MainWindow::onPreviewClicked);
  // An animated picture's frames are what posters show.
  connect(baseBox_, &PictureBox::frameShown, this,
          [this] { session_->showFrame(baseBox_->shownPicture()); });
  statusLine_ = new StatusLine(statusEdit_);
}

void MainWindow::applyTabOrder() {
  // All stored tab numbers are equal, so the row lowest in the table comes first.
  QWidget* previous = nullptr;
  QWidget* first = nullptr;
  const auto controls = MainWindowDescription().controls;
  for (auto row = controls.rbegin(); row != controls.rend(); ++row) {
    QWidget* widget = control(row->control);
    if (!row->tabStop || widget == nullptr) continue;
    if (previous != nullptr) setTabOrder(previous, widget);
    if (first == nullptr) first = widget;
    previous = widget;
  }
  if (first != nullptr) first->setFocus(Qt::OtherFocusReason);
}

void MainWindow::onDeviceSelected() { selectDevice(deviceCombo_->currentIndex()); }

void MainWindow::selectDevice(int index) {
  if (!session_->selectDevice(index + 1)) return;
  deviceCombo_->setCurrentIndex(index);
  deviceLabel_->setCaption(QString::number(session_->device()));
  NamePosterForScreenReaders(*this);
}

void MainWindow::onAmountChanged() {
  session_->setTypedAmount(amountEdit_->text());
  showAmount();
  NamePosterForScreenReaders(*this);
}

void MainWindow::setTypedAmount(const QString& text) { amountEdit_->setText(text); }

void MainWindow::showLoadFailure(const QString& name, const QString& reason) {
  statusLine_->show({StatusKind::Failure, QStringLiteral("载入失败 -> %1，%2").arg(name, reason)});
}

void MainWindow::onLoadPictureClicked() {
  if (closing_) return;
  const QString path = fileChooser_->chooseFileToOpen(this, lastChosenFile_);
  if (path.isEmpty()) return;  // cancelled: the poster stays as it is
  openPictureFile(path);
}

void MainWindow::openPictureFile(const QString& path, const QString& note) {
  if (closing_) return;
  lastChosenFile_ = path;
  loadPicture(path);
  loadNote_ = note;
}

void MainWindow::loadPicture(const QString& path) {
  if (closing_) return;
  loadNote_.clear();
  session_->load(path);
  updateBusyCursorAndWaitingPreview();
}

void MainWindow::loadPictureData(const QString& name, ByteBuffer bytes) {
  if (closing_) return;
  loadNote_.clear();
  session_->loadBytes(name, std::move(bytes));
  updateBusyCursorAndWaitingPreview();
}

void MainWindow::onPictureLoaded(const PictureLoadResult& result) {
  const QString note = std::exchange(loadNote_, {});
  if (!result.failure.isEmpty()) {
    const int dropped = session_->ordersDropped();
    // The posters ordered on the picture that failed are not made with the one shown.
    const QString unmade = dropped == 0   ? QString()
                           : dropped == 1 ? QStringLiteral("，海报未生成")
                                          : QStringLiteral("，%1 张海报未生成").arg(dropped);
    showLoadFailure(result.fileName, result.failure + unmade);
    if (closing_ && dropped > 0) closingFailure_ = status();
  } else {
    baseBox_->showPrepared(result.picture);
    showCaptionHalo();
    // No earlier poster's or failure's message stands beside the new picture; what its codes
    // make of its posters is said at once.
    QString text = note.isEmpty() ? QStringLiteral("已载入 ") + result.fileName : note;
    if (!result.warning.isEmpty()) text += QStringLiteral("，") + result.warning;
    const bool plain = note.isEmpty() && result.warning.isEmpty();
    statusLine_->show({plain ? StatusKind::Done : StatusKind::Warning, text});
  }
  updateBusyCursorAndWaitingPreview();
}

void MainWindow::onPicturePlaced(const QrCodesResult& result) {
  if (!result.placement.stretched) {
    baseBox_->showPlaced(result.placement, result.placedPicture);
    showCaptionHalo();
  }
  updateBusyCursorAndWaitingPreview();
}

void MainWindow::updateBusyCursorAndWaitingPreview() {
  if (busy()) {
    setCursor(Qt::BusyCursor);
  } else {
    unsetCursor();
  }
  if (pendingPreview_ && !postersUnderWay()) preview(*std::exchange(pendingPreview_, std::nullopt));
  if (closing_) continueClosing();
  if (isIdle()) emit becameIdle();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (closing_) {
    event->ignore();
    return;
  }
  if (postersUnderWay()) {
    // Every poster ordered is written first, in click order; a load they wait for goes on.
    event->ignore();
    showClosing(true);
    continueClosing();
    return;
  }
  QWidget::closeEvent(event);
}

void MainWindow::showClosing(bool closing) {
  closing_ = closing;
  for (QPushButton* button : {generateButton_, previewButton_, loadPictureButton_}) {
    button->setEnabled(!closing);
  }
}

void MainWindow::continueClosing() {
  if (const int owed = postersOwed(); owed > 0) {
    if (!closingFailure_) {
      statusLine_->show({StatusKind::Done, QStringLiteral("正在保存 %1 张海报…").arg(owed)});
    }
    return;
  }
  showClosing(false);
  if (closingFailure_) {
    // The window stays with what failed; the next close goes at once.
    statusLine_->show(*std::exchange(closingFailure_, std::nullopt));
    return;
  }
  close();
}

void MainWindow::onGenerateClicked() { handOnPoster(PosterHandOff::None); }

quint64 MainWindow::handOnPoster(PosterHandOff handOff) {
  if (closing_) return 0;
  const quint64 number = session_->orderPoster(handOff);
  updateBusyCursorAndWaitingPreview();
  return number;
}

void MainWindow::makePoster(const PosterToMake& poster) {
  if (!writer_) return;  // the program ends
  // The poster of the order, whatever the controls show since.
  WidgetWindowCapture capture(this, poster.model);
  CapturedPoster captured = CapturePoster(
      capture, kPosterRegion, poster.model,
      {PosterFolderPath(GetDesktopFolder()), poster.order.deviceText(), poster.order.amount, {}});
  writer_->write(std::move(captured), poster.codes, poster.order.handOff != PosterHandOff::None);
  ordersWriting_.append(poster.order);
  updateBusyCursorAndWaitingPreview();
}

void MainWindow::onPosterWritten(const PosterOutcome& outcome) {
  const PosterOrder order = ordersWriting_.takeFirst();
  const bool copy = order.handOff == PosterHandOff::Copy;
  if (copy) CopyPosterToClipboard(outcome);
  statusLine_->show(StatusOf(outcome, copy));
  if (closing_ && !outcome.written()) closingFailure_ = status();
  const bool closing = closing_;
  updateBusyCursorAndWaitingPreview();
  // Last: the drag runs until the poster is dropped; none begins as the window closes.
  if (order.handOff == PosterHandOff::Drag && !closing) posterDrag_->offer(outcome, order.number);
}

void MainWindow::finishPosterWrite() { writer_.reset(); }

void MainWindow::onPreviewClicked() {
  if (closing_) return;
  const PreviewRequest request{GetDesktopFolder(), session_->deviceText(), session_->amount()};
  // The poster asked for may still be on its way to its file.
  if (postersUnderWay()) {
    pendingPreview_ = request;
    return;
  }
  preview(request);
}

void MainWindow::preview(const PreviewRequest& request) {
  const QString failure = PreviewPoster(*shell_, request);
  if (!failure.isEmpty()) {
    statusLine_->show({StatusKind::Failure, QStringLiteral("预览失败 -> ") +
                                                PosterBaseName(request.deviceText, request.amount) +
                                                QStringLiteral("，") + failure});
  }
}

}  // namespace plakora
