/*
 * Starts one program and times it until its main window is fully drawn.
 *
 *   startup_watch [-t SECONDS] [-s MILLISECONDS] PROGRAM [ARGS...]
 *
 * Before the exec it listens on the root window for new top-level windows, so
 * nothing is polled: the window counts as mapped once the window manager has
 * put it into its frame and both are mapped, as painted at the first Damage on
 * it after its first Expose (the server clears the background before it sends
 * Expose; only the program's own drawing comes after), and as fully drawn at
 * its last Damage before it has had none for the settle time (-s, SettleMs
 * unless told). Once that time is over it reads the program's peak resident
 * size and private dirty memory, ends the program and prints one line:
 *
 *   map_ms=12.345 paint_ms=23.456 drawn_ms=34.567 hwm_kib=31000 private_dirty_kib=12000
 *
 * It exits 1 when the program ends or the time runs out first.
 */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

enum
{
    MaxWindows = 64,
    /* The quiet that ends the drawing. Qt and GTK draw a new window in a few
     * bursts (the first frame, then what a deferred layout or a late font or
     * icon changes), some 10 ms apart at most and surely under 100 ms on a
     * loaded machine; 450 ms is past any of those gaps and still keeps a run
     * of many starts short. Under valgrind the gaps grow some fiftyfold. */
    SettleMs = 450
};

/* A window that the program made as a child of the root. */
struct Watched
{
    xcb_window_t window;
    xcb_window_t frame; /* the window manager's frame once reparented, else 0 */
    int mapped;
    int frame_mapped;
    int exposed;
};

static struct Watched watched[MaxWindows];
static int watched_count;

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static struct Watched* find_window(xcb_window_t window)
{
    for (int i = 0; i < watched_count; ++i) {
        if (watched[i].window == window) {
            return &watched[i];
        }
    }
    return NULL;
}

static struct Watched* find_frame(xcb_window_t frame)
{
    for (int i = 0; i < watched_count; ++i) {
        if (watched[i].frame == frame) {
            return &watched[i];
        }
    }
    return NULL;
}

/* The first number after `key` in a /proc file of the program, in kB. */
static long proc_kib(pid_t pid, const char* file, const char* key)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/%s", (int)pid, file);
    FILE* in = fopen(path, "r");
    if (!in) {
        return -1;
    }
    char line[256];
    long value = -1;
    size_t key_length = strlen(key);
    while (fgets(line, sizeof line, in)) {
        if (strncmp(line, key, key_length) == 0) {
            value = strtol(line + key_length, NULL, 10);
            break;
        }
    }
    fclose(in);
    return value;
}

/* Ends the program and anything it started in its own process group. */
static void end_program(pid_t pid)
{
    kill(-pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, NULL, WNOHANG) == pid) {
            kill(-pid, SIGKILL);
            return;
        }
        usleep(10000);
    }
    kill(-pid, SIGKILL);
    waitpid(pid, NULL, 0);
}

static void watch_new_window(xcb_connection_t* x, xcb_create_notify_event_t* created)
{
    if (created->override_redirect || watched_count == MaxWindows) {
        return;
    }
    struct Watched* w = &watched[watched_count++];
    memset(w, 0, sizeof *w);
    w->window = created->window;
    const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_EXPOSURE;
    xcb_change_window_attributes(x, w->window, XCB_CW_EVENT_MASK, &events);
    xcb_damage_create(x, xcb_generate_id(x), w->window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    /* On a busy machine the program and the window manager may map the
     * window before the selection above takes effect; its state tells. */
    xcb_get_window_attributes_reply_t* state =
        xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, w->window), NULL);
    if (state) {
        w->mapped = state->map_state != XCB_MAP_STATE_UNMAPPED;
        w->exposed = state->map_state == XCB_MAP_STATE_VIEWABLE;
        free(state);
    }
}

