// Encode runs at every repaint and must work in the fixed buffers of TLLBarcode alone.
// This binary replaces every global allocation function with a counting one that
// forwards to malloc, then counts across Encode for every symbology.
//
// Under AddressSanitizer the runtime brings its own operator new; a definition in the
// executable takes precedence over it, and the control test below proves that the
// counting replacement is the one in use in whatever build this binary runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "BarLL.h"
#include "Code128Optimal.h"
#include "GS1.h"

namespace {

std::atomic<long> AllocationCount{0};

void* CountedAllocate(std::size_t Size) noexcept {
  AllocationCount.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(Size == 0 ? 1 : Size);
}

void* CountedAllocateAligned(std::size_t Size, std::align_val_t Alignment) noexcept {
  AllocationCount.fetch_add(1, std::memory_order_relaxed);
  void* Memory = nullptr;
  const std::size_t Align = std::max(static_cast<std::size_t>(Alignment), sizeof(void*));
  return posix_memalign(&Memory, Align, Size == 0 ? 1 : Size) == 0 ? Memory : nullptr;
}

void* OrThrow(void* Memory) {
  if (Memory == nullptr) throw std::bad_alloc();
  return Memory;
}

}  // namespace

void* operator new(std::size_t Size) { return OrThrow(CountedAllocate(Size)); }
void* operator new[](std::size_t Size) { return OrThrow(CountedAllocate(Size)); }
void* operator new(std::size_t Size, const std::nothrow_t&) noexcept {
  return CountedAllocate(Size);
}
void* operator new[](std::size_t Size, const std::nothrow_t&) noexcept {
  return CountedAllocate(Size);
}
void* operator new(std::size_t Size, std::align_val_t Alignment) {
  return OrThrow(CountedAllocateAligned(Size, Alignment));
}
void* operator new[](std::size_t Size, std::align_val_t Alignment) {
  return OrThrow(CountedAllocateAligned(Size, Alignment));
}
void* operator new(std::size_t Size, std::align_val_t Alignment, const std::nothrow_t&) noexcept {
  return CountedAllocateAligned(Size, Alignment);
}
void* operator new[](std::size_t Size, std::align_val_t Alignment, const std::nothrow_t&) noexcept {
  return CountedAllocateAligned(Size, Alignment);
}

void operator delete(void* Memory) noexcept { std::free(Memory); }
void operator delete[](void* Memory) noexcept { std::free(Memory); }
void operator delete(void* Memory, std::size_t) noexcept { std::free(Memory); }
void operator delete[](void* Memory, std::size_t) noexcept { std::free(Memory); }
void operator delete(void* Memory, const std::nothrow_t&) noexcept { std::free(Memory); }
void operator delete[](void* Memory, const std::nothrow_t&) noexcept { std::free(Memory); }
void operator delete(void* Memory, std::align_val_t) noexcept { std::free(Memory); }
void operator delete[](void* Memory, std::align_val_t) noexcept { std::free(Memory); }
void operator delete(void* Memory, std::size_t, std::align_val_t) noexcept { std::free(Memory); }
void operator delete[](void* Memory, std::size_t, std::align_val_t) noexcept { std::free(Memory); }
void operator delete(void* Memory, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(Memory);
}
void operator delete[](void* Memory, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(Memory);
}

