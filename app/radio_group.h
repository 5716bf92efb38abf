// A captioned group of radio buttons in columns, read and set by item index.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

namespace morvane::app {

class RadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  RadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent);

  int itemIndex() const { return buttons_.checkedId(); }
  void setItemIndex(int index);
  QAbstractButton* item(int index) const { return buttons_.button(index); }

 private:
  QButtonGroup buttons_;
};

}  // namespace morvane::app
