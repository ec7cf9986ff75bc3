// The name a mistyped one was most likely meant to be: "EAN13" for EAN_13.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The barcode type name nearest to Typed, compared in any case and without the underscores
// people leave out or put in; nothing when none is near enough to be the one meant.
std::optional<std::string> NearestTypeName(std::string_view Typed);
