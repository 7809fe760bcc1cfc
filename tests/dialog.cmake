# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end tests of the print dialog in a real terminal: tmux runs the example host program,
# which starts glypho with the host-call option.
find_program(TMUX_PROGRAM tmux)
if(TMUX_PROGRAM)
    foreach(dialog_case layout print-text print-epsonlx cancel break break-printing signal-hup
                        signal-term signal-quit lost-terminal dumb-terminal no-terminal)
        add_test(NAME dialog_e2e.${dialog_case}
                 COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/dialog/dialog_e2e.sh ${CMAKE_BINARY_DIR}
                         ${dialog_case})
        set_tests_properties(dialog_e2e.${dialog_case} PROPERTIES TIMEOUT 60 LABELS needs-terminal)
    endforeach()
else()
    message(STATUS "tmux not found: the print dialog's terminal tests are left out")
endif()
