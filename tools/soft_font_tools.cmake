# SPDX-License-Identifier: GPL-3.0-or-later
# Build-time tools of the laser soft font: the implode encoder, the compiler that turns the
# font's text art into its PCL stream, and (only where FreeType is installed) the generator that
# rasterised the text art from an outline font once.

# The encoder's core; the unit tests link it too.
add_library(glypho_implode STATIC ${CMAKE_CURRENT_LIST_DIR}/implode.cpp)
target_include_directories(glypho_implode PUBLIC ${PROJECT_SOURCE_DIR})

# implode STREAM IMAGE [SOURCE]: implodes a file; SOURCE is the C++ source with the image.
add_executable(implode ${CMAKE_CURRENT_LIST_DIR}/implode_main.cpp)
target_link_libraries(implode PRIVATE glypho_implode)

# soft_font_compile ART STREAM: the soft font's PCL stream from its text art.
add_executable(soft_font_compile ${CMAKE_CURRENT_LIST_DIR}/soft_font_compile.cpp)
target_link_libraries(soft_font_compile PRIVATE glypho_text_art)

# The rasteriser is needed only to draw the font anew; the build uses the committed text art.
find_package(Freetype QUIET)
if(FREETYPE_FOUND)
    add_executable(soft_font_rasterise ${CMAKE_CURRENT_LIST_DIR}/soft_font_rasterise.cpp)
    target_link_libraries(soft_font_rasterise PRIVATE Freetype::Freetype)
endif()
