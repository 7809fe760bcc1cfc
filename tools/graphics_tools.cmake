# SPDX-License-Identifier: GPL-3.0-or-later
# Tools of the dot-matrix glyph table: its compiler, which every build runs, and the sheet
# drawer, which writes its PNG file through the preview library.
add_executable(glyph_table_compiler ${CMAKE_CURRENT_LIST_DIR}/glyph_table_compiler.cpp)
target_link_libraries(glyph_table_compiler PRIVATE glypho_text_art)

add_executable(glyph_sheet ${CMAKE_CURRENT_LIST_DIR}/glyph_sheet.cpp)
target_link_libraries(glyph_sheet PRIVATE glypho_text_art glypho_preview)
# Redraws the picture of the glyph table in docs/ after the art has been edited.
add_custom_target(glyph_table_sheet
    COMMAND glyph_sheet --scale 5 ${PROJECT_SOURCE_DIR}/output/glyphs/glyph_table.art
            ${PROJECT_SOURCE_DIR}/docs/glyph-table.png
    DEPENDS ${PROJECT_SOURCE_DIR}/output/glyphs/glyph_table.art
    COMMENT "Drawing docs/glyph-table.png")
# Redraws the picture of the laser soft font in docs/ after its art has been edited.
add_custom_target(soft_font_sheet
    COMMAND glyph_sheet --cell 25x50 --baseline 42 --scale 2
            ${PROJECT_SOURCE_DIR}/output/font/viscii_font.txt ${PROJECT_SOURCE_DIR}/docs/soft-font.png
    DEPENDS ${PROJECT_SOURCE_DIR}/output/font/viscii_font.txt
    COMMENT "Drawing docs/soft-font.png")
