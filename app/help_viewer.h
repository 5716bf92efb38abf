// The help window: the program's own help document, shipped inside the program.
#pragma once

#include <QTextBrowser>
#include <QWidget>

namespace morvane::app {

class HelpViewer : public QWidget {
  Q_OBJECT

 public:
  explicit HelpViewer(QWidget* parent);

  // Shows the help document at its contents page.
  void ShowContents();

  QTextBrowser* browser() const { return browser_; }

 private:
  QTextBrowser* browser_;
};

}  // namespace morvane::app
