# SPDX-License-Identifier: GPL-3.0-or-later
# Build-time tools of the laser soft font: the implode encoder, the compiler that turns the
# font's text art into its PCL stream, and (only where FreeType is installed) the generator that
# rasterised the text art from an outline font once.

# The encoder's core; the unit tests link it too.
add_library(glypho_implode STATIC ${CMAKE_CURRENT_LIST_DIR}/implode.cpp)
target_include_directories(glypho_implode PUBLIC ${PROJECT_SOURCE_DIR})

# glypho_implode STREAM IMAGE [SOURCE]: implodes a file; SOURCE is the C++ source with the image.
add_executable(glypho_implode_tool ${CMAKE_CURRENT_LIST_DIR}/implode_main.cpp)
target_link_libraries(glypho_implode_tool PRIVATE glypho_implode)
set_target_properties(glypho_implode_tool PROPERTIES OUTPUT_NAME glypho_implode)

# glypho_softfont_compile ART STREAM: the soft font's PCL stream from its text art.
add_executable(glypho_softfont_compile ${CMAKE_CURRENT_LIST_DIR}/softfont_compile.cpp)
target_link_libraries(glypho_softfont_compile PRIVATE glypho_text_art)

# The rasteriser is needed only to draw the font anew; the build uses the committed text art.
find_package(Freetype QUIET)
if(FREETYPE_FOUND)
    add_executable(glypho_softfont_rasterise ${CMAKE_CURRENT_LIST_DIR}/softfont_rasterise.cpp)
    target_link_libraries(glypho_softfont_rasterise PRIVATE Freetype::Freetype)
endif()
