/*
 * Asks the X server, through its resource extension, what this program's connection holds, and
 * adds the answers up. Each request waits for its reply, and if either fails the result is empty
 * rather than half filled.
 */
#include "XServerHoldings.h"

#include <QGuiApplication>

#include <cstdlib>
#include <memory>
#include <xcb/res.h>

namespace {

// xcb allocates replies with malloc and leaves them to the caller, so they need free, not delete.
template <typename Reply> using TReply = std::unique_ptr<Reply, decltype(&std::free)>;

} // namespace

std::optional<TXServerHoldings> XServerHoldings()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) {
        return std::nullopt;
    }
    // The server names a client by any of its resource ids; the base is one.
    const std::uint32_t client = xcb_get_setup(connection)->resource_id_base;
    const TReply<xcb_res_query_client_resources_reply_t> resources(
        xcb_res_query_client_resources_reply(
            connection, xcb_res_query_client_resources(connection, client), nullptr),
        &std::free);
    const TReply<xcb_res_query_client_pixmap_bytes_reply_t> pixmaps(
        xcb_res_query_client_pixmap_bytes_reply(
            connection, xcb_res_query_client_pixmap_bytes(connection, client), nullptr),
        &std::free);
    if (!resources || !pixmaps) {
        return std::nullopt;
    }

    TXServerHoldings holdings;
    xcb_res_type_iterator_t type = xcb_res_query_client_resources_types_iterator(resources.get());
    // The reply has one entry per resource type, each with its own count.
    for (; type.rem > 0; xcb_res_type_next(&type)) {
        holdings.Resources += int(type.data->count);
    }
    // The overflow field holds the upper 32 bits: bytes 4096 with overflow 1 make 4294971392. It
    // is widened before the shift, which 32 bits could not hold.
    holdings.PixmapBytes = qint64(pixmaps->bytes) + (qint64(pixmaps->bytes_overflow) << 32);
    return holdings;
}
