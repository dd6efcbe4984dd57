// SPDX-License-Identifier: MIT
#include "main_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/controls/background_label.h"
#include "app/controls/caption_fitting.h"
#include "app/controls/picture_box.h"
#include "app/controls/transparent_label.h"
#include "app/poster/amount_text.h"
#include "app/poster/generate_poster.h"
#include "app/poster/poster_names.h"
#include "app/poster/preview_poster.h"
#include "app/poster/widget_window_capture.h"
#include "app/startup/fatal_error.h"
#include "control_factory.h"
#include "device_texts.h"
#include "escape_closes_window.h"
#include "font_table.h"
#include "imaging/poster_geometry.h"
#include "picture_drop_and_paste.h"
#include "runtime/picture/decode_picture.h"
#include "runtime/platform/desktop_folder.h"
#include "runtime/poster/caption_contrast.h"
#include "runtime/poster/header_free_span.h"
#include "runtime/qr/poster_qr_check.h"
#include "status_line_state.h"

namespace plakora {
namespace {

// The built-in pictures print posters draw from: the header's made at this scale, the base
// picture's own, which is larger than its box.
constexpr int kPrintPictureScale = kLargestPosterScale;

const char* ResourcePath(BuiltinPicture picture, bool forPrint) {
  switch (picture) {
    case BuiltinPicture::HeaderStrip:
      return forPrint ? ":/header_strip_4x.png" : ":/header_strip.png";
    case BuiltinPicture::DeviceLabel:
      return forPrint ? ":/device_label_4x.png" : ":/device_label.png";
    case BuiltinPicture::BasePoster:
      return ":/base_poster.jpg";
    case BuiltinPicture::None:
      break;
  }
  return nullptr;
}

ByteBuffer BuiltinPictureBytes(const char* path) {
  QFile file(QString::fromLatin1(path));
  if (!file.open(QIODevice::ReadOnly)) {
    ReportFatalError(QStringLiteral("内置图片缺失: %1").arg(file.fileName()));
  }
  const QByteArray data = file.readAll();
  return ByteBuffer(data.begin(), data.end());
}

// Any code the base picture's box can still show reads at four times the box's size, so huge
// pictures are searched at a reduced scale instead of at full size.
constexpr int kQrSearchScale = 4;

// Below this nobody reads an amount off a poster.
constexpr int kMinimumAmountPixelSize = 12;

// One size for every device digit, so that posters of different devices side by side match,
// and the largest at which each lies whole inside the label.
QFont DeviceDigitFont(const BackgroundLabel& label) {
  QStringList digits;
  for (std::size_t i = 1; i <= kDeviceTexts.size(); ++i) digits << QString::number(i);
  return FontFittingCaptions(digits, label.font(), label.size(), label.alignment(), 1)
      .value_or(label.font());
}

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
                       std::shared_ptr<PictureWork> pictureWork, std::unique_ptr<Shell> shell)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      fileChooser_(std::move(fileChooser)),
      shell_(std::move(shell)),
      shownQrCodes_(QStringList()) {
  const WindowDescription& description = MainWindowDescription();
  setWindowTitle(QString::fromUtf8(description.caption));
  setWindowIcon(QIcon(QStringLiteral(":/window_icon.ico")));
  setFixedSize(description.clientSize);
  move(CentredPosition(description.outerSize));
  setFont(MakeFont(FontName::DefaultGui));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ResolveColour(description.background));
  setPalette(palette);
  setAutoFillBackground(true);

  buildControls();
  loadBuiltinPictures();
  loader_ = new PictureLoader(std::move(pictureWork), codeClearance(), baseBox_->background(),
                              kQrSearchScale * baseBox_->size(), this);
  connectHandlers();
  applyTabOrder();
  qApp->installEventFilter(new EscapeClosesWindow(this));
  new PictureDropAndPaste(this);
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

  deviceLabel_->setFont(DeviceDigitFont(*deviceLabel_));
}

CodeClearance MainWindow::codeClearance() const {
  // A code must lie below the header and above the caption, in the columns the poster keeps.
  const int top = headerBox_->geometry().bottom() + 1;
  const QRect clearArea(0, top, kPosterWidth, captionLabel_->geometry().top() - top);
  return {baseBox_->size(), clearArea, kSmallestSafeModulePixels};
}

