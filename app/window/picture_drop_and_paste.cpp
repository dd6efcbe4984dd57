// SPDX-License-Identifier: MIT
#include "picture_drop_and_paste.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QShortcut>

#include "handed_picture.h"
#include "main_window.h"
#include "runtime/platform/clipboard_picture.h"

namespace plakora {

PictureDropAndPaste::PictureDropAndPaste(MainWindow* window) : QObject(window), window_(window) {
  // A drag goes to the widget under the cursor that takes drops, else to its nearest parent
  // that does: the window for its labels and buttons, the edit boxes for themselves.
  window->setAcceptDrops(true);
  window->installEventFilter(this);
  for (QWidget* child : window->findChildren<QWidget*>()) {
    if (child->acceptDrops()) child->installEventFilter(this);
  }
  // An edit box with the focus takes the keys for its own paste first.
  new QShortcut(QKeySequence::Paste, window, this, &PictureDropAndPaste::paste);
}

bool PictureDropAndPaste::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched) != nullptr &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (mime == nullptr || HoldsTextOfItsOwn(*mime) ||
        !(mime->hasUrls() || mime->hasImage() || mime->hasText() || HoldsPicture(*mime))) {
      return false;  // the box pastes its text, or nothing
    }
    paste();
    return true;
  }
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
  auto* drop = static_cast<QDropEvent*>(event);
  const QMimeData* mime = drop->mimeData();
  if (mime == nullptr || !HoldsPicture(*mime)) {
    // Text dragged into an edit box is typed there; links and folders are taken by nobody.
    if (watched != window_ && mime != nullptr && !mime->hasUrls()) return false;
    drop->ignore();
    return true;
  }
  if ((drop->possibleActions() & Qt::CopyAction) != 0) drop->setDropAction(Qt::CopyAction);
  drop->accept();
  if (type == QEvent::Drop) OpenHandedPicture(*window_, *mime, QStringLiteral("拖入的图片"));
  return true;
}

void PictureDropAndPaste::paste() {
  const QString name = QStringLiteral("剪贴板中的图片");
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  if (mime != nullptr && OpenHandedPicture(*window_, *mime, name)) return;
  // What Qt offers only decoded, before any size check, is read undecoded.
  ClipboardPicture picture = ReadClipboardPicture();
  if (picture.tooLarge) {
    window_->showLoadFailure(name, QString::fromUtf8(kPictureDataTooLarge));
  } else if (!picture.file.empty()) {
    window_->loadPictureData(name, std::move(picture.file));
  } else {
    window_->showLoadFailure(QStringLiteral("剪贴板"), QStringLiteral("其中没有图片"));
  }
}

}  // namespace plakora
