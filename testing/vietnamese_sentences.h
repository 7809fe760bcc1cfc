// SPDX-License-Identifier: GPL-3.0-or-later
// Real Vietnamese sentences in UTF-8 and in each encoding glypho reads, for the tests of the
// decoders, the detection and the programs that print text. The encoded forms were written by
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
};

struct EncodedSentences {
    std::string_view charset;
    std::string_view sentences[std::size(kSentences)];
};

inline constexpr EncodedSentences kEncodedSentences[] = {
    {"VISCII",
     {
         "Ti\xAAng Vi\xAEt l\xE0 ng\xF4n ng\xE6 ch\xEDnh th\xD1" "c c\xFC" "a Vi\xAEt Nam.",
         "\xD0\xDF\xB6ng ph\xAF H\xE0 N\xB5i \xF0\xF4ng ng\xDF\xB6i qua l\xD5i su\xAFt ng\xE0y \xF0\xEAm.",
         "\xD4ng b\xE0 \xA4y s\xAFng \xB7 Hu\xAA, g\xA5n s\xF4ng H\xDF\xBDng; tr\xB6i m\xDF" "a nh\xF6.",
         "Ch\xFAng t\xF4i \xF0\xE3 g\xD8i th\xDF cho \xFCy ban nh\xE2n d\xE2n t\xEFnh Qu\xE4ng Tr\xB8.",
     }},
    {"CP1258",
     {
         "Ti\xEA\xECng Vi\xEA\xF2t l\xE0 ng\xF4n ng\xFD\xDE ch\xEDnh th\xFD\xEC" "c cu\xD2" "a Vi\xEA\xF2t Nam.",
         "\xD0\xFD\xF5\xCCng ph\xF4\xEC H\xE0 N\xF4\xF2i \xF0\xF4ng ng\xFD\xF5\xCCi qua la\xF2i su\xF4\xECt ng\xE0y \xF0\xEAm.",
         "\xD4ng b\xE0 \xE2\xECy s\xF4\xECng \xF5\xD2 Hu\xEA\xEC, g\xE2\xCCn s\xF4ng H\xFD\xF5ng; tr\xF5\xCCi m\xFD" "a nho\xD2.",
         "Ch\xFAng t\xF4i \xF0" "a\xDE g\xFD\xD2i th\xFD cho u\xD2y ban nh\xE2n d\xE2n ti\xD2nh Qua\xD2ng Tri\xF2.",
     }},
    {"TCVN5712-1",
     {
         "Ti\xD5ng Vi\xD6t l\xB5 ng\xABn ng\xF7 ch\xDDnh th\xF8" "c c\xF1" "a Vi\xD6t Nam.",
         "\xA7\xAD\xEAng ph\xE8 H\xB5 N\xE9i \xAE\xABng ng\xAD\xEAi qua l\xB9i su\xE8t ng\xB5y \xAE\xAAm.",
         "\xA4ng b\xB5 \xCAy s\xE8ng \xEB Hu\xD5, g\xC7n s\xABng H\xAD\xACng; tr\xEAi m\xAD" "a nh\xE1.",
         "Ch\xF3ng t\xABi \xAE\xB7 g\xF6i th\xAD cho \xF1y ban nh\xA9n d\xA9n t\xD8nh Qu\xB6ng Tr\xDE.",
     }},
    {"TCVN3",
     {
         "Ti\xD5ng Vi\xD6t l\xB5 ng\xABn ng\xF7 ch\xDDnh th\xF8" "c c\xF1" "a Vi\xD6t Nam.",
         "\xA7\xAD\xEAng ph\xE8 H\xB5 N\xE9i \xAE\xABng ng\xAD\xEAi qua l\xB9i su\xE8t ng\xB5y \xAE\xAAm.",
         "\xA4ng b\xB5 \xCAy s\xE8ng \xEB Hu\xD5, g\xC7n s\xABng H\xAD\xACng; tr\xEAi m\xAD" "a nh\xE1.",
         "Ch\xF3ng t\xABi \xAE\xB7 g\xF6i th\xAD cho \xF1y ban nh\xA9n d\xA9n t\xD8nh Qu\xB6ng Tr\xDE.",
     }},
    {"VNI",
     {
         "Tie\xE1ng Vie\xE4t la\xF8 ngo\xE2n ng\xF6\xF5 ch\xEDnh th\xF6\xF9" "c cu\xFB" "a Vie\xE4t Nam.",
         "\xD1\xF6\xF4\xF8ng pho\xE1 Ha\xF8 No\xE4i \xF1o\xE2ng ng\xF6\xF4\xF8i qua la\xEFi suo\xE1t nga\xF8y \xF1" "e\xE2m.",
         "O\xC2ng ba\xF8 a\xE1y so\xE1ng \xF4\xFB Hue\xE1, ga\xE0n so\xE2ng H\xF6\xF4ng; tr\xF4\xF8i m\xF6" "a nho\xFB.",
         "Chu\xF9ng to\xE2i \xF1" "a\xF5 g\xF6\xFBi th\xF6 cho u\xFBy ban nha\xE2n da\xE2n t\xE6nh Qua\xFBng Tr\xF2.",
     }},
    {"VPS",
     {
         "Ti\x89ng Vi\x8Ct l\xE0 ng\xF4n ng\xBB ch\xEDnh th\xD9" "c c\xFB" "a Vi\x8Ct Nam.",
         "\xF1\xDC\xA9ng ph\xD3 H\xE0 N\xB6i \xC7\xF4ng ng\xDC\xA9i qua l\xE5i su\xD3t ng\xE0y \xC7\xEAm.",
         "\xD4ng b\xE0 \xC3y s\xD3ng \xAA Hu\x89, g\xC0n s\xF4ng H\xDC\xD6ng; tr\xA9i m\xDC" "a nh\xD5.",
         "Ch\xFAng t\xF4i \xC7\xE3 g\xBAi th\xDC cho \xFBy ban nh\xE2n d\xE2n t\xCCnh Qu\xE4ng Tr\xCE.",
     }},
    {"VIQR",
     {
         "Tie^'ng Vie^.t la` ngo^n ngu+~ chi'nh thu+'c cu?a Vie^.t Nam.",
         "DDu+o+`ng pho^' Ha` No^.i ddo^ng ngu+o+`i qua la.i suo^'t nga`y dde^m.",
         "O^ng ba` a^'y so^'ng o+? Hue^', ga^`n so^ng Hu+o+ng; tro+`i mu+a nho?.",
         "Chu'ng to^i dda~ gu+?i thu+ cho u?y ban nha^n da^n ti?nh Qua?ng Tri..",
     }},
};

}  // namespace glypho::testing
