// SPDX-License-Identifier: GPL-3.0-or-later
// Real Vietnamese sentences in UTF-8 and in each encoding glypho reads, the last two a name and
// an address of about 100 bytes, for the tests of the decoders, the detection and the programs
// that print text. The encoded forms were written by
// iconv (VISCII, CP1258 decomposed as Windows writes it, TCVN5712-1, and TCVN3, whose lower-case
// and plain capital codes are TCVN5712-1's) and by GNU recode (VNI, VPS, VIQR), not by glypho.
#pragma once

#include <iterator>
#include <string_view>

namespace glypho::testing {

/// The sentences in UTF-8 (NFC).
inline constexpr std::string_view kSentences[] = {
    "Tiếng Việt là ngôn ngữ chính thức của Việt Nam.",
    "Đường phố Hà Nội đông người qua lại suốt ngày đêm.",
    "Ông bà ấy sống ở Huế, gần sông Hương; trời mưa nhỏ.",
    "Chúng tôi đã gửi thư cho ủy ban nhân dân tỉnh Quảng Trị.",
    "Nguyễn Thị Minh Khai, 12 Lý Thường Kiệt, Quận Hoàn Kiếm, Hà Nội. ĐT: 0912 345 678",
    "Ông Trần Văn Đức, số 45 đường Nguyễn Huệ, phường Bến Nghé, Quận 1, TP Hồ Chí Minh",
};

// One encoding's version of the whole list. Position is the only link to the UTF-8 text:
// sentences[i] is kSentences[i] in this charset, so a sentence that is added, removed or moved
// there needs the same change in every entry of the table. The byte lengths differ between
// charsets, so an offset in one form does not carry over to another.
struct EncodedSentences {
    // Tells the entries apart where the bytes cannot: the six strings under TCVN3 are identical to
    // those under TCVN5712-1, because these sentences have no capital letter with a tone mark. A
    // search by bytes alone would stop at TCVN5712-1, which comes first.
    std::string_view charset;
    // Sized from kSentences, so an entry with too many strings does not compile. One with too few
    // does compile, and its last views are left empty. The views point at string literals, which
    // last for the whole run; each length is counted up to the terminating zero, so an encoded
    // form must not hold a 00 byte.
    std::string_view sentences[std::size(kSentences)];
};

// Some literals are broken in two, as in "th\xD1" "c", because a hex escape takes in every hex
// digit after it: unbroken, the c would join the escape and the value would no longer fit a char.
// Keep such a break wherever a digit or a letter from a to f follows an escape. The entries also
// differ in how they write one letter. The ế of the first sentence is one byte in VISCII, both
// TCVN entries and VPS, a vowel byte and a mark byte in CP1258 and VNI, and the three ASCII
// characters e^' in VIQR. In VIQR a full stop can be a tone mark too: "Tri.." ends in the mark and
// then the stop.
inline constexpr EncodedSentences kEncodedSentences[] = {
    {"VISCII",
     {
         "Ti\xAAng Vi\xAEt l\xE0 ng\xF4n ng\xE6 ch\xEDnh th\xD1" "c c\xFC" "a Vi\xAEt Nam.",
         "\xD0\xDF\xB6ng ph\xAF H\xE0 N\xB5i \xF0\xF4ng ng\xDF\xB6i qua l\xD5i su\xAFt ng\xE0y \xF0\xEAm.",
         "\xD4ng b\xE0 \xA4y s\xAFng \xB7 Hu\xAA, g\xA5n s\xF4ng H\xDF\xBDng; tr\xB6i m\xDF" "a nh\xF6.",
         "Ch\xFAng t\xF4i \xF0\xE3 g\xD8i th\xDF cho \xFCy ban nh\xE2n d\xE2n t\xEFnh Qu\xE4ng Tr\xB8.",
         "Nguy\xADn Th\xB8 Minh Khai, 12 L\xFD Th\xDF\xB6ng Ki\xAEt, Qu\xA7n Ho\xE0n Ki\xAAm, H\xE0 N\xB5i. \xD0T: 0912 345 678",
         "\xD4ng Tr\xA5n V\xE5n \xD0\xD1" "c, s\xAF 45 \xF0\xDF\xB6ng Nguy\xADn Hu\xAE, ph\xDF\xB6ng B\xAAn Ngh\xE9, Qu\xA7n 1, TP H\xB0 Ch\xED Minh",
     }},
    {"CP1258",
     {
         "Ti\xEA\xECng Vi\xEA\xF2t l\xE0 ng\xF4n ng\xFD\xDE ch\xEDnh th\xFD\xEC" "c cu\xD2" "a Vi\xEA\xF2t Nam.",
         "\xD0\xFD\xF5\xCCng ph\xF4\xEC H\xE0 N\xF4\xF2i \xF0\xF4ng ng\xFD\xF5\xCCi qua la\xF2i su\xF4\xECt ng\xE0y \xF0\xEAm.",
         "\xD4ng b\xE0 \xE2\xECy s\xF4\xECng \xF5\xD2 Hu\xEA\xEC, g\xE2\xCCn s\xF4ng H\xFD\xF5ng; tr\xF5\xCCi m\xFD" "a nho\xD2.",
         "Ch\xFAng t\xF4i \xF0" "a\xDE g\xFD\xD2i th\xFD cho u\xD2y ban nh\xE2n d\xE2n ti\xD2nh Qua\xD2ng Tri\xF2.",
         "Nguy\xEA\xDEn Thi\xF2 Minh Khai, 12 Ly\xEC Th\xFD\xF5\xCCng Ki\xEA\xF2t, Qu\xE2\xF2n Ho\xE0n Ki\xEA\xECm, H\xE0 N\xF4\xF2i. \xD0T: 0912 345 678",
         "\xD4ng Tr\xE2\xCCn V\xE3n \xD0\xFD\xEC" "c, s\xF4\xEC 45 \xF0\xFD\xF5\xCCng Nguy\xEA\xDEn Hu\xEA\xF2, ph\xFD\xF5\xCCng B\xEA\xECn Ngh\xE9, Qu\xE2\xF2n 1, TP H\xF4\xCC Ch\xED Minh",
     }},
    {"TCVN5712-1",
     {
         "Ti\xD5ng Vi\xD6t l\xB5 ng\xABn ng\xF7 ch\xDDnh th\xF8" "c c\xF1" "a Vi\xD6t Nam.",
         "\xA7\xAD\xEAng ph\xE8 H\xB5 N\xE9i \xAE\xABng ng\xAD\xEAi qua l\xB9i su\xE8t ng\xB5y \xAE\xAAm.",
         "\xA4ng b\xB5 \xCAy s\xE8ng \xEB Hu\xD5, g\xC7n s\xABng H\xAD\xACng; tr\xEAi m\xAD" "a nh\xE1.",
         "Ch\xF3ng t\xABi \xAE\xB7 g\xF6i th\xAD cho \xF1y ban nh\xA9n d\xA9n t\xD8nh Qu\xB6ng Tr\xDE.",
         "Nguy\xD4n Th\xDE Minh Khai, 12 L\xFD Th\xAD\xEAng Ki\xD6t, Qu\xCBn Ho\xB5n Ki\xD5m, H\xB5 N\xE9i. \xA7T: 0912 345 678",
         "\xA4ng Tr\xC7n V\xA8n \xA7\xF8" "c, s\xE8 45 \xAE\xAD\xEAng Nguy\xD4n Hu\xD6, ph\xAD\xEAng B\xD5n Ngh\xD0, Qu\xCBn 1, TP H\xE5 Ch\xDD Minh",
     }},
    {"TCVN3",
     {
         "Ti\xD5ng Vi\xD6t l\xB5 ng\xABn ng\xF7 ch\xDDnh th\xF8" "c c\xF1" "a Vi\xD6t Nam.",
         "\xA7\xAD\xEAng ph\xE8 H\xB5 N\xE9i \xAE\xABng ng\xAD\xEAi qua l\xB9i su\xE8t ng\xB5y \xAE\xAAm.",
         "\xA4ng b\xB5 \xCAy s\xE8ng \xEB Hu\xD5, g\xC7n s\xABng H\xAD\xACng; tr\xEAi m\xAD" "a nh\xE1.",
         "Ch\xF3ng t\xABi \xAE\xB7 g\xF6i th\xAD cho \xF1y ban nh\xA9n d\xA9n t\xD8nh Qu\xB6ng Tr\xDE.",
         "Nguy\xD4n Th\xDE Minh Khai, 12 L\xFD Th\xAD\xEAng Ki\xD6t, Qu\xCBn Ho\xB5n Ki\xD5m, H\xB5 N\xE9i. \xA7T: 0912 345 678",
         "\xA4ng Tr\xC7n V\xA8n \xA7\xF8" "c, s\xE8 45 \xAE\xAD\xEAng Nguy\xD4n Hu\xD6, ph\xAD\xEAng B\xD5n Ngh\xD0, Qu\xCBn 1, TP H\xE5 Ch\xDD Minh",
     }},
    {"VNI",
     {
         "Tie\xE1ng Vie\xE4t la\xF8 ngo\xE2n ng\xF6\xF5 ch\xEDnh th\xF6\xF9" "c cu\xFB" "a Vie\xE4t Nam.",
         "\xD1\xF6\xF4\xF8ng pho\xE1 Ha\xF8 No\xE4i \xF1o\xE2ng ng\xF6\xF4\xF8i qua la\xEFi suo\xE1t nga\xF8y \xF1" "e\xE2m.",
         "O\xC2ng ba\xF8 a\xE1y so\xE1ng \xF4\xFB Hue\xE1, ga\xE0n so\xE2ng H\xF6\xF4ng; tr\xF4\xF8i m\xF6" "a nho\xFB.",
         "Chu\xF9ng to\xE2i \xF1" "a\xF5 g\xF6\xFBi th\xF6 cho u\xFBy ban nha\xE2n da\xE2n t\xE6nh Qua\xFBng Tr\xF2.",
         "Nguye\xE3n Th\xF2 Minh Khai, 12 Ly\xF9 Th\xF6\xF4\xF8ng Kie\xE4t, Qua\xE4n Hoa\xF8n Kie\xE1m, Ha\xF8 No\xE4i. \xD1T: 0912 345 678",
         "O\xC2ng Tra\xE0n Va\xEAn \xD1\xF6\xF9" "c, so\xE1 45 \xF1\xF6\xF4\xF8ng Nguye\xE3n Hue\xE4, ph\xF6\xF4\xF8ng Be\xE1n Nghe\xF9, Qua\xE4n 1, TP Ho\xE0 Ch\xED Minh",
     }},
    {"VPS",
     {
         "Ti\x89ng Vi\x8Ct l\xE0 ng\xF4n ng\xBB ch\xEDnh th\xD9" "c c\xFB" "a Vi\x8Ct Nam.",
         "\xF1\xDC\xA9ng ph\xD3 H\xE0 N\xB6i \xC7\xF4ng ng\xDC\xA9i qua l\xE5i su\xD3t ng\xE0y \xC7\xEAm.",
         "\xD4ng b\xE0 \xC3y s\xD3ng \xAA Hu\x89, g\xC0n s\xF4ng H\xDC\xD6ng; tr\xA9i m\xDC" "a nh\xD5.",
         "Ch\xFAng t\xF4i \xC7\xE3 g\xBAi th\xDC cho \xFBy ban nh\xE2n d\xE2n t\xCCnh Qu\xE4ng Tr\xCE.",
         "Nguy\xCDn Th\xCE Minh Khai, 12 L\x9A Th\xDC\xA9ng Ki\x8Ct, Qu\xC6n Ho\xE0n Ki\x89m, H\xE0 N\xB6i. \xF1T: 0912 345 678",
         "\xD4ng Tr\xC0n V\xE6n \xF1\xD9" "c, s\xD3 45 \xC7\xDC\xA9ng Nguy\xCDn Hu\x8C, ph\xDC\xA9ng B\x89n Ngh\xE9, Qu\xC6n 1, TP H\xD2 Ch\xED Minh",
     }},
    {"VIQR",
     {
         "Tie^'ng Vie^.t la` ngo^n ngu+~ chi'nh thu+'c cu?a Vie^.t Nam.",
         "DDu+o+`ng pho^' Ha` No^.i ddo^ng ngu+o+`i qua la.i suo^'t nga`y dde^m.",
         "O^ng ba` a^'y so^'ng o+? Hue^', ga^`n so^ng Hu+o+ng; tro+`i mu+a nho?.",
         "Chu'ng to^i dda~ gu+?i thu+ cho u?y ban nha^n da^n ti?nh Qua?ng Tri..",
         "Nguye^~n Thi. Minh Khai, 12 Ly' Thu+o+`ng Kie^.t, Qua^.n Hoa`n Kie^'m, Ha` No^.i. DDT: 0912 345 678",
         "O^ng Tra^`n Va(n DDu+'c, so^' 45 ddu+o+`ng Nguye^~n Hue^., phu+o+`ng Be^'n Nghe', Qua^.n 1, TP Ho^` Chi' Minh",
     }},
};

}  // namespace glypho::testing
