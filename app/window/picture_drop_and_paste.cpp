// SPDX-License-Identifier: MIT
#include "picture_drop_and_paste.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QShortcut>

#include "app/handoff/poster_drag.h"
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

namespace {

// Whether a paste in an edit box is the window's paste of a picture rather than the box's own
// paste of text (or of nothing).
bool PastesPictureInEditBox() {
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  return mime != nullptr && !HoldsTextOfItsOwn(*mime) &&
         (mime->hasUrls() || mime->hasImage() || mime->hasText() || HoldsPicture(*mime));
}

}  // namespace

bool PictureDropAndPaste::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  auto* editBox = qobject_cast<QLineEdit*>(watched);
  if (type == QEvent::KeyPress && editBox != nullptr &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
    if (!PastesPictureInEditBox()) return false;
    paste();
    return true;
  }
  if (type == QEvent::ContextMenu && editBox != nullptr) {
    showEditBoxMenu(*editBox, static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
  }
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
  auto* drop = static_cast<QDropEvent*>(event);
  const QMimeData* mime = drop->mimeData();
  // The poster dragged out of the window would only load itself as the picture.
  if (mime != nullptr && IsPosterDrag(*mime)) {
    drop->ignore();
    return true;
  }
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

void PictureDropAndPaste::showEditBoxMenu(QLineEdit& editBox, const QPoint& at) {
  QMenu* menu = editBox.createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // The menu's 粘贴 does what the keys do: a copied picture file loads, its link is not typed.
  if (PastesPictureInEditBox()) {
    // Qt names its actions only by their (translated) texts.
    const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : menu->actions()) {
      if (action->text().section(u'\t', 0, 0) != pasteText) continue;
      action->disconnect();
      action->setEnabled(true);
      connect(action, &QAction::triggered, this, &PictureDropAndPaste::paste);
    }
  }
  menu->popup(at);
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
