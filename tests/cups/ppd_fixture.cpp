// SPDX-License-Identifier: GPL-3.0-or-later
// The CUPS test's client of a queue's options, as a desktop's print dialog shows them: fetches
// the queue's PPD from the server (CUPS_SERVER), localises it in the language of LANG and
// prints one line per option, "KEYWORD/Name: CHOICE/Name ...".
//
//   glypho_ppd_fixture QUEUE
//
// Print dialogs read PPDs through the PPD interface, which libcups marks deprecated.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/cups.h>
#include <cups/ppd.h>

#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: glypho_ppd_fixture QUEUE\n");
        return 2;
    }
    const char* file = cupsGetPPD2(CUPS_HTTP_DEFAULT, argv[1]);
    ppd_file_t* ppd = file != nullptr ? ppdOpenFile(file) : nullptr;
    if (ppd == nullptr) {
        std::fprintf(stderr, "glypho_ppd_fixture: no PPD for %s: %s\n", argv[1],
                     cupsLastErrorString());
        return 1;
    }
    ppdLocalize(ppd);
    for (int g = 0; g < ppd->num_groups; ++g) {
        const ppd_group_t& group = ppd->groups[g];
        for (int o = 0; o < group.num_options; ++o) {
            const ppd_option_t& option = group.options[o];
            std::printf("%s/%s:", option.keyword, option.text);
            for (int c = 0; c < option.num_choices; ++c)
                std::printf(" %s/%s", option.choices[c].choice, option.choices[c].text);
            std::printf("\n");
        }
    }
    ppdClose(ppd);
    unlink(file);
    return 0;
}
