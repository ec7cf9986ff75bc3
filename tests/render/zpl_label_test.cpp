// ZPL labels as the writer makes them, read back by the tests' own reader (ZplReader.h):
// the reader against fields written by hand and by other tools, then the writer's two
// forms over pictures built to reach every rule of the compressed forms, the choice
// between them, the label's commands, and what the reader refuses.
#include <gtest/gtest.h>

#include <QImage>
#include <random>
#include <string>
#include <vector>

#include "BarLL.h"
#include "ZplGraphic.h"
#include "ZplLabel.h"
#include "ZplReader.h"

namespace {

std::string Text(const QByteArray& Bytes) { return Bytes.toStdString(); }

TZplLabelRead ReadOne(const std::string& Zpl) {
  const std::vector<TZplLabelRead> Labels = ReadZplLabels(Zpl);
  if (Labels.size() != 1) throw EZplMalformed(std::to_string(Labels.size()) + " labels");
  return Labels.front();
}

std::vector<std::uint8_t> Bytes(std::initializer_list<int> Values) {
  std::vector<std::uint8_t> Out;
  for (const int Value : Values) Out.push_back(static_cast<std::uint8_t>(Value));
  return Out;
}

// The CRC-16 catalogue's check value of this CRC (poly 0x1021, init 0, no reflection, no
// final XOR, known there as XMODEM) over "123456789"; CCITT-FALSE, from 0xFFFF, gives 29B1.
TEST(ZplCrc, IsTheXmodemCrcOfTheCatalogue) { EXPECT_EQ(ZplCrc16("123456789"), 0x31C3); }

// Fields not written by our writer: the compressed-ASCII rules as the guide gives them
// (counts of both cases adding up, ",", "!", ":") and a Z64 field made by Python's zlib and
// base64 modules with binascii.crc_hqx.
TEST(ZplReader, ReadsFieldsWrittenByHandAndByOtherTools) {
  const std::vector<TZplLabelRead> Labels = ReadZplLabels(
      "^XA^PW24^LL4^FO0,0^GFA,12,12,3,JFH0:F,0!^FS^PQ1^XZ\n"
      "^XA\r\n^PW168^LL1^FO0,0^GFA,21,21,21,gHA,^FS^PQ2^XZ\n"
      "^XA^PW24^LL2^FO0,0^GFA,6,6,3,:Z64:eNrj/9DI8F8CAAkqApg=:5CBE^FS^PQ1^XZ\n"
      "^XA^PW1312^LL2^FO0,0^GFA,328,328,164,vMB0MvB0^FS^PQ1^XZ");
  ASSERT_EQ(Labels.size(), 4u);
  EXPECT_EQ(Labels[0].Graphics.at(0).Bytes,
            Bytes({0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0x00, 0xF0, 0x00, 0x00, 0x0F, 0xFF, 0xFF}));
  EXPECT_EQ(Labels[0].Graphics.at(0).Form, TZplDataForm::CompressedAscii);
  std::vector<std::uint8_t> Twenty(11, 0xAA);
  Twenty.resize(21, 0x00);
  EXPECT_EQ(Labels[1].Graphics.at(0).Bytes, Twenty);
  EXPECT_EQ(Labels[1].Copies, 2);
  EXPECT_EQ(Labels[2].Graphics.at(0).Bytes, Bytes({0x0F, 0xF0, 0x81, 0x00, 0xFF, 0x18}));
  EXPECT_EQ(Labels[2].Graphics.at(0).Form, TZplDataForm::Z64);
  EXPECT_TRUE(Labels[2].Printed(4, 0));
  EXPECT_FALSE(Labels[2].Printed(3, 0));
  // "vMB" and "MvB" are both 320 + 7 B's.
  std::vector<std::uint8_t> Counted(163, 0xBB);
  Counted.push_back(0xB0);
  Counted.insert(Counted.end(), Counted.begin(), Counted.end());
  EXPECT_EQ(Labels[3].Graphics.at(0).Bytes, Counted);
}

// A picture of Width x Height dots, each printed where Printed says.
template <typename TPrinted>
TDotRows Picture(std::int32_t Width, std::int32_t Height, TPrinted Printed) {
  TDotRows Dots;
  Dots.Width = Width;
  Dots.Height = Height;
  Dots.Bytes.assign(Dots.BytesPerRow() * static_cast<std::size_t>(Height), 0);
  for (std::int32_t Y = 0; Y < Height; ++Y) {
    for (std::int32_t X = 0; X < Width; ++X) {
      if (Printed(X, Y)) {
        Dots.Bytes[static_cast<std::size_t>(Y) * Dots.BytesPerRow() +
                   static_cast<std::size_t>(X / 8)] |= static_cast<std::uint8_t>(0x80u >> (X % 8));
      }
    }
  }
  return Dots;
}

struct TPictureCase {
  const char* Name;
  TDotRows Dots;
};

void PrintTo(const TPictureCase& Case, std::ostream* Out) { *Out << Case.Name; }

std::vector<TPictureCase> PictureCases() {
  std::mt19937 Random(25);
  std::vector<std::vector<bool>> Noise(64, std::vector<bool>(203));
  for (auto& Row : Noise)
    for (std::size_t X = 0; X < Row.size(); ++X) Row[X] = Random() % 3 == 0;
  return {
      {"one dot", Picture(1, 1, [](int, int) { return true; })},
      {"width not whole bytes", Picture(13, 5, [](int X, int Y) { return (X + Y) % 3 == 0; })},
      {"all white", Picture(40, 6, [](int, int) { return false; })},
      {"all black", Picture(40, 6, [](int, int) { return true; })},
      // A row ends in a digit that is neither 0 nor F, and runs stop at the row's end.
      {"rows ending mid-byte", Picture(12, 4, [](int X, int) { return X == 11 || X < 2; })},
      // Runs longer than two count letters hold: 3,200 dots are 800 digits of one kind.
      {"runs beyond 419 digits",
       Picture(3201, 3, [](int X, int Y) { return Y == 1 ? X < 3000 : X % 2 == 0; })},
      {"bars repeated row after row",
       Picture(95, 40, [](int X, int Y) { return Y < 35 && (X / 3) % 2 == 0; })},
      {"noise", Picture(203, 64, [&Noise](int X, int Y) { return Noise[Y][X]; })},
      // 600 dots a row, 75 bytes: more than 99,999 bytes are two fields, one under the other.
      {"more rows than one field holds",
       Picture(600, 1500, [](int X, int Y) { return (X / 8 + Y / 5) % 2 == 0; })},
  };
}

class ZplForms : public ::testing::TestWithParam<TPictureCase> {};

TEST_P(ZplForms, EachFormReadsBackDotForDotAndTheShorterIsChosen) {
  const TDotRows& Dots = GetParam().Dots;
  std::size_t Shortest = SIZE_MAX;
  for (const TGraphicForm Form : {TGraphicForm::Z64, TGraphicForm::CompressedAscii}) {
    TZplLabel Label;
    Label.Form = Form;
    const std::string Zpl = Text(EncodeZplLabel(Dots, Label));
    Shortest = std::min(Shortest, Zpl.size());
    const TZplLabelRead Read = ReadOne(Zpl);
    ASSERT_EQ(Read.Width, std::max(Dots.Width, 2));  // ^PW's least
    ASSERT_EQ(Read.Length, Dots.Height);
    for (const TZplGraphicRead& Graphic : Read.Graphics) {
      EXPECT_EQ(Graphic.Form,
                Form == TGraphicForm::Z64 ? TZplDataForm::Z64 : TZplDataForm::CompressedAscii);
      EXPECT_LE(Graphic.Bytes.size(), 99999u);
    }
    int Wrong = 0;
    for (std::int32_t Y = 0; Y < Dots.Height; ++Y) {
      for (std::int32_t X = 0; X < Dots.Width; ++X) {
        const bool Printed = (Dots.Row(Y)[X / 8] & (0x80u >> (X % 8))) != 0;
        Wrong += Read.Printed(X, Y) != Printed;
      }
    }
    EXPECT_EQ(Wrong, 0) << (Form == TGraphicForm::Z64 ? "Z64" : "compressed ASCII");
  }
  // Chosen field by field: never longer than either form throughout.
  EXPECT_LE(Text(EncodeZplLabel(Dots)).size(), Shortest);
}

INSTANTIATE_TEST_SUITE_P(Pictures, ZplForms, ::testing::ValuesIn(PictureCases()));

TEST(ZplForms, BothFormsOccurAsTheShorter) {
  // A blank picture is a ',' and then a ':' a row in compressed ASCII, less than Z64's
  // frame alone; noise is less as a zlib stream.
  const std::vector<TPictureCase> Cases = PictureCases();
  const auto FormOf = [](const TDotRows& Dots) {
    return ReadOne(Text(EncodeZplLabel(Dots))).Graphics.at(0).Form;
  };
  EXPECT_EQ(FormOf(Cases[2].Dots), TZplDataForm::CompressedAscii);
  EXPECT_EQ(FormOf(Cases[7].Dots), TZplDataForm::Z64);
}

TEST(ZplLabelCommands, PlaceThePictureOnTheLabelAndCountCopies) {
  const TDotRows Dots = Picture(16, 8, [](int X, int Y) { return X == 0 || Y == 7; });
  TZplLabel Label;
  Label.At = {30, 12};
  Label.Size = TDotSize{400, 240};
  Label.Copies = 3;
  const TZplLabelRead Read = ReadOne(Text(EncodeZplLabel(Dots, Label)));
  EXPECT_EQ(Read.Width, 400);
  EXPECT_EQ(Read.Length, 240);
  EXPECT_EQ(Read.Copies, 3);
  EXPECT_TRUE(Read.Printed(30, 12));
  EXPECT_TRUE(Read.Printed(45, 19));
  EXPECT_FALSE(Read.Printed(31, 12));
  EXPECT_FALSE(Read.Printed(29, 12));

  // Without a size the label is the picture beyond its place.
  Label.Size.reset();
  const TZplLabelRead Fitted = ReadOne(Text(EncodeZplLabel(Dots, Label)));
  EXPECT_EQ(Fitted.Width, 46);
  EXPECT_EQ(Fitted.Length, 20);
}

TEST(ZplLabelCommands, RefuseWhatNoLabelHolds) {
  const TDotRows Dots = Picture(16, 8, [](int, int) { return true; });
  const auto Refused = [&Dots](TDotPoint At, std::optional<TDotSize> Size, int Copies) {
    TZplLabel Label;
    Label.At = At;
    Label.Size = Size;
    Label.Copies = Copies;
    try {
      EncodeZplLabel(Dots, Label);
    } catch (const EOverflow& Error) {
      return std::string(Error.what());
    }
    return std::string();
  };
  EXPECT_EQ(Refused({0, 0}, TDotSize{15, 8}, 1),
            "ZPL: the barcode of 16 x 8 dots at 0,0 does not fit the label of 15 x 8 dots");
  EXPECT_EQ(Refused({0, 1}, TDotSize{16, 8}, 1),
            "ZPL: the barcode of 16 x 8 dots at 0,1 does not fit the label of 16 x 8 dots");
  EXPECT_EQ(Refused({-1, 0}, TDotSize{40, 8}, 1),
            "ZPL: the barcode of 16 x 8 dots at -1,0 does not fit the label of 40 x 8 dots");
  EXPECT_EQ(Refused({0, 0}, TDotSize{32001, 8}, 1),
            "ZPL: the label's width in dots of 32001 is outside 2..32000");
  EXPECT_EQ(Refused({0, 0}, std::nullopt, 0),
            "ZPL: the number of copies of 0 is outside 1..99999999");
  EXPECT_EQ(Refused({0, 0}, std::nullopt, 1), "");
}

struct TDamage {
  const char* Name;
  std::string Zpl;
  const char* Reason;  // a part of the reader's message
};

void PrintTo(const TDamage& Case, std::ostream* Out) { *Out << Case.Name; }

std::string Replaced(std::string Text, const std::string& From, const std::string& To) {
  const std::size_t At = Text.find(From);
  if (At == std::string::npos) throw std::logic_error("no " + From + " in " + Text);
  return Text.replace(At, From.size(), To);
}

std::vector<TDamage> Damages() {
  const TDotRows Dots = Picture(24, 4, [](int X, int Y) { return (X + Y) % 5 < 2; });
  TZplLabel Label;
  Label.Form = TGraphicForm::Z64;
  const std::string Z64 = Text(EncodeZplLabel(Dots, Label));
  Label.Form = TGraphicForm::CompressedAscii;
  const std::string Ascii = Text(EncodeZplLabel(Dots, Label));
  // The CRC's last digit, changed.
  const std::size_t Crc = Z64.find("^FS") - 1;
  std::string WrongCrc = Z64;
  WrongCrc[Crc] = WrongCrc[Crc] == '0' ? '1' : '0';
  const std::string Field = "^GFA,12,12,3,";
  return {
      {"Z64 CRC changed", WrongCrc, "Z64 CRC"},
      {"Z64 without CRC", Z64.substr(0, Z64.rfind(':')) + "^FS^PQ1^XZ", "CRC"},
      {"Z64 counted a row more", Replaced(Z64, Field, "^GFA,15,15,3,"), "inflates to 12 bytes"},
      {"byte counts differ", Replaced(Ascii, Field, "^GFA,12,9,3,"), "byte counts differ"},
      {"no whole rows", Replaced(Ascii, Field, "^GFA,12,12,5,"), "no whole number of rows"},
      {"data short of a row", Replaced(Ascii, Field, "^GFA,15,15,3,"), "the field has 5 rows"},
      {"data beyond the rows", Replaced(Ascii, Field, "^GFA,9,9,3,"), "beyond the last row"},
      {"run across a row", Replaced(Ascii, Field, "^GFA,12,12,3,N0"), "crosses the end of a row"},
      {"repeat before the first row", Replaced(Ascii, Field, "^GFA,15,15,3,:"),
       "':' before the first row"},
      {"letter no form has", Replaced(Ascii, Field, "^GFA,12,12,3,?"), "character '?'"},
      {"count without its digit", Replaced(Ascii, Field, "^GFA,12,12,3,X,"),
       "a repeat count before ','"},
      {"compression type B", Replaced(Ascii, "^GFA,", "^GFB,"), "compression type"},
      {"field without ^FS", Replaced(Ascii, "^FS", ""), "^XZ inside a field"},
      {"label without ^XZ", Replaced(Ascii, "^XZ", ""), "without ^XZ"},
      {"label without ^PQ", Replaced(Ascii, "^PQ1", ""), "without ^PQ"},
      {"command not ours", Replaced(Ascii, "^PQ1", "^PQ1^MMT"), "unknown command ^MM"},
      {"dot off the label", Replaced(Ascii, "^PW24", "^PW20"), "off the label"},
  };
}

class ZplReaderRefuses : public ::testing::TestWithParam<TDamage> {};

TEST_P(ZplReaderRefuses, ADamagedLabel) {
  const TDamage& Case = GetParam();
  try {
    ReadZplLabels(Case.Zpl);
    ADD_FAILURE() << "read: " << Case.Zpl;
  } catch (const EZplMalformed& Error) {
    EXPECT_NE(std::string(Error.what()).find(Case.Reason), std::string::npos) << Error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Damages, ZplReaderRefuses, ::testing::ValuesIn(Damages()));

TEST(ZplDots, APrinterPrintsWhatIsDarkerThanTheMiddle) {
  QImage Grey(4, 1, QImage::Format_Grayscale8);
  const uchar Levels[] = {0, 127, 128, 255};
  for (int X = 0; X < 4; ++X) Grey.scanLine(0)[X] = Levels[X];
  const TDotRows Dots = DotsOf(Grey);
  EXPECT_EQ(Dots.Bytes, Bytes({0xC0}));
  // A 32-bit picture is read by its grey.
  EXPECT_EQ(DotsOf(Grey.convertToFormat(QImage::Format_RGB32)).Bytes, Dots.Bytes);
  const QImage Printed = PrintedPicture(Dots);
  EXPECT_EQ(Printed.pixelColor(1, 0).value(), 0);
  EXPECT_EQ(Printed.pixelColor(2, 0).value(), 255);
}

}  // namespace
