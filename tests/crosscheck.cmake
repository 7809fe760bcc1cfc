# SPDX-License-Identifier: GPL-3.0-or-later
# The cross-check of the implode encoder and the explode decoder against node-pkware. It needs
# Node.js and the package: `npm ci --prefix tests/crosscheck` installs it from the lock file.
add_executable(glypho_explode_file ${CMAKE_CURRENT_LIST_DIR}/crosscheck/explode_file.cpp)
target_link_libraries(glypho_explode_file PRIVATE glypho_output)

find_program(GLYPHO_NODE node)
if(GLYPHO_NODE)
    add_test(NAME implode_crosscheck
        COMMAND ${GLYPHO_NODE} ${CMAKE_CURRENT_LIST_DIR}/crosscheck/crosscheck.mjs
                $<TARGET_FILE:implode> $<TARGET_FILE:glypho_explode_file>
                ${GLYPHO_SOFT_FONT_STREAM} ${GLYPHO_SOFT_FONT_IMAGE}
                ${CMAKE_BINARY_DIR}/crosscheck)
    # node-pkware comes from npm, which the package build has no access to; before
    # `npm ci --prefix tests/crosscheck` the test skips, saying so (scripts/test.sh runs it).
    set_tests_properties(implode_crosscheck PROPERTIES LABELS needs-npm SKIP_RETURN_CODE 77)
else()
    message(STATUS "node not found: the implode cross-check is not run")
endif()
