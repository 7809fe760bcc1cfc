// SPDX-License-Identifier: GPL-3.0-or-later
// glypho: prints VISCII text documents on printers without Vietnamese characters.
int main() { return 0; }
