// GS1 Digital Link URIs for the QR Code benchmarks: distinct, 70 characters each, from a
// seeded generator, built by the library's Digital Link builder from element strings of a
// GTIN with its check digit, a batch, a serial number and an expiry date.
#pragma once

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "DigitalLink.h"

inline std::vector<std::string> DigitalLinkUris(std::size_t Count, unsigned Seed = 2027) {
  std::mt19937 Random(Seed);
  const std::string Alphanumeric = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  const auto Pick = [&](const std::string& From, std::size_t Length) {
    std::string Text;
    for (std::size_t Index = 0; Index < Length; ++Index) Text += From[Random() % From.size()];
    return Text;
  };
  std::vector<std::string> Uris;
  for (std::size_t Index = 0; Index < Count; ++Index) {
    std::string Gtin = Pick("0123456789", 13);
    int Sum = 0;
    for (std::size_t Digit = 0; Digit < Gtin.size(); ++Digit) Sum += (Gtin[Digit] - '0') * (Digit % 2 == 0 ? 3 : 1);
    Gtin += static_cast<char>('0' + (10 - Sum % 10) % 10);
    const std::string Day = std::to_string(10 + Random() % 18);
    const std::string Month = "0" + std::to_string(1 + Random() % 9);
    // 18 + 18 + (4 + 8) + (4 + 8) + 10 characters: the stem, the GTIN, batch, serial, date.
    const std::string Elements = "(01)" + Gtin + "(10)" + Pick(Alphanumeric, 8) + "(21)" + Pick(Alphanumeric, 8) +
                                 "(17)" + std::to_string(27 + Random() % 10) + Month + Day;
    Uris.push_back(DigitalLinkFromElementString(Elements));
    if (Uris.back().size() != 70) throw std::logic_error("a Digital Link URI of other than 70 characters");
  }
  return Uris;
}
