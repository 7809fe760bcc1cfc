# SPDX-License-Identifier: GPL-3.0-or-later
# Tests of the printer application: each starts a server of its own on 127.0.0.1 and sends it
# jobs with ipptool (cups-ipp-utils; skipped, 77, without it).

# glypho_printer_app_test(NAME TIMEOUT LABELS): printer_app.NAME runs printer_app/NAME_test.sh
# on the build tree, 77 meaning skipped.
function(glypho_printer_app_test name timeout labels)
  add_test(NAME printer_app.${name}
           COMMAND sh ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/printer_app/${name}_test.sh
                   ${CMAKE_BINARY_DIR})
  set_tests_properties(printer_app.${name} PROPERTIES TIMEOUT ${timeout} SKIP_RETURN_CODE 77
                                                      LABELS "${labels}")
endfunction()

glypho_printer_app_test(text_jobs 120 needs-ipptool)
glypho_printer_app_test(raster_jobs 120 needs-ipptool)
glypho_printer_app_test(setup 120 needs-ipptool)
# PDF and PNG jobs, which the server draws, against pdftoppm's pages (poppler-utils).
glypho_printer_app_test(drawn_jobs 120 needs-ipptool)
glypho_printer_app_test(vietnamese 60 needs-ipptool)
glypho_printer_app_test(conformance 120 needs-ipptool)

# Behind CUPS: a private cupsd adds a printer of the application with -m everywhere. Needs root
# and cups-daemon; skipped (77) otherwise.
glypho_printer_app_test(cupsd_everywhere 120 "needs-ipptool;needs-cupsd;needs-root")

# The web interface in headless Chromium (chromium, python3); skipped (77) without them.
glypho_printer_app_test(web_interface 150 "needs-ipptool;needs-chromium;needs-root")

# File devices through the running server: every way out of the folder is refused.
glypho_printer_app_test(file_devices 120 needs-ipptool)

# Every page of the web interface, find-devices and the devices sub-command, without Avahi, in a
# network namespace of the test's own (unshare; skipped, 77, where none can be made).
glypho_printer_app_test(web_pages 120 "needs-ipptool;needs-root")

# Two printers printing long text jobs at once, and a job cancelled in the middle.
glypho_printer_app_test(parallel_jobs 120 needs-ipptool)

# Under load: clients at once, hundreds of jobs to shared printers, a kill at a random moment;
# python3 and ipptool, skipped (77) without them.
glypho_printer_app_test(soak 300 "needs-ipptool;load")

# Who may administer, cancel and see what, as users inside and outside the administrators'
# group that the test makes (root and passwd; skipped, 77, otherwise).
glypho_printer_app_test(access 120 "needs-ipptool;needs-root")

# The service as its unit runs it: the unit's exposure (systemd-analyze), and, as root, the
# server as a user of its own behind the unit's local socket.
glypho_printer_app_test(service 120 needs-ipptool)

# Hostile jobs through the server, one table; python3 and ipptool, skipped (77) without them.
glypho_printer_app_test(hostile_jobs 180 needs-ipptool)
