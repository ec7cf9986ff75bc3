// Code 128 with the fewest symbol characters: hand-counted texts, a comparison with a
// simple greedy encoder on random texts, and the values read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "BarLL.h"
#include "Code128Optimal.h"
#include "Code128Values.h"

namespace {

namespace v = code128_value;

const std::string F(1, Code128FNC1);

std::vector<int> DataValues(const TCode128Values& Values) {
  // Start through the last data character: without check character and stop.
  return std::vector<int>(Values.Values.begin(), Values.Values.begin() + Values.Count - 2);
}

struct THandCount {
  const char* Name;
  std::string Text;
  std::size_t Count;  // start through last data character, counted by hand
  // The values when the count leaves one encoding only, or the documented preferences
  // (start B before A before C, staying before switching) decide; empty when several
  // encodings of that length are equally good.
  std::vector<int> Values;
};

// Each count is worked out by hand from the sets' contents (A: controls and 32..95,
// B: 32..127, C: digit pairs; FNC1 in all; SHIFT or a switch costs one character).
const THandCount HandCounts[] = {
    {"empty text: start B alone", "", 1, {v::StartB}},
    {"NUL: only set A", std::string(1, '\0'), 2, {v::StartA, 64}},
    {"DEL: only set B", "\x7f", 2, {v::StartB, 95}},
    {"one digit: B 1 (C would need a switch)", "1", 2, {v::StartB, 17}},
    {"two digits: C 12", "12", 2, {v::StartC, 12}},
    // B 1 2 3 | C 12 CODEB 3 | B 1 CODEC 23: four each.
    {"three digits tie", "123", 4, {}},
    {"four digits: C 12 34 (B needs 5)", "1234", 3, {v::StartC, 12, 34}},
    // C 12 34 CODEB 5 | B 1 CODEC 23 45: five each (B alone 6).
    {"five digits tie", "12345", 5, {}},
    // B A B CODEC 12 34 = 6 (B alone 7); start A ties, start B is preferred.
    {"text then four digits", "AB1234", 6, {v::StartB, 33, 34, v::CodeC, 12, 34}},
    // B A B 1 2 3 | B A B 1 CODEC 23: six each.
    {"text then three digits tie", "AB123", 6, {}},
    // B A B 1 2 | B A B CODEC 12: five each.
    {"text then two digits tie", "AB12", 5, {}},
    {"four digits then text", "1234AB", 6, {v::StartC, 12, 34, v::CodeB, 33, 34}},
    // Leading odd run: C 12 34 CODEB 5 A B = 7; B 1 CODEC 23 45 CODEB A B = 8.
    {"five leading digits", "12345AB", 7, {v::StartC, 12, 34, v::CodeB, 21, 33, 34}},
    // B A CODEC 12 34 CODEB 5 B | B A 1 CODEC 23 45 CODEB B | B alone: eight each.
    {"odd run of five inside text tie", "A12345B", 8, {}},
    // B A CODEC 12 34 56 CODEB B = 8, B alone 9.
    {"even run of six inside text",
     "A123456B",
     8,
     {v::StartB, 33, v::CodeC, 12, 34, 56, v::CodeB, 34}},
    // B A CODEC 12 34 CODEB B = 7 = B alone.
    {"run of four inside text tie", "A1234B", 7, {}},
    // A single letter between runs of eight: C 4 pairs CODEB A CODEC 4 pairs = 12.
    {"letter between digit runs",
     "12345678A12345678",
     12,
     {v::StartC, 12, 34, 56, 78, v::CodeB, 33, v::CodeC, 12, 34, 56, 78}},
    // B a SHIFT HT b = 5; A needs SHIFT a HT SHIFT b = 6.
    {"control between lower case", "a\tb", 5, {v::StartB, 65, v::Shift, 73, 66}},
    // A HT LF SHIFT a = 5 = A HT LF CODEB a; staying in A is preferred.
    {"lower case after controls", "\t\na", 5, {v::StartA, 73, 74, v::Shift, 65}},
    // A HT SHIFT a HT SHIFT b HT = 8; B needs SHIFT before each of three HT: 9.
    {"alternating controls and lower case",
     "\ta\tb\t",
     8,
     {v::StartA, 73, v::Shift, 65, 73, v::Shift, 66, 73}},
    // B a b CODEA HT HT CODEB c d = 9 = B a b SHIFT HT SHIFT HT c d.
    {"two controls inside lower case tie", "ab\t\tcd", 9, {}},
    // Three controls: B a b CODEA HT HT HT CODEB c d = 10; with SHIFTs 11.
    {"three controls inside lower case",
     "ab\t\t\tcd",
     10,
     {v::StartB, 65, 66, v::CodeA, 73, 73, 73, v::CodeB, 67, 68}},
    {"FNC1 inside set C",
     F + "1234" + F + "5678",
     7,
     {v::StartC, v::FNC1, 12, 34, v::FNC1, 56, 78}},
    // C 12 CODEB 3 FNC1 4 5 6 | B 1 CODEC 23 FNC1 45 CODEB 6 | B alone: eight each.
    {"FNC1 between odd digit runs tie", "123" + F + "456", 8, {}},
    // GS1-128, (01)09501101530003(17)250101(10)ABC123: C FNC1, 13 pairs (0109501101530003
    // 17250101 10), CODEB A B C, then 1 2 3 or 1 CODEC 23: 1 + 1 + 13 + 1 + 3 + 3 = 22.
    {"GS1: GTIN, date, batch", F + "0109501101530003" + "17250101" + "10ABC123", 22, {}},
    // GS1-128, (00)009501101000000001: C FNC1 and ten pairs.
    {"GS1: SSCC",
     F + "00009501101000000001",
     12,
     {v::StartC, v::FNC1, 0, 0, 95, 1, 10, 10, 0, 0, 0, 1}},
    // GS1-128, (10)ABC then FNC1 then (17)250101: B FNC1 1 0 A B C FNC1 CODEC 4 pairs = 13 =
    // C FNC1 10 CODEB A B C FNC1 CODEC 4 pairs.
    {"GS1: batch, separator, date tie", F + "10ABC" + F + "17250101", 13, {}},
    // GS1-128, (3103)000189 (21)ABC: C FNC1 31 03 00 01 89 21 CODEB A B C = 12.
    {"GS1: weight then serial",
     F + "3103000189" + "21ABC",
     12,
     {v::StartC, v::FNC1, 31, 3, 0, 1, 89, 21, v::CodeB, 33, 34, 35}},
};

TEST(Code128Optimal, HandCountedTexts) {
  for (const THandCount& Case : HandCounts) {
    SCOPED_TRACE(Case.Name);
    const TCode128Values Values = EncodeCode128Optimal(Case.Text);
    ASSERT_GE(Values.Count, 3u);
    EXPECT_EQ(Values.Count - 2, Case.Count);
    if (!Case.Values.empty()) {
      EXPECT_EQ(DataValues(Values), Case.Values);
    }
    const TCode128Reading Reading = ReadCode128(Values);
    EXPECT_TRUE(Reading.Valid) << Reading.Error;
    EXPECT_EQ(Reading.Text, Case.Text);
  }
}

// ISO/IEC 15417's check character: start value plus each value times its position.
TEST(Code128Optimal, CheckCharacterAndStop) {
  const TCode128Values Values = EncodeCode128Optimal("AB1234");
  // 104 + 1*33 + 2*34 + 3*99 + 4*12 + 5*34 = 720 = 6*103 + 102.
  ASSERT_EQ(Values.Count, 8u);
  EXPECT_EQ(Values.Values[6], 102);
  EXPECT_EQ(Values.Values[7], v::Stop);
  // 105 + 1*102 + 2*1 ... for "FNC1 01": 105 + 102 + 2*1 = 209 = 2*103 + 3.
  const TCode128Values GS1 = EncodeCode128Optimal(F + "01");
  ASSERT_EQ(GS1.Count, 5u);
  EXPECT_EQ(GS1.Values[3], 3);
}

TEST(Code128Optimal, RefusesWhatCannotBeEncoded) {
  struct TCase {
    const char* Name;
    std::string Text;
    const char* Message;
  };
  const TCase Cases[] = {
      {"Latin-1 letter", "ab\xe4", "character 0xE4 cannot be encoded in Code 128"},
      {"byte 0x80", std::string("\x80"), "character 0x80 cannot be encoded in Code 128"},
      {"one too many", std::string(Code128OptimalMaxInput + 1, 'A'),
       "text has 81 characters, at most 80 fit in a Code 128 symbol"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    try {
      EncodeCode128Optimal(Case.Text);
      ADD_FAILURE() << "no error";
    } catch (const EOverflow& Error) {
      EXPECT_STREQ(Error.what(), Case.Message);
    }
  }
  // The longest text is accepted, even when every character needs a SHIFT.
  std::string Longest;
  for (std::size_t Index = 0; Index < Code128OptimalMaxInput; ++Index) {
    Longest += Index % 2 == 0 ? 'a' : '\t';
  }
  const TCode128Values Values = EncodeCode128Optimal(Longest);
  EXPECT_EQ(ReadCode128(Values).Text, Longest);
}

// A straightforward encoder to measure against: set C for runs of four or more digits
// (their even part), otherwise B where it can, A where it must, a switch whenever the
// set in force cannot take the next character.
TCode128Values GreedyEncode(const std::string& Text) {
  TCode128Values Result;
  const auto Emit = [&Result](int Value) {
    Result.Values[Result.Count++] = static_cast<std::uint8_t>(Value);
  };
  const auto IsDigit = [](char C) { return C >= '0' && C <= '9'; };
  const auto InB = [](unsigned char C) { return C >= 32 && C <= 127; };
  char Set = '-';
  const auto Enter = [&](char Target) {
    if (Set == Target) return;
    if (Set == '-') {
      Emit(Target == 'A' ? v::StartA : Target == 'B' ? v::StartB : v::StartC);
    } else {
      Emit(Target == 'A' ? v::CodeA : Target == 'B' ? v::CodeB : v::CodeC);
    }
    Set = Target;
  };
  for (std::size_t Index = 0; Index < Text.size();) {
    const unsigned char C = static_cast<unsigned char>(Text[Index]);
    std::size_t Run = 0;
    while (Index + Run < Text.size() && IsDigit(Text[Index + Run])) ++Run;
    if (Text[Index] == Code128FNC1) {
      if (Set == '-') Enter('B');
      Emit(v::FNC1);
      ++Index;
    } else if (Run >= 4 || (Set == 'C' && Run >= 2)) {
      Enter('C');
      for (std::size_t Pair = 0; Pair < Run / 2; ++Pair, Index += 2) {
        Emit((Text[Index] - '0') * 10 + (Text[Index + 1] - '0'));
      }
    } else {
      const char Target = InB(C) ? (Set == 'A' && C < 96 ? 'A' : 'B') : 'A';
      Enter(Target);
      Emit(C < 32 ? C + 64 : C - 32);
      ++Index;
    }
  }
  if (Set == '-') Enter('B');
  Emit(Code128CheckValue(Result.Values.data(), Result.Count));
  Emit(v::Stop);
  return Result;
}

std::string RandomText(std::mt19937& Random) {
  // Digits most often, so that runs of every length occur, then the other kinds.
  const std::string Pool[] = {"0123456789", "ABCXYZ", "abcxyz", "\t\n\r\x1d", "~`{}", F};
  const int Weights[] = {10, 3, 3, 2, 1, 1};
  std::discrete_distribution<int> Kind(std::begin(Weights), std::end(Weights));
  std::uniform_int_distribution<std::size_t> Length(0, Code128OptimalMaxInput);
  std::string Text;
  for (std::size_t Count = Length(Random); Count > 0; --Count) {
    const std::string& Choices = Pool[Kind(Random)];
    Text += Choices[std::uniform_int_distribution<std::size_t>(0, Choices.size() - 1)(Random)];
  }
  return Text;
}

TEST(Code128Optimal, NeverLongerThanGreedyAndReadsBack) {
  std::mt19937 Random(20240611);
  int Shorter = 0;
  for (int Round = 0; Round < 3000; ++Round) {
    const std::string Text = RandomText(Random);
    SCOPED_TRACE(::testing::PrintToString(Text));
    const TCode128Values Optimal = EncodeCode128Optimal(Text);
    const TCode128Values Greedy = GreedyEncode(Text);
    const TCode128Reading OptimalReading = ReadCode128(Optimal);
    const TCode128Reading GreedyReading = ReadCode128(Greedy);
    ASSERT_TRUE(OptimalReading.Valid) << OptimalReading.Error;
    ASSERT_TRUE(GreedyReading.Valid) << GreedyReading.Error;
    ASSERT_EQ(OptimalReading.Text, Text);
    ASSERT_EQ(GreedyReading.Text, Text);
    ASSERT_LE(Optimal.Count, Greedy.Count);
    // Every character in B or behind a SHIFT: start, at most two per character, end.
    ASSERT_LE(Optimal.Count, 2 * Text.size() + 3);
    if (Optimal.Count < Greedy.Count) ++Shorter;
  }
  // The comparison has teeth: the greedy encoder loses often on such texts.
  EXPECT_GT(Shorter, 1000);
}

// The fewest symbol characters for Text found without the encoder's reasoning: a
// breadth-first search from every start character that tries each of the values
// 0..102 in every state and follows those a reader would turn into the next characters
// of Text. Counts start through last data character.
std::size_t FewestBySearch(const std::string& Text) {
  // State: position in Text, set in force (0 A, 1 B, 2 C), SHIFT pending.
  const auto Key = [](std::size_t Position, int Set, bool Shifted) {
    return Position * 6 + static_cast<std::size_t>(Set) * 2 + (Shifted ? 1 : 0);
  };
  std::vector<int> Distance(Key(Text.size() + 1, 0, false), -1);
  std::vector<std::size_t> Queue;
  for (int Set = 0; Set < 3; ++Set) {
    Distance[Key(0, Set, false)] = 1;
    Queue.push_back(Key(0, Set, false));
  }
  const auto Matches = [&Text](std::size_t Position, char Character) {
    return Position < Text.size() && Text[Position] == Character;
  };
  for (std::size_t Head = 0; Head < Queue.size(); ++Head) {
    const std::size_t State = Queue[Head];
    const std::size_t Position = State / 6;
    const int Set = static_cast<int>(State % 6 / 2);
    const bool Shifted = State % 2 == 1;
    if (Position == Text.size() && !Shifted) return static_cast<std::size_t>(Distance[State]);
    const auto Visit = [&](std::size_t Next, int NextSet, bool NextShifted) {
      const std::size_t NextKey = Key(Next, NextSet, NextShifted);
      if (Distance[NextKey] >= 0) return;
      Distance[NextKey] = Distance[State] + 1;
      Queue.push_back(NextKey);
    };
    for (int Value = 0; Value <= 102; ++Value) {
      if (Value == 102) {
        if (!Shifted && Matches(Position, Code128FNC1)) Visit(Position + 1, Set, false);
      } else if (Set == 2) {
        if (Value < 100 && Matches(Position, static_cast<char>('0' + Value / 10)) &&
            Matches(Position + 1, static_cast<char>('0' + Value % 10))) {
          Visit(Position + 2, 2, false);
        } else if (Value == 100 || Value == 101) {
          Visit(Position, Value == 100 ? 1 : 0, false);
        }
      } else if (Value < 96) {
        // In A, 64..95 are the controls 0..31; in B they are 96..127.
        const int In = Shifted ? 1 - Set : Set;
        const int Code = Value < 64 ? Value + 32 : In == 0 ? Value - 64 : Value + 32;
        if (Matches(Position, static_cast<char>(Code))) Visit(Position + 1, Set, false);
      } else if (!Shifted) {
        if (Value == v::Shift) Visit(Position, Set, true);
        if (Value == v::CodeC) Visit(Position, 2, false);
        if (Value == v::CodeB && Set == 0) Visit(Position, 1, false);
        if (Value == v::CodeA && Set == 1) Visit(Position, 0, false);
      }
    }
  }
  return 0;  // unreachable: every text can be encoded
}

TEST(Code128Optimal, AsShortAsAnExhaustiveSearch) {
  std::mt19937 Random(7);
  for (int Round = 0; Round < 2000; ++Round) {
    std::string Text = RandomText(Random);
    Text.resize(std::min<std::size_t>(Text.size(), Round % 16));
    SCOPED_TRACE(::testing::PrintToString(Text));
    const TCode128Values Values = EncodeCode128Optimal(Text);
    ASSERT_EQ(Values.Count - 2, FewestBySearch(Text));
  }
  // The search itself, on hand-counted texts of the table above.
  for (const THandCount& Case : HandCounts) {
    SCOPED_TRACE(Case.Name);
    EXPECT_EQ(FewestBySearch(Case.Text), Case.Count);
  }
}

}  // namespace
