#include "FontSize.h"

#include <algorithm>
#include <cmath>

namespace {

// The largest em below TooTall whose cell is at most CellHeight, given that Fits (below
// TooTall) is such an em and TooTall is not. Halves the interval with every measurement.
int LargestFitting(int CellHeight, int Fits, int TooTall, const TCellOfEm& CellOf) {
  while (TooTall - Fits > 1) {
    const int Middle = Fits + (TooTall - Fits) / 2;
    (CellOf(Middle) <= CellHeight ? Fits : TooTall) = Middle;
  }
  return Fits;
}

// The smallest em, up to Em, whose cell is as tall as Cell, the cell of Em.
int SmallestReaching(int Em, int Cell, const TCellOfEm& CellOf) {
  int Shorter = 0;  // no em below 1 exists; it stands for a shorter cell
  while (Em - Shorter > 1) {
    const int Middle = Shorter + (Em - Shorter) / 2;
    (CellOf(Middle) >= Cell ? Em : Shorter) = Middle;
  }
  return Em;
}

}  // namespace

int EmForCell(int CellHeight, const TCellOfEm& CellOf) {
  // The first guess: cells are nearly proportional to ems in a scalable face. It stays
  // below LargestEm, which leaves room for seeing whether the cell still grows above it.
  constexpr int ReferenceEm = 1000;
  const double CellPerEm = CellOf(ReferenceEm) / double(ReferenceEm);
  const double Guess = CellPerEm > 0 ? CellHeight / CellPerEm : 1;
  int Em = static_cast<int>(std::lround(std::clamp(Guess, 1.0, LargestEm / 2.0)));
  int Cell = CellOf(Em);
  if (Cell > CellHeight) {
    // Downwards in doubling steps until an em fits.
    int TooTall = Em;
    for (int Step = 1; TooTall > 1; Step *= 2) {
      const int Probe = std::max(1, TooTall - Step);
      if (CellOf(Probe) <= CellHeight) return LargestFitting(CellHeight, Probe, TooTall, CellOf);
      TooTall = Probe;
    }
    return 1;
  }
  // Upwards in doubling steps until an em does not fit, the cell stops growing or the ems
  // run out. Em fits throughout, and Cell is its cell.
  for (int Step = 1; Em < LargestEm; Step *= 2) {
    const int Probe = std::min(LargestEm, Em + Step);
    const int ProbeCell = CellOf(Probe);
    if (ProbeCell > CellHeight) return LargestFitting(CellHeight, Em, Probe, CellOf);
    if (ProbeCell > Cell) {
      Em = Probe;
      Cell = ProbeCell;
      continue;
    }
    // Neighbouring ems may round to one cell; twice the em gives a taller cell unless the
    // font has stopped growing.
    const int Twice = std::min(LargestEm, 2 * Em);
    if (Twice <= Probe) return SmallestReaching(Em, Cell, CellOf);
    const int TwiceCell = CellOf(Twice);
    if (TwiceCell > CellHeight) return LargestFitting(CellHeight, Probe, Twice, CellOf);
    if (TwiceCell <= Cell) return SmallestReaching(Em, Cell, CellOf);
    Em = Twice;
    Cell = TwiceCell;
  }
  return LargestEm;
}
