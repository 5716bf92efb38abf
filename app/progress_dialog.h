// TForm2: the small modeless dialog shown while a search runs. Its close box stops the search.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QProgressBar>

namespace morvane::app {

class TForm2 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* parent);

  QLabel* Label1;
  QProgressBar* ProgressBar1;

  // Centred on the main window, as it is whenever it is shown.
  void ShowCentredOn(QWidget* window);
  int shown_count() const { return shown_count_; }

 signals:
  // The user closed the dialog during a search.
  void stopRequested();

 protected:
  // The close box and Escape both end here; the program itself hides the dialog with hide().
  void reject() override;
  void showEvent(QShowEvent* event) override;

 private:
  int shown_count_ = 0;
};

}  // namespace morvane::app
