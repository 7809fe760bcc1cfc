// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/legacy_decoder.h"

#include "base/text_case.h"
#include "text/byte_table_decoder.h"
#include "text/viqr_decoder.h"

namespace glypho {

// Picks a decoder by its whole name in any letter case: three encodings share ByteTableDecoder and
// differ in the table passed to it, VIQR has its own class, and other names give nullptr.
std::unique_ptr<LegacyDecoder> openLegacyDecoder(std::string_view charset) {
    if (sameName(charset, "TCVN3")) return std::make_unique<ByteTableDecoder>(tcvn3Table());
    if (sameName(charset, "VNI")) return std::make_unique<ByteTableDecoder>(vniTable());
    if (sameName(charset, "VPS")) return std::make_unique<ByteTableDecoder>(vpsTable());
    if (sameName(charset, "VIQR")) return std::make_unique<ViqrDecoder>();
    return nullptr;
}

}  // namespace glypho
