#include "MoreTypes.h"

#include "Symbologies.h"

TMoreTypes::TMoreTypes(QWidget* Parent) : QComboBox(Parent) {
  setPlaceholderText(tr("More types"));
  for (const TSymbology* Symbology : AllSymbologies()) {
    if (InRadioGroup(Symbology->CodeType)) continue;
    const std::string_view Name = Symbology->DisplayName;
    addItem(QString::fromUtf8(Name.data(), static_cast<qsizetype>(Name.size())),
            static_cast<int>(Symbology->CodeType));
  }
  setCurrentIndex(-1);
  // Only a choice of the user's own changes the type; Show() moves the list silently.
  connect(this, &QComboBox::activated, this, [this](int Index) {
    emit TypeChosen(static_cast<btCodeTypes>(itemData(Index).toInt()));
  });
}

int TMoreTypes::IndexOf(btCodeTypes Type) const { return findData(static_cast<int>(Type)); }

void TMoreTypes::Show(btCodeTypes Type) { setCurrentIndex(IndexOf(Type)); }

std::optional<btCodeTypes> TMoreTypes::Chosen() const {
  if (currentIndex() < 0) return std::nullopt;
  return static_cast<btCodeTypes>(currentData().toInt());
}