void MainWindow::loadBuiltinPictures() {
  for (const ControlDescription& row : MainWindowDescription().controls) {
    if (row.picture == BuiltinPicture::None) continue;
    const ByteBuffer bytes = BuiltinPictureBytes(ResourcePath(row.picture, false));
    bool shown = false;
    if (auto* box = qobject_cast<PictureBox*>(control(row.control))) {
      shown = box->setPictureBytes(bytes).ok();
    } else if (auto* label = qobject_cast<BackgroundLabel*>(control(row.control))) {
      const QImage picture = DecodePicture(bytes);
      label->setBackgroundPicture(picture);
      shown = !picture.isNull();
    }
    if (!shown)
      ReportFatalError(QStringLiteral("内置图片无法解码: %1").arg(QString::fromUtf8(row.name)));
  }
  // A long amount may spread over the strip up to the texts printed on it, before it shrinks.
  amountLabel_->growSidewaysInto(
      FreeSpanAround(headerBox_->shownPicture(), amountLabel_->geometry()));
  amountLabel_->shrinkCaptionsToFit(kMinimumAmountPixelSize);
  updateCaptionHalo();
}

void MainWindow::updateCaptionHalo() {
  const double contrast = WhiteCaptionContrast(baseBox_->shownPicture(), captionLabel_->geometry());
  captionLabel_->setHalo(contrast < kLeastCaptionContrast);
}

