// The fonts the window was designed with, mapped to the Japanese gothic fonts installed here.
#include "app/designed_fonts.h"

#include <QStringList>

namespace morvane::app {

void InstallFontSubstitutions() {
  const QStringList gothic = {"IPAGothic", "TakaoGothic", "VL Gothic", "Noto Sans Mono CJK JP"};
  const QStringList proportional = {"IPAPGothic", "TakaoPGothic", "VL PGothic", "Noto Sans CJK JP"};
  QFont::insertSubstitutions(QString::fromUtf8(kGothic), gothic);
  QFont::insertSubstitutions("MS Gothic", gothic);
  QFont::insertSubstitutions(QString::fromUtf8(kProportionalGothic), proportional);
  QFont::insertSubstitutions("MS PGothic", proportional);
}

QFont DesignedFont(const char* family, int pixels) {
  QFont font(QString::fromUtf8(family));
  font.setPixelSize(pixels);
  font.setStyleHint(QFont::TypeWriter);
  return font;
}

}  // namespace morvane::app
