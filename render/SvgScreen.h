// What the scan check lets Qt's SVG renderer see. The renderer follows references to other
// files (an <image>'s href, a style sheet named in a processing instruction, an entity of
// a document type declaration) and reads them, whatever they are: a pipe that never ends,
// a device, another barcode. The check reads the one file it was given, so an SVG that
// refers outside itself is refused, and so is one too large to parse in a moment.
#pragma once

#include <QByteArray>
#include <cstddef>
#include <optional>
#include <string>

// The largest SVG mervane-cli writes is about 200 KB (a Code 93 of 106 symbol characters
// with its text as outlines); twenty times that leaves room for any barcode drawn by
// another program, while the parse of the largest refused file would take seconds.
constexpr std::size_t MaxSvgBytes = std::size_t{4} << 20;

// The largest SVG mervane-cli writes has 673 elements (one group per bar); 10000 leave the
// same room. The renderer's cost grows faster than the element count (200000 gradient
// stops took 46 s), so the bytes alone do not bound it.
constexpr int MaxSvgElements = 10000;

// Why Bytes are not drawn ("an SVG with an <image> element, ..."), or nothing when they
// may be: Bytes within MaxSvgBytes, not compressed, well-formed XML of at most
// MaxSvgElements elements, with no document type declaration, no processing instruction,
// no <image>, no href but to "#" an element of its own and no url() but to one. Reads
// nothing but Bytes.
std::optional<std::string> SvgRefusal(const QByteArray& Bytes);
