// A captioned group of radio buttons in columns, read and set by item index.
#include "app/radio_group.h"

#include <QGridLayout>
#include <QRadioButton>

namespace morvane::app {

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, int columns,
                       QWidget* parent)
    : QGroupBox(caption, parent) {
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(4, 0, 2, 0);
  layout->setHorizontalSpacing(2);
  layout->setVerticalSpacing(0);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    buttons_.addButton(button, i);
    layout->addWidget(button, i / columns, i % columns);
  }
}

void RadioGroup::setItemIndex(int index) {
  if (QAbstractButton* button = buttons_.button(index)) button->setChecked(true);
}

}  // namespace morvane::app
