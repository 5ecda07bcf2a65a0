#include "ToplevelIcons.h"

#include "xdg-toplevel-icon-v1-client-protocol.h"

#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <sys/mman.h>
#include <unistd.h>
#include <unordered_set>
#include <vector>
#include <wayland-client.h>

namespace {

// One size of an icon in shared memory; nothing where no memory can be had.
wl_buffer* ShmBuffer(wl_shm* shm, const QImage& picture)
{
    // Qt's premultiplied ARGB32 is Wayland's ARGB8888 on every machine.
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto size = static_cast<std::size_t>(pixels.sizeInBytes());
    const int fd = memfd_create("nukutama-icon", MFD_CLOEXEC);
    void* memory = fd >= 0 && ftruncate(fd, static_cast<off_t>(size)) == 0
                       ? mmap(nullptr, size, PROT_WRITE, MAP_SHARED, fd, 0)
                       : MAP_FAILED;
    wl_buffer* buffer = nullptr;
    if (memory != MAP_FAILED) {
        std::memcpy(memory, pixels.constBits(), size);
        munmap(memory, size);
        wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(size));
        buffer = wl_shm_pool_create_buffer(pool, 0, pixels.width(), pixels.height(),
                                           static_cast<std::int32_t>(pixels.bytesPerLine()),
                                           WL_SHM_FORMAT_ARGB8888);
        wl_shm_pool_destroy(pool);
    }
    if (fd >= 0) {
        close(fd);
    }
    return buffer;
}

class TToplevelIcons final : public QObject
{
public:
    explicit TToplevelIcons(wl_event_queue* queue) : Queue(queue) {}
    ~TToplevelIcons() override
    {
        for (const auto& [key, buffers] : IconBuffers) {
            for (wl_buffer* buffer : buffers) {
                wl_buffer_destroy(buffer);
            }
        }
        if (Manager) {
            xdg_toplevel_icon_manager_v1_destroy(Manager);
        }
        if (Shm) {
            wl_shm_destroy(Shm);
        }
        wl_event_queue_destroy(Queue);
    }

    wl_event_queue* Queue;
    wl_shm* Shm = nullptr;
    xdg_toplevel_icon_manager_v1* Manager = nullptr;

protected:
    // A window is first exposed once its toplevel is configured and before
    // its first picture; hidden, it loses its toplevel.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWindow*>(watched);
        if (window && event->type() == QEvent::Hide) {
            Given.erase(window);
        } else if (window && event->type() == QEvent::Expose && Given.insert(window).second) {
            GiveIcon(window);
        }
        return false;
    }

private:
    void GiveIcon(QWindow* window)
    {
        // Popups have no toplevel.
        auto* toplevel = static_cast<xdg_toplevel*>(
            QGuiApplication::platformNativeInterface()->nativeResourceForWindow(
                QByteArrayLiteral("xdg_toplevel"), window));
        const std::vector<wl_buffer*>& buffers = Buffers(window->icon());
        if (!toplevel || buffers.empty()) {
            return;
        }
        xdg_toplevel_icon_v1* icon = xdg_toplevel_icon_manager_v1_create_icon(Manager);
        for (wl_buffer* buffer : buffers) {
            xdg_toplevel_icon_v1_add_buffer(icon, buffer, 1);
        }
        xdg_toplevel_icon_manager_v1_set_icon(Manager, toplevel, icon);
        // The toplevel keeps the icon; the buffers stay for the compositor to read.
        xdg_toplevel_icon_v1_destroy(icon);
    }

    const std::vector<wl_buffer*>& Buffers(const QIcon& icon)
    {
        auto [found, made] = IconBuffers.try_emplace(icon.cacheKey());
        if (!made) {
            return found->second;
        }
        for (const QSize& size : icon.availableSizes()) {
            // The protocol takes square pictures only.
            if (size.width() != size.height()) {
                continue;
            }
            if (wl_buffer* buffer = ShmBuffer(Shm, icon.pixmap(size, 1.0).toImage())) {
                found->second.push_back(buffer);
            }
        }
        return found->second;
    }

    // The windows shown that have been given their icon.
    std::unordered_set<QWindow*> Given;
    // An icon's pixels by its cache key, kept while the compositor may read them.
    std::map<qint64, std::vector<wl_buffer*>> IconBuffers;
};

} // namespace

std::unique_ptr<QObject> OfferToplevelIcons()
{
    const auto* wayland = qApp->nativeInterface<QNativeInterface::QWaylandApplication>();
    if (!wayland) {
        return nullptr;
    }
    // Qt's connection, asked on a queue of the game's own, so that Qt
    // dispatches none of these events and the game none of Qt's.
    wl_display* display = wayland->display();
    auto icons = std::make_unique<TToplevelIcons>(wl_display_create_queue(display));
    auto* ownDisplay = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(ownDisplay), icons->Queue);
    wl_registry* registry = wl_display_get_registry(ownDisplay);
    wl_proxy_wrapper_destroy(ownDisplay);
    static const wl_registry_listener registryListener{
        [](void* found, wl_registry* registry, std::uint32_t name, const char* interface,
           std::uint32_t /*version*/) {
            auto* icons = static_cast<TToplevelIcons*>(found);
            if (std::strcmp(interface, wl_shm_interface.name) == 0) {
                icons->Shm =
                    static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
            } else if (std::strcmp(interface, xdg_toplevel_icon_manager_v1_interface.name) == 0) {
                icons->Manager = static_cast<xdg_toplevel_icon_manager_v1*>(
                    wl_registry_bind(registry, name, &xdg_toplevel_icon_manager_v1_interface, 1));
            }
        },
        [](void* /*found*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}};
    wl_registry_add_listener(registry, &registryListener, icons.get());
    // The first round trip brings the globals, the second what binding them sent.
    wl_display_roundtrip_queue(display, icons->Queue);
    wl_display_roundtrip_queue(display, icons->Queue);
    wl_registry_destroy(registry);
    if (!icons->Shm || !icons->Manager) {
        return nullptr;
    }
    qApp->installEventFilter(icons.get());
    return icons;
}
