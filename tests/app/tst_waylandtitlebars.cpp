#include "SilentSocket.h"
#include "WaylandTitleBars.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <thread>
#include <wayland-server.h>

// The question to the compositor, asked of compositors of the test's own: two
// that answer, with and without the title-bar protocol, a socket that takes
// the connection and never says a word, and one that takes no connection.
class TestWaylandTitleBars : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void answers_data();
    void answers();

private:
    QTemporaryDir RuntimeDir;
};

Q_DECLARE_METATYPE(TCompositorAnswer)

namespace {

constexpr std::chrono::milliseconds Patience{300};

// The global a compositor offers when it draws its clients' title bars; only
// its name matters to the question.
const wl_interface DecorationManager{"zxdg_decoration_manager_v1", 1, 0, nullptr, 0, nullptr};

void BindNothing(wl_client* client, void* /*data*/, std::uint32_t version, std::uint32_t id)
{
    wl_resource_create(client, &DecorationManager, static_cast<int>(version), id);
}

// A compositor serving one socket on a thread of its own.
class TFakeCompositor
{
public:
    TFakeCompositor(const char* socket, bool drawsTitleBars) : Display(wl_display_create())
    {
        QVERIFY(wl_display_add_socket(Display, socket) == 0);
        if (drawsTitleBars) {
            wl_global_create(Display, &DecorationManager, 1, nullptr, BindNothing);
        }
        Loop = std::thread([this] { wl_display_run(Display); });
    }
    ~TFakeCompositor()
    {
        wl_display_terminate(Display);
        Loop.join();
        wl_display_destroy(Display);
    }
    TFakeCompositor(const TFakeCompositor&) = delete;
    TFakeCompositor& operator=(const TFakeCompositor&) = delete;

private:
    wl_display* Display;
    std::thread Loop;
};

enum TServer
{
    Compositor,
    CompositorWithTitleBars,
    Silent,
    BacklogFull,
    Nothing,
};

} // namespace

void TestWaylandTitleBars::initTestCase()
{
    QVERIFY(RuntimeDir.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(RuntimeDir.path()));
}

void TestWaylandTitleBars::answers_data()
{
    QTest::addColumn<int>("server");
    QTest::addColumn<TCompositorAnswer>("answer");
    QTest::newRow("draws none") << int(Compositor) << TCompositorAnswer::DrawsNoTitleBars;
    QTest::newRow("draws title bars")
        << int(CompositorWithTitleBars) << TCompositorAnswer::DrawsTitleBars;
    QTest::newRow("never answers") << int(Silent) << TCompositorAnswer::NoAnswer;
    QTest::newRow("backlog full") << int(BacklogFull) << TCompositorAnswer::NoAnswer;
    QTest::newRow("nothing there") << int(Nothing) << TCompositorAnswer::Unreachable;
}

void TestWaylandTitleBars::answers()
{
    QFETCH(int, server);
    QFETCH(TCompositorAnswer, answer);

    const QByteArray socket = "nukutama-" + QByteArray(QTest::currentDataTag()).replace(' ', '-');
    qputenv("WAYLAND_DISPLAY", socket);
    std::unique_ptr<TFakeCompositor> compositor;
    std::unique_ptr<TSilentSocket> silent;
    if (server == Compositor || server == CompositorWithTitleBars) {
        compositor = std::make_unique<TFakeCompositor>(socket.constData(),
                                                       server == CompositorWithTitleBars);
    } else if (server == Silent || server == BacklogFull) {
        silent = std::make_unique<TSilentSocket>(RuntimeDir.filePath(QString::fromUtf8(socket)));
        QVERIFY(silent->IsListening());
        QVERIFY(server == Silent || silent->FillBacklog());
    }

    QElapsedTimer asking;
    asking.start();
    QCOMPARE(AskCompositorAboutTitleBars(Patience), answer);
    // A compositor that never answers, or never takes the connection, is
    // waited for no longer than asked.
    QCOMPARE_LT(asking.elapsed(), Patience.count() + 5000);
}

QTEST_APPLESS_MAIN(TestWaylandTitleBars)
#include "tst_waylandtitlebars.moc"
