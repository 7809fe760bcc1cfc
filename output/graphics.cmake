# SPDX-License-Identifier: GPL-3.0-or-later
# The dot-matrix renderer and its glyph table. The table's source is the text art in glyphs/;
# the build compiles it into a C++ file in the build tree.
set(GLYPH_TABLE_ART ${CMAKE_CURRENT_LIST_DIR}/glyphs/glyph_table.art)
set(GLYPH_TABLE_CPP ${CMAKE_BINARY_DIR}/generated/output/glyphs/glyph_table.cpp)

add_custom_command(
    OUTPUT ${GLYPH_TABLE_CPP}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated/output/glyphs
    COMMAND glyph_table_compiler ${GLYPH_TABLE_ART} ${GLYPH_TABLE_CPP}
    DEPENDS glyph_table_compiler ${GLYPH_TABLE_ART}
    COMMENT "Compiling the dot-matrix glyph table")
# The library is defined in the top directory, so it learns of the generated file through a
# target of this directory.
add_custom_target(glypho_glyph_table DEPENDS ${GLYPH_TABLE_CPP})
set_source_files_properties(${GLYPH_TABLE_CPP} DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTIES GENERATED TRUE)
add_dependencies(glypho_core glypho_glyph_table)

target_sources(glypho_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/graphics_renderer.cpp
    ${GLYPH_TABLE_CPP}
)
target_sources(glypho_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/graphics_renderer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/glyphs/glyph_table_test.cpp
)
# The table test also reads the art, for the names of the glyphs.
target_link_libraries(glypho_tests PRIVATE glypho_text_art)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/glyphs/glyph_table_test.cpp
    DIRECTORY ${CMAKE_SOURCE_DIR}
    PROPERTIES COMPILE_DEFINITIONS GLYPH_TABLE_ART="${GLYPH_TABLE_ART}")
