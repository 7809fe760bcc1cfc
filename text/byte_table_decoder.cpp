// SPDX-License-Identifier: GPL-3.0-or-later
// Where the tables come from (docs/encodings.md compares them with GNU recode):
// - TCVN3 (ABC, the VN3 set of TCVN 5712:1993) shares its codes A0-FF with TCVN 5712 VN1 as
//   iconv's TCVN5712-1 and recode's TCVN decode them. Its fonts leave the C0 controls alone and
//   keep the Windows punctuation at 80-9F (curly quotes, dashes), where VN1 puts capitals with
//   tones: those two ranges are what tells TCVN3 text from VN1 text.
// - VNI (VNI-Windows) writes the letters with a circumflex, breve or tone as the base letter and
//   one mark byte, as recode's VNI encoder writes them, with one exception: recode writes
//   capital Ắ with the grave mark byte and Ằ with the acute one, the other way round from its own
//   lower-case ắ, ằ and from every other capital; here the capital mark bytes are the capital
//   forms (in Windows-1252) of the lower-case ones, without exception. A few letters that take
//   no base (ơ, ư, đ, and i with a tone, ỵ) have a byte of their own. Other bytes are
//   Windows-1252.
// - VPS: recode's VPS table, one byte per letter, the capitals with a dot below on C0 control
//   codes; Latin-1 where it keeps Latin-1, undefined where recode leaves a byte undefined.
//   Recode gives capital Ỗ no code, and neither does this table.
#include "text/byte_table_decoder.h"

#include <initializer_list>
#include <span>

