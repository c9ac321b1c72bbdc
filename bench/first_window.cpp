// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a program and prints the milliseconds from its start to the mapping
// of its first top-level window, as the X server reports it. Listening on
// the root begins before the program starts, so no mapping is missed.
// Usage: first_window PROGRAM [ARGS...]   (DISPLAY names the server)
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_window PROGRAM [ARGS...]\n");
        return 2;
    }
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "cannot connect to the X server\n");
        return 2;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    // A round trip, so the server has the mask before the program starts.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    pollfd pfd{xcb_get_file_descriptor(c), POLLIN, 0};
    int result = 1;
    for (;;) {
        if (poll(&pfd, 1, 20000) <= 0)
            break;
        bool done = false;
        while (xcb_generic_event_t *e = xcb_poll_for_event(c)) {
            if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto ms = std::chrono::duration<double, std::milli>(
                                    std::chrono::steady_clock::now() - start)
                                    .count();
                std::printf("%.0f\n", ms);
                result = 0;
                done = true;
            }
            free(e);
            if (done)
                break;
        }
        if (done || xcb_connection_has_error(c))
            break;
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    xcb_disconnect(c);
    return result;
}
