// Code 93 as bytes: zero bytes and texts beyond the window's fifty characters, each
// symbol's modules checked against zint's encoder (the zint program, run here), an
// implementation apart from ours.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "BarLL.h"

namespace {

std::string ModuleString(const TLLBarcode& Barcode) {
  std::string Result;
  for (std::int32_t Index = 0; Index < Barcode.ModuleCount; ++Index) {
    Result += Barcode.Modules[static_cast<std::size_t>(Index)] ? '1' : '0';
  }
  return Result;
}

// zint's --dump writes a row's modules as hexadecimal digits, four modules each, the last
// digit filled with light modules. Every byte is given as \xNN, so no character of the data
// reaches the shell as anything but hexadecimal digits.
std::string ZintModules(const std::string& Data) {
  std::string Escaped;
  for (const char Byte : Data) {
    char Code[8];
    std::snprintf(Code, sizeof Code, "\\x%02X", static_cast<unsigned char>(Byte));
    Escaped += Code;
  }
  const std::string Command = std::string(ZINT_PROGRAM) + " --barcode=CODE93 --esc --dump --data='" + Escaped + "'";
  const std::unique_ptr<FILE, int (*)(FILE*)> Pipe(popen(Command.c_str(), "r"), pclose);
  if (!Pipe) return "";
  std::string Modules;
  for (int Character; (Character = std::fgetc(Pipe.get())) != EOF;) {
    const std::string Hex = "0123456789ABCDEF";
    const std::size_t Value = Hex.find(static_cast<char>(Character));
    if (Value == std::string::npos) continue;
    for (int Bit = 3; Bit >= 0; --Bit) Modules += (Value >> Bit) & 1 ? '1' : '0';
  }
  return Modules;
}

TLLBarcode Code93(const std::string& Text) {
  TLLBarcode Barcode;
  Barcode.Params.CodeType = CODE93;
  Barcode.Params.SetCaption(Text);
  Barcode.Encode();
  return Barcode;
}

TEST(Code93Peer, BytesAndLongTextsMatchZint) {
  // Every ASCII code from NUL up, each taking two symbol characters but the 43 of Code 93's
  // own alphabet, to the most a symbol holds.
  std::string EveryCode;
  for (std::size_t Values = 0, Code = 0; Code < 128; ++Code) {
    const bool Own = std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%").find(static_cast<char>(Code)) !=
                     std::string::npos;
    if (Values + (Own ? 1 : 2) > Code93MaxLength) continue;
    Values += Own ? 1 : 2;
    EveryCode += static_cast<char>(Code);
  }
  const std::string Cases[] = {
      std::string("A\0B", 3),          // NUL is %U
      std::string("\0", 1),            // nothing but a NUL
      std::string(100, 'X'),           // 100 characters
      std::string(53, 'x') + "A",      // 107 symbol characters, 53 of them shifted pairs
      EveryCode,
  };
  for (const std::string& Text : Cases) {
    SCOPED_TRACE(std::to_string(Text.size()) + " characters");
    const TLLBarcode Barcode = Code93(Text);
    EXPECT_EQ(Barcode.SymbolLength, Text.size());
    EXPECT_EQ(std::string(Barcode.Symbol, Barcode.SymbolLength), Text);
    const std::string Ours = ModuleString(Barcode);
    const std::string Theirs = ZintModules(Text);
    // zint fills its last hexadecimal digit with light modules.
    ASSERT_GE(Theirs.size(), Ours.size());
    ASSERT_LT(Theirs.size(), Ours.size() + 4);
    EXPECT_EQ(Theirs.substr(0, Ours.size()), Ours);
    EXPECT_EQ(Theirs.find('1', Ours.size()), std::string::npos);
  }
}

TEST(Code93Peer, ALongerTextIsRefusedAsSuch) {
  const struct {
    std::string Text;
    const char* Message;
  } Cases[] = {
      {std::string(108, 'A'),
       "Code 93: the text takes 108 symbol characters, at most 107 (lower case and control "
       "characters take two)"},
      {std::string(54, 'a'),
       "Code 93: the text takes 108 symbol characters, at most 107 (lower case and control "
       "characters take two)"},
  };
  for (const auto& Case : Cases) {
    try {
      Code93(Case.Text);
      ADD_FAILURE() << Case.Text << " was encoded";
    } catch (const EOverflow& Error) {
      EXPECT_STREQ(Error.what(), Case.Message);
    }
    // zint refuses the same text.
    EXPECT_EQ(ZintModules(Case.Text), "");
  }
}

}  // namespace
