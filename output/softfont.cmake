# SPDX-License-Identifier: GPL-3.0-or-later
target_sources(glypho_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/soft_font.cpp)
