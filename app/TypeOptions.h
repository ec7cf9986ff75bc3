// The options of the types that have their own: QR Code's level and version, Data
// Matrix's size and shapes, GS1 input and GS1 Digital Link for both. They stand in the
// add-on field's place, which only EAN-13 and UPC-A use, and only while such a type is
// chosen.
#pragma once

#include <QString>
#include <QWidget>
#include <string>

#include "BarLL.h"
#include "WindowState.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// Whether Type shows the options row.
bool HasTypeOptions(btCodeTypes Type);

// The library's matrix options for Values.
TMatrixOptions MatrixOptionsOf(const TTypeOptionValues& Values);

// The code text the control gets for what was typed, as the command line makes it: the
// matrix symbologies take UTF-8, the others Windows-1252; with Digital Link on, AIs in
// brackets become a URI on the stem and a URI is checked. Raises EOverflow with the
// library's message when the URI cannot be made or is not one.
std::string CodeTextOf(const QString& Typed, btCodeTypes Type, const TTypeOptionValues& Values);

class TTypeOptions : public QWidget {
  Q_OBJECT

 public:
  explicit TTypeOptions(QWidget* Parent = nullptr);

  // Shows the row's options for Type, and the row only when Type has any.
  void ShowFor(btCodeTypes Type);

  TTypeOptionValues Values() const;
  // Sets every control without raising Changed.
  void SetValues(const TTypeOptionValues& Values);

  QComboBox* LevelBox() const { return FLevel; }
  QSpinBox* VersionBox() const { return FVersion; }
  QComboBox* SizeBox() const { return FSize; }
  QCheckBox* RectangularBox() const { return FRectangular; }
  QCheckBox* ExtendedBox() const { return FExtended; }
  QCheckBox* GS1Box() const { return FGS1; }
  QCheckBox* DigitalLinkBox() const { return FDigitalLink; }
  QLineEdit* StemEdit() const { return FStem; }

 signals:
  // The user changed an option.
  void Changed();

 private:
  void EnableStem();

  QComboBox* FLevel;
  QSpinBox* FVersion;
  QComboBox* FSize;
  QCheckBox* FRectangular;
  QCheckBox* FExtended;
  QCheckBox* FGS1;
  QCheckBox* FDigitalLink;
  QLineEdit* FStem;
  bool FSetting = false;
};
