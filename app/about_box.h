// TAboutBox: the version information box.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace morvane::app {

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent);

  // Shows the box modally, centred on the screen.
  int ShowModal();

  QFrame* Panel1;
  QLabel* ProgramIcon;
  QLabel* ProductName;
  QLabel* Version;
  QLabel* Credit;
  QLabel* Comments;
  QPushButton* OKButton;
};

}  // namespace morvane::app