int main(int argc, char** argv)
{
    double timeout_s = 20;
    double settle_ms = SettleMs;
    int option;
    /* "+": the options end at the program, whose own options stay its own. */
    while ((option = getopt(argc, argv, "+t:s:")) != -1) {
        if (option == 't') {
            timeout_s = atof(optarg);
        } else if (option == 's') {
            settle_ms = atof(optarg);
        } else {
            break;
        }
    }
    const int first = optind;
    if (option != -1 || first >= argc) {
        fprintf(stderr, "usage: %s [-t SECONDS] [-s MILLISECONDS] PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }

    xcb_connection_t* x = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(x)) {
        fprintf(stderr, "startup_watch: cannot open the display\n");
        return 2;
    }
    fcntl(xcb_get_file_descriptor(x), F_SETFD, FD_CLOEXEC);
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
    if (!damage || !damage->present) {
        fprintf(stderr, "startup_watch: the server has no DAMAGE extension\n");
        return 2;
    }
    free(xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), NULL));
    const uint8_t damage_notify = damage->first_event + XCB_DAMAGE_NOTIFY;

    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t root_events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t selected =
        xcb_change_window_attributes_checked(x, root, XCB_CW_EVENT_MASK, &root_events);
    if (xcb_request_check(x, selected)) {
        fprintf(stderr, "startup_watch: cannot listen on the root window\n");
        return 2;
    }

    const double start = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        execvp(argv[first], argv + first);
        fprintf(stderr, "startup_watch: cannot run %s: %s\n", argv[first], strerror(errno));
        _exit(127);
    }
    setpgid(pid, pid);

    double map_ms = -1;
    double paint_ms = -1;
    double drawn_ms = -1;         /* the latest Damage on the window so far */
    struct Watched* shown = NULL; /* the window counted as mapped */
    struct pollfd fd = {.fd = xcb_get_file_descriptor(x), .events = POLLIN};
    for (;;) {
        xcb_generic_event_t* event = xcb_poll_for_event(x);
        if (!event) {
            if (xcb_connection_has_error(x)) {
                break;
            }
            if (waitpid(pid, NULL, WNOHANG) == pid) {
                fprintf(stderr, "startup_watch: %s ended before its window was %s\n", argv[first],
                        paint_ms < 0 ? "painted" : "fully drawn");
                return 1;
            }
            const double elapsed = now_ms() - start;
            if (paint_ms >= 0 && elapsed >= drawn_ms + settle_ms) {
                long hwm = proc_kib(pid, "status", "VmHWM:");
                long dirty = proc_kib(pid, "smaps_rollup", "Private_Dirty:");
                end_program(pid);
                printf(
                    "map_ms=%.3f paint_ms=%.3f drawn_ms=%.3f hwm_kib=%ld private_dirty_kib=%ld\n",
                    map_ms, paint_ms, drawn_ms, hwm, dirty);
                xcb_disconnect(x);
                return 0;
            }
            double left = timeout_s * 1e3 - elapsed;
            if (left <= 0) {
                break;
            }
            if (paint_ms >= 0 && drawn_ms + settle_ms - elapsed < left) {
                left = drawn_ms + settle_ms - elapsed;
            }
            poll(&fd, 1, left < 50 ? (int)left + 1 : 50);
            continue;
        }
        const uint8_t type = event->response_type & 0x7f;
        const double at = now_ms();
        struct Watched* w = NULL;
        if (type == XCB_CREATE_NOTIFY) {
            xcb_create_notify_event_t* created = (xcb_create_notify_event_t*)event;
            if (created->parent == root) {
                watch_new_window(x, created);
            }
        } else if (type == XCB_REPARENT_NOTIFY) {
            xcb_reparent_notify_event_t* moved = (xcb_reparent_notify_event_t*)event;
            if ((w = find_window(moved->window))) {
                w->frame = moved->parent == root ? 0 : moved->parent;
            }
        } else if (type == XCB_MAP_NOTIFY) {
            xcb_map_notify_event_t* map = (xcb_map_notify_event_t*)event;
            if ((w = find_window(map->window)) && map->event == map->window) {
                w->mapped = 1;
            } else if ((w = find_frame(map->window))) {
                w->frame_mapped = 1;
            }
            if (w && w->frame && w->mapped && w->frame_mapped && map_ms < 0) {
                map_ms = at - start;
                shown = w;
            }
        } else if (type == XCB_EXPOSE) {
            if ((w = find_window(((xcb_expose_event_t*)event)->window))) {
                w->exposed = 1;
            }
        } else if (type == damage_notify) {
            xcb_damage_notify_event_t* drawn = (xcb_damage_notify_event_t*)event;
            w = find_window(drawn->drawable);
            if (w && w == shown && w->exposed) {
                drawn_ms = at - start;
                if (paint_ms < 0) {
                    paint_ms = drawn_ms;
                }
            }
        }
        free(event);
    }
    if (paint_ms < 0) {
        fprintf(stderr, "startup_watch: no painted window from %s within %.0f s\n", argv[first],
                timeout_s);
    } else {
        fprintf(stderr, "startup_watch: the window of %s was still being drawn after %.0f s\n",
                argv[first], timeout_s);
    }
    end_program(pid);
    return 1;
}
