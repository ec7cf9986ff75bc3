#include "TypeOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <initializer_list>

#include "Cp1252.h"
#include "DataMatrixSizes.h"
#include "DigitalLink.h"
#include "Symbologies.h"

namespace {

// The level box's items, in order.
constexpr std::array<TErrorLevel, 5> Levels = {TErrorLevel::Automatic, TErrorLevel::L,
                                               TErrorLevel::M, TErrorLevel::Q, TErrorLevel::H};
// QR Code's versions, ISO/IEC 18004:2015 table 1.
constexpr int MaxQrVersion = 40;
// Each of the row's two lines.
constexpr int LineHeight = 20;
constexpr int Spacing = 6;

QString SizeName(int Rows, int Columns) { return QStringLiteral("%1x%2").arg(Rows).arg(Columns); }

}  // namespace

bool HasTypeOptions(btCodeTypes Type) {
  const TSymbology* Symbology = FindSymbology(Type);
  return Symbology != nullptr && Symbology->TakesMatrixOptions;
}

TMatrixOptions MatrixOptionsOf(const TTypeOptionValues& Values) {
  TMatrixOptions Options;
  Options.Level = Values.Level;
  Options.Version = Values.Version;
  Options.Rows = Values.Rows;
  Options.Columns = Values.Columns;
  Options.Rectangular = Values.Rectangular;
  Options.Extended = Values.Extended;
  // A Digital Link URI is plain data, whatever the GS1 box says.
  Options.GS1 = Values.GS1 && !Values.DigitalLink;
  return Options;
}

std::string CodeTextOf(const QString& Typed, btCodeTypes Type, const TTypeOptionValues& Values) {
  if (!HasTypeOptions(Type)) return ToCp1252(Typed);
  std::string Text = Typed.toUtf8().toStdString();
  if (!Values.DigitalLink) return Text;
  if (!Text.empty() && Text.front() == '(') {
    const std::string Stem = Values.Stem.trimmed().toStdString();
    return DigitalLinkFromElementString(Text, Stem.empty() ? DefaultDigitalLinkStem : Stem);
  }
  CheckDigitalLink(Text);
  return Text;
}

