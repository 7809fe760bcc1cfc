# SPDX-License-Identifier: GPL-3.0-or-later
# The example host program: lays a document out as a line list in real-mode memory and starts
# glypho with the host-call option.
add_executable(glypho_host ${CMAKE_CURRENT_LIST_DIR}/host/host.cpp)
set_target_properties(glypho_host PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
