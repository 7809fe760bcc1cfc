# SPDX-License-Identifier: GPL-3.0-or-later
# The terminal backend of the print dialog's console (ncursesw on the controlling terminal).
target_sources(glypho_core PRIVATE
    code_page_437.cpp
    terminal.cpp
)
target_sources(glypho_tests PRIVATE
    code_page_437_test.cpp
)
