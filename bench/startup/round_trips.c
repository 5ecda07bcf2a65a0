/*
 * Counts a program's blocking X round trips. Preloaded, it follows the
 * requests each connection sends and the waits for their answers, in the
 * calls of libxcb that every toolkit goes through: Qt and GTK 3 send with
 * xcb_send_request*, Xlib with xcb_writev, and all of them wait with
 * xcb_wait_for_reply, xcb_wait_for_reply64 or xcb_request_check.
 *
 *   LD_PRELOAD=libround_trips.so ROUND_TRIP_LOG=FILE PROGRAM...
 *
 * A wait is a round trip when it waits for a request sent after the previous
 * round trip began; answers to the requests sent before come in on the heels
 * of that one's. Counted so, a batch of requests followed by their replies
 * is one, whichever thread reads the replies and however soon they come, and
 * runs differ by a few at most. Each round trip appends
 * "PID CONNECTION" to FILE at once, as the programs are ended by a signal
 * and never reach an exit handler.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/uio.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

enum
{
    MaxConnections = 16
};

struct Connection
{
    const xcb_connection_t* c;
    uint64_t sent;    /* the latest request sent */
    uint64_t horizon; /* the latest request sent when the last round trip began */
};

static struct Connection connections[MaxConnections];
static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;

/* Called with the lock held; a connection past the table's end is not
 * followed. */
static struct Connection* find_connection(const xcb_connection_t* c)
{
    for (int i = 0; i < MaxConnections; ++i) {
        if (connections[i].c == c) {
            return &connections[i];
        }
        if (!connections[i].c) {
            connections[i].c = c;
            return &connections[i];
        }
    }
    return NULL;
}

static void note_sent(const xcb_connection_t* c, uint64_t request, int added)
{
    pthread_mutex_lock(&lock);
    struct Connection* connection = find_connection(c);
    if (connection) {
        connection->sent = added ? connection->sent + request : request;
    }
    pthread_mutex_unlock(&lock);
}

static void log_round_trip(const xcb_connection_t* c)
{
    static int log_fd = -2;
    if (log_fd == -2) {
        const char* path = getenv("ROUND_TRIP_LOG");
        log_fd = path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }
    if (log_fd < 0) {
        return;
    }
    char line[64];
    const int length = snprintf(line, sizeof line, "%d %p\n", (int)getpid(), (const void*)c);
    if (write(log_fd, line, (size_t)length) != length) {
        log_fd = -1;
    }
}

/* The low 32 bits of `request` are enough: a start sends far fewer. */
static void note_wait(const xcb_connection_t* c, uint64_t request)
{
    pthread_mutex_lock(&lock);
    struct Connection* connection = find_connection(c);
    if (connection && (uint32_t)request > (uint32_t)connection->horizon) {
        connection->horizon = connection->sent;
        log_round_trip(c);
    }
    pthread_mutex_unlock(&lock);
}

/* Points `real` at the library's own `name`; memcpy, as ISO C has no cast
 * from dlsym's object pointer to a function pointer. */
static void find_next(const char* name, void* real, size_t size)
{
    void* found = dlsym(RTLD_NEXT, name);
    if (!found || size != sizeof found) {
        fprintf(stderr, "round_trips: no %s after this library\n", name);
        abort();
    }
    memcpy(real, &found, size);
}

#define REAL(type, ...)                                                                            \
    static type (*real)(__VA_ARGS__);                                                              \
    if (!real) {                                                                                   \
        find_next(__func__, &real, sizeof real);                                                   \
    }

unsigned int xcb_send_request(xcb_connection_t* c, int flags, struct iovec* vector,
                              const xcb_protocol_request_t* request)
{
    REAL(unsigned int, xcb_connection_t*, int, struct iovec*, const xcb_protocol_request_t*)
    const unsigned int sent = real(c, flags, vector, request);
    note_sent(c, sent, 0);
    return sent;
}

uint64_t xcb_send_request64(xcb_connection_t* c, int flags, struct iovec* vector,
                            const xcb_protocol_request_t* request)
{
    REAL(uint64_t, xcb_connection_t*, int, struct iovec*, const xcb_protocol_request_t*)
    const uint64_t sent = real(c, flags, vector, request);
    note_sent(c, sent, 0);
    return sent;
}

unsigned int xcb_send_request_with_fds(xcb_connection_t* c, int flags, struct iovec* vector,
                                       const xcb_protocol_request_t* request, unsigned int num_fds,
                                       int* fds)
{
    REAL(unsigned int, xcb_connection_t*, int, struct iovec*, const xcb_protocol_request_t*,
         unsigned int, int*)
    const unsigned int sent = real(c, flags, vector, request, num_fds, fds);
    note_sent(c, sent, 0);
    return sent;
}

uint64_t xcb_send_request_with_fds64(xcb_connection_t* c, int flags, struct iovec* vector,
                                     const xcb_protocol_request_t* request, unsigned int num_fds,
                                     int* fds)
{
    REAL(uint64_t, xcb_connection_t*, int, struct iovec*, const xcb_protocol_request_t*,
         unsigned int, int*)
    const uint64_t sent = real(c, flags, vector, request, num_fds, fds);
    note_sent(c, sent, 0);
    return sent;
}

/* Xlib takes the socket, learning the latest request sent, then writes its
 * own requests, counting them. */
int xcb_take_socket(xcb_connection_t* c, void (*return_socket)(void* closure), void* closure,
                    int flags, uint64_t* sent)
{
    REAL(int, xcb_connection_t*, void (*)(void*), void*, int, uint64_t*)
    const int taken = real(c, return_socket, closure, flags, sent);
    if (taken) {
        note_sent(c, *sent, 0);
    }
    return taken;
}

int xcb_writev(xcb_connection_t* c, struct iovec* vector, int count, uint64_t requests)
{
    REAL(int, xcb_connection_t*, struct iovec*, int, uint64_t)
    const int written = real(c, vector, count, requests);
    if (written) {
        note_sent(c, requests, 1);
    }
    return written;
}

void* xcb_wait_for_reply(xcb_connection_t* c, unsigned int request, xcb_generic_error_t** e)
{
    REAL(void*, xcb_connection_t*, unsigned int, xcb_generic_error_t**)
    note_wait(c, request);
    return real(c, request, e);
}

void* xcb_wait_for_reply64(xcb_connection_t* c, uint64_t request, xcb_generic_error_t** e)
{
    REAL(void*, xcb_connection_t*, uint64_t, xcb_generic_error_t**)
    note_wait(c, request);
    return real(c, request, e);
}

xcb_generic_error_t* xcb_request_check(xcb_connection_t* c, xcb_void_cookie_t cookie)
{
    REAL(xcb_generic_error_t*, xcb_connection_t*, xcb_void_cookie_t)
    note_wait(c, cookie.sequence);
    return real(c, cookie);
}
