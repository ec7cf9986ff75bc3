// The symbologies the radio group has no room for: every other type of the library, in a
// list beside the group. Choosing one clears the group; choosing an item of the group
// clears the list back to its caption.
#pragma once

#include <QComboBox>
#include <optional>

#include "BarLL.h"

// The radio group's types: its items are the code types 0 to 9, in order.
constexpr int RadioGroupTypeCount = 10;
constexpr bool InRadioGroup(btCodeTypes Type) { return Type < RadioGroupTypeCount; }

class TMoreTypes : public QComboBox {
  Q_OBJECT

 public:
  explicit TMoreTypes(QWidget* Parent = nullptr);

  // Shows Type when the list holds it, the caption otherwise.
  void Show(btCodeTypes Type);
  // The list's type, none while it shows its caption.
  std::optional<btCodeTypes> Chosen() const;
  // The item of Type, -1 when the list does not hold it.
  int IndexOf(btCodeTypes Type) const;

 signals:
  // The user chose a type from the list.
  void TypeChosen(btCodeTypes Type);
};
