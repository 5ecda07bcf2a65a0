#include "FormFaceSelection.h"
#include "FormFaces.h"
#include "FormFixture.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

// The game keeps fontconfig to the windows' faces before Qt starts. Drawn
// that way, the main window, both menus and the About window must come out as
// they do with every installed font, and the same in every locale, whatever
// fonts and rules the machine and the user have.
namespace {

const QStringList Drawings{"main", "File1", "Help1", "about"};

// What the program draws when run as `--draw FOLDER kept|all`: each window
// as a PNG, the number of font families Qt knows and the face the windows
// ask for.
int Draw(char* argv[])
{
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    if (std::strcmp(argv[3], "kept") == 0) {
        KeepFontsToFormFaces();
    }
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    TForm1 form([] { return 0u; });
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        return 1;
    }
    form.grab().save(folder.filePath("main.png"));
    for (const char* name : {"File1", "Help1"}) {
        auto* menu = form.findChild<QMenu*>(QLatin1String(name));
        menu->popup(form.mapToGlobal(QPoint(0, 0)));
        if (!QTest::qWaitForWindowExposed(menu)) {
            return 1;
        }
        menu->grab().save(folder.filePath(QLatin1String(name) + ".png"));
        menu->hide();
    }
    TFhelp about(&form);
    about.show();
    if (!QTest::qWaitForWindowExposed(&about)) {
        return 1;
    }
    about.grab().save(folder.filePath("about.png"));
    QFile facts(folder.filePath("facts.txt"));
    if (!facts.open(QIODevice::WriteOnly)) {
        return 1;
    }
    facts.write(QByteArray::number(QFontDatabase::families().size()) + '\n' +
                QByteArray::fromStdString(InstalledFormFace()) + '\n');
    return 0;
}

// One run of the drawing program, in a locale and a font set.
struct Drawn
{
    QString locale;
    bool kept;
    QTemporaryDir folder;
    QProcess process;

    QImage Image(const QString& name) const { return QImage(folder.filePath(name + ".png")); }
    QList<QByteArray> Facts() const
    {
        QFile facts(folder.filePath("facts.txt"));
        return facts.open(QIODevice::ReadOnly) ? facts.readAll().split('\n') : QList<QByteArray>();
    }
    int Families() const { return Facts().value(0).toInt(); }
    QString Face() const { return QString::fromUtf8(Facts().value(1)); }
};

} // namespace

class TestFontSelection : public QObject
{
    Q_OBJECT

private:
    void Start(Drawn& run, const QProcessEnvironment& fonts)
    {
        QProcessEnvironment environment = fonts;
        for (const QString& name : environment.keys()) {
            if (name == QLatin1String("LANG") || name == QLatin1String("LANGUAGE") ||
                name.startsWith(QLatin1String("LC_"))) {
                environment.remove(name);
            }
        }
        if (!run.locale.isEmpty()) {
            environment.insert("LANG", run.locale);
        }
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        run.process.setProcessEnvironment(environment);
        run.process.setProcessChannelMode(QProcess::MergedChannels);
        run.process.start(QCoreApplication::applicationFilePath(),
                          {"--draw", run.folder.path(), run.kept ? "kept" : "all"});
    }

    static QString UserFolder(const QString& home, const QString& part)
    {
        return QDir(home).filePath(part);
    }

    // A finished run of the drawing program in the plain locale.
    std::unique_ptr<Drawn> DrawnWith(const QString& fontsFile, bool kept)
    {
        QProcessEnvironment fonts = QProcessEnvironment::systemEnvironment();
        fonts.insert("FONTCONFIG_FILE", fontsFile);
        auto run = std::make_unique<Drawn>();
        run->locale = QStringLiteral("C.UTF-8");
        run->kept = kept;
        Start(*run, fonts);
        if (!run->process.waitForFinished(60000) || run->process.exitCode() != 0) {
            qWarning("%s", run->process.readAll().constData());
            return nullptr;
        }
        return run;
    }

