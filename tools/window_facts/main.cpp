// SPDX-License-Identifier: MIT
// Writes the window's facts that the scripts driving it need, as shell assignments, from the
// window's own table: its title, its client size, the poster's size, and the centre of each
// control they click, in client coordinates.
#include <QRect>
#include <QSaveFile>
#include <QString>
#include <cstdio>

#include "poster/layout/control_description.h"
#include "poster/layout/poster_geometry.h"

using namespace plakora;

namespace {

QRect GeometryOf(const WindowDescription& window, ControlName control) {
  for (const ControlDescription& each : window.controls) {
    if (each.control == control && each.parent == ControlName::MainWindow) return each.geometry;
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: window_facts <file to write>\n");
    return 2;
  }
  const WindowDescription& window = MainWindowDescription();
  QString facts = QString(
                      "window_title='%1'\nclient_width=%2\nclient_height=%3\n"
                      "poster_width=%4\nposter_height=%5\n")
                      .arg(window.caption)
                      .arg(window.clientSize.width())
                      .arg(window.clientSize.height())
                      .arg(kPosterWidth)
                      .arg(kPosterHeight);
  const struct {
    const char* name;
    ControlName control;
  } clicked[] = {{"load_picture_button", ControlName::LoadPictureButton},
                 {"amount_edit", ControlName::AmountEdit},
                 {"generate_button", ControlName::GenerateButton},
                 {"preview_button", ControlName::PreviewButton}};
  for (const auto& each : clicked) {
    const QRect geometry = GeometryOf(window, each.control);
    if (geometry.isEmpty()) {
      std::fprintf(stderr, "window_facts: %s is not a control of the window\n", each.name);
      return 1;
    }
    // The centre as the scripts clicked it before: left + width / 2, top + height / 2.
    facts += QString("%1_x=%2\n%1_y=%3\n")
                 .arg(each.name)
                 .arg(geometry.left() + geometry.width() / 2)
                 .arg(geometry.top() + geometry.height() / 2);
  }
  QSaveFile file(QString::fromLocal8Bit(argv[1]));
  const QByteArray bytes = facts.toUtf8();
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    std::fprintf(stderr, "window_facts: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
