# SPDX-License-Identifier: GPL-3.0-or-later
# print_preview draws a printer stream made by glypho as PNG pages, so that output can be looked
# at without a printer and the README can show printed samples. It needs libpng and is built only
# where libpng is found.
find_package(PNG)
if(PNG_FOUND)
    add_executable(print_preview ${CMAKE_CURRENT_LIST_DIR}/print_preview.cpp)
    target_link_libraries(print_preview PRIVATE PNG::PNG)

    # Redraws the printed samples in docs/ from the sample letter, after glyphs or the renderers
    # have changed.
    set(PREVIEW_LETTER ${CMAKE_SOURCE_DIR}/examples/letter.txt)
    set(PREVIEW_DIR ${CMAKE_BINARY_DIR}/preview)
    add_custom_target(print_samples
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PREVIEW_DIR}
        COMMAND sh -c "\"$0\" -PEPSONLQ < \"$1\" > \"$2\"" $<TARGET_FILE:glypho>
                ${PREVIEW_LETTER} ${PREVIEW_DIR}/epsonlq.prn
        COMMAND print_preview --pins 24 --crop --pages 1 ${PREVIEW_DIR}/epsonlq.prn
                ${PREVIEW_DIR}/epsonlq
        COMMAND ${CMAKE_COMMAND} -E copy ${PREVIEW_DIR}/epsonlq-1.png
                ${CMAKE_SOURCE_DIR}/docs/sample-epsonlq.png
        COMMAND sh -c "\"$0\" -PHPLASER < \"$1\" > \"$2\"" $<TARGET_FILE:glypho>
                ${PREVIEW_LETTER} ${PREVIEW_DIR}/hplaser.prn
        COMMAND print_preview --crop --pages 1 --scale 0.5 ${PREVIEW_DIR}/hplaser.prn
                ${PREVIEW_DIR}/hplaser
        COMMAND ${CMAKE_COMMAND} -E copy ${PREVIEW_DIR}/hplaser-1.png
                ${CMAKE_SOURCE_DIR}/docs/sample-hplaser.png
        DEPENDS glypho print_preview ${PREVIEW_LETTER}
        COMMENT "Printing the sample letter into docs/sample-epsonlq.png and docs/sample-hplaser.png"
        VERBATIM)
endif()
