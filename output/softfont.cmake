# SPDX-License-Identifier: GPL-3.0-or-later
# The laser soft font: its text art is compiled into the font's PCL stream, which is imploded
# into the C++ source of the built-in image (kSoftFontImage).
set(GLYPHO_SOFT_FONT_ART ${CMAKE_CURRENT_LIST_DIR}/font/viscii_font.txt)
set(GLYPHO_SOFT_FONT_STREAM ${CMAKE_BINARY_DIR}/generated/soft_font.pcl)
set(GLYPHO_SOFT_FONT_IMAGE ${CMAKE_BINARY_DIR}/generated/soft_font.imp)
set(GLYPHO_SOFT_FONT_SOURCE ${CMAKE_BINARY_DIR}/generated/soft_font_image.cpp)

add_custom_command(
    OUTPUT ${GLYPHO_SOFT_FONT_STREAM}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
    COMMAND glypho_softfont_compile ${GLYPHO_SOFT_FONT_ART} ${GLYPHO_SOFT_FONT_STREAM}
    DEPENDS glypho_softfont_compile ${GLYPHO_SOFT_FONT_ART}
    COMMENT "Compiling the soft font's text art into its PCL stream"
    VERBATIM)
add_custom_command(
    OUTPUT ${GLYPHO_SOFT_FONT_IMAGE} ${GLYPHO_SOFT_FONT_SOURCE}
    COMMAND glypho_implode_tool ${GLYPHO_SOFT_FONT_STREAM} ${GLYPHO_SOFT_FONT_IMAGE}
            ${GLYPHO_SOFT_FONT_SOURCE}
    DEPENDS glypho_implode_tool ${GLYPHO_SOFT_FONT_STREAM}
    COMMENT "Imploding the soft font"
    VERBATIM)
# glypho_core lives in the top directory, so the generated files get a target of their own here.
add_custom_target(glypho_soft_font_image DEPENDS ${GLYPHO_SOFT_FONT_IMAGE} ${GLYPHO_SOFT_FONT_SOURCE})
add_dependencies(glypho_core glypho_soft_font_image)

target_sources(glypho_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/soft_font.cpp
    ${CMAKE_CURRENT_LIST_DIR}/explode.cpp
    ${GLYPHO_SOFT_FONT_SOURCE})
target_sources(glypho_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/explode_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/soft_font_test.cpp
    ${CMAKE_SOURCE_DIR}/tools/implode_test.cpp)
target_link_libraries(glypho_tests PRIVATE glypho_implode)