namespace glypho {
namespace {

constexpr std::string_view kUndefined = "\xEF\xBF\xBD";

struct Row {
    unsigned char byte;
    std::string_view text;  // empty: undefined
};

// Windows-1252's 80-9F; 81, 8D, 8F, 90 and 9D are undefined.
constexpr Row kWindows1252High[] = {
    {0x80, "€"}, {0x81, ""},  {0x82, "‚"}, {0x83, "ƒ"}, {0x84, "„"}, {0x85, "…"}, {0x86, "†"},
    {0x87, "‡"}, {0x88, "ˆ"}, {0x89, "‰"}, {0x8A, "Š"}, {0x8B, "‹"}, {0x8C, "Œ"}, {0x8D, ""},
    {0x8E, "Ž"}, {0x8F, ""},  {0x90, ""},  {0x91, "‘"}, {0x92, "’"}, {0x93, "“"}, {0x94, "”"},
    {0x95, "•"}, {0x96, "–"}, {0x97, "—"}, {0x98, "˜"}, {0x99, "™"}, {0x9A, "š"}, {0x9B, "›"},
    {0x9C, "œ"}, {0x9D, ""},  {0x9E, "ž"}, {0x9F, "Ÿ"},
};

// TCVN3's letters, A0-FF.
constexpr Row kTcvn3Letters[] = {
    {0xA1, "Ă"}, {0xA2, "Â"}, {0xA3, "Ê"}, {0xA4, "Ô"}, {0xA5, "Ơ"}, {0xA6, "Ư"}, {0xA7, "Đ"},
    {0xA8, "ă"}, {0xA9, "â"}, {0xAA, "ê"}, {0xAB, "ô"}, {0xAC, "ơ"}, {0xAD, "ư"}, {0xAE, "đ"},
    {0xAF, "Ằ"}, {0xB0, "\u0300"}, {0xB1, "\u0309"}, {0xB2, "\u0303"}, {0xB3, "\u0301"},
    {0xB4, "\u0323"}, {0xB5, "à"}, {0xB6, "ả"}, {0xB7, "ã"}, {0xB8, "á"}, {0xB9, "ạ"},
    {0xBA, "Ẳ"}, {0xBB, "ằ"}, {0xBC, "ẳ"}, {0xBD, "ẵ"}, {0xBE, "ắ"}, {0xBF, "Ẵ"},
    {0xC0, "Ắ"}, {0xC1, "Ầ"}, {0xC2, "Ẩ"}, {0xC3, "Ẫ"}, {0xC4, "Ấ"}, {0xC5, "Ề"}, {0xC6, "ặ"},
    {0xC7, "ầ"}, {0xC8, "ẩ"}, {0xC9, "ẫ"}, {0xCA, "ấ"}, {0xCB, "ậ"}, {0xCC, "è"}, {0xCD, "Ể"},
    {0xCE, "ẻ"}, {0xCF, "ẽ"}, {0xD0, "é"}, {0xD1, "ẹ"}, {0xD2, "ề"}, {0xD3, "ể"}, {0xD4, "ễ"},
    {0xD5, "ế"}, {0xD6, "ệ"}, {0xD7, "ì"}, {0xD8, "ỉ"}, {0xD9, "Ễ"}, {0xDA, "Ế"}, {0xDB, "Ồ"},
    {0xDC, "ĩ"}, {0xDD, "í"}, {0xDE, "ị"}, {0xDF, "ò"}, {0xE0, "Ổ"}, {0xE1, "ỏ"}, {0xE2, "õ"},
    {0xE3, "ó"}, {0xE4, "ọ"}, {0xE5, "ồ"}, {0xE6, "ổ"}, {0xE7, "ỗ"}, {0xE8, "ố"}, {0xE9, "ộ"},
    {0xEA, "ờ"}, {0xEB, "ở"}, {0xEC, "ỡ"}, {0xED, "ớ"}, {0xEE, "ợ"}, {0xEF, "ù"}, {0xF0, "Ỗ"},
    {0xF1, "ủ"}, {0xF2, "ũ"}, {0xF3, "ú"}, {0xF4, "ụ"}, {0xF5, "ừ"}, {0xF6, "ử"}, {0xF7, "ữ"},
    {0xF8, "ứ"}, {0xF9, "ự"}, {0xFA, "ỳ"}, {0xFB, "ỷ"}, {0xFC, "ỹ"}, {0xFD, "ý"}, {0xFE, "ỵ"},
    {0xFF, "Ố"},
};

// VNI's mark bytes, lower case then capitals: tone (grave, acute, hook, tilde, dot below), the
// circumflex and the breve alone and with each tone.
constexpr Row kVniMarks[] = {
    {0xF8, "\u0300"}, {0xF9, "\u0301"}, {0xFB, "\u0309"}, {0xF5, "\u0303"}, {0xEF, "\u0323"},
    {0xE2, "\u0302"}, {0xE0, "\u0302\u0300"}, {0xE1, "\u0302\u0301"}, {0xE5, "\u0302\u0309"},
    {0xE3, "\u0302\u0303"}, {0xE4, "\u0302\u0323"},
    {0xEA, "\u0306"}, {0xE8, "\u0306\u0300"}, {0xE9, "\u0306\u0301"}, {0xFA, "\u0306\u0309"},
    {0xFC, "\u0306\u0303"}, {0xEB, "\u0306\u0323"},
    {0xD8, "\u0300"}, {0xD9, "\u0301"}, {0xDB, "\u0309"}, {0xD5, "\u0303"}, {0xCF, "\u0323"},
    {0xC2, "\u0302"}, {0xC0, "\u0302\u0300"}, {0xC1, "\u0302\u0301"}, {0xC5, "\u0302\u0309"},
    {0xC3, "\u0302\u0303"}, {0xC4, "\u0302\u0323"},
    {0xCA, "\u0306"}, {0xC8, "\u0306\u0300"}, {0xC9, "\u0306\u0301"}, {0xDA, "\u0306\u0309"},
    {0xDC, "\u0306\u0303"}, {0xCB, "\u0306\u0323"},
};

// VNI's letters of one byte.
constexpr Row kVniLetters[] = {
    {0xF4, "ơ"}, {0xF6, "ư"}, {0xF1, "đ"}, {0xEC, "ì"}, {0xED, "í"}, {0xE6, "ỉ"}, {0xF3, "ĩ"},
    {0xF2, "ị"}, {0xEE, "ỵ"}, {0xD4, "Ơ"}, {0xD6, "Ư"}, {0xD1, "Đ"}, {0xCC, "Ì"}, {0xCD, "Í"},
    {0xC6, "Ỉ"}, {0xD3, "Ĩ"}, {0xD2, "Ị"}, {0xCE, "Ỵ"},
};

// VPS, as recode decodes it where it differs from Latin-1.
constexpr Row kVpsRows[] = {
    {0x02, "Ạ"}, {0x03, "Ậ"}, {0x04, "Ặ"}, {0x05, "Ẹ"}, {0x06, "Ệ"}, {0x10, "Ị"},
    {0x11, "Ọ"}, {0x12, "Ộ"}, {0x13, "Ợ"}, {0x14, "Ụ"}, {0x15, "Ự"}, {0x19, "Ỵ"},
    {0x1C, "Ẫ"}, {0x1D, "Ữ"}, {0x80, "À"}, {0x81, "Ả"}, {0x82, "Ã"}, {0x83, "Ấ"},
    {0x84, "Ầ"}, {0x85, "Ẩ"}, {0x86, "ọ"}, {0x87, "ỗ"}, {0x88, "Ă"}, {0x89, "ế"},
    {0x8A, "ề"}, {0x8B, "ể"}, {0x8C, "ệ"}, {0x8D, "Ắ"}, {0x8E, "Ằ"}, {0x8F, "Ẳ"},
    {0x90, "Ế"}, {0x91, ""}, {0x92, ""}, {0x93, "Ề"}, {0x94, "Ể"}, {0x95, "Ễ"},
    {0x96, "Ố"}, {0x97, "Ồ"}, {0x98, "Ổ"}, {0x99, ""}, {0x9A, "ý"}, {0x9B, "ỷ"},
    {0x9C, "ỵ"}, {0x9D, "Ớ"}, {0x9E, "Ờ"}, {0x9F, "Ở"}, {0xA0, ""}, {0xA1, "ắ"},
    {0xA2, "ằ"}, {0xA3, "ẳ"}, {0xA4, "ẵ"}, {0xA5, "ặ"}, {0xA6, "Ỡ"}, {0xA7, "ớ"},
    {0xA8, "Ù"}, {0xA9, "ờ"}, {0xAA, "ở"}, {0xAB, "ỡ"}, {0xAC, "Ũ"}, {0xAD, "Ứ"},
    {0xAE, "ợ"}, {0xAF, "Ừ"}, {0xB0, "ổ"}, {0xB1, "Ử"}, {0xB2, "Ỳ"}, {0xB3, "Ỹ"},
    {0xB4, "Í"}, {0xB5, "Ì"}, {0xB6, "ộ"}, {0xB7, "Ỉ"}, {0xB8, "Ĩ"}, {0xB9, "Ó"},
    {0xBA, "ử"}, {0xBB, "ữ"}, {0xBC, "Ò"}, {0xBD, "Ỏ"}, {0xBE, "Õ"}, {0xBF, "ự"},
    {0xC0, "ầ"}, {0xC3, "ấ"}, {0xC4, "ẩ"}, {0xC5, "ẫ"}, {0xC6, "ậ"}, {0xC7, "đ"},
    {0xC8, "ẻ"}, {0xCB, "ẹ"}, {0xCC, "ỉ"}, {0xCD, "ễ"}, {0xCE, "ị"}, {0xCF, "ỹ"},
    {0xD0, "Ư"}, {0xD1, "Ủ"}, {0xD2, "ồ"}, {0xD3, "ố"}, {0xD5, "ỏ"}, {0xD6, "ơ"},
    {0xD7, "È"}, {0xD8, "ừ"}, {0xD9, "ứ"}, {0xDB, "ũ"}, {0xDC, "ư"}, {0xDE, "Ẻ"},
    {0xDF, ""}, {0xE4, "ả"}, {0xE5, "ạ"}, {0xE6, "ă"}, {0xE7, ""}, {0xEB, "ẽ"},
    {0xEE, ""}, {0xEF, "ĩ"}, {0xF0, "Ẵ"}, {0xF1, "Đ"}, {0xF6, ""}, {0xF7, "Ơ"},
    {0xF8, "ụ"}, {0xFB, "ủ"}, {0xFC, ""}, {0xFD, "Ỷ"}, {0xFE, "Ẽ"}, {0xFF, "ỳ"},
};

void apply(ByteTable& table, std::initializer_list<std::span<const Row>> rowSets) {
    for (std::span<const Row> rows : rowSets)
        for (const Row& row : rows)
            table[row.byte] = row.text.empty() ? std::string(kUndefined) : std::string(row.text);
}

// ASCII below 80, Windows-1252 above: the bytes a font encoding leaves as they are.
ByteTable windows1252() {
    ByteTable table;
    for (int byte = 0; byte < 0x80; ++byte) table[byte] = std::string(1, static_cast<char>(byte));
    for (int byte = 0xA0; byte < 0x100; ++byte) {
        table[byte] = {static_cast<char>(0xC0 | (byte >> 6)), static_cast<char>(0x80 | (byte & 0x3F))};
    }
    apply(table, {kWindows1252High});
    return table;
}

}  // namespace

const ByteTable& tcvn3Table() {
    static const ByteTable table = [] {
        ByteTable codes = windows1252();
        codes[0xA0] = "\u00A0";
        apply(codes, {kTcvn3Letters});
        return codes;
    }();
    return table;
}

const ByteTable& vniTable() {
    static const ByteTable table = [] {
        ByteTable codes = windows1252();
        apply(codes, {kVniMarks, kVniLetters});
        return codes;
    }();
    return table;
}

const ByteTable& vpsTable() {
    static const ByteTable table = [] {
        ByteTable codes = windows1252();
        apply(codes, {kVpsRows});
        return codes;
    }();
    return table;
}

ByteTableDecoder::ByteTableDecoder(const ByteTable& table) : table_(table) {
    for (int byte = 0; byte < 256; ++byte)
        unchanged_[byte] = table[byte] == std::string(1, static_cast<char>(byte));
}

void ByteTableDecoder::decode(std::string_view input, std::string& out) {
    std::size_t at = 0;
    while (at < input.size()) {
        std::size_t run = at;
        while (run < input.size() && unchanged_[static_cast<unsigned char>(input[run])]) ++run;
        out.append(input.substr(at, run - at));
        if (run == input.size()) break;
        out.append(table_[static_cast<unsigned char>(input[run])]);
        at = run + 1;
    }
}

}  // namespace glypho
