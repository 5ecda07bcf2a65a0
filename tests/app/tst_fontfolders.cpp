#include "FormFaceSelection.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

Q_DECLARE_METATYPE(std::vector<TFontFolder>)
Q_DECLARE_METATYPE(std::set<std::string>)

namespace {

// Places in FormFaces.
constexpr int UmePGothic = 1;
constexpr int IPAPGothic = 2;

// Whether the process's fontconfig offers a font from the file named `file`.
bool OffersFile(const std::string& file)
{
    const FcFontSet* fonts = FcConfigGetFonts(nullptr, FcSetSystem);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &path) == FcResultMatch &&
            std::filesystem::path(reinterpret_cast<const char*>(path)).filename() == file) {
            return true;
        }
    }
    return false;
}

} // namespace

// Which font folders and files fontconfig is to leave out, given what their
// caches hold.
class TestFontFolders : public QObject
{
    Q_OBJECT

private slots:
    void selection_data()
    {
        QTest::addColumn<std::vector<TFontFolder>>("folders");
        QTest::addColumn<std::set<std::string>>("kept");
        QTest::addColumn<std::set<std::string>>("rejected");

        const TFontFolder fonts{"/fonts", {}, {"/fonts/ume", "/fonts/latin"}};
        const TFontFolder latin{"/fonts/latin", {{"/fonts/latin/a.ttf"}}, {"/fonts/latin/b"}};
        const TFontFolder latinBelow{"/fonts/latin/b", {{"/fonts/latin/b/c.ttf"}}, {}};
        const TFontFolder ume{
            "/fonts/ume", {{"/fonts/ume/pgothic.ttf", UmePGothic}, {"/fonts/ume/mincho.ttf"}}, {}};
        QTest::newRow("no folder holds a face")
            << std::vector{fonts, latin, latinBelow} << std::set<std::string>{}
            << std::set<std::string>{};
        QTest::newRow("a face's folder and the way to it stay, with its file alone")
            << std::vector{fonts, latin, latinBelow, ume}
            << std::set<std::string>{"/fonts", "/fonts/ume"}
            << std::set<std::string>{"/fonts/latin", "/fonts/latin/b", "/fonts/ume/mincho.ttf"};

        const TFontFolder collection{"/fonts/cjk",
                                     {{"/fonts/cjk/sans.ttc"},
                                      {"/fonts/cjk/sans.ttc", UmePGothic},
                                      {"/fonts/cjk/serif.ttc"}},
                                     {}};
        QTest::newRow("a collection with a wanted face stays whole")
            << std::vector{TFontFolder{"/fonts", {}, {"/fonts/cjk"}}, collection}
            << std::set<std::string>{"/fonts", "/fonts/cjk"}
            << std::set<std::string>{"/fonts/cjk/serif.ttc"};

        // The first face in order is the one drawn in; a configured folder
        // without it goes whole, and a face deep below keeps every folder on
        // the way.
        const TFontFolder home{"/home/u/.fonts", {{"/home/u/.fonts/ipagp.ttf", IPAPGothic}}, {}};
        const TFontFolder deep{"/fonts/a/b", {{"/fonts/a/b/ume.ttf", UmePGothic}}, {}};
        QTest::newRow("the first face in order, deep below; a configured folder without it")
            << std::vector{TFontFolder{"/fonts", {}, {"/fonts/a", "/fonts/latin"}},
                           TFontFolder{"/fonts/a", {}, {"/fonts/a/b"}}, deep, latin, home}
            << std::set<std::string>{"/fonts", "/fonts/a", "/fonts/a/b"}
            << std::set<std::string>{"/fonts/latin", "/fonts/latin/b", "/home/u/.fonts/*"};
        const TFontFolder ipa{"/fonts/ipa", {{"/fonts/ipa/ipagp.ttf", IPAPGothic}}, {}};
        // A folder on the way may hold fonts of its own, of a later face too.
        const TFontFolder loose{
            "/fonts", {{"/fonts/japanese-gothic.ttf", IPAPGothic}}, {"/fonts/ipa", "/fonts/ume"}};
        QTest::newRow("loose files on the way to the face go")
            << std::vector{loose, ipa, ume} << std::set<std::string>{"/fonts", "/fonts/ume"}
            << std::set<std::string>{"/fonts/ipa", "/fonts/ume/mincho.ttf",
                                     "/fonts/japanese-gothic.ttf"};
        QTest::newRow("a later face in order goes")
            << std::vector{TFontFolder{"/fonts", {}, {"/fonts/ipa", "/fonts/ume"}}, ipa, ume}
            << std::set<std::string>{"/fonts", "/fonts/ume"}
            << std::set<std::string>{"/fonts/ipa", "/fonts/ume/mincho.ttf"};

        // Fontconfig's globs cannot quote `*` or `?`: in a name each stands as
        // `?`, unless that would also match a name that is kept.
        const TFontFolder star{"/fonts/ume",
                               {{"/fonts/ume/pgothic.ttf", UmePGothic}, {"/fonts/ume/*.ttf"}},
                               {"/fonts/ume/?", "/fonts/ume/*"}};
        QTest::newRow("glob characters in names")
            << std::vector{TFontFolder{"/fonts", {}, {"/fonts/ume"}}, star,
                           TFontFolder{"/fonts/ume/?", {}, {}}, TFontFolder{"/fonts/ume/*", {}, {}},
                           home}
            << std::set<std::string>{"/fonts", "/fonts/ume"}
            << std::set<std::string>{"/fonts/ume/?.ttf", "/fonts/ume/?", "/home/u/.fonts/*"};
        const TFontFolder clash{
            "/fonts/ume", {{"/fonts/ume/a.ttf", UmePGothic}, {"/fonts/ume/*.ttf"}}, {}};
        QTest::newRow("a glob character's name that would match the face's file stays")
            << std::vector{TFontFolder{"/fonts", {}, {"/fonts/ume"}}, clash}
            << std::set<std::string>{"/fonts", "/fonts/ume"} << std::set<std::string>{};
    }
    void selection()
    {
        QFETCH(std::vector<TFontFolder>, folders);
        QFETCH(std::set<std::string>, kept);
        QFETCH(std::set<std::string>, rejected);
        const TFontSelection selection = SelectFormFaceFonts(folders);
        QVERIFY(selection.Kept == kept);
        QVERIFY(selection.Rejected == rejected);
    }

