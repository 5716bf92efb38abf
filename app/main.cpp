// Morvane: the window program.
#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "app/designed_fonts.h"
#include "app/main_window.h"
#include "solver/clock_text.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Morvane");
  QApplication::setApplicationDisplayName("Morvane");
  // The clock rate shown with every solve's time takes a second to measure: start it now.
  morvane::StartClockMeasurement();
  morvane::app::InstallFontSubstitutions();

  // Qt's own dialogs and buttons speak Japanese too.
  QTranslator qt_japanese;
  if (qt_japanese.load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qt_japanese);
  }

  morvane::app::TForm1 form;
  form.show();
  form.Memo7->setFocus();
  return QApplication::exec();
}