namespace {

// The number of allocations that Action makes.
template <typename TAction>
long CountAllocations(TAction&& Action) {
  const long Before = AllocationCount.load();
  Action();
  return AllocationCount.load() - Before;
}

struct alignas(64) TOverAligned {
  char Bytes[64];
};

// The pointers go through a volatile store so that the compiler cannot elide the
// allocations of the new-expressions.
void* volatile KeptPointer = nullptr;
void Keep(void* Pointer) { KeptPointer = Pointer; }

template <typename T>
void NewDelete() {
  T* Pointer = new T();
  Keep(Pointer);
  delete Pointer;
}
template <typename T>
void NewDeleteArray() {
  T* Pointer = new T[2];
  Keep(Pointer);
  delete[] Pointer;
}
template <typename T>
void NothrowNewDelete() {
  T* Pointer = new (std::nothrow) T();
  Keep(Pointer);
  delete Pointer;
}
template <typename T>
void NothrowNewDeleteArray() {
  T* Pointer = new (std::nothrow) T[2];
  Keep(Pointer);
  delete[] Pointer;
}
void LongString() {
  std::string Text(100, 'x');
  Keep(Text.data());
}

// Without this the zero counts below would prove nothing: each form of the
// allocation functions must reach the counter in this build.
TEST(NoAllocation, CounterSeesEveryFormOfNew) {
  struct TControl {
    const char* Form;
    void (*Allocate)();
  };
  const TControl Controls[] = {
      {"new", NewDelete<int>},
      {"new[]", NewDeleteArray<int>},
      {"nothrow new", NothrowNewDelete<int>},
      {"nothrow new[]", NothrowNewDeleteArray<int>},
      {"aligned new", NewDelete<TOverAligned>},
      {"aligned new[]", NewDeleteArray<TOverAligned>},
      {"aligned nothrow new", NothrowNewDelete<TOverAligned>},
      {"aligned nothrow new[]", NothrowNewDeleteArray<TOverAligned>},
      {"standard library", LongString},
  };
  for (const TControl& Control : Controls) {
    SCOPED_TRACE(Control.Form);
    EXPECT_EQ(CountAllocations(Control.Allocate), 1);
  }
}

std::string Repeat(std::string_view Piece, std::size_t Length) {
  std::string Text;
  while (Text.size() < Length) Text += Piece;
  Text.resize(Length);
  return Text;
}

struct TEncodeCase {
  const char* Name;
  btCodeTypes CodeType;
  std::string Caption;
  const char* CodeAddon;
  btCodeRatio Ratio;
};

// Every symbology with a typical text and with the longest text it can receive
// (50 characters, the control's limit), add-ons of both lengths and both ratios where
// wide elements exist. Each row must encode without an error.
std::vector<TEncodeCase> EncodeCases() {
  const std::string Digits50 = Repeat("1234567890", 50);
  const std::string Digits49 = Repeat("1234567890", 49);
  const std::string SetB50 = Repeat("Mervane 4711 abc-XYZ+~", 50);
  const std::string SetA50 = Repeat("MERVANE 4711 ABC-XYZ+", 50);
  const std::string Largest128 = Repeat("Mervane 4711 abc-XYZ+~", 48) + "\x83" + "7";
  const std::string Code39Text = Repeat("abcdefghijklmnopqrstuvwxyz-. $/+%*0123456789", 50);
  const std::string CodabarText = "a" + Repeat("0123456789-$:/.+", 48) + "d";
  return {
      {"EAN-8 typical", EAN_8, "4711", "", Ratio_3},
      {"EAN-8 longest", EAN_8, Digits50, "", Ratio_3},
      {"EAN-13 typical", EAN_13, "4006381333931", "", Ratio_3},
      {"EAN-13 longest, 2-digit add-on", EAN_13, Digits50, "12", Ratio_3},
      {"EAN-13 with 5-digit add-on", EAN_13, "4006381333931", "12345", Ratio_3},
      {"UPC-A typical", UPC_A, "03600029145", "", Ratio_3},
      {"UPC-A longest, 5-digit add-on", UPC_A, Digits50, "52495", Ratio_3},
      {"UPC-A with 2-digit add-on", UPC_A, "03600029145", "05", Ratio_3},
      {"UPC-E typical", UPC_E, "123456", "", Ratio_3},
      {"UPC-E longest", UPC_E, Digits50, "", Ratio_3},
      {"Code 39 typical", CODE39, "abc-1", "", Ratio_3},
      {"Code 39 longest, ratio 3", CODE39, Code39Text, "", Ratio_3},
      {"Code 39 longest, ratio 2", CODE39, Code39Text, "", Ratio_2},
      {"2 of 5 typical", CODE25i, "12345", "", Ratio_3},
      {"2 of 5 longest even", CODE25i, Digits50, "", Ratio_3},
      {"2 of 5 longest odd, ratio 2", CODE25i, Digits49, "", Ratio_2},
      {"2 of 5 parcel typical", CODE25iP, "56310243031", "", Ratio_3},
      {"2 of 5 parcel longest", CODE25iP, Digits49, "", Ratio_3},
      {"Code 128 A typical", CODE128_A, "ABC-1", "", Ratio_3},
      {"Code 128 A longest", CODE128_A, SetA50, "", Ratio_3},
      {"Code 128 B typical", CODE128_B, "4711", "", Ratio_3},
      {"Code 128 B longest", CODE128_B, SetB50, "", Ratio_3},
      {"Code 128 B largest symbol", CODE128_B, Largest128, "", Ratio_3},
      {"Code 128 C typical", CODE128_C, "4711", "", Ratio_3},
      {"Code 128 C longest", CODE128_C, Digits50, "", Ratio_3},
      {"Code 128 C longest odd", CODE128_C, Digits49, "", Ratio_3},
      {"MSI typical", MSI_Plessey, "1234", "", Ratio_3},
      {"MSI longest, ratio 3", MSI_Plessey, Digits50, "", Ratio_3},
      {"MSI longest, ratio 2", MSI_Plessey, Digits50, "", Ratio_2},
      {"Codabar typical", Codabar, "a12b", "", Ratio_3},
      {"Codabar longest", Codabar, CodabarText, "", Ratio_3},
      {"Codabar longest, ratio 2", Codabar, CodabarText, "", Ratio_2},
      {"POSTNET typical", Postnet, "1234", "", Ratio_3},
      {"POSTNET longest", Postnet, Digits50, "", Ratio_3},
      {"FIM typical", Postnet_FIM, "a", "", Ratio_3},
      {"FIM longest", Postnet_FIM, Repeat("BCA", 50), "", Ratio_3},
  };
}

TEST(NoAllocation, EncodeAllocatesNothing) {
  for (const TEncodeCase& Case : EncodeCases()) {
    SCOPED_TRACE(Case.Name);
    ASSERT_LE(Case.Caption.size(), MaxCaptionLength);
    TLLBarcode Barcode;
    Barcode.Params.CodeType = Case.CodeType;
    Barcode.Params.Ratio = Case.Ratio;
    Barcode.Params.SetCaption(Case.Caption);
    Barcode.Params.SetCodeAddon(Case.CodeAddon);
    EXPECT_EQ(CountAllocations([&] { Barcode.Encode(); }), 0);
    EXPECT_GT(Barcode.ModuleCount, 0);
  }
}

// GS1-128 runs through the parser and the optimal code-set choice at every repaint as
// well: the longest element strings, with and without separators, and the longest text
// the optimal encoder takes, every character behind a SHIFT.
TEST(NoAllocation, GS1AndOptimalCode128AllocateNothing) {
  const std::string Texts[] = {
      "(01)09501101530003(17)250101(10)ABC123",
      "(00)009501101000000001(01)09501101530003(10)ABCDEFGHIJ",
      "(10)ABCDEFGHIJKLMNOPQRST(240)ABCDEFGHIJKLMNOPQRSTUV",
      "(8008)250101235959(7007)250101250228(21)A1B2",
  };
  for (const std::string& Text : Texts) {
    SCOPED_TRACE(Text);
    std::size_t Count = 0;
    EXPECT_EQ(CountAllocations([&] {
                const TGS1Element Element = ParseGS1(Text);
                Count = EncodeCode128Optimal(Element.Encodable.view()).Count;
              }),
              0);
    EXPECT_GT(Count, 3u);
  }
  std::string Shifted;
  for (std::size_t Index = 0; Index < Code128OptimalMaxInput; ++Index) {
    Shifted += Index % 2 == 0 ? 'a' : '\t';
  }
  std::size_t Count = 0;
  EXPECT_EQ(CountAllocations([&] { Count = EncodeCode128Optimal(Shifted).Count; }), 0);
  // Start, 40 times "a" and SHIFT HT, check character, stop.
  EXPECT_EQ(Count, 1 + 3 * Code128OptimalMaxInput / 2 + 2);
}


// GS1-128, ITF-14 and Code 93 through Encode and through the text line their drawing
// makes: the longest texts each takes (GS1-128 beyond the control's 50 characters).
TEST(NoAllocation, NewSymbologiesEncodeAndShowTextWithoutAllocating) {
  const TEncodeCase Cases[] = {
      {"GS1-128 typical", GS1_128, "(01)09501101530003(17)250101(10)ABC123", "", Ratio_3},
      {"GS1-128 longest text", GS1_128, "(10)\\(\\(\\(\\(\\(\\(\\(\\(\\(\\(\\(\\(\\(\\(\\(\\(\\(\\(\\(\\((21)ABCDEFGHIJKLMNOPQRS(30)1", "", Ratio_3},
      {"ITF-14", ITF_14, "1540014128876", "", Ratio_3},
      {"ITF-14 ratio 2", ITF_14, "15400141288763", "", Ratio_2},
      {"Code 93 typical", CODE93, "TEST93", "", Ratio_3},
      {"Code 93 longest", CODE93, Repeat("a", 50), "", Ratio_3},
  };
  for (const TEncodeCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    ASSERT_LE(Case.Caption.size(), CodeTextLimit(Case.CodeType));
    TLLBarcode Barcode;
    Barcode.Params.CodeType = Case.CodeType;
    Barcode.Params.Ratio = Case.Ratio;
    Barcode.Params.SetCaption(Case.Caption);
    std::size_t Shown = 0;
    EXPECT_EQ(CountAllocations([&] {
                Barcode.Encode();
                Shown = Barcode.Layout->MakeText(Barcode).size();
              }),
              0);
    EXPECT_GT(Barcode.ModuleCount, 0);
    EXPECT_GT(Shown, 0u);
  }
}

// QR Code through its segmentation, blocks and eight masks scored: plain, UTF-8 behind an
// ECI, GS1, bytes as given, a full version 40 and a forced version and mask; one after the
// other on one barcode, so that a smaller symbol after a larger one is made in the same
// storage.
TEST(NoAllocation, QrCodeEncodesWithoutAllocating) {
  struct TQrCase {
    const char* Name;
    std::string Text;
    TMatrixOptions Options;
  };
  TMatrixOptions Gs1;
  Gs1.GS1 = true;
  TMatrixOptions Bytes;
  Bytes.BytesAsGiven = true;
  TMatrixOptions Forced;
  Forced.Version = 12;
  Forced.Mask = 5;
  Forced.Level = TErrorLevel::H;
  TMatrixOptions Low;
  Low.Level = TErrorLevel::L;
  const TQrCase Cases[] = {
      {"digital link", "https://id.gs1.org/01/09520123456788/10/ABC123?17=261231", {}},
      {"full version 40", Repeat("0123456789", 7089), Low},
      {"UTF-8 behind ECI", Repeat("\xD0\x9F\xD1\x80\xD0\xB8 ", 300), {}},
      {"GS1", "(01)09520123456788(10)ABC%123(17)261231(21)" + Repeat("x%", 10), Gs1},
      {"bytes as given", Repeat(std::string("\0\xFF\x80", 3), 90), Bytes},
      {"forced version and mask", "MERVANE 4711", Forced},
  };
  TLLBarcode Barcode;
  Barcode.Params.CodeType = QR;
  for (const TQrCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Barcode.Params.SetCaption(Case.Text);
    Barcode.Params.Matrix = Case.Options;
    EXPECT_EQ(CountAllocations([&] { Barcode.Encode(); }), 0);
    EXPECT_GT(Barcode.ModuleCount, 20);
    EXPECT_EQ(Barcode.RowCount, Barcode.ModuleCount);
  }
}

}  // namespace