void MainWindow::preparePrintPosters(PrintPictureScale print) {
  loader_->preparePrintPictures(print);
  // Whole pixels for the header's pictures, whose edges meet the labels over them.
  const int headerScale = static_cast<int>(std::ceil(print.scale));
  for (const ControlDescription& row : MainWindowDescription().controls) {
    if (row.picture == BuiltinPicture::None) continue;
    const ByteBuffer bytes = BuiltinPictureBytes(ResourcePath(row.picture, true));
    if (auto* box = qobject_cast<PictureBox*>(control(row.control));
        box != nullptr && box->mode() == PictureMode::Stretched) {
      box->setPrintPicture(PictureBox::PreparePrint(bytes, box->size(), print, box->background()));
      continue;
    }
    QImage picture = DecodePicture(bytes);
    picture = picture.scaled(picture.size() * headerScale / kPrintPictureScale,
                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(headerScale);
    if (auto* box = qobject_cast<PictureBox*>(control(row.control))) {
      box->setPrintPicture(picture);
    } else if (auto* label = qobject_cast<BackgroundLabel*>(control(row.control))) {
      label->setPrintBackgroundPicture(picture);
    }
  }
}

void MainWindow::paintPoster(QPainter& painter) {
  const QRect poster(0, 0, kPosterWidth, kPosterHeight);
  // A PDF has no edge at the poster's: without the clip the boxes' last columns would show.
  painter.save();
  painter.setClipRect(poster, Qt::IntersectClip);
  render(&painter, QPoint(), QRegion(poster));
  painter.restore();
}

void MainWindow::connectHandlers() {
  // Raised once the list has taken the pick, as a posted event.
  connect(deviceCombo_, &QComboBox::activated, this, &MainWindow::onDeviceSelected,
          Qt::QueuedConnection);
  connect(amountEdit_, &QLineEdit::textChanged, this, &MainWindow::onAmountChanged);
  connect(loadPictureButton_, &QPushButton::clicked, this, &MainWindow::onLoadPictureClicked);
  connect(loader_, &PictureLoader::pictureLoaded, this, &MainWindow::onPictureLoaded);
  connect(loader_, &PictureLoader::qrCodesRead, this, &MainWindow::onQrCodesRead);
  connect(generateButton_, &QPushButton::clicked, this, &MainWindow::onGenerateClicked);
  connect(previewButton_, &QPushButton::clicked, this, &MainWindow::onPreviewClicked);
  new StatusLineState(statusEdit_);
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
  if (index < 0 || index >= static_cast<int>(kDeviceTexts.size())) return;
  deviceCombo_->setCurrentIndex(index);
  deviceLabel_->setCaption(QString::number(index + 1));
  currentDeviceText_ = QString::fromUtf8(kDeviceTexts[static_cast<std::size_t>(index)]);
}

void MainWindow::onAmountChanged() { amountLabel_->setCaption(CleanAmount(amountEdit_->text())); }

void MainWindow::setTypedAmount(const QString& text) { amountEdit_->setText(text); }

void MainWindow::showLoadFailure(const QString& name, const QString& reason) {
  showLoadMessage(QStringLiteral("载入失败 -> %1，%2").arg(name, reason));
}

void MainWindow::showLoadMessage(const QString& text) {
  if (!statusBeforeLoadFailure_) statusBeforeLoadFailure_ = statusEdit_->text();
  loadFailureShown_ = text;
  statusEdit_->setText(loadFailureShown_);
}

void MainWindow::clearLoadFailure() {
  // Only the failure message is taken back: anything written over it since stays.
  if (statusBeforeLoadFailure_ && statusEdit_->text() == loadFailureShown_) {
    statusEdit_->setText(*statusBeforeLoadFailure_);
  }
  statusBeforeLoadFailure_.reset();
  loadFailureShown_.clear();
}

void MainWindow::onLoadPictureClicked() {
  const QString path = fileChooser_->chooseFileToOpen(this, lastChosenFile_);
  if (path.isEmpty()) return;  // cancelled: the poster stays as it is
  openPictureFile(path);
}

void MainWindow::openPictureFile(const QString& path, const QString& note) {
  lastChosenFile_ = path;
  loadPicture(path);
  loadNote_ = note;
}

void MainWindow::loadPicture(const QString& path) {
  loadFailure_.clear();
  loadNote_.clear();
  loader_->load(path);
  updateBusyCursor();
}

void MainWindow::loadPictureData(const QString& name, ByteBuffer bytes) {
  loadFailure_.clear();
  loadNote_.clear();
  loader_->loadBytes(name, std::move(bytes));
  updateBusyCursor();
}

void MainWindow::onPictureLoaded(const PictureLoadResult& result) {
  loadFailure_ = result.failure;
  const QString note = std::exchange(loadNote_, {});
  if (!result.failure.isEmpty()) {
    showLoadFailure(result.fileName, result.failure);
    // A poster ordered for the new picture is not made with the old one.
    pendingPoster_.reset();
  } else {
    baseBox_->showPrepared(result.picture);
    baseBox_->setPrintPicture(result.printPicture);
    updateCaptionHalo();
    shownLoad_ = result.load;
    shownQrCodes_.reset();
    clearLoadFailure();
    // Like a failure, the note goes with the next good load.
    if (!note.isEmpty()) showLoadMessage(note);
  }
  updateBusyCursor();
}

void MainWindow::onQrCodesRead(const QrCodesResult& result) {
  if (result.load != shownLoad_) return;
  if (!result.placement.stretched) {
    baseBox_->showPlaced(result.placement, result.placedPicture, result.placedPrintPicture);
    updateCaptionHalo();
  }
  shownQrCodes_ = result.codes;
  if (pendingPoster_ && !loader_->pictureLoading()) {
    const PosterOrder order = *std::exchange(pendingPoster_, std::nullopt);
    makePoster(order);
  }
  updateBusyCursor();
}

void MainWindow::updateBusyCursor() {
  if (busy()) {
    setCursor(Qt::BusyCursor);
  } else {
    unsetCursor();
  }
}

MainWindow::PosterOrder MainWindow::currentOrder() const {
  return {deviceCombo_->currentIndex(), currentDeviceText_, amountLabel_->caption()};
}

void MainWindow::onGenerateClicked() {
  statusBeforeLoadFailure_.reset();
  if (loader_->pictureLoading() || !shownQrCodes_) {
    pendingPoster_ = currentOrder();
    updateBusyCursor();
    return;
  }
  makePoster(currentOrder());
}

void MainWindow::makePoster(const PosterOrder& order) {
  const CapturedPoster poster = capturePoster(order, PosterFolderPath(GetDesktopFolder()), {});
  const PosterResult result = FinishPoster(poster, *shownQrCodes_, WriteFileAtomically);
  statusEdit_->setText(StatusLineText(OutcomeOf(poster.name, result, *shownQrCodes_)));
}

CapturedPoster MainWindow::capturePoster(const QString& folder, const PosterSize& size) {
  return capturePoster(currentOrder(), folder, size);
}

CapturedPoster MainWindow::capturePoster(const PosterOrder& order, const QString& folder,
                                         const PosterSize& size) {
  // The poster shows the device and amount of the click, even when they changed since.
  const PosterOrder now = currentOrder();
  const bool changed = now.deviceText != order.deviceText || now.amount != order.amount;
  if (changed) {
    deviceLabel_->setCaption(QString::number(order.deviceIndex + 1));
    amountLabel_->setCaption(order.amount);
  }
  const QString amount = order.amount;
  CapturedPoster poster;
  // The name's own faults first: they tell the merchant which characters to take out.
  if (!PosterNameProblem(order.deviceText, amount) && !amountLabel_->captionFits()) {
    poster.name = PosterBaseName(order.deviceText, amount);
    poster.filePath = QDir(folder).filePath(PosterFileName(order.deviceText, amount));
    poster.error = QStringLiteral("金额太长");
  } else {
    WidgetWindowCapture capture(this, size.scale);
    poster = CapturePoster(capture, {folder, order.deviceText, amount, {}, size});
  }
  if (changed) {
    deviceLabel_->setCaption(QString::number(now.deviceIndex + 1));
    amountLabel_->setCaption(now.amount);
  }
  return poster;
}

void MainWindow::onPreviewClicked() {
  const QString amount = amountLabel_->caption();
  const QString failure = PreviewPoster(*shell_, {GetDesktopFolder(), currentDeviceText_, amount});
  if (!failure.isEmpty()) {
    statusEdit_->setText(QStringLiteral("预览失败 -> ") +
                         PosterBaseName(currentDeviceText_, amount) + QStringLiteral("，") +
                         failure);
  }
}

}  // namespace plakora