TTypeOptions::TTypeOptions(QWidget* Parent)
    : QWidget(Parent),
      FLevel(new QComboBox(this)),
      FVersion(new QSpinBox(this)),
      FSize(new QComboBox(this)),
      FRectangular(new QCheckBox(tr("Rectangular"), this)),
      FExtended(new QCheckBox(tr("DMRE"), this)),
      FGS1(new QCheckBox(tr("GS1"), this)),
      FDigitalLink(new QCheckBox(tr("Digital Link"), this)),
      FStem(new QLineEdit(this)) {
  setObjectName(QStringLiteral("TypeOptions"));
  FLevel->setObjectName(QStringLiteral("CB_Level"));
  FVersion->setObjectName(QStringLiteral("SE_Version"));
  FSize->setObjectName(QStringLiteral("CB_Size"));
  FRectangular->setObjectName(QStringLiteral("CB_Rectangular"));
  FExtended->setObjectName(QStringLiteral("CB_Extended"));
  FGS1->setObjectName(QStringLiteral("CB_GS1"));
  FDigitalLink->setObjectName(QStringLiteral("CB_DigitalLink"));
  FStem->setObjectName(QStringLiteral("Edit_Stem"));

  FLevel->addItems({tr("Level auto"), tr("Level L"), tr("Level M"), tr("Level Q"), tr("Level H")});
  FVersion->setRange(0, MaxQrVersion);
  FVersion->setSpecialValueText(tr("Version auto"));
  FVersion->setPrefix(tr("Version "));
  FSize->addItem(tr("Size auto"), QStringLiteral("0x0"));
  for (const datamatrix::TSymbolSize& Size : datamatrix::Sizes) {
    FSize->addItem(SizeName(Size.Rows, Size.Columns), SizeName(Size.Rows, Size.Columns));
  }
  FStem->setPlaceholderText(QString::fromUtf8(
      DefaultDigitalLinkStem.data(), static_cast<qsizetype>(DefaultDigitalLinkStem.size())));

  FLevel->setToolTip(
      tr("QR Code's error correction level; auto is M, raised as far as the version allows"));
  FVersion->setToolTip(tr("QR Code's version (size); auto is the smallest that holds the data"));
  FSize->setToolTip(
      tr("Data Matrix's size, rows x columns; auto is the smallest that holds the data"));
  FRectangular->setToolTip(tr("Data Matrix: the smallest rectangular size instead of a square"));
  FExtended->setToolTip(tr("Data Matrix: the rectangular extension's sizes too (DMRE)"));
  FGS1->setToolTip(tr("The text is GS1 element strings in brackets: (01)09520123456788(10)ABC"));
  FDigitalLink->setToolTip(
      tr("The text is a GS1 Digital Link URI, or AIs in brackets made into one on the stem"));
  FStem->setToolTip(tr("The Digital Link URI's stem for AIs in brackets"));
  for (QWidget* Control : std::initializer_list<QWidget*>{FLevel, FVersion, FSize, FRectangular,
                                                          FExtended, FGS1, FDigitalLink, FStem}) {
    Control->setAccessibleName(Control->toolTip());
    Control->setFixedHeight(LineHeight);
  }

  auto* Lines = new QVBoxLayout(this);
  Lines->setContentsMargins(0, 0, 0, 0);
  Lines->setSpacing(0);
  auto* First = new QHBoxLayout;
  First->setSpacing(Spacing);
  for (QWidget* Control :
       std::initializer_list<QWidget*>{FLevel, FVersion, FSize, FRectangular, FExtended}) {
    First->addWidget(Control);
  }
  First->addStretch();
  auto* Second = new QHBoxLayout;
  Second->setSpacing(Spacing);
  Second->addWidget(FGS1);
  Second->addWidget(FDigitalLink);
  Second->addWidget(FStem, 1);
  Lines->addLayout(First);
  Lines->addLayout(Second);

  const auto Emit = [this] {
    EnableStem();
    if (!FSetting) emit Changed();
  };
  connect(FLevel, &QComboBox::currentIndexChanged, this, Emit);
  connect(FVersion, &QSpinBox::valueChanged, this, Emit);
  connect(FSize, &QComboBox::currentIndexChanged, this, Emit);
  for (QCheckBox* Box : {FRectangular, FExtended, FGS1, FDigitalLink})
    connect(Box, &QCheckBox::toggled, this, Emit);
  connect(FStem, &QLineEdit::textChanged, this, Emit);
  EnableStem();
  hide();
}

void TTypeOptions::EnableStem() { FStem->setEnabled(FDigitalLink->isChecked()); }

void TTypeOptions::ShowFor(btCodeTypes Type) {
  const bool Qr = Type == QR;
  const bool DataMatrix = Type == DATAMATRIX;
  FLevel->setVisible(Qr);
  FVersion->setVisible(Qr);
  FSize->setVisible(DataMatrix);
  FRectangular->setVisible(DataMatrix);
  FExtended->setVisible(DataMatrix);
  setVisible(HasTypeOptions(Type));
}

TTypeOptionValues TTypeOptions::Values() const {
  TTypeOptionValues Values;
  Values.Level = Levels[static_cast<std::size_t>(std::max(0, FLevel->currentIndex()))];
  Values.Version = FVersion->value();
  const QStringList Size = FSize->currentData().toString().split(QLatin1Char('x'));
  if (Size.size() == 2) {
    Values.Rows = Size[0].toInt();
    Values.Columns = Size[1].toInt();
  }
  Values.Rectangular = FRectangular->isChecked();
  Values.Extended = FExtended->isChecked();
  Values.GS1 = FGS1->isChecked();
  Values.DigitalLink = FDigitalLink->isChecked();
  Values.Stem = FStem->text();
  return Values;
}

void TTypeOptions::SetValues(const TTypeOptionValues& Values) {
  FSetting = true;
  for (std::size_t Index = 0; Index < Levels.size(); ++Index) {
    if (Levels[Index] == Values.Level) FLevel->setCurrentIndex(static_cast<int>(Index));
  }
  FVersion->setValue(Values.Version);
  const int Size = FSize->findData(SizeName(Values.Rows, Values.Columns));
  FSize->setCurrentIndex(std::max(0, Size));
  FRectangular->setChecked(Values.Rectangular);
  FExtended->setChecked(Values.Extended);
  FGS1->setChecked(Values.GS1);
  FDigitalLink->setChecked(Values.DigitalLink);
  FStem->setText(Values.Stem);
  FSetting = false;
}
