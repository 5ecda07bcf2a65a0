#pragma once

#include <QObject>

#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

class QIcon;
class QWindow;
struct wl_buffer;
struct wl_event_queue;
struct wl_shm;
struct xdg_toplevel_icon_manager_v1;

// Hands each window's icon to a Wayland compositor that takes icons from its
// clients (KWin 6), so that the title bars show the chick where no installed
// launcher entry names it, as in a game run from its build folder. Qt 6.8
// sends no icon of its own; from 6.9 on it does, and this is not built.
class TToplevelIcons final : public QObject
{
public:
    // Nothing where the game is no Wayland client or the compositor takes no
    // icons. Make it once the application object is, and end it before.
    static std::unique_ptr<TToplevelIcons> Offer();
    ~TToplevelIcons() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TToplevelIcons(wl_event_queue* queue, wl_shm* shm, xdg_toplevel_icon_manager_v1* manager);
    void GiveIcon(QWindow* window);
    const std::vector<wl_buffer*>& Buffers(const QIcon& icon);

    wl_event_queue* Queue;
    wl_shm* Shm;
    xdg_toplevel_icon_manager_v1* Manager;
    // The windows shown that have been given their icon.
    std::unordered_set<QWindow*> Given;
    // An icon's pixels, by its cache key, kept while the compositor may read
    // them.
    std::map<qint64, std::vector<wl_buffer*>> IconBuffers;
};