    // The file fontconfig lists the face `face` in.
    static QString FileOf(const char* face)
    {
        // A configuration of its own, which the test leaves as it found it.
        FcConfig* config = FcInitLoadConfigAndFonts();
        const TFcFontSetHandle fonts = FontsOfFamily(config, face, FC_FILE);
        FcChar8* file = nullptr;
        const QString path =
            fonts && fonts->nfont > 0 &&
                    FcPatternGetString(fonts->fonts[0], FC_FILE, 0, &file) == FcResultMatch
                ? QString::fromUtf8(reinterpret_cast<const char*>(file))
                : QString();
        FcConfigDestroy(config);
        return path;
    }

private slots:
    void windowsDrawTheSame_data()
    {
        QTest::addColumn<QString>("fontsFile");
        QTest::addColumn<QString>("userFonts");
        QTest::addColumn<QString>("face");
        QTest::addColumn<bool>("fewerFonts");
        // The system's fonts and rules: every font of this machine.
        QTest::newRow("machine") << QString() << QString() << "Ume P Gothic" << true;
        // A user who hides Ume P Gothic by its name: the hidden face must
        // stay hidden. The fonts are kept to the first face installed, and
        // where the user's rules hide it, every font is read as before.
        QTest::newRow("user hides Ume P Gothic")
            << QString() << R"(<fontconfig><selectfont><rejectfont><pattern>
                 <patelt name="family"><string>Ume P Gothic</string></patelt>
                 </pattern></rejectfont></selectfont></fontconfig>)"
            << "IPAPGothic" << false;
        // IPAGothic, a later face, is left out.
        QTest::newRow("IPA Gothic faces alone")
            << QString(NUKUTAMA_IPA_FONTS) << QString() << "IPAPGothic" << true;
        QTest::newRow("no Japanese face")
            << QString(NUKUTAMA_LATIN_FONTS) << QString() << QString() << false;
    }
    void windowsDrawTheSame()
    {
        QFETCH(QString, fontsFile);
        QFETCH(QString, userFonts);
        QFETCH(QString, face);
        QFETCH(bool, fewerFonts);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcessEnvironment fonts = QProcessEnvironment::systemEnvironment();
        fonts.insert("HOME", home.path());
        fonts.insert("XDG_CONFIG_HOME", UserFolder(home.path(), "config"));
        fonts.insert("XDG_CACHE_HOME", UserFolder(home.path(), "cache"));
        fonts.insert("XDG_RUNTIME_DIR", home.path());
        fonts.remove("FONTCONFIG_FILE");
        if (!fontsFile.isEmpty()) {
            fonts.insert("FONTCONFIG_FILE", fontsFile);
        }
        if (!userFonts.isEmpty()) {
            QVERIFY(QDir().mkpath(UserFolder(home.path(), "config/fontconfig")));
            QFile conf(UserFolder(home.path(), "config/fontconfig/fonts.conf"));
            QVERIFY(conf.open(QIODevice::WriteOnly));
            conf.write(userFonts.toUtf8());
        }

        // Every locale with the kept font set and with the whole one, all at
        // once; the first run is the plain locale with the kept set.
        std::vector<std::unique_ptr<Drawn>> runs;
        for (const char* locale : {"C.UTF-8", "ja_JP.UTF-8", "ja_JP.eucJP", ""}) {
            for (bool kept : {true, false}) {
                auto run = std::make_unique<Drawn>();
                run->locale = QLatin1String(locale);
                run->kept = kept;
                Start(*run, fonts);
                runs.push_back(std::move(run));
            }
        }
        for (auto& run : runs) {
            QVERIFY(run->process.waitForFinished(60000));
            QVERIFY2(run->process.exitCode() == 0, run->process.readAll().constData());
        }

        const Drawn& first = *runs.front();
        for (const auto& run : runs) {
            const QString which =
                (run->locale.isEmpty() ? QStringLiteral("no LANG") : run->locale) +
                (run->kept ? QStringLiteral(", kept") : QStringLiteral(", all fonts"));
            for (const QString& drawing : Drawings) {
                const QImage image = run->Image(drawing);
                QVERIFY2(!image.isNull(), qPrintable(drawing + " missing: " + which));
                QVERIFY2(image == first.Image(drawing), qPrintable(drawing + " differs: " + which));
            }
            // The face the windows ask for, by the name the locale gives it.
            QVERIFY2(face.isEmpty() ? run->Face().isEmpty() : IsFace(run->Face(), face),
                     qPrintable(run->Face() + ": " + which));
        }
        for (std::size_t i = 0; i < runs.size(); i += 2) {
            const Drawn& kept = *runs[i];
            const Drawn& all = *runs[i + 1];
            QCOMPARE(kept.Face(), all.Face());
            if (!fewerFonts) {
                QCOMPARE(kept.Families(), all.Families());
            } else {
                QVERIFY2(kept.Families() < all.Families(),
                         qPrintable(QStringLiteral("%1 of %2 families kept")
                                        .arg(kept.Families())
                                        .arg(all.Families())));
            }
        }
    }

    // A face file damaged after fontconfig's cache listed it: the cache still
    // offers the face, which draws nothing. The windows come out in the next
    // face as though the damaged one were not installed.
    void damagedFaceFile_data()
    {
        QTest::addColumn<qint64>("keptBytes");
        QTest::addColumn<qint64>("zeroedBytes");
        QTest::newRow("truncated") << qint64(100000) << qint64(0);
        QTest::newRow("header zeroed") << qint64(-1) << qint64(64);
    }
    void damagedFaceFile()
    {
        QFETCH(qint64, keptBytes);
        QFETCH(qint64, zeroedBytes);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QDir fonts(folder.filePath("fonts"));
        QVERIFY(QDir().mkpath(fonts.path()));
        const QString ume = fonts.filePath("ume-pgo4.ttf");
        QVERIFY(QFile::copy(FileOf("Ume P Gothic"), ume));
        QVERIFY(QFile::copy(FileOf("IPAPGothic"), fonts.filePath("ipagp.ttf")));
        const QString config = folder.filePath("fonts.conf");
        QFile conf(config);
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write(QStringLiteral("<fontconfig><dir>%1</dir><cachedir>%2</cachedir></fontconfig>")
                       .arg(fonts.path(), folder.filePath("cache"))
                       .toUtf8());
        conf.close();
        // The game's first start fills the cache while the file is whole.
        const auto whole = DrawnWith(config, true);
        QVERIFY(whole);
        QVERIFY(IsFace(whole->Face(), QStringLiteral("Ume P Gothic")));

        // Damaged in place, the folder keeps its time, so its cache holds.
        QFile damaged(ume);
        QVERIFY(damaged.open(QIODevice::ReadWrite));
        if (keptBytes >= 0) {
            QVERIFY(damaged.resize(keptBytes));
        }
        QVERIFY(damaged.write(QByteArray(zeroedBytes, '\0')) == zeroedBytes);
        damaged.close();

        const auto kept = DrawnWith(config, true);
        const auto ipaAlone = DrawnWith(QString(NUKUTAMA_IPA_FONTS), true);
        QVERIFY(kept && ipaAlone);
        QVERIFY2(IsFace(kept->Face(), QStringLiteral("IPAPGothic")), qPrintable(kept->Face()));
        for (const QString& drawing : Drawings) {
            QVERIFY2(kept->Image(drawing) == ipaAlone->Image(drawing), qPrintable(drawing));
        }
    }
};

int main(int argc, char* argv[])
{
    if (argc == 4 && std::strcmp(argv[1], "--draw") == 0) {
        return Draw(argv);
    }
    QCoreApplication application(argc, argv);
    TestFontSelection test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fontselection.moc"
