// The registry of symbologies: every code type's descriptor stands at its ordinal and says
// which type it is, the command line's names find them in any case, and every descriptor
// carries what its callers read (names, help, the two encoding steps).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Symbologies.h"

namespace {

TEST(Symbologies, EachCodeTypeFindsItsOwnDescriptorByOrdinalAndByName) {
  std::set<std::string> Names;
  std::size_t Ordinal = 0;
  for (const TSymbology* Symbology : AllSymbologies()) {
    SCOPED_TRACE(std::string(Symbology->TypeName));
    EXPECT_EQ(static_cast<std::size_t>(Symbology->CodeType), Ordinal);
    EXPECT_EQ(FindSymbology(static_cast<btCodeTypes>(Ordinal)), Symbology);
    EXPECT_TRUE(Symbology->Prepare != nullptr && Symbology->Encode != nullptr);
    EXPECT_FALSE(Symbology->DisplayName.empty() || Symbology->WithArticle.empty() ||
                 Symbology->Help.empty());
    EXPECT_TRUE(Names.insert(std::string(Symbology->TypeName)).second) << "name given twice";

    std::string Lower(Symbology->TypeName);
    for (char& Character : Lower) Character = static_cast<char>(std::tolower(static_cast<unsigned char>(Character)));
    EXPECT_EQ(FindSymbologyByName(Lower), Symbology);
    ++Ordinal;
  }
  EXPECT_EQ(Ordinal, static_cast<std::size_t>(CodeTypeCount));
  EXPECT_EQ(FindSymbology(static_cast<btCodeTypes>(CodeTypeCount)), nullptr);
  EXPECT_EQ(FindSymbologyByName("EAN_13 "), nullptr);
  EXPECT_EQ(FindSymbologyByName(""), nullptr);
}

}  // namespace
