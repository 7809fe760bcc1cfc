# SPDX-License-Identifier: GPL-3.0-or-later
# Tests of the CUPS filter: run directly as the scheduler runs it, and through a real cupsd.
foreach(filter_case copies errors printer-gone replacements any-bytes raster pdf encodings)
    add_test(NAME cups_filter.${filter_case}
             COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/cups/filter_test.sh ${CMAKE_BINARY_DIR}
                     ${GLYPHO_PPD_DIR} ${filter_case})
    set_tests_properties(cups_filter.${filter_case} PROPERTIES TIMEOUT 60)
    if(GLYPHO_SANITIZE)
        set_tests_properties(cups_filter.${filter_case} PROPERTIES ENVIRONMENT GLYPHO_SANITIZED=1)
    endif()
endforeach()

# The real server: needs root and cups-daemon; skipped (77) otherwise.
add_test(NAME cups_cupsd COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/cups/cupsd_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(cups_cupsd PROPERTIES TIMEOUT 110 SKIP_RETURN_CODE 77
                                            LABELS "needs-cupsd;needs-root")

add_test(NAME cups_ppds COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/cups/ppd_test.sh ${CMAKE_BINARY_DIR}
                             ${GLYPHO_PPD_DIR})
set_tests_properties(cups_ppds PROPERTIES TIMEOUT 30 SKIP_RETURN_CODE 77)
