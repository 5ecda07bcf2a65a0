#pragma once

#include <QObject>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

class QIcon;
class QWindow;
struct wl_buffer;
struct wl_event_queue;
struct wl_registry;
struct wl_shm;
struct xdg_toplevel_icon_manager_v1;

// Hands each window's icon to a Wayland compositor that takes icons from its
// clients, so that the title bars show the chick even without an installed
// launcher entry. Qt does so itself from 6.9 on, where this is not built.
class TToplevelIcons final : public QObject
{
public:
    // Nothing where the game is no Wayland client or the compositor takes no
    // icons. Make it after the application object, and end it before.
    static std::unique_ptr<TToplevelIcons> Offer();
    ~TToplevelIcons() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TToplevelIcons(wl_event_queue* queue) : Queue(queue) {}
    static void NoteGlobal(void* icons, wl_registry* registry, std::uint32_t name,
                           const char* interface, std::uint32_t version);
    void GiveIcon(QWindow* window);
    const std::vector<wl_buffer*>& Buffers(const QIcon& icon);

    wl_event_queue* Queue;
    wl_shm* Shm = nullptr;
    xdg_toplevel_icon_manager_v1* Manager = nullptr;
    // The windows shown that have been given their icon.
    std::unordered_set<QWindow*> Given;
    // An icon's pixels by its cache key, kept while the compositor may read them.
    std::map<qint64, std::vector<wl_buffer*>> IconBuffers;
};