namespace {

// Data Matrix through its search, pads, blocks and placement: ASCII, C40/Text/EDIFACT mixes,
// Base 256, UTF-8 behind an ECI, GS1, macro 05, the largest square and a DMRE size; one after
// the other on one barcode.
TEST(NoAllocation, DataMatrixEncodesWithoutAllocating) {
  struct TDataMatrixCase {
    const char* Name;
    std::string Text;
    TMatrixOptions Options;
  };
  TMatrixOptions Gs1;
  Gs1.GS1 = true;
  TMatrixOptions Bytes;
  Bytes.BytesAsGiven = true;
  TMatrixOptions Extended;
  Extended.Rectangular = true;
  Extended.Extended = true;
  const TDataMatrixCase Cases[] = {
      {"full 144 x 144", Repeat("0123456789", 3116), {}},
      {"mixed schemes", Repeat("ABCDEF abcdef A.B:C; 1234 ", 520), {}},
      {"UTF-8 behind ECI", Repeat("\xD0\x9F\xD1\x80\xD0\xB8 ", 700), {}},
      {"GS1", "(01)09520123456788(10)ABC12345(21)12345678(17)261231", Gs1},
      {"Base 256", Repeat(std::string("\0\xFF\x80", 3), 360), Bytes},
      {"macro 05", "[)>\x1E" "05\x1DMERVANE\x1E\x04", {}},
      {"DMRE", "MERVANE 4711 DATA MATRIX", Extended},
  };
  TLLBarcode Barcode;
  Barcode.Params.CodeType = DATAMATRIX;
  for (const TDataMatrixCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Barcode.Params.SetCaption(Case.Text);
    Barcode.Params.Matrix = Case.Options;
    EXPECT_EQ(CountAllocations([&] { Barcode.Encode(); }), 0);
    EXPECT_GE(Barcode.ModuleCount, 10);
  }
}

}  // namespace