    // A link back up makes a folder one more name each level down; it is
    // read once.
    void eachFolderOnce()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QDir fonts(home.filePath("fonts"));
        QVERIFY(QDir().mkpath(fonts.filePath("real")));
        QVERIFY(QFile::copy(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
                            fonts.filePath("real/DejaVuSans.ttf")));
        QVERIFY(QFile::link(".", fonts.filePath("real/self")));
        FcConfig* config = FcConfigCreate();
        const QByteArray conf = QStringLiteral("<fontconfig><dir>%1</dir><cachedir>%2</cachedir>"
                                               "</fontconfig>")
                                    .arg(fonts.path(), home.filePath("cache"))
                                    .toUtf8();
        QVERIFY(FcConfigParseAndLoadFromMemory(
            config, reinterpret_cast<const FcChar8*>(conf.constData()), FcTrue));
        std::set<std::string> read;
        for (const TFontFolder& folder : FontFolders(config)) {
            read.insert(folder.Path);
        }
        FcConfigDestroy(config);
        const std::string path = fonts.path().toStdString();
        QVERIFY(read == (std::set<std::string>{path, path + "/real"}));
    }

    // The process's fonts kept to the face, in a folder next to a Latin one.
    // A folder name that is not UTF-8 cannot be written into a rejection, so
    // fontconfig offers every font, as though nothing had been kept.
    void keptForTheProcess_data()
    {
        QTest::addColumn<QByteArray>("latinFolder");
        QTest::addColumn<bool>("everyFont");
        QTest::newRow("UTF-8 name") << QByteArray("latin") << false;
        QTest::newRow("name not UTF-8") << QByteArray("latin-\xff") << true;
    }
    void keptForTheProcess()
    {
        QFETCH(QByteArray, latinFolder);
        QFETCH(bool, everyFont);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const std::filesystem::path fonts = home.filePath("fonts").toStdString();
        const std::filesystem::path latin = fonts / latinFolder.toStdString();
        // Qt cannot name a folder that is not UTF-8, so it cannot remove one.
        const auto removeFonts = qScopeGuard([&fonts] { std::filesystem::remove_all(fonts); });
        std::filesystem::create_directories(fonts / "ume");
        std::filesystem::create_directories(latin);
        std::filesystem::copy_file("/usr/share/fonts/truetype/horai-umefont/ume-pgo4.ttf",
                                   fonts / "ume/ume-pgo4.ttf");
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   latin / "DejaVuSans.ttf");
        const QString config = home.filePath("fonts.conf");
        QFile conf(config);
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write(QStringLiteral("<fontconfig><dir>%1</dir><cachedir>%2</cachedir></fontconfig>")
                       .arg(home.filePath("fonts"), home.filePath("cache"))
                       .toUtf8());
        conf.close();
        qputenv("FONTCONFIG_FILE", QFile::encodeName(config));
        // A configuration of its own made current first tells whether the
        // game made one current; with none, Qt reads every font as usual.
        // (Under fontconfig 2.17 one row's current configuration outlived
        // FcFini into the next, so the rows do not start fontconfig afresh.)
        FcConfig* untouched = FcConfigCreate();
        QVERIFY(FcConfigSetCurrent(untouched));
        KeepFontsToFormFaces();
        QCOMPARE(FcConfigGetCurrent() == untouched, everyFont);
        if (!everyFont) {
            QVERIFY(OffersFile("ume-pgo4.ttf"));
            QVERIFY(!OffersFile("DejaVuSans.ttf"));
        }
        FcConfigDestroy(untouched);
        FcFini();
    }

    // Folder names go into the configuration as XML text.
    void rejectingConfigurationEscapesNames()
    {
        const std::string configuration = RejectingConfiguration({"/fonts/R&D <old>"});
        QVERIFY(configuration.find("<glob>/fonts/R&amp;D &lt;old&gt;</glob>") != std::string::npos);
    }
};

QTEST_APPLESS_MAIN(TestFontFolders)
#include "tst_fontfolders.moc"
